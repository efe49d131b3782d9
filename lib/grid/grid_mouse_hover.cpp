// The pointer over the grid without a press: the small button under it is
// drawn hot, a cell whose text is cut shows the whole text as its hint, a
// drag from another control marks the cell it would drop on, and clicks on
// cells reach the application by column and row.
#include "lib/foundation/runtime/timers.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_drop_down.h"
#include "lib/grid/grid_settings.h"
#include "lib/lists/combo_box.h"
#include "platform/controls/core/application.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// Keeps the state of a pointer that moves over the grid without a press, and turns clicks into
// column and row events. UpdateHotElement records which small button is hot and repaints the old
// and new ones through InvalidateElement, while a timer polls the cursor for as long as something
// stays hot. UpdateCellHint swaps the grid's own hint for a cell's text and puts it back when the
// cell changes. DragOver moves a drop mark, which TrackedCol and TrackedRow report ahead of the
// cell being tracked by the mouse.
bool IsGridButtonArea(Integer area) {
    return area == ghaFilterButton || area == ghaFilterClose || area == ghaCellButton;
}

}  // namespace

bool TQzCustomGrid::IsGridButtonHot(Integer areaCode, Integer col, Integer row) const {
    return FPointer.HotArea == areaCode && FPointer.HotIndex == col && FPointer.HotRow == row;
}

// What index and row mean depends on the area: a cell button needs both, a filter button only its
// column, the filter bar neither. Other areas, ghaNone among them, repaint nothing, so callers may
// pass an old element that was never set.
void TQzCustomGrid::InvalidateElement(Integer area, Integer index, Integer row) {
    switch (area) {
        case ghaCellButton:
            if (index >= 0 && index < FColumns->Count())
                if (TQzCustomGridNode* node = NodeAtRowIndex(row)) InvalidateCell(node, FColumns->Items(index));
            return;
        case ghaFilterButton: InvalidateColumnTitle(index); return;
        case ghaFilterClose: InvalidateFilterBar(); return;
        default: return;
    }
}

void TQzCustomGrid::UpdateHotElement(Integer area, Integer index, Integer row) {
    // Everything that is not a button becomes the same (ghaNone, -1, -1), so moving from one plain
    // cell to another compares equal below and repaints nothing.
    if (!IsGridButtonArea(area)) area = ghaNone, index = -1, row = -1;
    // While a button is held the hot element stays as it was.
    if (FMouse.Pressed || IsGridButtonHot(area, index, row)) return;
    const Integer oldArea = FPointer.HotArea, oldIndex = FPointer.HotIndex, oldRow = FPointer.HotRow;
    FPointer.HotArea = area;
    FPointer.HotIndex = index;
    FPointer.HotRow = row;
    InvalidateElement(oldArea, oldIndex, oldRow);
    InvalidateElement(area, index, row);
}

void TQzCustomGrid::MakeHotTrackingTimer() {
    // The timer has no owner component, so this pointer alone keeps it alive.
    FPointer.HotTimer = std::make_unique<TQzTimer>(nullptr);
    FPointer.HotTimer->SetInterval(100);
    FPointer.HotTimer->SetEnabled(false);
    FPointer.HotTimer->OnTimer = TNotifyEvent([this](TObject*) { HotTrackingTick(); });
}

void TQzCustomGrid::HotTrackingTick() {
    FPointer.HotTimer->SetEnabled(false);
    if (FMouse.Tracking) return;
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint point = ScreenToClient(cursor);
    Integer dy = 0, dx = 0, row = -1, col = -1;
    // HitTest fills col and row: it runs before they are read.
    const Integer area = HitTest(point.X, point.Y, dy, dx, row, col);
    UpdateHotElement(area, col, row);
    // The timer runs on only while a button is hot; the tick that finds the pointer elsewhere
    // clears the mark and leaves the timer stopped.
    if (FPointer.HotArea != ghaNone) FPointer.HotTimer->SetEnabled(true);
}

bool TQzCustomGrid::HotTrackingTimerRunning() const { return FPointer.HotTimer && FPointer.HotTimer->Enabled(); }

void TQzCustomGrid::SetPressed(bool state) {
    if (FMouse.Pressed == state) return;
    FMouse.Pressed = state;
    // FMouse must already name the pressed element, since its area, column and row choose what is
    // repainted.
    InvalidateElement(FMouse.Area, FMouse.Col, FMouse.Row);
}

void TQzCustomGrid::PressFilterButton(Integer col) {
    SetPressed(true);
    MakeColumnVisible(col);
    // A press while the list is open only closes it.
    if (FilterListShown()) {
        CloseFilterList();
        return;
    }
    ShowFilterList(FColumns->Items(col));
    // The list follows the held button as if the press had begun on it.
    if (TxListBox* list = FilterListBox()) {
        TPoint cursor;
        GetCursorPos(&cursor);
        list->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(list->ScreenToClient(cursor)));
    }
}

