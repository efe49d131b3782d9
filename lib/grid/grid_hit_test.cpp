// The grid's hit test: which area a client point falls on, and, while a
// band, column or group box is dragged, where it would drop.
#include <algorithm>
#include <cstdlib>

#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "platform/windows/windows.h"

namespace {

// Edges take in both ends.
bool NearEdge(Integer value, Integer edge) { return std::abs(value - edge) <= 3; }

// The halves meet without overlap, because PtInRect leaves out the right edge. With an odd width
// the right half gets the extra pixel: 101 splits into 50 and 51.
TRect LeftHalf(const TRect& rect) { return TRect{rect.Left, rect.Top, rect.Left + rect.Width() / 2, rect.Bottom}; }
TRect RightHalf(const TRect& rect) { return TRect{rect.Left + rect.Width() / 2, rect.Top, rect.Right, rect.Bottom}; }

// Rectangles that do not meet give an empty result, which no point is in, so callers need no
// separate test for parts out of view.
TRect Clipped(const TRect& rect, const TRect& clip) {
    TRect result;
    IntersectRect(result, rect, clip);
    return result;
}

// The answer being built; the rectangle hit gives the distances.
struct TGridHit {
    // The point is held by value, but the other four are references to HitTest's output arguments.
    // Copies of this struct therefore write to the same variables, and even the const Answer can
    // set them. The order of the fields must match the braces in HitTest, where DY comes before
    // DX.
    Integer X, Y;
    Integer& DY;
    Integer& DX;
    Integer& Row;
    Integer& Col;
    bool In(const TRect& rect) const { return PtInRect(rect, TPoint{X, Y}); }
    // The distances run from the point to the rectangle's corner, so they are zero or negative
    // inside it: a left edge at 40 and a point at 45 give DX -5. What `col` means depends on the
    // area: a column, a band, a group level or, for some row areas, a row.
    TQzGridHitArea Answer(TQzGridHitArea area, const TRect& rect, Integer col, Integer row = -1) const {
        DX = rect.Left - X;
        DY = rect.Top - Y;
        Col = col;
        Row = row;
        return area;
    }
};

}  // namespace

void TQzCustomGrid::SetHitDrag(TQzGridHitDrag kind, Integer index) {
    FHitDrag = kind;
    // Ending a drag also forgets the index, so no old one is left for the next drag.
    FHitDragIndex = kind == ghdNone ? -1 : index;
}

TQzGridHitArea TQzCustomGrid::GetCellAt(Integer x, Integer y, Integer& col, Integer& row) {
    // The distances are needed for the call only and are dropped here.
    Integer dx = 0, dy = 0;
    return HitTest(x, y, dy, dx, row, col);
}

TQzGridHitArea TQzCustomGrid::GetCellAtCursor(Integer& col, Integer& row) {
    TPoint point;
    GetCursorPos(&point);
    // GetCursorPos answers in screen coordinates, while the hit test works in client ones.
    point = ScreenToClient(point);
    return GetCellAt(point.X, point.Y, col, row);
}

// The steps of the hit test over the grid's parts.
class TQzGridHitTester {
public:
    // The placed columns are gathered once, in collection order, and the column loops below run
    // over this list, so columns without a place are not hit. A tester serves one point and is
    // built anew for each hit test.
    TQzGridHitTester(TQzCustomGrid& grid, TGridHit hit) : FGrid(grid), G(grid.Geometry()), H(hit) {
        for (Integer i = 0; i < grid.Columns()->Count(); ++i)
            if (grid.ColumnGeometry(i).Placed) FPlaced.push_back(i);
    }

