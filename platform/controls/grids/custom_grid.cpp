// The grid's sizes, geometry, current cell, selection and scroll position.
#include "platform/controls/grids/custom_grid.h"

#include <algorithm>

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/windows.h"

// Keeps each axis as a list of cell sizes and works out cell positions from it on demand. Columns
// and rows share the same Axis functions, fed by ColAxis and RowAxis. Setters that change counts,
// sizes or options store the value, call ClampPositions and then InvalidateGrid, in that order,
// because the scroll bars are updated from the clamped positions. Changes of the current cell
// through SetCol, SetRow, keys or mouse meet in FocusCell, which asks SelectCell, moves the cell,
// scrolls and repaints the old and new selection. The clamps depend on one rule: a fixed count
// stays below its total count.
QZ_DEFINE_CLASS(TCustomGrid)

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    // Five cells an axis with one of them fixed leaves the initial current cell, anchor and scroll
    // position, all 1, inside the scrolling part.
    FColWidths.assign(5, FDefaultColWidth);
    FRowHeights.assign(5, FDefaultRowHeight);
    // Click reports a move of the current cell, not a press and release.
    FControlStyle.Exclude(csClickEvents);
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    SetTabStop(true);
}

TCustomGrid::~TCustomGrid() = default;

// ---------------------------------------------------------------- sizes

void TCustomGrid::SetColCount(int value) {
    // An axis has at least one cell, since AxisMaxFirst reads the last size without checking for
    // an empty list.
    if (value < 1) value = 1;
    if (value == ColCount()) return;
    if (value <= FFixedCols) {
        if (!ComponentState().Contains(csLoading))
            throw EInvalidOperation("Fixed column count must be less than column count");
        // Going to 2 columns with 3 fixed leaves 1 fixed, so one scrolling column remains and the
        // clamps keep a valid range.
        FFixedCols = value - 1;
    }
    // Columns that remain keep their own widths; only added ones take the default.
    FColWidths.resize(size_t(value), FDefaultColWidth);
    ClampPositions();
    InvalidateGrid();
}

// Mirrors SetColCount: the check against the fixed count comes before any change, so a raised
// exception leaves the grid as it was.
void TCustomGrid::SetRowCount(int value) {
    if (value < 1) value = 1;
    if (value == RowCount()) return;
    if (value <= FFixedRows) {
        if (!ComponentState().Contains(csLoading))
            throw EInvalidOperation("Fixed row count must be less than row count");
        FFixedRows = value - 1;
    }
    FRowHeights.resize(size_t(value), FDefaultRowHeight);
    ClampPositions();
    InvalidateGrid();
}

