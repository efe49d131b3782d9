// The mouse on the grid: a press focuses and selects cells and opens the
// editor, a drag moves a column into, out of or inside the grouping, a row
// edge sets the rows' height, and a click on a title orders the rows.
#include "lib/foundation/runtime/timers.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// The presses that never start a drag of the whole grid.
bool SuspendsDragMode(Byte area) {
    switch (area) {
        case ghaBandRightEdge:
        case ghaColumnRightEdge:
        case ghaRowBottomEdge:
        case ghaTitle:
        case ghaBand:
        case ghaGroupBox:
        case ghaExpandButton:
        case ghaTitleImage:
        case ghaOrderImage:
        case ghaNodeCheckBox: return true;
        default: return false;
    }
}

// Compares enumeration values, so the edge codes must stay together, with ghaBandRightEdge first
// and ghaRowBottomEdge last.
bool IsResizeEdge(Byte area) { return area >= ghaBandRightEdge && area <= ghaRowBottomEdge; }

bool IsTitleArea(Byte area) { return area == ghaTitle || area == ghaTitleImage || area == ghaOrderImage; }

bool IsCellArea(Byte area) {
    return area == ghaCell || area == ghaCellIndent || area == ghaIndicator || area == ghaCheckBox;
}

// How far the pointer moves before a press becomes a drag.
constexpr Integer DragThreshold = 3;

}  // namespace

// Records where the press fell in FMouse, which TrackPress and MouseUp then follow until the
// release. Focus is settled and the open editor closed before the area's own action runs, so that
// action starts without an editor in its way.
void TQzCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomScrollbox::MouseDown(button, shift, x, y);
    Integer dy = 0, dx = 0, row = -1, col = -1;
    // Tested as the pointer stands, without the capture the press took: a
    // captured pointer finds no edges.
    const bool captured = MouseCapture();
    SetMouseCapture(false);
    const TQzGridHitArea area = HitTest(x, y, dy, dx, row, col);
    SetMouseCapture(captured);
    // Compared before the fields below are overwritten. The last press is kept in FPointer because
    // MouseUp clears FMouse.
    const bool sameButtonAgain = area == ghaCellButton && FPointer.LastPressArea == area &&
                                 FPointer.LastPressCol == col && FPointer.LastPressRow == row;
    FPointer.LastPressArea = area;
    FPointer.LastPressCol = col;
    FPointer.LastPressRow = row;
    FMouse = TQzGridMouseState{};
    FMouse.Area = area;
    FMouse.Col = col;
    FMouse.Row = row;
    FMouse.DX = dx;
    FMouse.DY = dy;
    FMouse.PressPoint = TPoint{x, y};
    // The mode found here is stored for MouseUp, which puts it back when the press ends. Design
    // mode is left out on both sides.
    if (!Designing() && SuspendsDragMode(area)) {
        FMouse.SavedDragMode = DragMode();
        FMouse.DragModeSuspended = true;
        SetDragMode(dmManual);
    }
    FMouse.Tracking = true;
    const bool doubleClick = shift.Contains(ssDouble);
    FMouse.DoubleClicked = doubleClick;
    // Read before SetFocus below, which would make it true for the first click into the grid as
    // well.
    const bool hadFocus = Focused();
    // The flag makes FinishMouseChange show the editor again once the resized layout is built.
    if (FEditor.Open && IsResizeEdge(area)) {
        FEditor.KeepOpen = true;
    } else if (!Designing() && !doubleClick && !IsDropDown()) {
        if (CanFocus()) SetFocus();
        // An editor that keeps a refused value keeps the focus too.
        if (FEditor.Control && FEditor.Control->Focused()) {
            FMouse.Tracking = false;
            return;
        }
    }
    CloseEditor();
    if (IsCellArea(area)) {
        PressCell(button, shift, area, col, row, hadFocus);
        return;
    }
    switch (area) {
        case ghaGroupFooter: FocusCell(col, row); return;
        // A row outside its cells (a group row's caption), the expand box
        // and the check box answer their row as the column.
        case ghaRow: FocusCell(0, col); return;
        case ghaNodeCheckBox: FocusCell(0, col); return;
        case ghaExpandButton:
            if (TQzCustomGridNode* node = NodeAtRowIndex(col)) node->SetExpanded(!node->Expanded());
            return;
        case ghaFilterButton: PressFilterButton(col); return;
        // Only marks the button down; MouseUp clears the filters if the pointer is still on it.
        case ghaFilterClose: SetPressed(true); return;
        case ghaCellButton: {
            // A double click on a button is one click: the button's action
            // (often a dialog) runs once. A new single click presses it again.
            if (sameButtonAgain && doubleClick) {
                FMouse.Tracking = false;
                return;
            }
            TQzCustomGridNode* node = NodeAtRowIndex(row);
            FocusCell(col, row);
            // The action waits for MouseUp and runs only if the button is still pressed then, so
            // letting go elsewhere cancels it.
            if (node && col >= 0 && FColumns->Items(col)->IsButtonVisible(node)) SetPressed(true);
            return;
        }
        case ghaBandRightEdge:
        // The offset puts the line on the edge instead of under the pointer. With dx 2, a press at
        // 198 draws at 200, and TrackPress adds the same stored offset, so a move to 250 draws at
        // 252.
        case ghaBandLeftEdge: DrawResizeLineX(x + dx, 2); return;
        case ghaColumnRightEdge: DrawResizeLineX(x + dx, 1); return;
        case ghaRowBottomEdge: DrawResizeLineY(y + dy); return;
        default: return;
    }
}

