// The keys the grid handles itself while no editor takes them: moving the
// focus, ranges of selected rows, opening and leaving the editor, check-box
// and button cells, typing into a cell, and the setup's row shortcuts.
#include "lib/application/application.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/shortcuts.h"
#include "platform/rtl/unicode.h"

namespace {

bool ShiftAlone(TShiftState shift) { return shift == TShiftState{ssShift}; }

// An unassigned shortcut (0) matches no key. Only Shift, Ctrl and Alt are compared, and exactly:
// with Ctrl+Ins assigned, a held mouse button makes no difference, but Ctrl+Shift+Ins does not
// match.
bool MatchesShortCut(TShortCut shortCut, Word key, TShiftState shift) {
    if (shortCut == 0) return false;
    Word shortCutKey = 0;
    TShiftState shortCutShift;
    ShortCutToKey(shortCut, shortCutKey, shortCutShift);
    const TShiftState pressed = shift * TShiftState{ssShift, ssCtrl, ssAlt};
    return shortCutKey == key && shortCutShift == pressed;
}

}  // namespace

// The inherited handler goes first and can take the key by setting it to 0. A key that is both a
// grid key and a setup shortcut does both, the grid's own action first.
void TQzCustomGrid::KeyDown(Word& key, TShiftState shift) {
    TQzCustomScrollbox::KeyDown(key, shift);
    if (key == 0) return;
    FFocus.HandlingKeys = true;
    // Also runs when a handler throws, so the flag cannot stay set after the key is done.
    TScopeExit handled([this] { FFocus.HandlingKeys = false; });
    HandleGridKey(key, shift);
    if (FOptions.Contains(gopExpandedKeys)) HandleExpandedKeys(key, shift);
}

