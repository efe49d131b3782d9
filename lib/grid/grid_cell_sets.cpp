/*
 * Chooses the background, text colour and font a grid cell is drawn with, and keeps the helper
 * objects those choices need. CellColorSets picks sets from the selection, column and row
 * settings, while GetCellSets lets the cell attribute events replace sets passed in by reference.
 * Colours and fonts given by an event are wrapped in objects of the paint state, which PaintState
 * makes at its first call and the grid then keeps. Those wrappers are reused from cell to cell, so
 * a set obtained for one cell may be gone or changed after the next.
 */
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/sets_group.h"
#include "platform/graphics/graphics_objects.h"

namespace {

// What an attribute event leaves a colour as when it does not change it.
constexpr TColor UnchangedCellColor = static_cast<TColor>(0x1FFFFFFF);

// A row's place among its siblings decides its background.
bool IsOddSibling(const TQzCustomGridNode* node) { return node->Index() % 2 != 0; }

TQzMemoryImage* ColumnImage(std::unordered_map<const TQzCustomGridColumn*, std::unique_ptr<TQzMemoryImage>>& images,
                            const TQzCustomGridColumn* column) {
    // The lookup adds an empty entry for a column not met before, and the reference lets the next
    // line fill that same entry. The map stays the owner of the image.
    std::unique_ptr<TQzMemoryImage>& image = images[column];
    if (!image) image = std::make_unique<TQzMemoryImage>("", false, -1);
    return image.get();
}

// Reads the active locale straight into the place that holds it: a move of
// its texts and names costs a third of reading them.
struct TGridLocaleRead {
    operator TQzFormatLocale() const { return ActiveFormatLocale(); }
};

}  // namespace

TQzGridPaintState::TQzGridPaintState() = default;
// Defined here, where the image header is included: destroying the maps of owned images needs
// their complete type.
TQzGridPaintState::~TQzGridPaintState() = default;

// There is one slot. Asking twice for the same colour gives the same object, but asking for
// another colour destroys the earlier one, so its pointer must not be kept.
TQzSetColor* TQzGridPaintState::AuxColor(TColor color) {
    if (!FAuxColor || FAuxColor->OwnColor() != color) FAuxColor = std::make_unique<TQzDefaultSetColor>("", color);
    return FAuxColor.get();
}

TQzSetBackGround* TQzGridPaintState::AuxBackGround(TColor color) {
    if (!FAuxBackGround || FAuxBackGround->OwnColor() != color)
        FAuxBackGround = std::make_unique<TQzDefaultSetBackGround>("", color);
    return FAuxBackGround.get();
}

TQzSetFont* TQzGridPaintState::AuxFont(TFont* font) {
    // The test compares the font's address, not its attributes: changing the same font object does
    // not by itself make a new wrapper.
    if (!FAuxFont || FAuxFont->OwnFont() != font) FAuxFont = std::make_unique<TQzDefaultSetFont>("", font);
    return FAuxFont.get();
}

TQzMemoryImage* TQzGridPaintState::PkgImage(const TQzCustomGridColumn* column) {
    return ColumnImage(FPkgImages, column);
}

// Kept in a map of its own, so a column can have a package image and a check image at once.
TQzMemoryImage* TQzGridPaintState::CheckImage(const TQzCustomGridColumn* column) {
    return ColumnImage(FCheckImages, column);
}

// Only the outermost holder reads the locale and owns it. A nested one finds it already there, and
// its end leaves it for the outer one.
TQzGridPaintLocale::TQzGridPaintLocale(TQzGridPaintState& state) : FState(state), FOwn(!state.FPaintLocale) {
    if (FOwn) FState.FPaintLocale.emplace(TGridLocaleRead{});
}

TQzGridPaintLocale::~TQzGridPaintLocale() {
    if (FOwn) FState.FPaintLocale.reset();
}

TFont* TQzGridPaintState::AttributeFont() {
    if (!FAttributeFont) FAttributeFont = std::make_unique<TFont>();
    return FAttributeFont.get();
}

TQzGridPaintState& TQzCustomGrid::PaintState() {
    if (!FPaintState) FPaintState = std::make_shared<TQzGridPaintState>();
    return *FPaintState;
}