// Raising the count can overtake the current cell, the anchor or the left column; ClampPositions
// then pushes them to the first scrolling column.
void TCustomGrid::SetFixedCols(int value) {
    if (value < 0) throw EInvalidOperation("Fixed column count must be less than column count");
    if (value >= ColCount()) throw EInvalidOperation("Fixed column count must be less than column count");
    FFixedCols = value;
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int value) {
    if (value < 0) throw EInvalidOperation("Fixed row count must be less than row count");
    if (value >= RowCount()) throw EInvalidOperation("Fixed row count must be less than row count");
    FFixedRows = value;
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultColWidth(int value) {
    // Negative sizes become 0 here and in the single-size setters, so positions summed along an
    // axis never run backwards.
    FDefaultColWidth = std::max(0, value);
    std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    FDefaultRowHeight = std::max(0, value);
    std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
    ClampPositions();
    InvalidateGrid();
}

int TCustomGrid::ColWidths(int index) const {
    if (index < 0 || index >= ColCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FColWidths[size_t(index)];
}

void TCustomGrid::SetColWidths(int index, int value) {
    if (index < 0 || index >= ColCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FColWidths[size_t(index)] = std::max(0, value);
    // A new width changes how many columns fit at the end, so the furthest allowed left column may
    // move.
    ClampPositions();
    InvalidateGrid();
}

int TCustomGrid::RowHeights(int index) const {
    if (index < 0 || index >= RowCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FRowHeights[size_t(index)];
}

void TCustomGrid::SetRowHeights(int index, int value) {
    if (index < 0 || index >= RowCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    FRowHeights[size_t(index)] = std::max(0, value);
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::SetGridLineWidth(int value) {
    FGridLineWidth = std::max(0, value);
    // Line widths count towards the space each cell takes, so the scroll limits change with them.
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor value) {
    FFixedColor = value;
    InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions value) {
    FOptions = value;
    // Whole-row selection starts from the current row alone: the anchor is brought onto the
    // current cell and an earlier range is dropped.
    if (FOptions.Contains(goRowSelect)) {
        FAnchorCol = FCol;
        FAnchorRow = FRow;
    }
    // The line options decide whether the axes include line widths, so the scroll limits must be
    // checked again.
    ClampPositions();
    InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    // The bars are window styles set in CreateParams, so an existing window must be made again;
    // without one, the next creation picks up the new value.
    if (HandleAllocated()) RecreateWnd();
}

// ---------------------------------------------------------------- geometry

TCustomGrid::TAxis TCustomGrid::ColAxis() const {
    // The result points at the live size list but copies the other values, so it is meant for
    // immediate use: a later change of FLeftCol or the options does not reach it. A line option
    // that is off gives width 0, whatever FGridLineWidth says.
    return {&FColWidths,
            FFixedCols,
            FLeftCol,
            FOptions.Contains(goFixedVertLine) ? FGridLineWidth : 0,
            FOptions.Contains(goVertLine) ? FGridLineWidth : 0,
            ClientRect().Width()};
}

TCustomGrid::TAxis TCustomGrid::RowAxis() const {
    return {&FRowHeights,
            FFixedRows,
            FTopRow,
            FOptions.Contains(goFixedHorzLine) ? FGridLineWidth : 0,
            FOptions.Contains(goHorzLine) ? FGridLineWidth : 0,
            ClientRect().Height()};
}

// The client position where a cell starts, or -1 when it is scrolled away.
int TCustomGrid::AxisStart(const TAxis& axis, int index) {
    const int count = int(axis.Sizes->size());
    if (index < 0 || index >= count) return -1;
    // Indexes between the fixed part and the first scrolling cell are hidden. With 1 fixed and
    // First 3, cells 1 and 2 have no position and cell 3 follows cell 0 directly.
    if (index >= axis.Fixed && index < axis.First) return -1;
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        if (i >= axis.Fixed && i < axis.First) continue;
        if (i == index) return pos;
        pos += (*axis.Sizes)[size_t(i)] + (i < axis.Fixed ? axis.FixedLine : axis.Line);
        // Positions only grow from here, so once the edge of the view is reached no later cell can
        // start inside it.
        if (pos >= axis.Extent) return -1;
    }
    return -1;
}

// Walks the axis as AxisStart does but collects the cells for painting. The last one may run past
// Extent, so the caller has to clip it.
std::vector<TCustomGrid::TAxisCell> TCustomGrid::AxisCellsInView(const TAxis& axis) {
    std::vector<TAxisCell> cells;
    int pos = 0;
    const int count = int(axis.Sizes->size());
    for (int i = 0; i < count && pos < axis.Extent; ++i) {
        if (i >= axis.Fixed && i < axis.First) continue;
        const int end = pos + (*axis.Sizes)[size_t(i)] + (i < axis.Fixed ? axis.FixedLine : axis.Line);
        cells.push_back({i, pos, end});
        pos = end;
    }
    return cells;
}

// A cell's trailing line counts as part of that cell. With sizes of 64 and lines of 1, position 64
// still gives index 0 and 65 gives the first scrolling cell. A cell with neither size nor line is
// never hit.
int TCustomGrid::AxisIndexAt(const TAxis& axis, int pos) {
    if (pos < 0 || pos >= axis.Extent) return -1;
    int start = 0;
    const int count = int(axis.Sizes->size());
    for (int i = 0; i < count; ++i) {
        if (i >= axis.Fixed && i < axis.First) continue;
        const int end = start + (*axis.Sizes)[size_t(i)] + (i < axis.Fixed ? axis.FixedLine : axis.Line);
        if (pos < end) return i;
        start = end;
    }
    return -1;
}

int TCustomGrid::AxisVisibleCount(const TAxis& axis) {
    int pos = 0;
    for (int i = 0; i < axis.Fixed; ++i) pos += (*axis.Sizes)[size_t(i)] + axis.FixedLine;
    int visible = 0;
    const int count = int(axis.Sizes->size());
    for (int i = axis.First; i < count; ++i) {
        pos += (*axis.Sizes)[size_t(i)];
        // The test comes before the line is added, so a cell whose trailing line is cut off still
        // counts as wholly shown. With an extent of 320, one fixed cell, sizes of 64 and lines of
        // 1, cells end at 129, 194, 259 and 324, giving 3.
        if (pos > axis.Extent) break;
        pos += axis.Line;
        ++visible;
    }
    // A cell wider than the view still counts as shown, or paging would stall.
    return std::max(visible, axis.First < count ? 1 : 0);
}

// The largest first index that still fills the view from the end.
int TCustomGrid::AxisMaxFirst(const TAxis& axis) {
    int room = axis.Extent;
    for (int i = 0; i < axis.Fixed; ++i) room -= (*axis.Sizes)[size_t(i)] + axis.FixedLine;
    const int count = int(axis.Sizes->size());
    int first = count - 1;
    // The last cell is charged without a test, so it can be scrolled to even when it is larger
    // than the room left.
    room -= (*axis.Sizes)[size_t(first)] + axis.Line;
    // Walks back from the end while whole cells fit. For five cells of 64 with lines of 1, one
    // fixed and an extent of 320, room goes 255, 190, 125, 60 and the walk stops at index 2.
    while (first > axis.Fixed) {
        const int size = (*axis.Sizes)[size_t(first - 1)] + axis.Line;
        if (size > room) break;
        room -= size;
        --first;
    }
    // Never below the fixed count, so callers can use the result as the upper bound of std::clamp,
    // which needs its bounds in order.
    return std::max(axis.Fixed, first);
}

int TCustomGrid::VisibleColCount() const { return AxisVisibleCount(ColAxis()); }

int TCustomGrid::VisibleRowCount() const { return AxisVisibleCount(RowAxis()); }

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    const TAxis cols = ColAxis();
    const TAxis rows = RowAxis();
    const int left = AxisStart(cols, ACol);
    const int top = AxisStart(rows, ARow);
    if (left < 0 || top < 0) return {};
    // The rectangle leaves out the cell's lines and is cut at the client edge, so a partly visible
    // cell gives only its visible part.
    return {left, top, std::min(left + FColWidths[size_t(ACol)], cols.Extent),
            std::min(top + FRowHeights[size_t(ARow)], rows.Extent)};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    ACol = AxisIndexAt(ColAxis(), X);
    ARow = AxisIndexAt(RowAxis(), Y);
    // A point past the last row but over a column is no cell, so a hit on one axis alone is
    // discarded.
    if (ACol < 0 || ARow < 0) ACol = ARow = -1;
}

// ---------------------------------------------------------------- current cell and scrolling

TGridRect TCustomGrid::Selection() const {
    // The anchor may lie on any side of the current cell, so the corners are sorted here and not
    // when stored.
    TGridRect range{std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
                    std::max(FRow, FAnchorRow)};
    if (FOptions.Contains(goRowSelect)) {
        range.Left = FFixedCols;
        range.Right = ColCount() - 1;
    }
    return range;
}

// Left and Top become the anchor, Right and Bottom the current cell. SelectCell is not asked and
// Click is not called, unlike a move through FocusCell.
void TCustomGrid::SetSelection(const TGridRect& value) {
    const TGridRect old = Selection();
    FAnchorCol = std::clamp(value.Left, FFixedCols, ColCount() - 1);
    FAnchorRow = std::clamp(value.Top, FFixedRows, RowCount() - 1);
    FCol = std::clamp(value.Right, FFixedCols, ColCount() - 1);
    FRow = std::clamp(value.Bottom, FFixedRows, RowCount() - 1);
    ScrollInView(FCol, FRow);
    InvalidateRange(old);
    InvalidateRange(Selection());
}

void TCustomGrid::SetCol(int value) {
    if (value != FCol) FocusCell(value, FRow, false);
}

void TCustomGrid::SetRow(int value) {
    if (value != FRow) FocusCell(FCol, value, false);
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

void TCustomGrid::FocusCell(int col, int row, bool extend) {
    col = std::clamp(col, FFixedCols, ColCount() - 1);
    row = std::clamp(row, FFixedRows, RowCount() - 1);
    // Without extend, a call on the current cell still goes on when the anchor is elsewhere,
    // because the range has to collapse.
    if (col == FCol && row == FRow && (extend || (FAnchorCol == col && FAnchorRow == row))) return;
    if (!SelectCell(col, row)) return;
    // Taken before the fields change, since Selection is computed from them and the old range must
    // be repainted too.
    const TGridRect old = Selection();
    const bool moved = col != FCol || row != FRow;
    FCol = col;
    FRow = row;
    if (!extend || !FOptions.Contains(goRangeSelect)) MoveAnchor(col, row);
    ScrollInView(col, row);
    InvalidateRange(old);
    InvalidateRange(Selection());
    // Collapsing a range onto the current cell repaints but is not a move, so it gives no Click.
    if (moved) Click();
}

void TCustomGrid::MoveAnchor(int col, int row) {
    FAnchorCol = col;
    FAnchorRow = row;
}

void TCustomGrid::ScrollInView(int col, int row) {
    int left = FLeftCol;
    int top = FTopRow;
    // In row selection the columns stay where they are, so moving between rows does not undo a
    // sideways scroll.
    if (col >= FFixedCols && !FOptions.Contains(goRowSelect)) {
        if (col < left) left = col;
        else {
            // Moves the first column forward by the fewest steps that show the target. If columns
            // 1 to 3 fit and 4 is wanted, left becomes 2. The loop ends at the target itself at
            // the latest, so a column wider than the view is shown from its start.
            while (left < col) {
                TAxis axis = ColAxis();
                axis.First = left;
                if (col < left + AxisVisibleCount(axis)) break;
                ++left;
            }
        }
    }
    if (row >= FFixedRows) {
        if (row < top) top = row;
        else {
            while (top < row) {
                TAxis axis = RowAxis();
                axis.First = top;
                if (row < top + AxisVisibleCount(axis)) break;
                ++top;
            }
        }
    }
    if (left != FLeftCol || top != FTopRow) {
        FLeftCol = left;
        FTopRow = top;
        InvalidateGrid();
    }
}

void TCustomGrid::SetLeftCol(int value) {
    // Callers may pass values out of range, as the scroll messages and arrow keys do; the clamp
    // stops them at either end.
    value = std::clamp(value, FFixedCols, AxisMaxFirst(ColAxis()));
    if (value == FLeftCol) return;
    FLeftCol = value;
    InvalidateGrid();
}

void TCustomGrid::SetTopRow(int value) {
    value = std::clamp(value, FFixedRows, AxisMaxFirst(RowAxis()));
    if (value == FTopRow) return;
    FTopRow = value;
    InvalidateGrid();
}

// Keeps the current cell, the anchor and the scroll position inside the
// scrolling part after a change of counts or sizes.
void TCustomGrid::ClampPositions() {
    FCol = std::clamp(FCol, FFixedCols, ColCount() - 1);
    FRow = std::clamp(FRow, FFixedRows, RowCount() - 1);
    FAnchorCol = std::clamp(FAnchorCol, FFixedCols, ColCount() - 1);
    FAnchorRow = std::clamp(FAnchorRow, FFixedRows, RowCount() - 1);
    // AxisMaxFirst does not read First, so an outdated FLeftCol inside the axis does no harm here.
    FLeftCol = std::clamp(FLeftCol, FFixedCols, AxisMaxFirst(ColAxis()));
    FTopRow = std::clamp(FTopRow, FFixedRows, AxisMaxFirst(RowAxis()));
}

void TCustomGrid::Resize() {
    // A larger view lowers the furthest first index, so the positions are clamped before the bars
    // are updated from them.
    ClampPositions();
    UpdateScrollBars();
    inherited::Resize();
}

void TCustomGrid::InvalidateGrid() {
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) { InvalidateRange({ACol, ARow, ACol, ARow}); }

void TCustomGrid::InvalidateRange(const TGridRect& range) {
    // Without a window there is nothing to repaint, and asking for the handle's existence first
    // avoids walking the range.
    if (!HandleAllocated()) return;
    for (int row = range.Top; row <= range.Bottom; ++row)
        for (int col = range.Left; col <= range.Right; ++col) {
            const TRect rect = CellRect(col, row);
            // Cells out of view have an empty rectangle and are skipped, though a large range is
            // still walked cell by cell.
            if (rect.Width() > 0 && rect.Height() > 0) InvalidateRect(FHandle, &rect, false);
        }
}

// ---------------------------------------------------------------- scroll bars

void TCustomGrid::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
}

void TCustomGrid::CreateWnd() {
    inherited::CreateWnd();
    UpdateScrollBars();
}

void TCustomGrid::UpdateScrollBars() {
    // Setting scroll information can show or hide a bar, which changes the client area and can
    // lead back here through Resize; the flag stops that nested call.
    if (!HandleAllocated() || FUpdatingScrollBars) return;
    const LONG_PTR style = GetWindowLongPtr(FHandle, GWL_STYLE);
    if (!(style & (WS_VSCROLL | WS_HSCROLL))) return;
    FUpdatingScrollBars = true;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (style & WS_VSCROLL) {
        info.nMin = FFixedRows;
        info.nMax = RowCount() - 1;
        info.nPage = UINT(VisibleRowCount());
        info.nPos = FTopRow;
        SetScrollInfo(FHandle, SB_VERT, &info, true);
    }
    if (style & WS_HSCROLL) {
        info.nMin = FFixedCols;
        info.nMax = ColCount() - 1;
        info.nPage = UINT(VisibleColCount());
        info.nPos = FLeftCol;
        SetScrollInfo(FHandle, SB_HORZ, &info, true);
    }
    FUpdatingScrollBars = false;
}

void TCustomGrid::ScrollMessage(TMessage& message, bool vertical) {
    int position = vertical ? FTopRow : FLeftCol;
    const int page = vertical ? VisibleRowCount() : VisibleColCount();
    switch (message.WParamLo()) {
        case SB_LINEUP: --position; break;
        case SB_LINEDOWN: ++position; break;
        case SB_PAGEUP: position -= page; break;
        case SB_PAGEDOWN: position += page; break;
        case SB_THUMBTRACK:
            if (!FOptions.Contains(goThumbTracking)) return;
            // The bar counts in row or column indexes, so the thumb position is used directly as
            // the new first index.
            position = message.WParamHi();
            break;
        case SB_THUMBPOSITION: position = message.WParamHi(); break;
        // Zero may be below the fixed count and the count used for SB_BOTTOM is past the end; the
        // setters clamp both.
        case SB_TOP: position = 0; break;
        case SB_BOTTOM: position = vertical ? RowCount() : ColCount(); break;
        default: return;
    }
    if (vertical) SetTopRow(position);
    else SetLeftCol(position);
}