    // A drag asks only for drop places. Otherwise the first step with an answer wins, so the order
    // matters: the edge handles reach 3 pixels into the headers and rows and must be tried before
    // these. The tests with `!area` rely on ghaNone being zero.
    TQzGridHitArea Run() {
        if (FGrid.HitDrag() == ghdBand) return BandDrop();
        if (FGrid.HitDrag() != ghdNone) return ColumnDrop();
        // While the mouse is captured no edge handles are offered, only the areas themselves.
        const bool free = !FGrid.MouseCapture();
        const bool design = FGrid.Designing();
        TQzGridHitArea area = ghaNone;
        if (free && FGrid.BandsCfg()->Visible() && (FGrid.BandsCfg()->Resizables() || design)) area = BandEdges();
        if (!area && free && FGrid.HeaderCfg()->Visible() && (FGrid.HeaderCfg()->Resizables() || design))
            area = ColumnEdges();
        // Heights supplied by an event rule out dragging row edges, but the designer offers them
        // in either case.
        if (!area && free && !FGrid.VisibleRows().empty() &&
            ((FGrid.RowsCfg()->Resizables() && !FGrid.HasItemHeightEvent()) || design))
            area = RowEdges(design);
        // The close button has no rectangle here, so an empty one at the point itself makes both
        // distances 0.
        if (!area && FGrid.FilterCloseAt(H.X, H.Y)) area = H.Answer(ghaFilterClose, TRect{H.X, H.Y, H.X, H.Y}, -1);
        if (!area && FGrid.BandsCfg()->Visible()) area = Bands();
        if (!area && FGrid.HeaderCfg()->Visible()) area = Titles();
        if (!area && FGrid.Grouping()->Visible() && FGrid.LoadAllRecords()) area = GroupBoxes();
        if (!area) area = Rows();
        return area;
    }

private:
    TQzGridBand* BandItem(Integer index) const { return FGrid.Bands()->Items(index); }
    TQzCustomGridColumn* ColumnItem(Integer index) const { return FGrid.Columns()->Items(index); }
    // A part of a scrolling band shows only inside the scrolling part.
    TRect Visible(const TRect& rect, bool fixed) const { return fixed ? rect : Clipped(rect, G.ScrollRect); }
    // Bands and titles are tested by their visible part, so a scrolled header does not answer
    // where a fixed band covers it.
    TRect BandRect(Integer band) const { return Visible(BandItem(band)->HeaderRect(), BandItem(band)->Fixed()); }
    TRect TitleRect(Integer column) const {
        return Visible(ColumnItem(column)->GetTitleRect(), ColumnItem(column)->InFixedBand());
    }
    bool InBandStrip() const { return G.BandsTop <= H.Y && H.Y <= G.BandsTop + G.BandsHeight; }

    TQzGridHitArea BandEdges() {
        bool stopRightOfView = false;
        // Notes whether any scroll stop, with the scroll offset added back, starts beyond the
        // right end of the view. The clipping of the last scrolling band below depends on it.
        for (Integer column : G.ScrollStops)
            stopRightOfView = stopRightOfView || FGrid.ColumnGeometry(column).Left + G.HorzOffset > G.ScrollRect.Right;
        // Right to left, so where two edges lie within 3 pixels of each other the later band wins.
        // A band only 2 pixels wide can thus still be widened by its right edge.
        for (Integer b = FGrid.Bands()->Count() - 1; b >= 0; --b) {
            if (!BandItem(b)->IsShown()) continue;
            const TQzGridBandGeometry& band = FGrid.BandGeometry(b);
            TRect rect = BandItem(b)->HeaderRect();
            // The first right-fixed band can be sized by its left edge, but only in a grid that is
            // not fitted and not scrolled.
            if (!FGrid.AdjustGrid() && band.IsFirstRightFixed && G.HorzOffset == 0 && NearEdge(H.X, rect.Left) &&
                InBandStrip())
                return EdgeAnswer(ghaBandLeftEdge, rect.Left, b);
            // A last scrolling band that runs out of view gets its handle at the end of the view:
            // with a right edge of 500 and a view ending at 400, the handle is at 400.
            if (band.IsLastScroll && G.ScrollRect.Right >= rect.Left && !stopRightOfView)
                rect = Clipped(rect, G.ScrollRect);
            // In a fitted grid the last band has no handle on its right edge.
            if ((!FGrid.AdjustGrid() || !band.IsLast) && NearEdge(H.X, rect.Right) && InBandStrip())
                return EdgeAnswer(ghaBandRightEdge, rect.Right, b);
        }
        return ghaNone;
    }