void TQzCustomGrid::HandleGridKey(Word& key, TShiftState shift) {
    switch (key) {
        case VK_TAB:
            ClearSelection();
            // Tab drops the selected range even with no editor open, but moves on only from an
            // open editor, which then opens again at the new cell.
            if (!FEditor.Open) return;
            if (shift.Contains(ssShift)) MoveLeft();
            else MoveRight();
            ShowEditorAtFocus();
            return;
        case VK_RETURN:
        case VK_F2: {
            if (FilterListShown()) {
                FilterListChoice();
                return;
            }
            FFocus.Searching = false;
            ClearSelection();
            // Enter in an open editor moves on first; the node and column are read after the move,
            // so the steps below work on the new cell.
            if (FEditor.Open) MoveRight();
            TQzCustomGridNode* node = FocusedNode();
            if (!node || node->IsGroupNode() || FFocusedColumn < 0) return;
            // A column that does not display its content by itself is marked as requested and
            // repainted, whether or not the cell can be edited.
            if (!IsAutoDisplayColumn(FFocusedColumn)) {
                TQzCustomGridColumn* column = FColumns->Items(FFocusedColumn);
                FFocus.DisplayRequested.insert(column);
                InvalidateCell(node, column);
            }
            // While another control is the active one, Enter and F2 stop after the display
            // request.
            if (IsColumnEditable(FFocusedColumn) && Screen->ActiveControl() == this)
                ShowEditor(FFocusedColumn, FFocusedRow);
            return;
        }
        case VK_ESCAPE:
            ClearSelection();
            CloseEditor();
            CloseFilterList();
            EscapeCancel();
            SetMouseCapture(false);
            return;
        case VK_SPACE:
            // A check box or visible button takes Space before row selection does, so Ctrl+Space
            // on such a cell does not select the row.
            if (PressCellButton() || !shift.Contains(ssCtrl) || !FOptions.Contains(gopMultiSelect)) return;
            if (TQzCustomGridNode* node = FocusedNode()) SelectRow(node, false, false);
            return;
        case VK_PRIOR:
        case VK_NEXT:
            ClearSelection();
            if (key == VK_PRIOR) MovePageUp();
            else MovePageDown();
            return;
        case VK_HOME:
        case VK_END: {
            const bool toEnd = key == VK_END;
            // Tested before Ctrl, so with multi-select Ctrl+Shift+End also selects a range instead
            // of only moving.
            if (shift.Contains(ssShift) && FOptions.Contains(gopMultiSelect)) {
                SelectFromFocusedTo(toEnd);
                return;
            }
            if (shift.Contains(ssCtrl)) {
                ClearSelection();
                // Unless all records are loaded, the data set does the moving, not the list of
                // visible rows.
                if (!FLoadAllRecords) {
                    if (TDataSet* dataSet = GetDataSet()) toEnd ? dataSet->Last() : dataSet->First();
                } else if (!FVisibleRows.empty()) {
                    MoveToRow(toEnd ? static_cast<Integer>(FVisibleRows.size()) - 1 : 0);
                }
                return;
            }
            const Integer count = FColumns->Count();
            // Searches inwards from the chosen edge for a placed column in the first row of its
            // band. For End with 5 columns it tries 4, 3, 2, 1, 0; if none fits, the focus stays.
            for (Integer step = 0; step < count; ++step) {
                const Integer i = toEnd ? count - 1 - step : step;
                TQzCustomGridColumn* column = FColumns->Items(i);
                if (!column->Geometry().Placed || column->RowIndex() != 0) continue;
                FocusColumn(i);
                return;
            }
            return;
        }
        case VK_LEFT:
        case VK_RIGHT: {
            if (!FOptions.Contains(gopArrowExpand)) {
                if (key == VK_LEFT) MoveLeftInBand();
                else MoveRightInBand();
                return;
            }
            TQzCustomGridNode* node = FocusedNode();
            if (!node) return;
            // Left first collapses an open node, and on the next press goes to its parent, but
            // never to the root. Right first expands, then enters the first child; on a node
            // without children it does nothing.
            if (key == VK_LEFT) {
                if (node->Count() > 0 && node->Expanded()) node->SetExpanded(false);
                else if (node->Parent() && node->Parent() != FRoot.get()) FocusNode(node->Parent());
            } else if (node->Count() > 0) {
                if (node->Expanded()) FocusNode(node->Items(0));
                else node->SetExpanded(true);
            }
            return;
        }
        case VK_UP:
        case VK_DOWN: HandleVerticalKey(key, shift); return;
        default: return;
    }
}

void TQzCustomGrid::SelectFromFocusedTo(bool toEnd) {
    ClearSelection();
    const Integer count = static_cast<Integer>(FVisibleRows.size());
    if (FFocusedRow < 0 || count == 0) return;
    const Integer first = toEnd ? FFocusedRow : 0;
    const Integer last = toEnd ? count - 1 : FFocusedRow;
    for (Integer i = first; i <= last; ++i) {
        TQzCustomGridNode* row = FVisibleRows[static_cast<size_t>(i)];
        SetRowSelected(row, true);
        InvalidateRow(row);
    }
    // The span counts the selected rows, and its sign tells the direction, positive for down. With
    // 10 rows and row 3 focused, End selects rows 3 to 9 and gives 7, Home selects 0 to 3 and
    // gives -4. It is computed before MoveToRow changes the focused row.
    FSelectionSpan = toEnd ? count - FFocusedRow : -(FFocusedRow + 1);
    MoveToRow(toEnd ? count - 1 : 0);
}

// True means the cell has taken the key, even when a check box refuses the edit and nothing
// changes.
bool TQzCustomGrid::PressCellButton() {
    TQzCustomGridNode* node = FocusedNode();
    TQzCustomGridColumn* column = GetFocusedColumn();
    if (!node || !column) return false;
    if (column->InplaceType() == gitCheckBox) {
        if (!column->CanEdit() || !CanEditCell(FFocusedColumn, FFocusedRow)) return true;
        InternalEdit();
        column->ToggleCheckValue(node);
        return true;
    }
    if (column->InplaceType() == gitButton && column->IsButtonVisible(node)) {
        const TRect button = column->GetButtonRect(node);
        // Drawn pressed while the application's handler runs.
        FMouse.Area = ghaCellButton;
        FMouse.Col = FFocusedColumn;
        FMouse.Row = FFocusedRow;
        FMouse.Tracking = FMouse.Pressed = true;
        InvalidateCell(node, column);
        // Resets the whole mouse state and repaints the cell even when the handler throws, so the
        // button does not stay pressed.
        TScopeExit released([this, node, column] {
            FMouse = TQzGridMouseState{};
            InvalidateCell(node, column);
        });
        DoClickButton(FFocusedColumn, FFocusedRow, button);
        return true;
    }
    return false;
}