void TQzCustomGrid::GetCellSets(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzSetFont*& fontSet,
                                TQzSetBackGround*& bgSet, TQzSetColor*& colorSet) {
    if (HasCellAttributesCEvent()) {
        TQzGridPaintState& state = PaintState();
        TFont* font = state.AttributeFont();
        // Starting from the grid's font each time keeps one cell's changes from reaching the next,
        // as the same font object serves them all.
        font->Assign(Font());
        bool fontHandled = false;
        TColor textColor = UnchangedCellColor;
        TColor bgColor = UnchangedCellColor;
        DoCellAttributesC(row, column, fontHandled, font, textColor, bgColor);
        if (textColor != UnchangedCellColor) colorSet = state.AuxColor(textColor);
        if (bgColor != UnchangedCellColor) bgSet = state.AuxBackGround(bgColor);
        // The font counts only when the handler sets the flag; changes made to it without the flag
        // are dropped.
        if (fontHandled) fontSet = state.AuxFont(font);
    }
    TQzSetsGroup* group = SetsGroup();
    // Indexes mean nothing without a group, so the second event is not raised at all.
    if (!group) return;
    Integer colIndex = -1, bgIndex = -1, fontIndex = -1;
    DoCellAttributes(row, column, colIndex, bgIndex, fontIndex);
    // An index set here wins over a colour from the first event. With 3 items, index 2 takes the
    // last one, while -1 or 3 keeps what was chosen before.
    if (colIndex >= 0 && colIndex < group->SetsColor()->Count())
        colorSet = group->SetsColor()->Items(colIndex)->SetColor();
    if (bgIndex >= 0 && bgIndex < group->SetsBackGround()->Count())
        bgSet = group->SetsBackGround()->Items(bgIndex)->SetBackGround();
    if (fontIndex >= 0 && fontIndex < group->SetsFont()->Count())
        fontSet = group->SetsFont()->Items(fontIndex)->SetFont();
}

bool TQzCustomGrid::IsCellSelected(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    if (Options().Contains(gopNoShowSelection)) return false;
    Integer refCol = TrackedCol();
    Integer refRow = TrackedRow();
    // The focused cell stands in only when both tracked indexes are negative; one tracked index is
    // enough to keep the tracked pair.
    if (refCol < 0 && refRow < 0) {
        refCol = FocusedColumnIndex();
        refRow = FocusedRowIndex();
    }
    const bool multi = Options().Contains(gopMultiSelect) && IsRowSelected(node);
    // With row 4 and column 2 as reference and no row selection, cell (4, 2) passes this test and
    // cell (4, 3) is selected only through its row's multi-selection.
    if (node->RowIndex() == refRow && (Options().Contains(gopRowSelect) || column->Index() == refCol))
        return Options().Contains(gopAlwaysShowSelection) || Focused() || multi;
    return multi;
}

TQzSetBackGround* TQzCustomGrid::RowBackGround(const TQzCustomGridNode* node) {
    TQzGridRowsCfg& rows = *RowsCfg();
    // The first sibling has index 0 and takes the first background. Without a defined second one
    // all rows share the first.
    return rows.SetBGLines2()->IsDefined() && IsOddSibling(node) ? rows.SetBGLines2() : rows.SetBGLines1();
}

void TQzCustomGrid::CellColorSets(TQzCustomGridColumn* column, TQzCustomGridNode* node, bool selected,
                                  TQzSetBackGround*& bgSet, TQzSetColor*& colorSet) {
    const bool focusedRow = node->IsFocusedRow();
    TQzGridRowsCfg& rows = *RowsCfg();
    TQzSetBackGround* rowBackGround = RowBackGround(node);
    if (selected) {
        TQzGridText& text = *Text();
        bgSet =
            !focusedRow && text.SetBGMultiSelected()->IsDefined() ? text.SetBGMultiSelected() : text.SetBGSelected();
        // The open editor covers the focused cell: the row colour shows around it.
        if (IsEditorOpen() && column->Index() == FocusedColumnIndex()) bgSet = rowBackGround;
        colorSet =
            !focusedRow && text.SetColMultiSelected()->IsDefined() ? text.SetColMultiSelected() : text.SetColSelected();
        return;
    }
    bgSet = column->SetBGColumn()->IsDefined() ? column->SetBGColumn() : rowBackGround;
    if (column->SetColTextColumn()->IsDefined()) {
        colorSet = column->SetColTextColumn();
        return;
    }
    // Parity is taken from RowIndex here: row 3 asks for the second colour, row 4 for the first,
    // and either falls back on the common text colour when undefined.
    TQzSetColor* alternate = node->RowIndex() % 2 != 0 ? rows.SetColText2() : rows.SetColText1();
    colorSet = alternate->IsDefined() ? alternate : rows.SetColText();
}