    // Sets only the distance across and the index; DY and Row keep the 0 and -1 from HitTest.
    TQzGridHitArea EdgeAnswer(TQzGridHitArea area, Integer edge, Integer col) {
        H.DX = edge - H.X;
        H.Col = col;
        return area;
    }

    TQzGridHitArea ColumnEdges() {
        // A column that ends where the last band ends gets a handle only if it scrolls and the
        // grid is not fitted. Without a last band the value is 0.
        const Integer lastBandRight = G.LastBand >= 0 ? FGrid.BandGeometry(G.LastBand).Right : 0;
        for (Integer i : FPlaced) {
            const bool fixed = ColumnItem(i)->InFixedBand();
            const TRect title = ColumnItem(i)->GetTitleRect();
            // A fitted grid has no handle at its right end.
            if (!((!FGrid.AdjustGrid() && !fixed) || FGrid.ColumnGeometry(i).Right != lastBandRight)) continue;
            // A scrolling column's edge must be in view: a title ending at 410 has no handle when
            // the view ends at 400. Fixed columns skip that test.
            if ((fixed || G.ScrollRect.Right >= title.Right) && H.X <= G.ContentRect.Right &&
                NearEdge(H.X, title.Right) && title.Top <= H.Y && H.Y <= title.Bottom)
                return EdgeAnswer(ghaColumnRightEdge, title.Right, i);
        }
        return ghaNone;
    }

    TQzGridHitArea RowEdges(bool design) {
        const auto& rows = FGrid.VisibleRows();
        for (Integer r = G.TopRow; r < static_cast<Integer>(rows.size()); ++r) {
            TQzCustomGridNode* node = rows[static_cast<size_t>(r)];
            // With an indicator column only its cells carry the handles, which leaves the row's
            // own cells free for clicks; without one the row's line is used.
            TRect rect = G.IndicatorWidth > 0 ? node->IndicatorRect() : node->LineRect();
            if (rect.Top > G.RowsRect.Bottom) break;
            rect = Clipped(rect, G.RowsRect);
            // Without an indicator the designer's handle is kept to the leftmost 20 pixels of the
            // line.
            if (design && G.IndicatorWidth == 0) rect.Right = std::min(rect.Right, rect.Left + 20);
            if (NearEdge(H.Y, rect.Bottom) && rect.Left <= H.X && H.X <= rect.Right) {
                H.DY = rect.Bottom - H.Y;
                // The row index travels in Col here, and Row stays -1.
                H.Col = r;
                return ghaRowBottomEdge;
            }
        }
        return ghaNone;
    }

    TQzGridHitArea Bands() {
        for (Integer b = 0; b < FGrid.Bands()->Count(); ++b) {
            if (!BandItem(b)->IsShown()) continue;
            const TRect rect = BandRect(b);
            if (H.In(rect)) return H.Answer(ghaBand, rect, b);
        }
        return ghaNone;
    }

    TQzGridHitArea Titles() {
        for (Integer i : FPlaced) {
            const TRect rect = TitleRect(i);
            if (!H.In(rect)) continue;
            // The title's own parts go first; the rectangle answered is still that of the whole
            // visible title.
            const TQzGridHitArea part = ColumnItem(i)->HitTestTitle(H.X, H.Y);
            return H.Answer(part == ghaNone ? ghaTitle : part, rect, i);
        }
        return ghaNone;
    }

    TQzGridHitArea GroupBoxes() {
        const TQzGridGroupingGroups* groups = FGrid.Grouping()->Groups();
        for (Integer n = 0; n < groups->Count(); ++n) {
            const TQzGridGroupingGroup* group = groups->Items(n);
            const TRect rect = group->GetBoxRect();
            if (!H.In(rect)) continue;
            // The two answers number differently: for a level 0 grouped by column 5, the arrow
            // gives Col 5 and the rest of the box gives Col 0.
            if (group->HitTestBox(H.X, H.Y) == ghaGroupOrderImage)
                return H.Answer(ghaGroupOrderImage, rect, group->ColumnIndex());
            return H.Answer(ghaGroupBox, rect, n);
        }
        return ghaNone;
    }