// Extends or shrinks the range by one row while Shift alone is held. FSelectionSpan holds the
// signed row count: from 0, Shift+Down twice gives 2, then 3; Shift+Up twice deselects the rows
// left and gives 2, then 1.
void TQzCustomGrid::HandleVerticalKey(Word key, TShiftState shift) {
    const bool up = key == VK_UP;
    // Ctrl keeps the selected rows but ends the range, so the next Shift+arrow starts a new one at
    // the focused row.
    if (shift.Contains(ssCtrl)) FSelectionSpan = 0;
    if (FilterListShown()) {
        FilterListKeyDown(key, shift);
        return;
    }
    const bool multi = FOptions.Contains(gopMultiSelect);
    if (multi && !shift.Contains(ssShift) && !shift.Contains(ssCtrl)) ClearSelection();
    const bool wasSearching = FFocus.Searching;
    // The flag is read before the moves, so the editor closes on every path below, whatever they
    // do to it.
    TScopeExit endSearch([this, wasSearching] {
        if (wasSearching) CloseEditor();
    });
    // A move within the band's own rows of cells stays on the same grid row, so the range is left
    // alone.
    if (up ? MoveUpInBand() : MoveDownInBand()) return;
    const bool extending = multi && ShiftAlone(shift);
    TQzCustomGridNode* before = FocusedNode();
    if (extending && before) {
        const Integer farSide = up ? 1 : -1;
        // The range reaches away from the key's direction, so the row being left drops out of it.
        if (FSelectionSpan * farSide > 1) {
            SetRowSelected(before, !IsRowSelected(before));
            InvalidateRow(before);
        } else if (FSelectionSpan == farSide) {
            // A single selected row belongs to both directions: only the sign turns, 1 to -1 for
            // Up, and the row stays selected.
            FSelectionSpan = -farSide;
        } else if (FSelectionSpan == 0) {
            SetRowSelected(before, !IsRowSelected(before));
            InvalidateRow(before);
            FSelectionSpan = -farSide;
        }
        FSelectionAnchor = before;
    }
    const Integer rowBefore = FFocusedRow;
    const bool moved = up ? MoveUp() : MoveDown();
    if (!moved || !extending || FFocusedRow == rowBefore) return;
    TQzCustomGridNode* after = FocusedNode();
    // Only a growing range toggles the row reached; in a shrinking one that row is already
    // selected.
    if (after && (up ? FSelectionSpan < 0 : FSelectionSpan > 0)) {
        SetRowSelected(after, !IsRowSelected(after));
        InvalidateRow(after);
    }
    FSelectionSpan += up ? -1 : 1;
    // The anchor ends on the upper of the two rows: Down leaves it on the row left, Up puts it on
    // the row reached.
    if (up) FSelectionAnchor = after;
}

