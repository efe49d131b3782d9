/*
 * Publishes the properties of the filter settings, builds each group with its default look, and
 * answers the grid's questions about them. The Filter group owns the two buttons, the list look
 * and the dialog look, and sets a change handler on each. A change in a nested group therefore
 * climbs through its owner's Changed until it reaches the Filter group. The grid's methods at the
 * end read that group to tell whether filters show, whether they may only be stored, and how an
 * active filter's button is painted.
 */
#include "lib/grid/grid_filter_settings.h"

#include <utility>

#include "lib/foundation/references/default_sets.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"

// The group-valued properties here and below are set by copying into the group already owned; the
// setter never takes over the object it is given.
QZ_PUBLISHED(TQzGridFilterButton, TQzGridButton) {
    prop("Size", &T::Size, &T::SetSize).def(13);
    prop("SetBGActive", &T::SetBGActive, &T::SetSetBGActive);
}

// The default 14 repeats the width set in the constructor, so the two must change together.
QZ_PUBLISHED(TQzGridCloseButton, TQzGridButton) { prop("Size", &T::Size, &T::SetSize).def(14); }

// The border default must agree with the initial value of FBorderStyle in the class, besSingle.
QZ_PUBLISHED(TQzGridFilterList, TQzGridSettings) {
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(besSingle);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetColSelected", &T::SetColSelected, &T::SetSetColSelected);
    prop("SetBGSelected", &T::SetBGSelected, &T::SetSetBGSelected);
}

// The defaults 81 and false repeat the initial values of FButtonsWidth and FButtonsFlat; a change
// to one side needs the same change on the other.
QZ_PUBLISHED(TQzGridFilterDlg, TQzGridSettings) {
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBGTitle", &T::SetBGTitle, &T::SetSetBGTitle);
    prop("SetColTitle", &T::SetColTitle, &T::SetSetColTitle);
    prop("SetBGButtons", &T::SetBGButtons, &T::SetSetBGButtons);
    prop("SetColBtnsText", &T::SetColBtnsText, &T::SetSetColBtnsText);
    prop("ButtonsWidth", &T::ButtonsWidth, &T::SetButtonsWidth).def(81);
    prop("ButtonsFlat", &T::ButtonsFlat, &T::SetButtonsFlat).def(false);
    prop("ButtonsShape", &T::ButtonsShape, &T::SetButtonsShape);
}

// Visible, Style and BoxWidth have plain defaults that match their member initializers: false,
// besNone and 1. The last four entries are nested groups, which bring their own published
// properties.
QZ_PUBLISHED(TQzGridFilter, TQzGridSettings) {
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
    prop("Style", &T::Style, &T::SetStyle).def(besNone);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1);
    prop("FilterButton", &T::FilterButton, &T::SetFilterButton);
    prop("CloseButton", &T::CloseButton, &T::SetCloseButton);
    prop("FilterList", &T::FilterList, &T::SetFilterList);
    prop("FilterDlg", &T::FilterDlg, &T::SetFilterDlg);
}

// ---- buttons ----

TQzGridFilterButton::TQzGridFilterButton()
    : FSetBGActive(NewGroupSetBackGround("Dft_BGLight", true, TNotifyEvent([this](TObject*) { Changed(); }))) {
    ImageUp()->SetDefault("System", 112);
    ImageOver()->SetDefault("System", 113);
    ImageDown()->SetDefault("System", 113);
}

// A source of another type skips the block and goes straight to the base copy, so the active
// background keeps its present look.
void TQzGridFilterButton::Assign(const TPersistent* source) {
    if (const auto* other = As<TQzGridFilterButton>(source)) {
        // The base copy below reports the one change for both.
        auto handler = std::exchange(OnChange, nullptr);
        // The handler returns at the end of this block, even if the copy throws, and so is in
        // place again when the base copy runs.
        TScopeExit restore([&] { OnChange = std::move(handler); });
        FSetBGActive->Assign(other->FSetBGActive.get());
    }
    TQzGridButton::Assign(source);
}