    TQzGridHitArea Rows() {
        const auto& rows = FGrid.VisibleRows();
        for (Integer r = G.TopRow; r < static_cast<Integer>(rows.size()); ++r) {
            TQzCustomGridNode* node = rows[static_cast<size_t>(r)];
            const TRect indicator = node->IndicatorRect();
            // Rows run downwards, so the first one below the rows area ends the search.
            if (indicator.Top > G.RowsRect.Bottom) break;
            // An indicator belongs to no column, so the focused column is reported with the row.
            if (H.In(indicator)) return H.Answer(ghaIndicator, indicator, FGrid.FocusedColumnIndex(), r);
            if (H.In(Clipped(node->RowRect(), G.RowsRect))) return InRow(node, r);
        }
        return ghaNone;
    }

    // From the most specific part to the least: expand button, check box, cell, group footers,
    // then the row as a whole. The button, the check box and the bare row put the row index in Col
    // and leave Row at -1; cells and footers set both.
    TQzGridHitArea InRow(TQzCustomGridNode* node, Integer r) {
        const bool showRoot = FGrid.GetShowRoot();
        // In a tree, nodes of level 1 have a button only while the root is shown. Group nodes have
        // one at any level.
        if ((FGrid.IsTreeGrid() && (showRoot || node->Level() > 1)) || node->IsGroupNode()) {
            const TRect line = node->LineRect();
            // With an indent of 20, a node of level 3 starts 20 * (3 + 0 - 2) = 20 pixels in, or
            // 40 when the root is shown.
            const Integer left = line.Left + G.IndentWidth * (node->Level() + (showRoot ? 1 : 0) - 2);
            const TRect box = Clipped(TRect{left, line.Top, left + G.IndentWidth, line.Bottom}, G.RowsRect);
            if (H.In(box)) return H.Answer(ghaExpandButton, box, r);
            const TRect check = Clipped(TRect{box.Right, line.Top, box.Right + G.IndentWidth, line.Bottom}, G.RowsRect);
            if (FGrid.IsTreeGrid() && FGrid.HasCheckStates() && H.In(check)) return H.Answer(ghaNodeCheckBox, check, r);
        }
        // Group rows have no cells, so they go on to the footers and the row itself.
        if (!node->IsGroupNode())
            for (Integer i : FPlaced) {
                TQzCustomGridColumn* column = ColumnItem(i);
                const bool fixed = column->InFixedBand();
                const TRect cell = Visible(column->GetCellRect(node), fixed);
                if (!H.In(cell)) continue;
                // A part that the column recognises, tested by the point alone, goes before the
                // split into content and indent.
                if (const TQzGridHitArea part = column->CellHitTest(node, H.X, H.Y)) return H.Answer(part, cell, i, r);
                const TRect content = Visible(column->GetContentRect(node), fixed);
                // The distances are measured from the content when it is hit, else from the whole
                // cell.
                return H.Answer(H.In(content) ? ghaCell : ghaCellIndent, H.In(content) ? content : cell, i, r);
            }
        // The last row of a group can carry the footers of several levels. The loop climbs as long
        // as each parent is itself a last child: a node of level 3 whose parent of level 2 is a
        // last child is tested for footers of levels 3 and 2, and stops at level 1.
        if (node->ClosesGroupLevel()) {
            Integer level = node->Level();
            for (const TQzCustomGridNode* up = node;;) {
                for (Integer i : FPlaced) {
                    TQzCustomGridColumn* column = ColumnItem(i);
                    const TRect footer = Visible(column->GetGroupFooterRect(node, level), column->InFixedBand());
                    if (H.In(footer)) return H.Answer(ghaGroupFooter, footer, i, r);
                }
                up = up->Parent();
                if (!up || up->Level() < 2 || !up->IsLastChild()) break;
                --level;
            }
        }
        return H.Answer(ghaRow, node->RowRect(), r);
    }

    // ---- drop places ----