void TQzCustomGrid::HandleExpandedKeys(Word key, TShiftState shift) {
    const TQzCApplication* application = GetCApplication();
    if (!application || !application->PkgSetup()) return;
    const TQzPkgSetupKeys& keys = application->PkgSetup()->Keys();
    // Without a data set, or with all records loaded, the grid's own Insert, Append and Delete are
    // used.
    TDataSet* dataSet = FLoadAllRecords ? nullptr : GetDataSet();
    if (MatchesShortCut(keys.KeyInsert(), key, shift)) {
        CloseEditor();
        if (!FOptions.Contains(gopCanInsert) || !CanEdit()) return;
        // A new row that is still untouched is not followed by another one.
        if (GetState() == gesInsert && !IsModified()) return;
        if (dataSet) dataSet->Insert();
        else Insert();
    } else if (MatchesShortCut(keys.KeyAppend(), key, shift)) {
        CloseEditor();
        if (!FOptions.Contains(gopCanAppend) || !CanEdit()) return;
        if (dataSet) dataSet->Append();
        else Append();
    } else if (MatchesShortCut(keys.KeyDelete(), key, shift)) {
        CloseEditor();
        if (!FOptions.Contains(gopCanDelete) || !CanEdit()) return;
        if (FOptions.Contains(gopConfirmDelete) &&
            StyledMessageBoxId(3, "System", 79, {bkiOK, bkiCancel}, bkiOK) != bkiOK)
            return;
        if (dataSet) DeleteCurrentRecord(*dataSet);
        else Delete();
    }
}

void TQzCustomGrid::DeleteCurrentRecord(TDataSet& dataSet) {
    // A record that goes leaves no place behind in the selection; one that
    // stays keeps its place.
    TQzCustomGridNode* focused = FocusedNode();
    const bool selected = focused && IsRowSelected(focused);
    // Deselected before the delete, because the node may be gone afterwards; it is used again only
    // when Delete throws.
    if (selected) SetRowSelected(focused, false);
    TScopeFail reselect([this, focused, selected] {
        if (selected) SetRowSelected(focused, true);
    });
    dataSet.Delete();
}

void TQzCustomGrid::KeyPress(char32_t& key) {
    if (FFocusedRow < 0 && !FVisibleRows.empty()) FocusRow(0, false);
    TQzCustomGridNode* node = FocusedNode();
    // Backspace counts as typing; other control characters, such as Enter (13) and Escape (27),
    // lie below the space and go to the inherited handler.
    const bool typed = key == VK_BACK || key >= U' ';
    if (typed && GetCanEdit() && node && !node->IsGroupNode() && !KeyboardShiftState().Contains(ssCtrl) &&
        !FOptions.Contains(gopEditOnlyF2) && !FEditor.Open) {
        String text;
        AppendUtf8(text, key);
        // Cleared only after its text is taken; the character now belongs to the editor being
        // opened.
        key = 0;
        StartTypedEdit(text);
        return;
    }
    TQzCustomScrollbox::KeyPress(key);
    // Plus and minus expand and collapse only where typing does not open an editor.
    if (!FOptions.Contains(gopEditOnlyF2) || !node) return;
    if (key == U'+') node->SetExpanded(true);
    else if (key == U'-') node->SetExpanded(false);
}

// Answers which keys the grid claims for itself, in line with what HandleGridKey does with them:
// Tab, for example, only while an editor or a drop-down is open.
bool TQzCustomGrid::WantsGridSpecialKey(Word key) {
    const bool ctrl = KeyboardShiftState().Contains(ssCtrl);
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: return !ctrl || FOptions.Contains(gopMultiSelect);
        case VK_INSERT:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: return true;
        case VK_TAB: return FEditor.Open || IsDropDown();
        case VK_RETURN:
            // ActionEnter is called only when Enter has nothing to edit or display in the cell,
            // and the grid then claims the key if it returns false.
            return IsColumnEditable(FFocusedColumn) || !IsAutoDisplayColumn(FFocusedColumn) || !ActionEnter();
        case VK_ESCAPE: return IsEditMode();
        default: return false;
    }
}

void TQzCustomGrid::DoExit() {
    TQzCustomScrollbox::DoExit();
    CloseEditor();
    if (TQzCustomGridNode* focused = FocusedNode()) InvalidateRow(focused);
    else Invalidate();
    // Keeps the column but leaves no row focused; KeyPress picks row 0 again when a key is typed.
    if (FOptions.Contains(gopExitNull) && FOptions.Contains(gopNullSelect))
        SetFocusedCell(FFocusedColumn, -1, false, false);
}