TQzGridCloseButton::TQzGridCloseButton() {
    // This width is the one the published Size reports, since Size reads and writes the button
    // width.
    SetButtonWidth(14);
    ImageUp()->SetDefault("System", 114);
    ImageOver()->SetDefault("System", 114);
    ImageDown()->SetDefault("System", 115);
    SetBGOver()->SetDefaultSet(FindDefaultSetBackGround("Dft_BGLight"));
}

// ---- groups ----

TQzGridFilterList::TQzGridFilterList(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBackGround(NewSetBackGround("Dft_BackGround", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetColSelected(NewSetColor("Dft_EdSelectedText", true)),
      FSetBGSelected(NewSetBackGround("Dft_EdSelectedBG", true)) {}

TQzGridFilterDlg::TQzGridFilterDlg(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBackGround(NewSetBackGround("Dft_BackGround", true)),
      FSetColText(NewSetColor("Dft_ColText", true)),
      FSetBGTitle(NewSetBackGround("Dft_BGMDark", true)),
      FSetColTitle(NewSetColor("Dft_ColText", true)),
      FSetBGButtons(NewSetBackGround("Dft_BackGround", true)),
      FSetColBtnsText(NewSetColor("Dft_ColText", true)),
      FButtonsShape(std::make_unique<TQzBasicShape>()) {
    // The shape is created directly, so its handler is set by hand; without it, an edit to the
    // shape would not reach the dialog group's Changed.
    FButtonsShape->OnChange = TNotifyEvent([this](TObject*) { Changed(); });
}

TQzGridFilter::TQzGridFilter(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetBackGround(NewSetBackGround("Dft_BGMDark", true)),
      FSetFont(NewSetFont("Dft_Font", true)),
      FSetColBox(NewSetColor("Dft_ColDark", true)),
      FSetColText(NewSetColor("Dft_ColLight", true)),
      FFilterButton(std::make_unique<TQzGridFilterButton>()),
      FCloseButton(std::make_unique<TQzGridCloseButton>()),
      FFilterList(std::make_unique<TQzGridFilterList>(grid)),
      FFilterDlg(std::make_unique<TQzGridFilterDlg>(grid)) {
    // One handler serves all four nested groups. It captures this object, which owns them, so they
    // are destroyed along with it. An edit to the dialog's button shape passes from the shape to
    // the dialog group, then through this handler to the Filter group.
    auto changed = [this] { Changed(); };
    FFilterButton->OnChange = changed;
    FCloseButton->OnChange = changed;
    FFilterList->OnChange = changed;
    FFilterDlg->OnChange = changed;
}

TQzGridFilter::~TQzGridFilter() = default;

// ---- the grid's side ----

void TQzCustomGrid::SetFilter(TQzGridFilter* value) {
    // The values are copied into the grid's own group, so pointers to it and its handlers stay
    // good; a null value changes nothing.
    if (value) FFilter->Assign(value);
}

bool TQzCustomGrid::FilterVisible() const { return FFilter->Visible(); }

// SetColumnFilter asks this first: while it is true, a column's filter values are stored one by
// one and no filtering is started from there.
bool TQzCustomGrid::FilterLocked() const { return FFilter->Loading(); }

// Gives the special background only for the filter button of a column whose filter is active, and
// null otherwise. The range test comes before the column is fetched: with three columns, 0 to 2
// are looked up, while -1 and 3 return null. The background stays owned by the filter button
// group.
TQzSetBackGround* TQzCustomGrid::ActiveFilterButtonBackGround(Integer areaCode, Integer col) {
    if (areaCode != FilterButtonCode || col < 0 || col >= Columns()->Count()) return nullptr;
    return Columns()->Items(col)->FilterAct() ? FFilter->FilterButton()->SetBGActive() : nullptr;
}
