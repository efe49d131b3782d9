// The grid's paint: the frame, then each screen area top to bottom, every
// area, band and title through its own off-screen buffer, the rows each
// clipped to itself, and only where the update region needs it.
#include <algorithm>
#include <exception>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_painted_row.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/panels/scroll_bars.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/windows/windows.h"

namespace {

// One area painted off-screen and copied to the control's canvas when it
// goes; an area whose painting failed is not copied. The buffer is shared:
// whatever a painter leaves of its clipping goes with the area.
class TGridAreaBuffer {
public:
    // Notes how many exceptions are in flight, so that the destructor can tell a failure inside
    // this area from one already under way when it was made.
    TGridAreaBuffer(TCanvas& dest, const TRect& rect) : FDest(dest), FUncaught(std::uncaught_exceptions()) {
        BeginPaintBuffer(FPaint, rect);
        HDC dc = FPaint.Canvas->Handle();
        // The clip left in the shared buffer is removed before the state is saved, so the state
        // the destructor returns to is an unclipped one.
        SelectClipRgn(dc, nullptr);
        FSaved = SaveDC(dc);
    }
    // The saved state is restored first, since a clip left by a painter would also cut the copy. A
    // null destination ends the buffer without copying.
    ~TGridAreaBuffer() {
        RestoreDC(FPaint.Canvas->Handle(), FSaved);
        EndPaintBuffer(FPaint, std::uncaught_exceptions() > FUncaught ? nullptr : &FDest);
    }
    // A copy would restore and end the same buffer a second time.
    TGridAreaBuffer(const TGridAreaBuffer&) = delete;
    TGridAreaBuffer& operator=(const TGridAreaBuffer&) = delete;
    TCanvas& Canvas() const { return *FPaint.Canvas; }

private:
    TCanvas& FDest;
    int FUncaught;
    TQzOffscreenPaint FPaint;
    int FSaved = 0;
};

// Gives an empty rectangle at the origin when the two do not overlap. Rectangles that merely
// touch, such as 0 to 10 and 10 to 20, count as not overlapping.
TRect GridIntersection(const TRect& a, const TRect& b) {
    TRect result;
    if (!IntersectRect(result, a, b)) return TRect{};
    return result;
}

// A sub-part of an area drawn with the clip reduced to it.
class TGridClip {
public:
    // `FSaved` is built before the body runs, so it holds the state without the new clip. The clip
    // narrows the one in force, so nested clips can shrink the area but not widen it.
    TGridClip(TCanvas& canvas, const TRect& rect) : FSaved(canvas.Handle()) {
        IntersectClipRect(canvas.Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
    }

private:
    TSavedDC FSaved;
};

// RectVisible tests against the clip region itself, which can have gaps, and not just its bounding
// box. Painters pass the control's canvas here even when they draw into a buffer, because the
// update region belongs to the control.
bool GridPartVisible(TCanvas& canvas, const TRect& rect) {
    return !IsRectEmpty(rect) && RectVisible(canvas.Handle(), rect);
}

}  // namespace

// Nothing is erased beforehand: the painters called from Paint lay their own backgrounds, and an
// erase would show as a flash before them.
void TQzCustomGrid::PaintBackground(TCanvas&) {}

void TQzCustomGrid::Paint() {
    // While the rows are being rebuilt or updates are held back, the geometry and node list may
    // not match, so nothing is drawn from them.
    if (Rebuilding() || GridUpdateCount() > 0) return;
    const TQzGridPaintHandles handles;
    TCanvas& canvas = *Canvas();
    const TQzGridGeometry& g = Geometry();
    TRect clip;
    // `clip` is the bounding box of the update region. It serves for quick comparisons, while
    // GridPartVisible makes the exact test.
    GetClipBox(canvas.Handle(), &clip);
    const TRect& content = g.ContentRect;
    if (clip.Left < content.Left || clip.Top < content.Top || clip.Right > content.Right ||
        clip.Bottom > content.Bottom) {
        // PaintFrame cuts the inside of the frame out of the clip region and leaves it so. Without
        // this saved state the areas painted next would be clipped away.
        TSavedDC saved(canvas.Handle());
        PaintFrame(canvas);
    }
    // Without shown columns the headers, rows and footer are all skipped, and PaintBelowRows fills
    // the rows area with the empty text.
    const bool columns = g.ShownColumnCount > 0;
    if (Grouping()->Visible() && LoadAllRecords()) PaintGroupingArea(canvas);
    if (columns && BandsCfg()->Visible()) PaintBandHeaders(canvas);
    if (columns && HeaderCfg()->Visible()) PaintColumnHeaders(canvas);
    if (columns) PaintRows(canvas, clip);
    if (columns && TotalSummary()->Visible()) PaintFooter(canvas);
    if (g.FilterBarHeight > 0) {
        const TRect bar = GridIntersection(
            TRect{content.Left, g.FilterBarTop, content.Right, g.FilterBarTop + g.FilterBarHeight}, content);
        if (GridPartVisible(canvas, bar)) {
            TGridAreaBuffer buffer(canvas, bar);
            PaintFilterBar(buffer.Canvas(), bar);
        }
    }
    PaintRightOfBands(canvas, clip);
    PaintBelowRows(canvas, clip);
}

// A transparent grid takes its background from the parent. The filler painters share this method,
// so the frame's margins and the space beside and below the rows look alike.
void TQzCustomGrid::PaintOwnBackground(TCanvas& canvas, const TRect& rect) {
    if (Transparent()) DrawParentBackGround(canvas, rect, TRect{}, this, false, false, SetBackGround(), true);
    else FillBackGround(canvas, rect, SetBackGround());
}

// `r` shrinks from the client area inwards. With both bevels and a border width of 2, a client of
// 0 to 100 goes to 1 to 99, then 3 to 97, then 4 to 96. `inner` is what the margins leave of that.
void TQzCustomGrid::PaintFrame(TCanvas& canvas) {
    TRect r = ClientRect();
    const TRect client = r;
    auto bevel = [&](TQzBevelStyle style, const char* light) {
        DrawGridBevel(canvas, r, style, SetColBox()->GetColor(), light, true);
    };
    bevel(BevelOuter(), "Dft_3DMLight");
    if (BevelOuter() != besNone) InflateRect(r, -1, -1);
    if (BevelInner() != besNone) {
        InflateRect(r, -BorderWidth(), -BorderWidth());
        bevel(BevelInner(), "Dft_3DLight");
        InflateRect(r, -1, -1);
    }
    HDC dc = canvas.Handle();
    const bool margins = MarginLeftRight() > 0 || MarginTopBottom() > 0;
    TRect inner = r;
    InflateRect(inner, -MarginLeftRight(), -MarginTopBottom());
    if (SetBGBorder()->IsDefined()) {
        if (margins) {
            // The margins are filled first, with the content cut out of the clip. Only then is the
            // whole of `r` cut out, so the border's fill stays outside the margins. Taken the
            // other way round, the margins could no longer be painted.
            ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
            PaintOwnBackground(canvas, r);
        }
        ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        FillBackGround(canvas, client, SetBGBorder());
    } else if (margins || BorderWidth() > 0) {
        // With no border background of its own, the border and the margins are one fill in the
        // grid's background.
        ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
        PaintOwnBackground(canvas, client);
    }
}

void TQzCustomGrid::PaintGroupingArea(TCanvas& canvas) {
    const TQzGridGeometry& g = Geometry();
    const TRect panel = GridIntersection(
        TRect{g.ContentRect.Left, g.GroupingTop, g.ContentRect.Right, g.GroupingTop + g.GroupingHeight}, g.ContentRect);
    // Visibility is tested before the buffer is made, so an update elsewhere in the grid costs no
    // off-screen painting here.
    if (!GridPartVisible(canvas, panel)) return;
    TGridAreaBuffer buffer(canvas, panel);
    Grouping()->DrawPanel(buffer.Canvas(), panel);
    TQzGridGroupingGroups& groups = *Grouping()->Groups();
    // The boxes lie on the panel and go into the same buffer after it, so panel and boxes reach
    // the screen in one copy.
    for (Integer i = 0; i < groups.Count(); ++i) {
        const TRect box = GridIntersection(groups.Items(i)->GetBoxRect(), g.ContentRect);
        if (GridPartVisible(canvas, box)) groups.Items(i)->DrawBox(buffer.Canvas(), box);
    }
}

// The part of a band header or column title that may show. Scrolling ones are cut to the scroll
// area, so they cannot run over the fixed bands, and both kinds are kept off the indicator. With a
// scroll area of 100 to 400, a header at 80 to 160 gives 100 to 160 when it scrolls, while a fixed
// one keeps 80 to 160.
TRect TQzCustomGrid::HeaderPartRect(const TRect& rect, bool fixed) const {
    const TQzGridGeometry& g = Geometry();
    TRect r = fixed ? rect : GridIntersection(rect, g.ScrollRect);
    TRect area = g.ContentRect;
    area.Left += g.IndicatorWidth;
    return GridIntersection(r, area);
}

void TQzCustomGrid::PaintBandHeaders(TCanvas& canvas) {
    const TQzGridGeometry& g = Geometry();
    const TRect corner = GridIntersection(
        TRect{g.ContentRect.Left, g.BandsTop, g.ContentRect.Left + g.IndicatorWidth, g.BandsTop + g.BandsHeight},
        g.ContentRect);
    // With an indicator width of 0 the corner is empty and GridPartVisible turns it down.
    if (GridPartVisible(canvas, corner)) {
        TGridAreaBuffer buffer(canvas, corner);
        PaintBandCorner(buffer.Canvas(), corner);
    }
    for (Integer i = 0; i < Bands()->Count(); ++i) {
        TQzGridBand* band = Bands()->Items(i);
        if (!band->IsShown()) continue;
        const TRect header = band->HeaderRect();
        const TRect part = HeaderPartRect(header, band->Fixed());
        if (!GridPartVisible(canvas, part)) continue;
        // The buffer covers the visible part, but the painter gets the whole header. Its text and
        // edges therefore keep their place while the band is scrolled partly out of view.
        TGridAreaBuffer buffer(canvas, part);
        PaintBandHeader(band, buffer.Canvas(), header);
    }
}

void TQzCustomGrid::PaintColumnHeaders(TCanvas& canvas) {
    const TQzGridGeometry& g = Geometry();
    const TRect corner = GridIntersection(
        TRect{g.ContentRect.Left, g.HeaderTop, g.ContentRect.Left + g.IndicatorWidth, g.HeaderTop + g.HeaderHeight},
        g.ContentRect);
    if (GridPartVisible(canvas, corner)) {
        TGridAreaBuffer buffer(canvas, corner);
        PaintHeaderCorner(buffer.Canvas(), corner);
    }
    for (Integer i = 0; i < Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = Columns()->Items(i);
        // A column that is not placed has no position in the current layout, so it is passed over
        // before its rectangles are asked for. The cell and footer loops do the same.
        if (!column->Geometry().Placed) continue;
        const TRect title = column->GetTitleRect();
        const TRect part = HeaderPartRect(title, column->InFixedBand());
        if (!GridPartVisible(canvas, part)) continue;
        TGridAreaBuffer buffer(canvas, part);
        column->DrawTitle(buffer.Canvas(), title);
    }
}

// True while the scroll thumb is dragged and another mouse move is already waiting. PM_NOREMOVE
// leaves that message in the queue, so the drag still receives it. PaintRows then stops early and
// lets the scrolling catch up.
bool TQzCustomGrid::ThumbDragYields() {
    if (!Bars() || !Bars()->ThumbTracking()) return false;
    MSG message;
    return PeekMessage(&message, Handle(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE);
}

void TQzCustomGrid::PaintRows(TCanvas& canvas, const TRect& clip) {
    const TQzGridGeometry& g = Geometry();
    const std::vector<TQzCustomGridNode*>& rows = VisibleRows();
    // Covers an empty row list as well, since no top row is below a size of 0.
    if (g.TopRow < 0 || g.TopRow >= static_cast<Integer>(rows.size())) return;
    const TQzGridPaintLocale locale(PaintState());
    // The rows lie top to bottom: those above the update region, the page
    // above the strip a scroll uncovers, are passed over by bisection.
    const auto first = std::partition_point(rows.begin() + g.TopRow, rows.end(), [&clip](TQzCustomGridNode* node) {
        return node->RowRect().Bottom <= clip.Top;
    });
    for (size_t index = static_cast<size_t>(first - rows.begin()); index < rows.size(); ++index) {
        TQzCustomGridNode* node = rows[index];
        TRect row = node->RowRect();
        // Widened to the left edge of the rows area, so that the clip below also lets the
        // indicator cell through.
        row.Left = g.RowsRect.Left;
        if (row.Bottom <= clip.Top) continue;
        // Every later row lies lower, so the loop can end instead of skipping.
        if (row.Top >= clip.Bottom || row.Top >= g.DataRect.Bottom) break;
        if (ThumbDragYields()) {
            // The rows not painted yet are marked for update again, from this row to the bottom of
            // the clip, and so come with a later paint. The last argument asks for no erase, which
            // leaves the old picture standing until then.
            const TRect rest{clip.Left, row.Top, clip.Right, clip.Bottom};
            InvalidateRect(Handle(), &rest, false);
            break;
        }
        const TRect part = GridIntersection(GridIntersection(row, g.RowsRect), clip);
        if (IsRectEmpty(part)) continue;
        // Straight onto the control's canvas, clipped to the row: the window
        // system already paints into a back buffer, and a buffer of the row's
        // own cost a canvas, a clear and a copy for every row.
        TGridClip clipped(canvas, part);
        PaintRow(canvas, node);
    }
}

// Paints the line's background first, then the indicator, the cells, the notes and last the group
// footers. The caller has clipped the canvas to the row, and each part is tested against the
// update region on its own.
void TQzCustomGrid::PaintRow(TCanvas& canvas, TQzCustomGridNode* node) {
    const TQzGridGeometry& g = Geometry();
    const TQzGridPaintedRow painted(this, node);
    const TRect line = node->LineRect();
    TQzSetBackGround* rowFill = nullptr;
    if (GridPartVisible(canvas, GridIntersection(line, g.DataRect))) {
        node->Paint(canvas, line);
        // A focus rectangle is drawn here for group rows alone, and just while the grid itself has
        // the focus.
        if (node->IsGroupNode() && node->IsFocusedRow() && Focused()) canvas.DrawFocusRect(NodeCellsRect(node));
        rowFill = node->CellsBackGround();
    }
    if (GridPartVisible(canvas, GridIntersection(node->IndicatorRect(), g.RowsRect)))
        node->PaintIndicator(canvas, node->IndicatorRect());
    if (!node->IsGroupNode()) {
        for (Integer i = 0; i < Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = Columns()->Items(i);
            if (!column->Geometry().Placed) continue;
            const TRect cell = column->GetContentRect(node);
            // `cell` keeps the full size for the layout, and `part` is what may show of it. Cells
            // of scrolling bands are cut to the scroll area first, so that they stay clear of the
            // fixed bands.
            const TRect part =
                GridIntersection(column->InFixedBand() ? cell : GridIntersection(cell, g.ScrollRect), g.DataRect);
            if (!GridPartVisible(canvas, part)) continue;
            // The row's fill is passed on only for a cell wholly inside the node's line, where
            // node->Paint has laid it. With a line of 40 to 60, a cell from 40 to 80 gets null.
            DrawCell(column, canvas, node, cell, part,
                     cell.Top >= line.Top && cell.Bottom <= line.Bottom ? rowFill : nullptr);
        }
        if (Notes()->Visible()) {
            const TRect notes = node->NotesRect();
            const TRect part = GridIntersection(notes, g.DataRect);
            if (notes.Top < g.DataRect.Bottom && GridPartVisible(canvas, part)) {
                TGridClip clipped(canvas, part);
                node->PaintNotes(canvas, notes);
            }
        }
    }
    // Asked for group nodes too, since this stands outside the block for data rows.
    if (node->ClosesGroupLevel()) PaintGroupFooters(canvas, node);
}

// The line without its indent and without the pixels of the grid lines. A line of 200 by 20 with
// an indent of 32 and both kinds of lines gives 32 to 199 across and 0 to 19 down.
TRect TQzCustomGrid::NodeCellsRect(TQzCustomGridNode* node) {
    TRect r = node->LineRect();
    if (RowsCfg()->VertLines()) --r.Right;
    if (RowsCfg()->HorzLines()) --r.Bottom;
    r.Left += node->Indent();
    return r;
}

void TQzCustomGrid::PaintGroupFooters(TCanvas& canvas, TQzCustomGridNode* node) {
    const TQzGridGeometry& g = Geometry();
    const TRect row = node->RowRect();
    // RowRect takes in the footers and RowBottom is where they begin, so the strip between the two
    // holds all footer lines of this row.
    const TRect footers{row.Left, node->RowBottom(), row.Right, row.Bottom};
    if (footers.Top >= g.DataRect.Bottom) return;
    const TRect part = GridIntersection(footers, g.DataRect);
    if (!GridPartVisible(canvas, part)) return;
    {
        // The block ends this clip once the backgrounds are painted, and each summary cell then
        // sets its own.
        TGridClip clipped(canvas, part);
        node->PaintGroupFooter(canvas, footers);
    }
    // The node's own level first, then every enclosing level that closes at
    // the same row.
    for (TQzCustomGridNode* closing = node; closing && closing->Level() > 1; closing = closing->Parent()) {
        for (Integer i = 0; i < Columns()->Count(); ++i) {
            TQzCustomGridColumn* column = Columns()->Items(i);
            if (!column->Geometry().Placed || !column->GroupSummary()) continue;
            // The rectangle is asked of the row that closes the groups, together with the level.
            // `closing` can be an ancestor that stands in another row.
            const TRect cell = column->GetGroupFooterRect(node, closing->Level());
            if (cell.Top >= g.DataRect.Bottom) continue;
            const TRect cellPart =
                GridIntersection(column->InFixedBand() ? cell : GridIntersection(cell, g.ScrollRect), g.DataRect);
            if (!GridPartVisible(canvas, cellPart)) continue;
            TGridClip clipped(canvas, cellPart);
            DrawGroupFooterCell(column, canvas, node, closing->Level(), cell);
        }
        if (!closing->IsLastChild()) break;
    }
}

void TQzCustomGrid::PaintFooter(TCanvas& canvas) {
    const TQzGridGeometry& g = Geometry();
    const TRect footer = GridIntersection(GetFooterRect(), g.ContentRect);
    if (!GridPartVisible(canvas, footer)) return;
    TGridAreaBuffer buffer(canvas, footer);
    // The frame gets the whole footer rectangle and not its visible part, so its edges fall where
    // the footer ends and not where the content area cuts it.
    PaintFooterFrame(buffer.Canvas(), GetFooterRect());
    for (Integer i = 0; i < Columns()->Count(); ++i) {
        TQzCustomGridColumn* column = Columns()->Items(i);
        if (!column->Geometry().Placed || !column->TotalSummary()) continue;
        const TRect cell = column->GetFooterRect();
        TRect part = GridIntersection(cell, g.ContentRect);
        if (!column->InFixedBand()) part = GridIntersection(part, g.ScrollRect);
        if (!GridPartVisible(canvas, part)) continue;
        // The clip goes on the buffer's canvas, where the cell is drawn, while the test above uses
        // the control's canvas, which knows the update region.
        TGridClip clipped(buffer.Canvas(), part);
        DrawFooterCell(column, buffer.Canvas(), cell);
    }
}

// Fills the background in up to three pieces, one each for the bands fixed at the left, those
// fixed at the right and those that scroll, with a vertical line at each seam. The outer edges
// come last, over all the pieces.
void TQzCustomGrid::PaintFooterFrame(TCanvas& canvas, const TRect& rect) {
    const TQzGridGeometry& g = Geometry();
    TQzGridTotalSummary& total = *TotalSummary();
    TQzSetBackGround* background = total.SetBackGround();
    // Draws a line one pixel wide at `x`, as the left edge of a rectangle of that width. This is
    // why a right end is passed as `right - 1`.
    auto vertical = [&](Integer x) {
        DrawGridLines(canvas, TRect{x, rect.Top, x + 1, rect.Bottom}, total.LinesStyle(), total.SetColLines(), nullptr,
                      total.VertLines(), false, TQzGridEdges{true, false, false, false});
    };
    auto band = [&](Integer index) -> const TQzGridBandGeometry& { return BandGeometry(index); };
    if (g.FirstScrollBand >= 0) {
        if (g.LastLeftFixed >= 0) {
            const Integer right = band(g.LastLeftFixed).Right;
            FillBackGround(canvas, TRect{g.ContentRect.Left, rect.Top, right, rect.Bottom}, background);
            vertical(right - 1);
        }
        if (g.FirstRightFixed >= 0) {
            const Integer left = band(g.FirstRightFixed).Left;
            FillBackGround(canvas, TRect{left, rect.Top, g.ContentRect.Right, rect.Bottom}, background);
            vertical(left);
        }
        // The scrolling piece is held between the fixed bands. On a side without fixed bands it
        // may reach the edge of the content.
        const Integer clipLeft = g.LastLeftFixed >= 0 ? g.ScrollRect.Left : g.ContentRect.Left;
        const Integer clipRight = g.FirstRightFixed >= 0 ? g.ScrollRect.Right : g.ContentRect.Right;
        TGridClip clipped(canvas, TRect{clipLeft, rect.Top, clipRight, rect.Bottom});
        // Band positions are stored unscrolled, so HorzOffset is added here. The piece is then
        // stretched to the content's edge on a side without fixed bands: with content of 0 to 500,
        // bands of 0 to 300 and an offset of -40, it runs from -40 to 500.
        Integer left = band(g.FirstScrollBand).Left + g.HorzOffset;
        Integer right = band(g.LastScrollBand).Right + g.HorzOffset;
        if (g.LastLeftFixed < 0) left = std::min(left, g.ContentRect.Left);
        if (g.FirstRightFixed < 0) right = std::max(right, g.ContentRect.Right);
        FillBackGround(canvas, TRect{left, rect.Top, right, rect.Bottom}, background);
        vertical(left);
        vertical(right - 1);
    } else {
        // No band scrolls here, so one fill serves. It is widened when the last band reaches past
        // the footer's rectangle.
        TRect r = rect;
        if (g.LastBand >= 0) r.Right = std::max(r.Right, band(g.LastBand).Right);
        FillBackGround(canvas, r, background);
    }
    TQzGridEdges edges{false, true, false, true};
    if (g.FirstBand >= 0) {
        const TQzGridBandGeometry& first = band(g.FirstBand);
        const TQzGridBandGeometry& last = band(g.LastBand);
        // A side edge is drawn while that end of the bands is in view. With the content starting
        // at 0, a first band at 0 and an offset of -40 lies at -40, so the left edge is left out.
        // Fixed bands do not scroll and keep their edges.
        edges.Left = Bands()->Items(g.FirstBand)->Fixed() ||
                     first.Left + (Bands()->Items(g.FirstBand)->Fixed() ? 0 : g.HorzOffset) >= g.ContentRect.Left;
        edges.Right = Bands()->Items(g.LastBand)->Fixed() || last.Right + g.HorzOffset <= g.ContentRect.Right;
    }
    DrawGridLines(canvas, rect, total.LinesStyle(), total.SetColLines(), nullptr, total.VertLines(), total.HorzLines(),
                  edges);
}

// Fills the space between the last band and the right end of the rows area, from the band headers
// down to the bottom of the rows.
void TQzCustomGrid::PaintRightOfBands(TCanvas& canvas, const TRect& clip) {
    const TQzGridGeometry& g = Geometry();
    if (AdjustGrid() || g.ShownColumnCount == 0 || g.LastBand < 0) return;
    TQzGridBand* last = Bands()->Items(g.LastBand);
    // The offset applies to a scrolling band alone, as a fixed one stays in its place.
    const Integer right = BandGeometry(g.LastBand).Right + (last->Fixed() ? 0 : g.HorzOffset);
    if (right >= g.RowsRect.Right || right >= clip.Right) return;
    const TRect rest{right, g.BandsTop, g.RowsRect.Right, g.RowsRect.Bottom};
    if (GridPartVisible(canvas, rest)) PaintOwnBackground(canvas, rest);
}

void TQzCustomGrid::PaintBelowRows(TCanvas& canvas, const TRect& clip) {
    const TQzGridGeometry& g = Geometry();
    const std::vector<TQzCustomGridNode*>& rows = VisibleRows();
    const bool anyRow = g.ShownColumnCount > 0 && !rows.empty();
    // With rows, the empty space begins under the last of them. With none, or with no column
    // shown, it is the whole rows area.
    const Integer top = anyRow ? GetRowsBottom() : g.RowsRect.Top;
    if (top >= g.RowsRect.Bottom || top >= clip.Bottom) return;
    const TRect empty{g.RowsRect.Left, top, g.RowsRect.Right, g.RowsRect.Bottom};
    if (!GridPartVisible(canvas, empty)) return;
    // Below existing rows a single fill goes straight to the canvas. The empty text is drawn over
    // its background, so that case is buffered to keep the two steps off the screen.
    if (anyRow) {
        PaintOwnBackground(canvas, empty);
        return;
    }
    TGridAreaBuffer buffer(canvas, empty);
    PaintOwnBackground(buffer.Canvas(), empty);
    PaintEmptyText(buffer.Canvas(), empty);
}

void TQzCustomGrid::PaintHeaderCorner(TCanvas& canvas, const TRect& rect) {
    TQzGridHeaderCfg& header = *HeaderCfg();
    FillBackGround(canvas, rect, header.SetBackGround());
    DrawGridLines(canvas, rect, header.LinesStyle(), header.SetColLines(), nullptr, header.VertLines(),
                  header.HorzLines(), TQzGridEdges{});
}

// Measures the text within the rows area, set in by 20 at the sides and 2 at top and bottom, and
// centres a rectangle of that size. In an area of 0 to 400, a text 100 wide lies at 150 to 250.
TRect TQzCustomGrid::EmptyTextRect(TCanvas& canvas) {
    TRect area = Geometry().RowsRect;
    InflateRect(area, -20, -2);
    TQzGridTextEmpty& empty = *TextEmpty();
    TRect measured;
    DrawCaptionText(canvas, area, empty.Text(), measured, empty.SetFont()->GetFont(), empty.SetColText()->GetColor(),
                    true, aliCenter, layCenter, true, false, true, false, 0);
    const Integer x = area.Left + (area.Width() - measured.Width()) / 2;
    const Integer y = area.Top + (area.Height() - measured.Height()) / 2;
    return TRect{x, y, x + measured.Width(), y + measured.Height()};
}

// The rectangle passed in is not used: the text is placed by the whole rows area through
// EmptyTextRect. An empty text also means no focus rectangle.
void TQzCustomGrid::PaintEmptyText(TCanvas& canvas, const TRect&) {
    TQzGridTextEmpty& empty = *TextEmpty();
    if (empty.Text().empty()) return;
    const TRect text = EmptyTextRect(canvas);
    TRect drawn;
    DrawCaptionText(canvas, text, empty.Text(), drawn, empty.SetFont()->GetFont(), empty.SetColText()->GetColor(),
                    false, aliCenter, layCenter, true, false, true, false, 0);
    if (!Focused()) return;
    // The focus rectangle stands 3 pixels outside the text on each side, so that it does not touch
    // the letters.
    TRect focus = text;
    InflateRect(focus, 3, 3);
    canvas.DrawFocusRect(focus);
}
