// The parts of a node's row on the screen beyond its line: its cells, the
// group footers below it, the bottom of its subtree, and their repaint.
#include "lib/grid/grid.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_node.h"
#include "platform/windows/windows.h"

namespace {

// The footers below a node beyond its own group's: one for each enclosing
// group above level 1 that ends with it.
Integer EnclosingFootersEndingWith(const TQzCustomGridNode* node) {
    Integer count = 0;
    for (const TQzCustomGridNode* up = node->Parent(); up && up->Level() >= 2 && up->IsLastChild(); up = up->Parent())
        ++count;
    return count;
}

}  // namespace

TRect TQzCustomGridNode::CellsRect() { return FGrid->NodeCellsRect(this); }

TRect TQzCustomGridNode::GroupFooterRect() {
    const TQzGridGeometry& g = FGrid->Geometry();
    TRect rect = RowRect();
    rect.Top = g.RowsOrigin + Top() + HeightWithNotes();
    rect.Bottom = rect.Top + g.GroupFooterHeight * (1 + EnclosingFootersEndingWith(this));
    return rect;
}

Integer TQzCustomGridNode::SubtreeBottom() {
    if (!Expanded() || Count() == 0) return RowBottom();
    const TQzGridGeometry& g = FGrid->Geometry();
    const TQzCustomGridNode* next = NextAfterSubtree();
    const Integer below = next && next->RowIndex() >= 0 ? g.RowsOrigin + next->Top() : g.RowsOrigin + g.RowsEnd;
    return below - g.GroupFooterHeight * (1 + EnclosingFootersEndingWith(this));
}

bool TQzCustomGridNode::IsOnScreen() {
    if (!IsVisible() || FRowIndex < 0) return false;
    const TRect row = RowRect();
    const TRect& data = FGrid->Geometry().DataRect;
    return row.Top < data.Bottom && row.Bottom > data.Top && row.Left < data.Right && row.Right > data.Left;
}

void TQzCustomGridNode::InvalidateRow() { FGrid->InvalidateRow(this); }

void TQzCustomGridNode::InvalidateLine() {
    if (FRowIndex < 0 || !FGrid->HandleAllocated()) return;
    TRect line = RowRect();
    line.Bottom = RowBottom();
    InvalidateRect(FGrid->Handle(), &line, false);
}

void TQzCustomGridNode::InvalidateNotes() {
    if (FRowIndex < 0 || !FGrid->HandleAllocated()) return;
    const TRect notes = NotesRect();
    if (!IsRectEmpty(notes)) InvalidateRect(FGrid->Handle(), &notes, false);
}

void TQzCustomGridNode::InvalidateIndicator() { FGrid->InvalidateIndicator(this); }
