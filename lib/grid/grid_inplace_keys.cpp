// The open editor's window procedure: the grid sees the editor's keys and
// clicks first and takes back the ones that move between cells, close the
// editor or make a double click of a second click.
#include "lib/application/application.h"
#include "lib/foundation/packages/setup_keys.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Answers false while the application object or its package setup doesn't exist; Enter then
// commits and closes the editor instead of moving on like Tab.
bool EnterActsAsTab() {
    const TQzCApplication* application = GetCApplication();
    return application && application->PkgSetup() && application->PkgSetup()->Keys().EnterAsTab();
}

// The comparison is exact: Shift+Tab passes, but Ctrl+Tab or Ctrl+Shift+Tab doesn't and stays with
// the editor.
bool ShiftAtMost(TShiftState shift) { return shift.Empty() || shift == TShiftState{ssShift}; }

}  // namespace

// Asks the control's saved window procedure directly. Going through EditorWndProc would be useless
// here, since its own CM_WANTSPECIALKEY case answers 1 for the very keys asked about.
bool TQzCustomGrid::EditorWants(Word key) {
    TMessage ask{CM_WANTSPECIALKEY, key, 0, 0};
    CallSavedWndProc(FEditor.Control, ask);
    return ask.Result != 0;
}

void TQzCustomGrid::TakeFocusBack() {
    if (CanFocus() && !Designing()) SetFocus();
}

// True means the key is used up; false lets it go on to OnKeyDown and then to the control.
bool TQzCustomGrid::EditorKeyDown(TMessage& message) {
    Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = KeyboardShiftState();
    switch (key) {
        case VK_TAB:
            if (EditorWants(VK_TAB) || !ShiftAtMost(shift)) return false;
            // When the commit fails the grid doesn't move, yet the key is still consumed, so the
            // user stays in the cell.
            if (CommitEditorValue()) KeyDown(key, shift);
            return true;
        case VK_RETURN:
            if (FilterListShown()) {
                FilterListChoice();
                return false;
            }
            if (shift == TShiftState{ssCtrl} || EditorWants(VK_RETURN)) return false;
            if (EnterActsAsTab()) {
                if (CommitEditorValue()) KeyDown(key, shift);
            } else if (CloseEditor() && Screen->ActiveControl() == this) {
                TakeFocusBack();
            }
            return true;
        case VK_ESCAPE:
            if (FilterListShown()) {
                CloseFilterList();
                return false;
            }
            if (EditorWants(VK_ESCAPE)) return false;
            // The typed value is thrown away.
            FEditor.Modified = false;
            if (CloseEditor()) TakeFocusBack();
            return true;
        case VK_UP:
        case VK_DOWN:
            // Up searches with 2 and Down with 1; the control still gets the key afterwards.
            if (shift == TShiftState{ssCtrl} && IsIncSearchActive()) {
                IncrementalSearch(key == VK_UP ? 2 : 1);
                return false;
            }
            if (FilterListShown()) {
                FilterListKeyDown(key, shift);
                return false;
            }
            if (EditorWants(key)) return false;
            if (CommitEditorValue()) KeyDown(key, shift);
            return true;
        case VK_F2:
            if (CloseEditor()) TakeFocusBack();
            return false;
        default: return false;
    }
}

void TQzCustomGrid::EditorWndProc(TWinControl* control, TMessage& message) {
    // Handling a message can close the editor or send further messages here. The depth drops
    // before RestoreEditorWndProcs runs, so that call sees 0 only when the outermost message is
    // finished.
    ++FEditor.WndProcDepth;
    TScopeExit leave([this] {
        --FEditor.WndProcDepth;
        RestoreEditorWndProcs();
    });
    if (!FEditor.Open || control != FEditor.Control) {
        CallSavedWndProc(control, message);
        return;
    }
    switch (message.Msg) {
        case WM_KILLFOCUS: {
            TCustomForm* form = control ? GetParentForm(control) : nullptr;
            // WParam of WM_KILLFOCUS is the window gaining the focus. If that is the bare form,
            // the grid takes the focus, but only after the control has handled its loss.
            const bool toForm = form && reinterpret_cast<HWND>(message.WParam) == form->Handle();
            CallSavedWndProc(control, message);
            if (toForm && CanFocus()) SetFocus();
            return;
        }
        case WM_KEYDOWN: {
            if (EditorKeyDown(message)) return;
            if (OnKeyDown) {
                Word copy = static_cast<Word>(message.WParam);
                OnKeyDown(this, copy, KeyboardShiftState());
            }
            break;
        }
        case WM_CHAR: {
            const Word key = static_cast<Word>(message.WParam);
            // Windows still posts the character of a Tab or Enter already taken at WM_KEYDOWN; it
            // is dropped here so that it doesn't land in the text.
            if ((key == VK_TAB || key == VK_RETURN) && !EditorWants(key) && ShiftAtMost(KeyboardShiftState())) {
                message.Result = 0;
                return;
            }
            char32_t typed = static_cast<char32_t>(message.WParam);
            // KeyPress may replace the character, or set it to 0 to swallow it.
            KeyPress(typed);
            if (typed == 0) return;
            message.WParam = typed;
            break;
        }
        case WM_LBUTTONDOWN: {
            // The stored time is cleared at once, so one earlier click can pair with one later
            // click at most. With last at 1000, a click at 1300 and a limit of 500 ms, 300 < 500
            // makes a double click. The unsigned subtraction stays right when the tick count
            // wraps.
            const DWORD last = std::exchange(FLeftButtonTime, 0);
            if (WantsDoubleClick() && last != 0 && GetMessageTime() - last < GetDoubleClickTime()) {
                // The point goes from the editor's client area through the screen to the grid's.
                const TPoint at = ScreenToClient(control->ClientToScreen(LParamToPoint(message.LParam)));
                Perform(WM_LBUTTONDBLCLK, message.WParam, PointToLParam(at));
                return;
            }
            break;
        }
        case WM_LBUTTONDBLCLK:
            if (WantsDoubleClick()) {
                const TPoint at = ScreenToClient(control->ClientToScreen(LParamToPoint(message.LParam)));
                Perform(WM_LBUTTONDBLCLK, message.WParam, PointToLParam(at));
                return;
            }
            break;
        case CM_WANTSPECIALKEY: {
            const Word key = static_cast<Word>(message.WParam);
            CallSavedWndProc(control, message);
            // These keys are claimed whatever the control answered, so they arrive as WM_KEYDOWN
            // instead of being used for the form's navigation.
            if (key == VK_UP || key == VK_DOWN || key == VK_ESCAPE || key == VK_F2) message.Result = 1;
            else if ((key == VK_TAB || key == VK_RETURN) && message.Result == 0) message.Result = 1;
            return;
        }
        default: break;
    }
    CallSavedWndProc(control, message);
}