    TQzGridHitArea BandDrop() {
        const Integer dragged = FGridDragIndex();
        for (Integer b = 0; b < FGrid.Bands()->Count(); ++b) {
            if (!BandItem(b)->IsShown()) continue;
            const TRect rect = BandRect(b);
            if (!H.In(rect)) continue;
            // Places that would leave the band where it is are refused. With band 2 dragged, the
            // left halves of 2 and 3 and the right halves of 1 and 2 all mean no move, and the
            // plain ghaBand below is the answer.
            if (H.In(LeftHalf(rect)) && (b < dragged || b > dragged + 1)) return H.Answer(ghaDropBeforeBand, rect, b);
            if (H.In(RightHalf(rect)) && (b < dragged - 1 || b > dragged)) return H.Answer(ghaDropAfterBand, rect, b);
            return H.Answer(ghaBand, rect, b);
        }
        return ghaNone;
    }

    Integer FGridDragIndex() const { return FGrid.HitDragIndex(); }

    // Tries the grouping panel first, then the places between header rows, then the title halves
    // and last the empty header. A plain ghaTitle or ghaGroupBox means the point is on a target
    // where dropping changes nothing.
    TQzGridHitArea ColumnDrop() {
        // The drag index is a group level while a box is dragged, otherwise a column index, so
        // each is checked against its own count. Without a column there is nothing to drop.
        const bool boxDragged = FGrid.HitDrag() == ghdGroupBox;
        const TQzGridGrouping* grouping = FGrid.Grouping();
        const TQzGridGroupingGroups* groups = grouping->Groups();
        TQzCustomGridColumn* dragged = nullptr;
        if (!boxDragged) {
            if (FGridDragIndex() >= 0 && FGridDragIndex() < FGrid.Columns()->Count())
                dragged = ColumnItem(FGridDragIndex());
        } else if (FGridDragIndex() >= 0 && FGridDragIndex() < groups->Count()) {
            dragged = groups->Items(FGridDragIndex())->Column();
        }
        if (!dragged) return ghaNone;
        const Integer g = dragged->GroupIndex();
        // Columns that may not be grouped skip the panel, except in the designer.
        if (grouping->Visible() && FGrid.LoadAllRecords() && (dragged->CanGroup() || FGrid.Designing()))
            if (const TQzGridHitArea area = GroupDrop(g)) return area;
        const Integer band = dragged->BandIndex();
        std::vector<Integer> sameBand;
        for (Integer i : FPlaced)
            if (ColumnItem(i)->BandIndex() == band) sameBand.push_back(i);
        // A dragged box whose column is hidden by grouping has no title to stay beside, so
        // dropping it next to its old position counts as a move and the checks for that are
        // lifted.
        const bool hiding = boxDragged && grouping->HideColumns();
        // With no placed column in its own band, the box can be dropped at the outer ends of the
        // title rows instead.
        if (boxDragged && sameBand.empty())
            for (Integer i : FPlaced) {
                const TRect title = TitleRect(i);
                const TQzGridColumnGeometry& c = FGrid.ColumnGeometry(i);
                if (c.IsFirstInRow && H.In(LeftHalf(title))) return H.Answer(ghaDropBefore, title, i);
                if (c.IsLastInRow && H.In(RightHalf(title))) return H.Answer(ghaDropAfter, title, i);
            }
        // Must come before the title halves, which cover the same pixels near the top and bottom
        // edges and would answer first.
        if (FGrid.HeaderCfg()->MultiRow())
            if (const TQzGridHitArea area = RowDrop(dragged, sameBand, hiding)) return area;
        const Integer c = dragged->Index(), cRow = dragged->RowIndex();
        for (Integer j : sameBand) {
            const TRect title = TitleRect(j);
            if (!H.In(title)) continue;
            const bool otherRow = ColumnItem(j)->RowIndex() != cRow;
            // With column 3 dragged within its row, the left halves of 3 and 4 and the right
            // halves of 2 and 3 are refused. In another header row every half is a real move.
            if (H.In(LeftHalf(title)) && (hiding || otherRow || j < c || j > c + 1))
                return H.Answer(ghaDropBefore, title, j);
            if (H.In(RightHalf(title)) && (hiding || otherRow || j < c - 1 || j > c))
                return H.Answer(ghaDropAfter, title, j);
            return H.Answer(ghaTitle, title, j);
        }
        // Reached when no title was hit: the band's width over the header's height takes the drop,
        // with no column named.
        if (hiding && band >= 0 && band < FGrid.Bands()->Count()) {
            TRect header = BandRect(band);
            header.Top = G.HeaderTop;
            header.Bottom = G.HeaderTop + G.HeaderHeight;
            if (H.In(header)) return H.Answer(ghaDropOnHeader, header, -1);
        }
        return ghaNone;
    }

