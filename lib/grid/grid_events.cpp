// The grid's notifications: rows changed and scrolled, selection, expanding.
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"

void TQzCustomGrid::DoExpanded(TQzCustomGridNode* node) {
    if (OnExpanded) OnExpanded(this, node);
}

void TQzCustomGrid::DoCollapsed(TQzCustomGridNode* node) {
    if (OnCollapsed) OnCollapsed(this, node);
}

bool TQzCustomGrid::DoExpanding(TQzCustomGridNode* node) {
    // Starts as true so that a grid without a handler expands freely; a handler vetoes by clearing
    // it.
    bool allow = true;
    if (OnExpanding) OnExpanding(this, node, allow);
    return allow;
}

bool TQzCustomGrid::DoCollapsing(TQzCustomGridNode* node) {
    // The same default as in DoExpanding: no handler means no veto.
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, node, allow);
    return allow;
}

void TQzCustomGrid::RowChanged(Integer) {
    // While the grid rebuilds or scroll events are disabled nothing at all happens here, including
    // the data set sync.
    if (Rebuilding() || ScrollEventsDisabled()) return;
    TQzCustomGridNode* focused = FocusedNode();
    // The sync runs ahead of the handlers below, and only for a focused data row, as a group row
    // is no record of its own.
    if (FLoadAllRecords && FOptionsEx.Contains(gopSyncScrollDataSet) && focused && !focused->IsGroupNode() &&
        !FSyncScrollSuppressed)
        SyncScrollDataSet();
    if (OnRowChanged) OnRowChanged(this);
    // With this option a change of row also counts as a change of the selected rows.
    if (FOptions.Contains(gopSelectRowSelected)) DoSelectedRows();
    // DoAfterScroll tests the guards again, so a handler above that disabled scroll events also
    // silences this step.
    DoAfterScroll();
}

void TQzCustomGrid::DoBeforeScroll() {
    if (Rebuilding() || ScrollEventsDisabled()) return;
    if (BeforeScroll) BeforeScroll(this);
}

void TQzCustomGrid::DoAfterScroll() {
    if (Rebuilding() || ScrollEventsDisabled()) return;
    // The navigators are updated even when AfterScroll has no handler, and before it runs.
    UpdateNavigators();
    if (AfterScroll) AfterScroll(this);
}

void TQzCustomGrid::SelectChanged() {
    if (OnSelectChanged) OnSelectChanged(this);
}

void TQzCustomGrid::DoSelectedRows() {
    if (OnSelectedRows) OnSelectedRows(this);
}

void TQzCustomGrid::DoFilterChanged() {
    if (OnFilterChanged) OnFilterChanged(this);
}

bool TQzCustomGrid::CanSelectCell(Integer col, Integer row) {
    // Tested before Items is indexed. A column outside the range is refused without asking
    // DoSelectCell; the row is not checked here.
    if (col < 0 || col >= FColumns->Count()) return false;
    return DoSelectCell(col, row, FColumns->Items(col)->Selectable());
}

void TQzCustomGrid::RefreshInplaceType() {
    // Cleared first, so that the early returns below leave no editor chosen for an earlier cell.
    FEditor.ChosenColumn = nullptr;
    FEditor.ChosenEdit = nullptr;
    TQzCustomGridNode* node = FocusedNode();
    if (!node || FFocusedColumn < 0 || FFocusedColumn >= FColumns->Count()) return;
    TQzCustomGridColumn* column = FColumns->Items(FFocusedColumn);
    TQzGridInplaceType inplaceType = column->InplaceType();
    TComponent* inplaceEdit = column->InplaceEdit();
    DoInplaceType(node, column, inplaceType, inplaceEdit);
    // Only an editor that differs from the column's own is recorded; null or the same editor means
    // no special choice.
    if (!inplaceEdit || inplaceEdit == column->InplaceEdit()) return;
    FEditor.ChosenColumn = column;
    FEditor.ChosenEdit = inplaceEdit;
    // The grid keeps a plain pointer to an editor it may not own, so it asks to be told when that
    // editor is destroyed.
    inplaceEdit->FreeNotification(this);
}

void TQzCustomGrid::DoEnter() {
    TQzCustomScrollbox::DoEnter();
    // Must come before RefreshInplaceType, which reads the focused node and column.
    FocusOnEnter();
    RefreshInplaceType();
}
