// Row multi-selection: single rows toggled, ranges toggled from an anchor
// with the anchor row keeping its state, and the selected rows deleted
// together.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "platform/rtl/scope_exit.h"

namespace {

// The rows on screen that lose their selection are painted again.
void ClearSelectedBelow(TQzCustomGrid& grid, TQzCustomGridNode* node) {
    // Visits the whole subtree, also children of collapsed rows, but leaves the given node itself
    // untouched.
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (child->Selected()) {
            child->SetSelected(false);
            if (child->RowIndex() >= 0) grid.InvalidateRow(child);
        }
        ClearSelectedBelow(grid, child);
    }
}

// Collects only the topmost selected node of each branch. DeleteSelectedRows deletes what is
// listed here, and a deleted row takes its children along, so a listed child would be a dangling
// pointer.
void CollectSelectedBelow(TQzCustomGridNode* node, std::vector<TQzCustomGridNode*>& selected) {
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (child->Selected()) selected.push_back(child);
        else CollectSelectedBelow(child, selected);
    }
}

}  // namespace

// Notifies after each single change but does not repaint; the callers invalidate the row
// themselves.
void TQzCustomGrid::SetRowSelected(TQzCustomGridNode* node, bool value) {
    node->SetSelected(value);
    DoSelectedRows();
}

// Walks the whole tree and notifies once at the end, even when nothing was selected.
void TQzCustomGrid::ClearSelection() {
    ClearSelectedBelow(*this, FRoot.get());
    FSelectionSpan = 0;
    DoSelectedRows();
}

void TQzCustomGrid::ResetSelection() {
    FSelectionAnchor = nullptr;
    ClearSelection();
}

// With gopSelectRowSelected the focused row counts as selected: three selected rows and an
// unselected focused one give 4. A focused row already selected is not counted twice.
Integer TQzCustomGrid::GetSelectedCount() {
    TQzCustomGridNode* focused = FocusedNode();
    const bool focusedCounts = FOptions.Contains(gopSelectRowSelected) && focused && !IsRowSelected(focused);
    return FSelectedCount + (focusedCounts ? 1 : 0);
}

// Drops the grid's own pointers to a node, so that none is left behind once it goes away. The node
// is only compared, not accessed.
void TQzCustomGrid::ForgetNode(const TQzCustomGridNode* node) {
    if (FSelectionAnchor == node) FSelectionAnchor = nullptr;
    if (FEditor.CommitNode == node) FEditor.CommitNode = nullptr;
}

void TQzCustomGrid::SelectRow(TQzCustomGridNode* node, bool clearOthers, bool range) {
    if (!range || FOptions.Contains(gopNoMultiSelectShift)) {
        FSelectionSpan = 0;
        // Clearing comes before the toggle and includes the node itself, which therefore always
        // ends up selected when clearOthers is set.
        if (clearOthers) ClearSelection();
        if (node) {
            SetRowSelected(node, !IsRowSelected(node));
            FSelectionSpan = -1;
            InvalidateRow(node);
        }
        return;
    }
    // A missing anchor or node is replaced by the focused row.
    const Integer anchorRow = FSelectionAnchor ? FSelectionAnchor->RowIndex() : FFocusedRow;
    const Integer nodeRow = node ? node->RowIndex() : FFocusedRow;
    const Integer direction = anchorRow == nodeRow ? 0 : anchorRow < nodeRow ? 1 : -1;
    // ToggleRange runs from the upper row to the lower, so for an anchor below the node the ends
    // are swapped and the span is negative. Anchor 3 and node 6 toggle 4 to 6 and give 4; anchor 3
    // and node 1 toggle 1 and 2 and give -3.
    if (direction < 0) FSelectionSpan = -ToggleRange(node, FSelectionAnchor, -1);
    else FSelectionSpan = ToggleRange(FSelectionAnchor, node, direction);
    // The next range starts where this one ended.
    FSelectionAnchor = node;
}

Integer TQzCustomGrid::ToggleRange(TQzCustomGridNode* from, TQzCustomGridNode* to, Integer direction) {
    const Integer first = from ? from->RowIndex() : FFocusedRow;
    const Integer last = to ? to->RowIndex() : FFocusedRow;
    // Rows are toggled by index after the numbering of the last rebuild.
    const std::vector<TQzCustomGridNode*> rows = FVisibleRows;
    // Runs over the copied row list, so a rebuild during the notifications cannot change which
    // rows are toggled. The anchor's end is skipped, the first row going down and the last going
    // up, yet the returned count includes it.
    for (Integer index = first; index <= last; ++index) {
        if (index < 0 || index >= static_cast<Integer>(rows.size())) continue;
        if (index == first && from && direction >= 0) continue;
        if (index == last && to && direction < 0) continue;
        TQzCustomGridNode* row = rows[static_cast<size_t>(index)];
        SetRowSelected(row, !IsRowSelected(row));
        InvalidateRow(row);
    }
    return last - first + 1;
}

void TQzCustomGrid::DeleteSelectedRows() {
    {
        // The inner block closes the update before the selection change is announced, so that
        // happens after all the rows are gone.
        BeginGridUpdate();
        TScopeExit endUpdate([this] { EndGridUpdate(); });
        std::vector<TQzCustomGridNode*> selected;
        CollectSelectedBelow(FRoot.get(), selected);
        for (TQzCustomGridNode* node : selected) {
            // A row's children go with it without being unselected one by one.
            ClearSelectedBelow(*this, node);
            delete node;
        }
    }
    FSelectionSpan = 0;
    SelectChanged();
    RefreshInplaceType();
}

bool TQzCustomGrid::IsModified() const {
    for (Integer i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->Modified()) return true;
    return false;
}