    // `g` is the dragged column's present level, negative when it is not grouped. For g = 1 the
    // left halves of boxes 1 and 2 and the right halves of 0 and 1 are refused; an ungrouped
    // column may go beside any box.
    TQzGridHitArea GroupDrop(Integer g) {
        const TQzGridGroupingGroups* groups = FGrid.Grouping()->Groups();
        const Integer count = groups->Count();
        for (Integer n = 0; n < count; ++n) {
            const TRect box = groups->Items(n)->GetBoxRect();
            if (H.In(LeftHalf(box)) && (g < 0 || n < g || n > g + 1)) return H.Answer(ghaDropBeforeGroup, box, n);
            if (H.In(RightHalf(box)) && (g < 0 || n < g - 1 || n > g)) return H.Answer(ghaDropAfterGroup, box, n);
        }
        TRect panel = FGrid.Grouping()->GetPanelRect();
        // A column that is not yet the last level can be appended in the space after the last box,
        // or anywhere in the panel while it is empty. For the last level that would change
        // nothing, so the panel answers ghaGroupBox with Col one past the last index.
        if (count == 0 || g + 1 < count) {
            if (count > 0) panel.Left = groups->Items(count - 1)->Right();
            if (H.In(panel)) return H.Answer(ghaDropGroupEnd, panel, count);
        } else if (H.In(panel)) {
            return H.Answer(ghaGroupBox, panel, count);
        }
        return ghaNone;
    }

    TQzGridHitArea RowDrop(const TQzCustomGridColumn* dragged, const std::vector<Integer>& sameBand, bool hiding) {
        const Integer cRow = dragged->RowIndex();
        Integer inRow = 0;
        for (Integer j : sameBand) inRow += ColumnItem(j)->RowIndex() == cRow ? 1 : 0;
        // When the dragged column is the only one in its row, moving it just above or below that
        // row changes nothing; `alone` widens the refused range by one row for this.
        const Integer alone = inRow == 1 && dragged->IsShown() ? 1 : 0;
        for (Integer j : sameBand) {
            const TRect title = TitleRect(j);
            const Integer row = ColumnItem(j)->RowIndex();
            const bool across = title.Left <= H.X && H.X < title.Right;
            // Each gap between rows gets one answer. With the column in row 2 beside others, the
            // gap over row 2 counts as above 2 and the gap under it as below 2, while below 1 and
            // above 3 are refused. If it is alone, above 2 and below 2 are refused too.
            if (across && NearEdge(H.Y, title.Top) && (hiding || row <= cRow - alone || row > cRow + 1))
                return H.Answer(ghaDropAbove, title, j);
            if (across && NearEdge(H.Y, title.Bottom) && (hiding || row < cRow - 1 || row >= cRow + alone))
                return H.Answer(ghaDropBelow, title, j);
        }
        return ghaNone;
    }

    TQzCustomGrid& FGrid;
    const TQzGridGeometry& G;
    TGridHit H;
    std::vector<Integer> FPlaced;
};

TQzGridHitArea TQzCustomGrid::HitTest(Integer x, Integer y, Integer& dy, Integer& dx, Integer& row, Integer& col) {
    // Cleared before the test, since several steps set only some of the values. When nothing is
    // hit, the caller gets -1 for row and column and 0 for the distances.
    col = row = -1;
    dx = dy = 0;
    return TQzGridHitTester(*this, TGridHit{x, y, dy, dx, row, col}).Run();
}
