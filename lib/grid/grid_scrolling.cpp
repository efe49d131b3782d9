// Scrolling the grid: the two bars, their page steps, moving the pixels of
// the rows or the scrolling part, and bringing a cell into view.
#include <algorithm>
#include <utility>

#include "lib/foundation/runtime/link_objects.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

Integer RowSpan(const TQzGridNodeGeometry& row) { return row.Bottom - row.Top; }

}  // namespace

// Matches by left edge, not by column index, so a LeftColumn that is no stop itself still finds
// the stop starting at the same x. Without a match the first stop is taken.
Integer TQzCustomGrid::StopOfLeftColumn() const {
    const auto& stops = Geometry().ScrollStops;
    const Integer left = ColumnGeometry(Geometry().LeftColumn).Left;
    for (size_t k = 0; k < stops.size(); ++k)
        if (ColumnGeometry(stops[k]).Left == left) return static_cast<Integer>(k);
    return 0;
}

void TQzCustomGrid::UpdateHorzScrollBar() {
    const Integer count = static_cast<Integer>(Geometry().ScrollStops.size());
    TQzScrollBar* bar = HorzScrollBar();
    bar->SetIncrement(1);
    bar->SetTracking(true);
    // The range is set first with the old position, because IsScrollable has to judge the new
    // range. Only then does the position follow LeftColumn. The lower bound of 0 keeps the range
    // valid when there are no stops.
    bar->SetParams(0, std::max<Integer>(count - 1, 0), Geometry().StopsPerPage, bar->Position());
    if (bar->IsScrollable() && Geometry().LeftColumn >= 0)
        bar->SetParams(0, count - 1, Geometry().StopsPerPage, StopOfLeftColumn());
}

void TQzCustomGrid::UpdateVertScrollBar() {
    const Integer count = static_cast<Integer>(FVisibleRows.size());
    TQzScrollBar* bar = VertScrollBar();
    bar->SetIncrement(1);
    bar->SetTracking(FOptions.Contains(gopTracking));
    // Works in the same two steps as the horizontal bar, but a position here is a row index, so
    // TopRow is used directly.
    bar->SetParams(0, std::max<Integer>(count - 1, 0), Geometry().RowsPerPage, bar->Position());
    if (bar->IsScrollable() && Geometry().TopRow >= 0)
        bar->SetParams(0, count - 1, Geometry().RowsPerPage, Geometry().TopRow);
}

void TQzCustomGrid::UpdateScrollBars() {
    // Both bars change inside one update bracket, and the scope exit closes it on every way out.
    Bars()->BeginUpdate();
    const TScopeExit done([this] { Bars()->EndUpdate(); });
    UpdateHorzScrollBar();
    UpdateVertScrollBar();
}

// Walks back from the current top row, adding heights until the next row would no longer fit. With
// 30 pixel rows, a 100 pixel area and top row 10, rows 10, 9 and 8 make 90 and row 7 would make
// 120, so the step is 2 and the old top row becomes the last full row of the new page.
Integer TQzCustomGrid::GetPageUpStep(bool vertical) {
    const TQzGridGeometry& g = Geometry();
    if (vertical) {
        Integer sum = 0, reached = g.TopRow;
        for (Integer r = g.TopRow; r >= 0 && r < static_cast<Integer>(g.Rows.size()); --r) {
            sum += RowSpan(g.Rows[static_cast<size_t>(r)]);
            if (sum > g.RowsRect.Height()) break;
            reached = r;
        }
        // At least one, so that paging still moves when the top row alone is taller than the area.
        return std::max<Integer>(g.TopRow - reached, 1);
    }
    // The horizontal step is counted in stops, not in columns or pixels, to match the positions of
    // the horizontal bar.
    const Integer stop = StopOfLeftColumn();
    Integer sum = 0, reached = stop;
    for (Integer k = stop; k >= 0 && k < static_cast<Integer>(g.ScrollStops.size()); --k) {
        sum += ScrollStopWidth(k);
        if (sum > g.RowsRect.Width()) break;
        reached = k;
    }
    return std::max<Integer>(stop - reached, 1);
}

