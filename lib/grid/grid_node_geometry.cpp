// Where a row lies on the screen, and the rows' vertical layout.
#include <algorithm>

#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_node.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/rtl/scope_exit.h"

// Turns the visible rows into positions. LayoutRows stacks them from RowsTop and stores each top
// and bottom; the node methods add RowsOrigin to get client rectangles, so these hold only for
// rows of the last layout. Heights are measured through Height during that pass and cached with
// the row. The indent depends on the level alone: at a tree width of 16, a level 1 data row gets
// 0, a level 1 group row 16 and a level 3 data row 32.
Integer TQzCustomGridNode::GetIndent() const {
    const Integer width = FGrid->Tree()->TreeWidth();
    return width * (FLevel - 1) + (IsGroupNode() ? width : 0);
}

Integer TQzCustomGridNode::Top() const { return FGrid->RowGeometry(FRowIndex).Top; }

Integer TQzCustomGridNode::Bottom() const { return FGrid->RowGeometry(FRowIndex).Bottom; }

// A negative CachedHeight means not yet measured; a node without a place in the layout is measured
// on each call. The minimum height goes in before DoItemHeight and is not applied again after it.
// Odd results are rounded up, 21 to 22.
Integer TQzCustomGridNode::Height() {
    const bool cached = FRowIndex >= 0 && FRowIndex < static_cast<Integer>(FGrid->FGeometry.Rows.size());
    if (cached && FGrid->FGeometry.Rows[static_cast<size_t>(FRowIndex)].CachedHeight >= 0)
        return FGrid->FGeometry.Rows[static_cast<size_t>(FRowIndex)].CachedHeight;
    const TQzGridGeometry& g = FGrid->Geometry();
    Integer height = IsGroupNode() ? std::max(FGrid->Grouping()->Rows()->MinHeight(), g.GroupRowHeight)
                                   : std::max(FGrid->RowsCfg()->MinHeight(), g.CellHeight);
    FGrid->DoItemHeight(FRowIndex, height);
    if (height % 2 != 0) ++height;
    if (cached) FGrid->FGeometry.Rows[static_cast<size_t>(FRowIndex)].CachedHeight = height;
    return height;
}

Integer TQzCustomGridNode::HeightWithNotes() { return Height() + (IsGroupNode() ? 0 : FGrid->Geometry().NotesHeight); }

Integer TQzCustomGridNode::RowBottom() { return FGrid->Geometry().RowsOrigin + Top() + HeightWithNotes(); }

TRect TQzCustomGridNode::RowRect() {
    const TQzGridGeometry& g = FGrid->Geometry();
    Integer left = g.DataRect.Left;
    if (g.FirstBand >= 0) {
        const TQzGridBand* first = FGrid->Bands()->Items(g.FirstBand);
        // Only a band that is not fixed moves with horizontal scrolling: at 40 with an offset of
        // -25 the row starts at 15.
        left = first->Geometry().Left + (first->Fixed() ? 0 : g.HorzOffset);
    }
    return TRect{left, g.RowsOrigin + Top(), FGrid->GetRowsRight(), g.RowsOrigin + Bottom()};
}

TRect TQzCustomGridNode::LineRect() {
    TRect rect = RowRect();
    rect.Bottom = rect.Top + Height();
    return rect;
}

TRect TQzCustomGridNode::NotesRect() {
    TRect rect = LineRect();
    // Starts where the line ends; for a group row, which has no notes height, the rectangle is
    // empty.
    rect.Top = rect.Bottom;
    rect.Bottom = FGrid->Geometry().RowsOrigin + Top() + HeightWithNotes();
    return rect;
}

TRect TQzCustomGridNode::IndicatorRect() {
    const TQzGridGeometry& g = FGrid->Geometry();
    return TRect{g.ContentRect.Left, g.RowsOrigin + Top(), g.ContentRect.Left + g.IndicatorWidth,
                 g.RowsOrigin + Bottom()};
}

bool TQzCustomGridNode::ClosesGroupLevel() const {
    // An open node with children leaves the closing to a row deeper down.
    return FLevel >= 2 && IsLastChild() && !(Expanded() && HasChildren()) && FGrid->GroupSummaryVisible();
}

namespace {

// The group footers under a row: its own group's, and one for each
// enclosing group that ends at the same row.
Integer ClosingFooters(const TQzCustomGridNode* node) {
    if (!node->ClosesGroupLevel()) return 0;
    Integer count = 1;
    // A level 3 row that ends its level 2 group, itself the last in its level 1 group, gives 2;
    // the climb stops at level 1.
    for (const TQzCustomGridNode* up = node->Parent(); up && up->Level() >= 2 && up->IsLastChild(); up = up->Parent())
        ++count;
    return count;
}

}  // namespace

void TQzCustomGrid::LayoutRows(bool allRows) {
    TQzGridGeometry& g = FGeometry;
    // Fresh entries come first, because Height caches into them while the loop runs.
    g.Rows.assign(FVisibleRows.size(), TQzGridNodeGeometry{});
    Integer y = g.RowsTop;
    size_t count = FVisibleRows.size();
    for (size_t i = 0; i < count; ++i) {
        TQzCustomGridNode* node = FVisibleRows[i];
        g.Rows[i].Top = y;
        y += node->HeightWithNotes() + ClosingFooters(node) * g.GroupFooterHeight;
        g.Rows[i].Bottom = y;
        // A grid that reads only what shows stops below the rows area.
        if (!allRows && node->Index() > 0 && y > g.RowsRect.Bottom) count = i + 1;
    }
    // Rows cut off lose their index, so they no longer pass for laid out.
    for (size_t i = count; i < FVisibleRows.size(); ++i) FVisibleRows[i]->SetRowIndex(-1);
    FVisibleRows.resize(count);
    g.Rows.resize(count);
    g.RowsEnd = y;
    const Integer rowCount = static_cast<Integer>(count);
    Integer span = 0, fit = 0;
    // Counts from the end how many whole rows fill a page, which limits TopRow. With 10 rows of 30
    // and an area of 100, 3 fit and TopRow is at most 7.
    for (Integer i = rowCount - 1; i >= 0; --i) {
        span += g.Rows[static_cast<size_t>(i)].Bottom - g.Rows[static_cast<size_t>(i)].Top;
        if (span > g.RowsRect.Height()) break;
        ++fit;
    }
    g.RowsPerPage = std::clamp<Integer>(fit, 1, std::max<Integer>(rowCount, 1));
    g.TopRow = std::clamp<Integer>(g.TopRow, 0, std::max<Integer>(rowCount - g.RowsPerPage, 0));
    // Puts the top row at the top of the rows area: a stored top of 210 and an area top of 40 give
    // -170.
    g.RowsOrigin = rowCount > 0 ? g.RowsRect.Top - g.Rows[static_cast<size_t>(g.TopRow)].Top : 0;
}

void TQzCustomGrid::FullExpand() {
    struct TExpanding {
        static void Under(TQzCustomGridNode* node) {
            for (Integer i = 0; i < node->Count(); ++i) {
                TQzCustomGridNode* child = node->Items(i);
                // Inside the update SetExpanded asks no permission, so no node can refuse.
                if (child->HasChildren()) child->SetExpanded(true);
                Under(child);
            }
        }
    };
    // One rebuild at the end, not one for each node opened.
    BeginGridUpdate();
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    TExpanding::Under(FRoot.get());
}