// Moves the focus, then the selection, then decides about the editor. A double click leaves the
// focus where the first click put it.
void TQzCustomGrid::PressCell(TMouseButton button, TShiftState shift, Byte area, Integer col, Integer row,
                              bool hadFocus) {
    TQzCustomGridNode* node = NodeAtRowIndex(row);
    const bool doubleClick = shift.Contains(ssDouble);
    // Must be worked out before FocusCell below; afterwards the clicked cell would be the focused
    // one on a first click too.
    FEditor.ClickOnFocused = hadFocus && col == FFocusedColumn && row == FFocusedRow && CanEdit();
    if (!doubleClick && CanSelectCell(col, row)) {
        // The click keeps the column it hit.
        FFocus.ColumnAdjust = false;
        TScopeExit adjust([this] { FFocus.ColumnAdjust = true; });
        FocusCell(col, row);
    }
    // A right press on a row that is already selected leaves the whole selection as it is.
    if (!(button == mbRight && node && IsRowSelected(node))) {
        // Shift keeps the old anchor: a plain press on row 3 and then a Shift press on row 7 leave
        // it at row 3. A press with neither Shift nor Ctrl passes true as the second argument of
        // SelectRow.
        if (!shift.Contains(ssShift)) FSelectionAnchor = node;
        if (FOptions.Contains(gopMultiSelect))
            SelectRow(node, !shift.Contains(ssShift) && !shift.Contains(ssCtrl), shift.Contains(ssShift));
    }
    if (button == mbRight) {
        // With tracking off, moves count as hovering again and MouseUp ignores the release.
        FMouse.Tracking = false;
        return;
    }
    if (doubleClick && WantsDoubleClick()) {
        // The first click of the pair may have started the timer that opens the editor. Stopping
        // it and clearing the flag keep the editor shut, as the test further down then returns.
        StopEditorTimer();
        FEditor.ClickOnFocused = false;
        if (!IsAutoDisplayColumn(col) && col >= 0) {
            FFocus.DisplayRequested.insert(FColumns->Items(col));
            InvalidateCell(node, FColumns->Items(col));
        }
        // A tree opens and folds a branch by a double click on its first cell.
        if (IsTreeGrid() && node && node->HasChildren() && col >= 0 && ColumnGeometry(col).IsGridFirst)
            node->SetExpanded(!node->Expanded());
    }
    // The editor opens only from a click on the cell that already had the focus, so one click goes
    // to a cell and the next one edits it. The indent does not open it.
    if (area == ghaCellIndent || !FOptions.Contains(gopEditing) || !FEditor.ClickOnFocused) return;
    // Where a double click has its own meaning, the editor waits to see whether a second click
    // comes.
    if (WantsDoubleClick()) StartEditorTimer();
    else ShowEditorAtFocus();
}