// Mirrors GetPageUpStep: with top row 10 and three rows fitting, the last full row is 12, the step
// is 2, and row 12 becomes the new top row.
Integer TQzCustomGrid::GetPageDownStep(bool vertical) {
    const TQzGridGeometry& g = Geometry();
    if (vertical) {
        Integer sum = 0, reached = g.TopRow;
        for (Integer r = g.TopRow; r < static_cast<Integer>(g.Rows.size()); ++r) {
            sum += RowSpan(g.Rows[static_cast<size_t>(r)]);
            if (sum > g.RowsRect.Height()) break;
            reached = r;
        }
        return std::max<Integer>(reached - g.TopRow, 1);
    }
    const Integer stop = StopOfLeftColumn();
    Integer sum = 0, reached = stop;
    for (Integer k = stop; k < static_cast<Integer>(g.ScrollStops.size()); ++k) {
        sum += ScrollStopWidth(k);
        if (sum > g.RowsRect.Width()) break;
        reached = k;
    }
    return std::max<Integer>(reached - stop, 1);
}

// Turns a bar position into a scroll. While UpdateState has FStateRefresh raised, during the base
// class's refresh, positions are ignored and the grid stays where it is.
void TQzCustomGrid::ScrollContent(bool vertical, Integer oldPos, Integer newPos) {
    if (FStateRefresh > 0) return;
    // The rows must not slide under an open editor: it closes with its value
    // first, unless the grid's own keys move it along.
    if (FEditor.Open && !KeyboardHandling() && !Designing()) {
        if (!FDropDown) TakeFocusBack();
        if (!CloseEditor()) {
            // The editor refused to close, so the rows stay; the bars are set again from TopRow
            // and LeftColumn to take back the position that was asked for.
            UpdateScrollBars();
            return;
        }
    }
    if (vertical) {
        if (newPos >= 0 && newPos < static_cast<Integer>(FVisibleRows.size())) ScrollToRow(newPos);
        return;
    }
    const auto& stops = Geometry().ScrollStops;
    if (newPos < 0 || newPos >= static_cast<Integer>(stops.size())) return;
    // newPos is an index into the stops and has to be translated to a column index, which is what
    // ScrollToColumn expects.
    ScrollToColumn(stops[static_cast<size_t>(newPos)]);
    // Where no single cell is marked and editing is not possible, the focused column simply
    // follows the leftmost one.
    if ((FOptions.Contains(gopRowSelect) || FOptions.Contains(gopNoShowSelection)) && !CanEdit())
        FFocusedColumn = Geometry().LeftColumn;
}