void TQzCustomGrid::UpdateCellHint(Integer area, Integer col, Integer row) {
    // Areas other than these share the cell (-1, -1), which ends below by restoring the grid's own
    // hint.
    if (area != ghaNone && area != ghaTitle && area != ghaCell) col = row = -1;
    if (col == FPointer.HintCol && row == FPointer.HintRow) return;
    FPointer.HintCol = col;
    FPointer.HintRow = row;
    // The saved hint goes back before a new text is sought; otherwise Hint() further down would
    // save the last cell's text as the grid's own.
    if (FPointer.CellHintShown) {
        FPointer.CellHintShown = false;
        SetHint(FPointer.SavedHint);
        if (Application) {
            Application->SetHint(FPointer.SavedHint);
            Application->CancelHint();
        }
    }
    if (col < 0 || col >= FColumns->Count()) return;
    TQzCustomGridColumn* column = FColumns->Items(col);
    String text;
    TQzCustomGridNode* node = area == ghaCell ? NodeAtRowIndex(row) : nullptr;
    // Cut text comes first, then DoCellHint, then the column's hint. A title has no node, so it
    // can only show the column's hint.
    if (node && FOptions.Contains(gopTrackHints) && !FMouse.Pressed) {
        TQzGridInplaceType type = column->InplaceType();
        TComponent* inplaceEdit = column->InplaceEdit();
        DoInplaceType(node, column, type, inplaceEdit);
        if (type == gitEdit) {
            // Font, rectangle and text are gathered here for IsCellTextCut to judge whether the
            // text fits.
            TQzGridPtStruct pt;
            pt.Canvas = Canvas();
            pt.Node = node;
            pt.Column = column;
            pt.SetFont = RowsCfg()->SetFont();
            TQzSetBackGround* background = nullptr;
            CellColorSets(column, node, false, background, pt.SetColText);
            GetCellSets(node, column, pt.SetFont, background, pt.SetColText);
            pt.TextRect = CellTextRect(column, column->GetContentRect(node));
            Variant value;
            column->GetValue(node, value);
            pt.Text = CellEditText(column, node, value, true);
            column->FieldGetNodeText(node, pt.Text);
            if (IsCellTextCut(pt)) text = pt.Text;
        }
    }
    if (text.empty() && node) DoCellHint(col, row, text);
    if (text.empty()) text = column->Hint();
    if (text.empty()) return;
    if (!FPointer.CellHintShown) FPointer.SavedHint = Hint();
    FPointer.CellHintShown = true;
    SetHint(text);
    if (Application) {
        Application->SetHint(text);
        Application->CancelHint();
    }
}

Integer TQzCustomGrid::TrackedCol() const {
    // Either coordinate being set is enough, and TrackedRow tests the same condition, so a drop
    // column is never paired with a mouse row.
    if (FPointer.DropCol >= 0 || FPointer.DropRow >= 0) return FPointer.DropCol;
    return FMouse.Tracking ? FMouse.Col : -1;
}

Integer TQzCustomGrid::TrackedRow() const {
    if (FPointer.DropCol >= 0 || FPointer.DropRow >= 0) return FPointer.DropRow;
    return FMouse.Tracking ? FMouse.Row : -1;
}

void TQzCustomGrid::SetDropTargetCell(Integer col, Integer row) {
    if (col == FPointer.DropCol && row == FPointer.DropRow) return;
    // The old node is looked up before DropRow is overwritten. A move from column 2 to 3 within
    // row 5 finds the same node twice and repaints that row once.
    TQzCustomGridNode* old = NodeAtRowIndex(FPointer.DropRow);
    FPointer.DropCol = col;
    FPointer.DropRow = row;
    if (old) InvalidateRow(old);
    if (TQzCustomGridNode* node = NodeAtRowIndex(row); node && node != old) InvalidateRow(node);
}

void TQzCustomGrid::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    TQzCustomScrollbox::DragOver(source, x, y, state, accept);
    // The editor closes even when gopNoDragCell keeps the drop mark from being set.
    CloseEditor();
    if (FOptions.Contains(gopNoDragCell)) return;
    switch (state) {
        case dsDragEnter: SetDropTargetCell(FFocusedColumn, FFocusedRow); return;
        case dsDragLeave:
            // The row the mark leaves and the focused row are both repainted.
            SetDropTargetCell(FFocusedColumn, FFocusedRow);
            SetDropTargetCell(-1, -1);
            return;
        case dsDragMove: {
            Integer dy = 0, dx = 0, row = -1, col = -1;
            // Over anything but a cell the mark stays on the last cell it reached.
            if (HitTest(x, y, dy, dx, row, col) == ghaCell) SetDropTargetCell(col, row);
            return;
        }
    }
}

bool TQzCustomGrid::CellClickAtCursor(Integer& col, Integer& row) {
    const TQzGridHitArea area = GetCellAtCursor(col, row);
    // A row outside its cells gives its row as the column: its first column
    // takes the click, as it takes the focus.
    if (area == ghaRow) {
        // The row must be copied out of col before col is cleared: a hit of ghaRow with col 7
        // becomes column 0, row 7, and a col of -1 is rejected by the row test below.
        row = col;
        col = 0;
    }
    return (area == ghaCell || area == ghaRow) && row >= 0;
}

void TQzCustomGrid::Click() {
    TQzCustomScrollbox::Click();
    Integer col = -1, row = -1;
    if (CellClickAtCursor(col, row)) DoCellClick(col, row);
}

void TQzCustomGrid::DblClick() {
    // Without the flag the inherited handler is skipped too, not just the cell event.
    if (!FDoubleClicking) return;
    TQzCustomScrollbox::DblClick();
    Integer col = -1, row = -1;
    if (CellClickAtCursor(col, row)) DoCellDblClick(col, row);
}