void TQzCustomGrid::MouseMove(TShiftState shift, int x, int y) {
    TQzCustomScrollbox::MouseMove(shift, x, y);
    if (FMouse.Tracking) {
        TrackPress(x, y);
        return;
    }
    RefreshHover(x, y);
    if (FPointer.HotTimer && FPointer.HotArea != ghaNone) FPointer.HotTimer->SetEnabled(true);
}

// MouseUp calls this too, after a button is let go, because a tracked press takes the moves that
// would have kept the hover current.
void TQzCustomGrid::RefreshHover(int x, int y) {
    Integer dy = 0, dx = 0, row = -1, col = -1;
    const TQzGridHitArea area = HitTest(x, y, dy, dx, row, col);
    UpdateHotElement(area, col, row);
    UpdateCellHint(area, col, row);
}

// Goes by the area that was pressed, not by the one now under the pointer, so a resize goes on
// when the pointer runs off the edge.
void TQzCustomGrid::TrackPress(int x, int y) {
    switch (FMouse.Area) {
        case ghaBandRightEdge:
        case ghaBandLeftEdge: DrawResizeLineX(x + FMouse.DX, 2); return;
        case ghaColumnRightEdge: DrawResizeLineX(x + FMouse.DX, 1); return;
        case ghaRowBottomEdge: DrawResizeLineY(y + FMouse.DY); return;
        case ghaFilterButton:
        case ghaFilterClose:
        case ghaCellButton: {
            UpdateHotElement(ghaNone, -1, -1);
            Integer dy = 0, dx = 0, row = -1, col = -1;
            const TQzGridHitArea area = HitTest(x, y, dy, dx, row, col);
            // The button comes up when the pointer leaves it and goes down again when it returns,
            // provided area, column and row all match the press.
            SetPressed(area == FMouse.Area && col == FMouse.Col && row == FMouse.Row);
            return;
        }
        default: break;
    }
    if (FMouse.DragKind == gdkNone) StartDragIfMoved(x, y);
    // A separate test rather than an else, so the move that starts a drag also shows its picture.
    if (FMouse.DragKind != gdkNone) TrackDrag(x, y);
}

// The distance must exceed the threshold on one axis: after a press at 100, 50 a move to 103, 53
// is still a click, while 104, 50 starts a drag. FMouse.Col holds a group, band or column index,
// depending on the area.
void TQzCustomGrid::StartDragIfMoved(int x, int y) {
    const bool moved =
        std::abs(x - FMouse.PressPoint.X) > DragThreshold || std::abs(y - FMouse.PressPoint.Y) > DragThreshold;
    if (!moved || FMouse.Col < 0) return;
    if (FMouse.Area == ghaGroupBox && FMouse.Col < Grouping()->Groups()->Count()) {
        FMouse.DragKind = gdkGroupBox;
        FMouse.DragIndex = FMouse.Col;
        SetHitDrag(ghdGroupBox, FMouse.DragIndex);
    } else if (FMouse.Area == ghaBand) {
        const bool moveable = FBandsCfg->Moveables() && FBands->Items(FMouse.Col)->Moveable();
        // Without a drag kind the press stays a click, so a title that cannot be moved still
        // orders the rows on release. Design mode moves it regardless.
        if (!moveable && !Designing()) return;
        FMouse.DragKind = gdkBand;
        FMouse.DragIndex = FMouse.Col;
        SetHitDrag(ghdBand, FMouse.DragIndex);
    } else if (IsTitleArea(FMouse.Area) && FGeometry.ShownColumnCount >= 2) {
        const bool moveable = FHeaderCfg->Moveables() && FColumns->Items(FMouse.Col)->Moveable();
        if (!moveable && !Designing()) return;
        FMouse.DragKind = gdkColumn;
        FMouse.DragIndex = FMouse.Col;
        SetHitDrag(ghdColumn, FMouse.DragIndex);
    }
    if (FMouse.DragKind != gdkNone) DrawDragBitmap();
}

void TQzCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TQzCustomScrollbox::MouseUp(button, shift, x, y);
    if (!FMouse.Tracking) return;
    // Runs on each return below, after the branches have read FMouse; clearing it sooner would
    // lose the area, the indexes and the drag kind they work from.
    TScopeExit endPress([this] {
        FEditor.KeepOpen = false;
        SetHitDrag(ghdNone, -1);
        if (FMouse.DragModeSuspended && !Designing()) SetDragMode(FMouse.SavedDragMode);
        FMouse = TQzGridMouseState{};
    });
    if (FMouse.DragKind != gdkNone) {
        EndDragImage();
        HideLocator();
        Integer dy = 0, dx = 0, row = -1, col = -1;
        // The hit test is still in its drag mode here, since SetHitDrag(ghdNone) waits for the
        // scope exit. That is why it can answer with drop targets.
        const TQzGridHitArea target = HitTest(x, y, dy, dx, row, col);
        // Columns change places: the focus goes with its column.
        TQzCustomGridColumn* focused = GetFocusedColumn();
        const bool moved = FMouse.DragKind == gdkBand ? DropBand(target, col) : DropColumn(target, col);
        if (!moved) return;
        // The focus is kept as an index: if the focused column was at 2 and now stands at 0, the
        // index has to become 0.
        if (focused) FFocusedColumn = focused->Index();
        FinishMouseChange(static_cast<TQzGridHitArea>(FMouse.Area), target);
        return;
    }
    const Byte area = FMouse.Area;
    if (IsResizeEdge(area)) {
        if (FPointer.ResizeLineVertical) DrawResizeLineX(-1, FPointer.ResizeLineWidth);
        else DrawResizeLineY(-1);
        const bool resized = area == ghaRowBottomEdge ? ResizeRowsTo(y) : ResizeByEdge(x);
        if (resized) FinishMouseChange(static_cast<TQzGridHitArea>(area), ghaNone);
    } else if (IsTitleArea(area)) {
        // A drag has returned above, so only a press that stayed a click gets here.
        OrderByTitleClick(FMouse.Col);
    } else if (area == ghaGroupBox || area == ghaGroupOrderImage) {
        // The order image answers the column, the box its place.
        const Integer column = area == ghaGroupBox && FMouse.Col < Grouping()->Groups()->Count()
                                   ? Grouping()->Groups()->Items(FMouse.Col)->ColumnIndex()
                                   : FMouse.Col;
        if (column >= 0 && column < FColumns->Count()) ToggleGroupOrder(FColumns->Items(column));
    } else if (area == ghaCheckBox) {
        ReleaseCheckBox(x, y);
    } else if (area == ghaNodeCheckBox) {
        CheckClick(FMouse.Col);
    } else if (area == ghaFilterButton || area == ghaFilterClose) {
        // Read first, because SetPressed(false) would wipe it before the test below.
        const bool pressed = FMouse.Pressed;
        SetPressed(false);
        RefreshHover(x, y);
        if (area == ghaFilterClose && pressed) ClearFilters();
    } else if (area == ghaCellButton && FMouse.Pressed) {
        TQzCustomGridNode* node = NodeAtRowIndex(FMouse.Row);
        TQzCustomGridColumn* column = FColumns->Items(FMouse.Col);
        DoClickButton(FMouse.Col, FMouse.Row, column->GetButtonRect(node));
        // The click's handler may have begun to destroy the grid; its pressed state and hover are
        // then left alone.
        if (IsDestroying()) return;
        SetPressed(false);
        RefreshHover(x, y);
    }
}