// Makes the row the top one by moving the pixels already drawn and invalidating only what they
// uncover. The layout is brought up to date first, since all the distances come from it.
void TQzCustomGrid::ScrollToRow(Integer index) {
    EnsureLayout();
    TQzGridGeometry& g = FGeometry;
    const Integer count = static_cast<Integer>(FVisibleRows.size());
    if (!HandleAllocated() || index == g.TopRow || count == 0) return;
    index = std::clamp<Integer>(index, 0, count - 1);
    // Keeps the last page full: with 50 rows and 20 per page, a request for row 45 ends at 30.
    // When all rows fit, the result is 0.
    index = std::max<Integer>(std::min(index, count - g.RowsPerPage), 0);
    // The origin is what must be added to a row's stored Top to get its client y. With
    // RowsRect.Top 40 and a row at 300 it is -260; coming from an origin of 40, the pixels move up
    // by 300.
    const Integer origin = g.RowsRect.Top - g.Rows[static_cast<size_t>(index)].Top;
    TRect rows = g.RowsRect;
    rows.Right = GetRowsRight();
    ScrollWindowEx(Handle(), 0, origin - g.RowsOrigin, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
    // Stored only after ScrollWindowEx has used the old origin for its distance, and before
    // UpdateScrollBars, which reads TopRow.
    g.TopRow = index;
    g.RowsOrigin = origin;
    UpdateScrollBars();
    if (OnTopRowChanged) OnTopRowChanged(this);
}

void TQzCustomGrid::InvalidateArea(const TRect& rect) { InvalidateRect(Handle(), &rect, false); }

void TQzCustomGrid::ScrollToColumn(Integer index) {
    EnsureLayout();
    TQzGridGeometry& g = FGeometry;
    index = std::max<Integer>(index, 0);
    if (index == g.LeftColumn || g.ScrollStops.empty()) return;
    index = std::clamp<Integer>(index, 0, FColumns->Count() - 1);
    // Limits the column to the span from the first stop to the last. std::clamp requires that the
    // first stop's index is not above the last one's.
    index = std::clamp<Integer>(index, g.ScrollStops.front(), g.ScrollStops.back());
    const Integer offset = OffsetForLeftColumn(index);
    if (HandleAllocated()) {
        // What does not move with the columns is painted again where it is.
        for (Integer r = g.TopRow; r < static_cast<Integer>(FVisibleRows.size()); ++r) {
            TQzCustomGridNode* node = FVisibleRows[static_cast<size_t>(r)];
            // Rows are in order from top to bottom, so the first one below the data area ends the
            // loop.
            if (node->RowRect().Top > g.DataRect.Bottom) break;
            if (node->IsGroupNode()) InvalidateArea(node->LineRect());
            if (FNotes->Visible()) InvalidateArea(node->NotesRect());
        }
        if (FTotalSummary->Visible())
            InvalidateArea(TRect{g.ContentRect.Left, g.FooterTop, g.ContentRect.Left + g.IndicatorWidth,
                                 g.FooterTop + g.FooterHeight});
        // The strip of the scrolling part below the last row; it is empty, and skipped, when the
        // rows reach the bottom.
        const TRect below{g.ScrollRect.Left, std::max(GetRowsBottom(), g.ScrollRect.Top), g.ScrollRect.Right,
                          g.ScrollRect.Bottom};
        if (below.Top < below.Bottom) InvalidateArea(below);
        ScrollWindowEx(Handle(), offset - g.HorzOffset, 0, &g.ScrollRect, &g.ScrollRect, nullptr, nullptr,
                       SW_INVALIDATE);
    }
    // The old HorzOffset was needed for the scroll distance above; UpdateScrollBars needs the new
    // LeftColumn.
    g.HorzOffset = offset;
    g.LeftColumn = index;
    UpdateScrollBars();
}

// Finds the smallest change of the top row that shows the whole row. With 30 pixel rows, a 100
// pixel area and top 0, row 5 ends at 180: from row 2 that is 120, too much, from row 3 it is 90,
// so 3 is returned. A row above the top becomes the top itself, and one already in full view
// leaves the top alone.
Integer TQzCustomGrid::GetTopRowFor(Integer top, Integer row) const {
    const auto& rows = Geometry().Rows;
    if (row < 0 || row >= static_cast<Integer>(rows.size())) return top;
    Integer result = top;
    for (Integer t = std::max<Integer>(top, 0); t <= row; ++t)
        if (rows[static_cast<size_t>(row)].Bottom - rows[static_cast<size_t>(t)].Top <= Geometry().RowsRect.Height()) {
            result = t;
            break;
        }
    return row < result ? row : result;
}

void TQzCustomGrid::MakeRowVisible(Integer row) { ScrollToRow(GetTopRowFor(Geometry().TopRow, row)); }

void TQzCustomGrid::MakeColumnVisible(Integer col) {
    const TQzGridGeometry& g = Geometry();
    if (col < 0 || col >= FColumns->Count() || g.ScrollStops.empty()) return;
    TQzCustomGridColumn* column = FColumns->Items(col);
    // Columns of fixed bands do not move with the stops, and an unplaced column has no position to
    // scroll to.
    if (column->InFixedBand() || !ColumnGeometry(col).Placed) return;
    const TQzGridColumnGeometry& target = ColumnGeometry(col);
    const Integer last = static_cast<Integer>(g.ScrollStops.size()) - 1;
    const auto stopLeft = [&](Integer k) { return ColumnGeometry(g.ScrollStops[static_cast<size_t>(k)]).Left; };
    // The first loop moves right until the column's right edge fits; the second moves back while
    // its left edge is cut off. The second has the last word, so a column wider than the area
    // shows its beginning. With stops at 0, 100 and 180, a width of 200 and a column from 180 to
    // 260, the result is the stop at 100.
    Integer stop = StopOfLeftColumn();
    while (stop < last && target.Right - stopLeft(stop) > g.ScrollRect.Width()) ++stop;
    while (stop > 0 && stopLeft(stop) > target.Left) --stop;
    ScrollToColumn(g.ScrollStops[static_cast<size_t>(stop)]);
}

// A negative index leaves that direction as it is.
void TQzCustomGrid::MakeCellVisible(Integer col, Integer row) {
    if (col >= 0) MakeColumnVisible(col);
    if (row >= 0) MakeRowVisible(row);
}

// Right edge of what moves with the rows. The last band's stored Right does not include the
// horizontal scroll, hence the added HorzOffset; without bands, or with a fixed last band beside
// scrolling ones, the content's edge counts.
Integer TQzCustomGrid::GetRowsRight() const {
    const TQzGridGeometry& g = Geometry();
    if (g.LastBand < 0 || (FBands->Items(g.LastBand)->Fixed() && g.FirstScrollBand >= 0)) return g.ContentRect.Right;
    return BandGeometry(g.LastBand).Right + g.HorzOffset;
}

TRect TQzCustomGrid::GetFooterRect() const {
    const TQzGridGeometry& g = Geometry();
    return TRect{g.ContentRect.Left, g.FooterTop, g.ContentRect.Right, g.FooterTop + g.FooterHeight};
}

Integer TQzCustomGrid::GetVisibleRowCount() const {
    const Integer height = GetRowHeight();
    return height <= 0 ? 1 : std::max<Integer>(Geometry().RowsRect.Height() / height, 1);
}

// At design time, resizes the grid so that the area holds whole rows: an area of 105 with 20 pixel
// rows holds 5, and the height shrinks by 5. An area smaller than one row grows to one.
void TQzCustomGrid::DesignRowFit() {
    if (!Designing() || !FRowsCfg->DesignRowFit()) return;
    const TQzGridGeometry& g = Geometry();
    SetHeight(Height() - g.RowsRect.Height() + GetVisibleRowCount() * GetRowHeight());
    Rebuild();
}

void TQzCustomGrid::AdjustLayout() {
    // A call arriving during a rebuild is dropped, so that a rebuild does not start another inside
    // itself.
    if (Rebuilding()) return;
    Rebuild();
    DesignRowFit();
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
}

// The flag is up only while Change runs, and UpdateState takes it down as soon as it reads it.
void TQzCustomGrid::ColumnsChanged() {
    FColumnsChanging = true;
    const TScopeExit done([this] { FColumnsChanging = false; });
    Link().Change();
}

void TQzCustomGrid::UpdateState() {
    // A change of the columns leaves the panel's own state (caption, privileges,
    // frame, bar settings) as it was: only the grid is laid out again. A
    // refresh the link held back, or one nested in this one, is a full one.
    const bool columnsChanged = std::exchange(FColumnsChanging, false);
    if (!columnsChanged) {
        ++FStateRefresh;
        const TScopeExit done([this] { --FStateRefresh; });
        TQzCustomScrollbox::UpdateState();
    }
    // An open update block holds back the layout; the base class's state above has been refreshed
    // all the same.
    if (FGridUpdateCount > 0) return;
    {
        // Applies to this one Rebuild: the scope exit lowers the flag before DesignRowFit, which
        // may rebuild again.
        FLayoutMayWait = columnsChanged && HandleAllocated();
        const TScopeExit done([this] { FLayoutMayWait = false; });
        Rebuild();
    }
    DesignRowFit();
    Invalidate();
}
