/*
 * Sizes and places the boxes of the grouping panel, one for each grouping level, and holds the
 * settings of the panel, its levels and the group rows. SetCount makes the boxes, AssignColumns
 * ties each to the column grouped at its level, and PlaceBoxes then sets their horizontal edges
 * and answers the height they need. That order matters, because a box's height comes from its
 * column's caption. Vertical positions are not stored with the boxes but read from the grid's
 * geometry when a rectangle is asked for. Changes in the levels and rows are passed on through
 * OnChange to the panel's own Changed.
 */
#include "lib/grid/grid_grouping_panel.h"

#include <algorithm>

#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry_measure.h"
#include "platform/classes/properties.h"

QZ_DEFINE_CLASS(TQzGridGroupingGroup)
QZ_PUBLISHED(TQzGridGroupingGroups, TQzGridSettings) {
    prop("Style", &T::Style, &T::SetStyle).def(besSingle);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1);
}
QZ_PUBLISHED(TQzGridGroupingRows, TQzGridSettings) {
    prop("Gradient", &T::Gradient, &T::SetGradient).def(false);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("MinHeight", &T::MinHeight, &T::SetMinHeight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(1);
    prop("ShowSummarys", &T::ShowSummarys, &T::SetShowSummarys).def(true);
}
QZ_PUBLISHED(TQzGridGrouping, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("Text", &T::Text, &T::SetText).def("");
    prop("TextId", &T::TextId, &T::SetTextId);
    prop("Style", &T::Style, &T::SetStyle).def(besNone);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColUnion", &T::SetColUnion, &T::SetSetColUnion);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1);
    prop("DefaultWidth", &T::DefaultWidth, &T::SetDefaultWidth).def(64);
    prop("HideColumns", &T::HideColumns, &T::SetHideColumns).def(true);
    prop("Groups", &T::Groups, &T::SetGroups);
    prop("Rows", &T::Rows, &T::SetRows);
}

namespace {

// Only a single frame depends on the box width: with a width of 3 and a plain margin of 2 it gives
// 5, while a 3D edge gives 3 and any other style 2.
Integer MarginOfStyle(TQzBevelStyle style, Integer singleWidth, Integer plain) {
    switch (style) {
        case besSingle: return singleWidth + plain;
        case bes3DTop:
        case bes3DBottom: return plain + 1;
        default: return plain;
    }
}

}  // namespace

// ---- group level ----

TQzCustomGridColumn* TQzGridGroupingGroup::Column() const {
    // The column is looked up by index at each call, and an index outside the present columns
    // gives null, which callers must expect.
    TQzCustomGridColumns* columns = FOwner->Grid()->Columns();
    return FColumnIndex >= 0 && FColumnIndex < columns->Count() ? columns->Items(FColumnIndex) : nullptr;
}

// Meaningful only after PlaceBoxes has set the left and right edges and the geometry has its
// grouping top and height.
TRect TQzGridGroupingGroup::GetBoxRect() const {
    const TQzGridGeometry& geometry = FOwner->Grid()->Geometry();
    const Integer margin = FOwner->Grouping()->PanelMargin();
    return TRect{FLeft, geometry.GroupingTop + margin, FRight, geometry.GroupingTop + geometry.GroupingHeight - margin};
}

Integer TQzGridGroupingGroup::GetBoxHeight(Integer width) const {
    TQzCustomGridColumn* column = Column();
    // A box without a caption keeps the height of one line.
    const String caption = column && !column->Caption().empty() ? column->Caption() : String(" ");
    const Integer boxMargin = FOwner->BoxMargin();
    // The caption is measured in the same width InnerBox leaves for it. With a boxWidth of 64 and
    // a box margin of 2 that is 60; PlaceBoxes makes the box 68 wide, and InnerBox takes 4 from
    // each side. Changing the 2 pixels in one place means changing them in all three. The panel
    // margin is already part of the result.
    return 2 * FOwner->Grouping()->PanelMargin() +
           GridCaptionHeight(caption, FOwner->SetFont(), width - 2 * boxMargin, true) + 2 * boxMargin;
}

TRect TQzGridGroupingGroup::InnerBox(const TRect& box) const {
    const Integer margin = FOwner->BoxMargin();
    return TRect{box.Left + 2 + margin, box.Top + margin, box.Right - 2 - margin, box.Bottom - margin};
}

TRect TQzGridGroupingGroup::ArrowBox(const TRect& inner) const {
    TQzCustomGridColumn* column = Column();
    TQzGridOrder* order = FOwner->Grid()->Order();
    // A level without a column, or with any order other than descending, shows the ascending
    // image.
    TQzMemoryImage* arrow = column && column->OrderType() == gotDescending ? order->ImageDes() : order->ImageAsc();
    if (!arrow->IsDefined()) return TRect{};
    const Integer width = arrow->GetWidth();
    // An image wider than the inner box is dropped rather than cut; the empty rectangle then also
    // makes HitTestBox find no arrow.
    if (inner.Right - width < inner.Left) return TRect{};
    return TRect{inner.Right - width, inner.Top, inner.Right, inner.Bottom};
}

TQzGridHitArea TQzGridGroupingGroup::HitTestBox(Integer x, Integer y) const {
    // The arrow is looked for where DrawBox puts it.
    const TRect arrow = ArrowBox(InnerBox(GetBoxRect()));
    // The arrow's rectangle has the full inner height, so a click above or below the image itself
    // still counts. PtInRect leaves out the right and bottom edges.
    return PtInRect(arrow, TPoint{x, y}) ? ghaGroupOrderImage : ghaNone;
}

// ---- group levels ----

TQzGridGroupingGroups::TQzGridGroupingGroups(TQzCustomGrid* grid, TQzGridGrouping* grouping)
    : TQzGridSettings(grid),
      FGrouping(grouping),
      FSetBackGround(NewSetBackGround("Dft_BGNormal", true)),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColBox(NewSetColor("Dft_ColDark", true)),
      FSetColText(NewSetColor("Dft_ColText", true)) {}

TQzGridGroupingGroups::~TQzGridGroupingGroups() = default;

// Levels that remain keep their objects and column indexes; shrinking destroys the last ones, so
// pointers to them must not be held across this call. A negative count is taken as 0.
void TQzGridGroupingGroups::SetCount(Integer value) {
    const size_t count = static_cast<size_t>(std::max<Integer>(value, 0));
    if (count < FItems.size()) FItems.resize(count);
    while (FItems.size() < count)
        FItems.push_back(std::make_unique<TQzGridGroupingGroup>(this, static_cast<Integer>(FItems.size())));
}

void TQzGridGroupingGroups::AssignColumns() {
    TQzCustomGridColumns* columns = Grid()->Columns();
    for (Integer i = 0; i < columns->Count(); ++i) {
        const Integer level = columns->Items(i)->GroupIndex();
        // Levels beyond the present count are skipped, so SetCount has to come first. Where two
        // columns have the same GroupIndex the later one wins, and a level no column names keeps
        // its earlier index.
        if (level >= 0 && level < Count()) Items(level)->SetColumnIndex(i);
    }
}

// The plain margin is 1 here against 2 for the panel, so with a single frame of width 1 a box has
// a margin of 2 and the panel one of 3.
Integer TQzGridGroupingGroups::BoxMargin() const { return MarginOfStyle(FStyle, FBoxWidth, 1); }

// ---- group rows ----

TQzGridGroupingRows::TQzGridGroupingRows(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBackGround(NewSetBackGround("Dft_BGNormal", true)),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColText(NewSetColor("Dft_ColText", true)) {}

// ---- panel ----

TQzGridGrouping::TQzGridGrouping(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FTextId(std::make_unique<TQzMemoryMessage>("System", true, 92)),
      FSetBackGround(NewSetBackGround("Dft_BGMDark", true)),
      FSetColBox(NewSetColor("Dft_ColDark", true)),
      FSetColUnion(NewSetColor("Dft_ColDark", true)),
      FSetColText(NewSetColor("Dft_ColLight", true)),
      FSetFont(NewSetFont("Dft_Font", true)),
      FGroups(std::make_unique<TQzGridGroupingGroups>(grid, this)),
      FRows(std::make_unique<TQzGridGroupingRows>(grid)) {
    FTextId->OnChange = TNotifyEvent([this](TObject*) {
        // The text is fetched before Changed, so whoever is told of the change already finds the
        // new text.
        LoadText();
        Changed();
    });
    FGroups->OnChange = [this] { Changed(); };
    FRows->OnChange = [this] { Changed(); };
    // OnChange tells only of later changes, so the text of the initial id is fetched here.
    LoadText();
}

TQzGridGrouping::~TQzGridGrouping() = default;

void TQzGridGrouping::SetText(const String& value) {
    // While an id is defined the text comes from it, and a text set directly is ignored. A form
    // being loaded is the exception: its stored text is taken in any case.
    if (!Grid()->IsLoadingForm() && FTextId->IsDefined()) return;
    Store(FText, value);
}

void TQzGridGrouping::LoadText() {
    // Without a defined id the text set by hand stays as it is.
    if (FTextId->IsDefined()) FText = FTextId->GetText();
}

Integer TQzGridGrouping::PanelMargin() const { return MarginOfStyle(FStyle, FBoxWidth, 2); }

TRect TQzGridGrouping::GetPanelRect() const {
    const TQzGridGeometry& geometry = Grid()->Geometry();
    return TRect{geometry.ContentRect.Left, geometry.GroupingTop, geometry.ContentRect.Right,
                 geometry.GroupingTop + geometry.GroupingHeight};
}

Integer TQzGridGrouping::GetPanelHeight(Integer width) const {
    const Integer margin = PanelMargin();
    // An empty text is measured as "Hg", so the panel keeps the height of one line.
    return FPanelTextHeight.Height(FText.empty() ? String("Hg") : FText, FSetFont.get(), width - 2 * margin, true, 0) +
           2 * margin;
}

Integer TQzGridGrouping::PlaceBoxes(Integer contentLeft, Integer boxWidth) {
    // The start lies 2 pixels left of the panel's margin to make up for the 2 that InnerBox adds
    // on each side.
    Integer x = contentLeft + PanelMargin() - 2, height = 0;
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        TQzGridGroupingGroup* group = FGroups->Items(i);
        // The boxes adjoin without a gap: with a contentLeft of 0, a panel margin of 2 and a
        // boxWidth of 64 they cover 0 to 68, then 68 to 136.
        group->Place(x, x + boxWidth + 4);
        x = group->Right();
        height = std::max(height, group->GetBoxHeight(boxWidth));
    }
    // The height of the tallest box, or 0 when there are no levels, which leaves the panel's
    // height to its text.
    return height;
}