// Events are raised last, so their handlers find the new layout. A drag is told by its kind, a
// resize by the edge that was pressed.
void TQzCustomGrid::FinishMouseChange(TQzGridHitArea area, TQzGridHitArea target) {
    Rebuild();
    Invalidate();
    if (FEditor.KeepOpen && IsResizeEdge(area)) {
        // The pending paint is done first, then the editor opens at the cell's new place.
        Update();
        ShowEditorAtFocus();
    }
    MouseLayoutChanged(area);
    switch (FMouse.DragKind) {
        case gdkBand: DoBandMoved(); return;
        case gdkColumn:
        case gdkGroupBox:
            // Another enumeration range: the group drop codes must stay together. A box dropped
            // outside the panel counts as a column move.
            if (target >= ghaDropBeforeGroup && target <= ghaDropGroupEnd) DoGroupMoved();
            else DoColumnMoved();
            return;
        case gdkNone: break;
    }
    switch (area) {
        case ghaBandRightEdge:
        case ghaBandLeftEdge: DoBandWidthsChanged(); return;
        case ghaColumnRightEdge: DoColumnWidthsChanged(); return;
        case ghaRowBottomEdge: DoRowHeightsChanged(); return;
        default: return;
    }
}

bool TQzCustomGrid::ResizeRowsTo(int y) {
    // For a row edge the hit test answers the row as the column.
    TQzCustomGridNode* node = NodeAtRowIndex(FMouse.Col);
    if (!node) return false;
    // The edge taken may lie below the row's notes and group footers: the
    // line itself grows by what the pointer moved, counted from its own top.
    const Integer height = std::max<Integer>(node->Height() + y - FMouse.PressPoint.Y, 0);
    if (node->IsGroupNode()) Grouping()->Rows()->SetMinHeight(height);
    else FRowsCfg->SetMinHeight(height);
    return true;
}

void TQzCustomGrid::ReleaseCheckBox(int x, int y) {
    const Integer col = FMouse.Col;
    const Integer row = FMouse.Row;
    if (!CanSelectCell(col, row)) return;
    // The cell gets its editor even when the release misses the box; only the change of value
    // needs the press and the release on the same box.
    ShowEditor(col, row);
    Integer dy = 0, dx = 0, hitRow = -1, hitCol = -1;
    const bool sameBox = HitTest(x, y, dy, dx, hitRow, hitCol) == ghaCheckBox && hitCol == col && hitRow == row;
    TQzCustomGridColumn* column = FColumns->Items(col);
    TQzCustomGridNode* node = NodeAtRowIndex(row);
    if (!sameBox || !node || !column->CanEdit() || !CanEditCell(col, row)) return;
    InternalEdit();
    if (!FMouse.DoubleClicked) {
        column->ToggleCheckValue(node);
        return;
    }
    Variant previous;
    column->GetValue(node, previous);
    // The previous value comes back when the new one or its check is refused.
    bool kept = false;
    TScopeExit restore([&] {
        if (!kept) column->SetValue(node, previous);
    });
    const String text = column->InpCheckBox()->ValueDblClick();
    // The text {null}, in upper or lower case, stores a null instead of those letters.
    column->SetValue(node, SameText(text, "{null}") ? Null() : Variant(text));
    DoInpValidate();
    DoCellDblClick(col, row);
    // Reached only if neither the check nor the double-click handler threw; otherwise the scope
    // exit writes the previous value back.
    kept = true;
}

bool TQzCustomGrid::IsCellEdited(TQzCustomGridColumn* column, TQzCustomGridNode* node) const {
    return FEditor.Open && column && node && FEditor.Col == column->Index() && FEditor.Row == node->RowIndex();
}

bool TQzCustomGrid::IsGridButtonPressed(Integer areaCode, Integer col, Integer row) const {
    // The button stays down while its list is open, though the press that opened it has ended.
    if (areaCode == ghaFilterButton && FilterListShown())
        if (const TQzCustomGridColumn* open = FilterListColumn(); open && open->Index() == col) return true;
    return FMouse.Tracking && FMouse.Pressed && FMouse.Area == areaCode && FMouse.Col == col && FMouse.Row == row;
}
