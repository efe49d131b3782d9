// The window procedure of a windowed control: the messages it answers, the
// key path (dialog navigation first, then the form's preview, then the
// control), focus and the tab order.
#include <algorithm>

#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/mouse_tracking.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/core/win_control.h"
#include "platform/windows/windows.h"

// Sorts mouse and key messages before the inherited procedure sees them. A return ends the message
// here, so neither Dispatch nor an event handler gets it; a break lets it go on to the inherited
// procedure at the end.
void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            // A move first settles which control is under the pointer: the child found there, or
            // this control itself where there is none. This comes before the forwarding below,
            // which may return.
            if (message.Msg == WM_MOUSEMOVE) {
                TControl* inner = ControlAtPos(LParamToPoint(message.LParam), false);
                TrackMouse(inner ? inner : this);
            }
            // True means a child has taken the message and its Result is already filled in, so
            // this control must not handle the same click again.
            if (IsControlMouseMsg(message)) {
                // Released on a windowless child, the right button still asks for a context menu.
                if (message.Msg == WM_RBUTTONUP && message.Result == 0 && FHandle)
                    DefWindowProc(FHandle, message.Msg, message.WParam, message.LParam);
                return;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            Application->CancelHint();
            // A key that cancels a drag is used up by that. It must not also reach the form, where
            // the same Escape could press a cancel button.
            if (CancelDragByKey(static_cast<Word>(message.WParam))) return;
            if (IsMenuKey(message)) return;
            if (PreviewKey(message)) return;
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (PreviewChar(message)) return;
            break;
        default: break;
    }
    inherited::WndProc(message);
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT: WMPaint(message); break;
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case WM_SIZE: WMSize(message); break;
        case WM_MOVE: WMMove(message); break;
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_NCDESTROY: WMNCDestroy(message); break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // True from DoKeyDown means the key is used up, so the window's own procedure never
            // sees it. Otherwise DefaultHandler gets the message with the key the handlers left in
            // WParam, which may differ from the one pressed.
            if (!DoKeyDown(message)) DefaultHandler(message);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (!DoKeyUp(message)) DefaultHandler(message);
            break;
        case WM_CHAR:
            if (!DoKeyPress(message)) DefaultHandler(message);
            break;
        case WM_MOUSELEAVE: {
            TControl* current = MouseControl();
            // The tracked control is forgotten only if it is this one or a windowless child drawn
            // in it. By the time this message comes, another window may already have seen a move
            // and recorded its own control, which must stay.
            if (current == this || (current && current->FParent == this && !Is<TWinControl>(current)))
                SetMouseControl(nullptr);
            DefaultHandler(message);
            break;
        }
        case WM_SETCURSOR: {
            // A cursor set on the screen shows over every part of every window,
            // frames and captions included.
            if (Screen->Cursor() != crDefault) {
                ::SetCursor(CursorHandle(Screen->Cursor()));
                // A nonzero answer to WM_SETCURSOR tells Windows that the cursor is settled and
                // stops further processing.
                message.Result = 1;
                break;
            }
            TPoint p;
            GetCursorPos(&p);
            TControl* inner = ControlAtPos(ScreenToClient(p), false);
            // The cursor of the child under the pointer wins. When there is no child, or its
            // cursor is crDefault, this control's own cursor applies.
            const TCursor cursor = inner && inner->Cursor() != crDefault ? inner->Cursor() : Cursor();
            // WParam names the window under the pointer, which can be a child window whose message
            // was passed up. The cursor is set only over this window's own client area; borders
            // and captions go to the default handler, which shows the sizing arrows.
            if (reinterpret_cast<HWND>(message.WParam) == FHandle && LOWORD(message.LParam) == HTCLIENT &&
                cursor != crDefault) {
                ::SetCursor(CursorHandle(cursor));
                message.Result = 1;
            } else {
                DefaultHandler(message);
            }
            break;
        }
        case WM_CAPTURECHANGED:
            // Capture is given up only when it is held by this control or one of its children. A
            // capture that has moved on to a control elsewhere is left alone.
            if (TControl* capture = CaptureControl(); capture && (capture == this || capture->FParent == this))
                SetCaptureControl(nullptr);
            DefaultHandler(message);
            break;
        case CM_SHOWINGCHANGED:
            // Without a window there is nothing to show or hide yet. The flags change visibility
            // alone: size, position, stacking order and activation stay as they are.
            if (FHandle)
                SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                 (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
            break;
        case CM_VISIBLECHANGED: UpdateControlState(); break;
        case CM_ENABLEDCHANGED:
            if (FHandle) EnableWindow(FHandle, Enabled());
            Invalidate();
            break;
        case CM_COLORCHANGED:
            FBrush->SetColor(Color());
            NotifyControls(CM_PARENTCOLORCHANGED);
            Invalidate();
            break;
        case CM_FONTCHANGED:
            Invalidate();
            NotifyControls(CM_PARENTFONTCHANGED);
            break;
        case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); break;
        // Windows sends WM_SYSCOLORCHANGE to top-level windows only, so it is handed on to the
        // children as CM_SYSCOLORCHANGE, which arrives at this same case in a windowed child and
        // travels further down.
        case CM_SYSCOLORCHANGE:
        case WM_SYSCOLORCHANGE:
            NotifyControls(CM_SYSCOLORCHANGE);
            Invalidate();
            break;
        // Climbs from parent to parent until one of them answers it or there is no parent left.
        // PreviewKey reads a Result other than 0 as "key taken".
        case CM_CHILDKEY:
            if (FParent) FParent->WindowProc()(message);
            break;
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR: Broadcast(message); break;
        case CM_ENTER: DoEnter(); break;
        case CM_EXIT: DoExit(); break;
        case CM_FOCUSCHANGED: Broadcast(message); break;
        case WM_COMMAND:
        case WM_DRAWITEM:
            // Windows sends these two to the parent of the control they concern, so the child gets
            // the first chance to answer.
            if (!ReflectToChild(message)) DefaultHandler(message);
            break;
        default: inherited::Dispatch(message); break;
    }
}

// The last stop for a message. With a window, the answer of FDefWndProc becomes the Result;
// without one there is no handle to call it with, and the inherited handler takes over.
void TWinControl::DefaultHandler(TMessage& message) {
    if (FHandle) message.Result = CallWindowProc(FDefWndProc, FHandle, message.Msg, message.WParam, message.LParam);
    else inherited::DefaultHandler(message);
}

// ---------------------------------------------------------------- mouse

void TWinControl::TrackMouse(TControl* target) {
    if (!FHandle) return;
    // Further moves over the same control stop here; only a change of target goes on.
    if (MouseControl() != target) {
        SetMouseControl(target);
        TRACKMOUSEEVENT request;
        request.dwFlags = TME_LEAVE;
        request.hwndTrack = FHandle;
        TrackMouseEvent(&request);
    }
}

bool TWinControl::IsControlMouseMsg(TMessage& message) {
    TControl* control = CaptureControl();
    // When this control holds the capture itself, the message is its own, even if the pointer is
    // over a child.
    if (control == this) return false;
    // A windowless child holding the capture keeps getting the mouse even outside its bounds, so a
    // drag does not break off. In other cases the child under the pointer is looked up.
    if (!control || control->FParent != this || Is<TWinControl>(control))
        control = ControlAtPos(LParamToPoint(message.LParam), false);
    if (!control) return false;
    const TPoint p = LParamToPoint(message.LParam);
    // The child expects coordinates from its own corner. With the child at Left 40 and Top 10, the
    // point (50, 25) is passed on as (10, 15).
    message.Result = control->Perform(message.Msg, message.WParam,
                                      PointToLParam(TPoint{p.X - control->Left(), p.Y - control->Top()}));
    return true;
}

// ---------------------------------------------------------------- focus

void TWinControl::WMSetFocus(TMessage& message) {
    // The window's own procedure takes the focus first; only then does the form record this
    // control as the focused one.
    DefaultHandler(message);
    if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* form = GetParentForm(this);
    // One hidden or disabled control anywhere up the parent chain is enough to rule out the focus,
    // however this control itself is set.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return form ? form->Visible() && form->Enabled() : true;
}

void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this)) {
        // Inside a form the form moves the focus, so CanFocus is not asked here. A control without
        // a form takes the focus directly, and only when it can.
        form->FocusControl(this);
        return;
    }
    if (CanFocus()) ::SetFocus(Handle());
}

// The handle is tested first because GetFocus returns null when no window of this thread has the
// focus, which would equal a missing handle.
bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// ---------------------------------------------------------------- tab order

int TWinControl::TabOrder() const {
    // The order is the place in the parent's tab list, counted from 0. The answer is -1 without a
    // parent or when the control is not in that list.
    if (!FParent) return -1;
    const auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    if (!FParent) return;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Counted after the removal, so the value is the final place: moving B to 2 in A, B, C, D
    // leaves A, C, D and gives A, C, B, D. A negative or too large value means the end.
    const int place = value < 0 ? static_cast<int>(list.size()) : std::min(value, static_cast<int>(list.size()));
    list.insert(list.begin() + place, this);
}

void TWinControl::SetTabStop(bool value) {
    if (value == FTabStop) return;
    FTabStop = value;
    if (FHandle) {
        const LONG_PTR style = GetWindowLongPtr(FHandle, GWL_STYLE);
        // Changes the one style bit on the existing window and keeps the others. The notification
        // below is sent whether or not there is a window.
        SetWindowLongPtr(FHandle, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP)));
    }
    Perform(CM_TABSTOPCHANGED);
}

// Appends depth first: a child is followed at once by its own children, then comes the next child.
// The list is not cleared, which the recursion relies on.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : FTabList) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    const int count = static_cast<int>(list.size());
    if (count == 0) return nullptr;
    auto it = std::find(list.begin(), list.end(), current);
    // An unknown or null current starts just outside the list. With 5 entries, forward starts at
    // -1 and tries 0 first; backward starts at 5 and tries 4 first.
    int index = it == list.end() ? (goForward ? -1 : count) : static_cast<int>(it - list.begin());
    for (int step = 0; step < count; ++step) {
        index = goForward ? (index + 1) % count : (index - 1 + count) % count;
        TWinControl* candidate = list[index];
        // Back at the start after a full round: no other control qualified. The step count ends
        // the loop when current is not in the list.
        if (candidate == current) return nullptr;
        if (checkTabStop && !candidate->TabStop()) continue;
        if (checkParent && candidate->FParent != this) continue;
        if (candidate->CanFocus()) return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // The last argument is the reverse of checkTabStop: a walk over tab stops may enter nested
    // controls, while a walk that ignores them stays among this control's direct children.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

// ---------------------------------------------------------------- keys

bool TWinControl::PreviewKey(TMessage& message) {
    if (ComponentState().Contains(csDesigning)) return false;
    const Word key = static_cast<Word>(message.WParam);
    // This control and then its parents may claim the key before any dialog handling. LParam tells
    // them which control the key was meant for.
    if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return true;
    // The mask is the WM_GETDLGCODE bit by which a control keeps this key for itself. It stays 0
    // for keys without a dialog meaning, such as F5, which go straight on to the control.
    LRESULT mask = 0;
    switch (key) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_ESCAPE: mask = DLGC_WANTALLKEYS; break;
        default: break;
    }
    // False leaves the key to the control: an edit that answers with DLGC_WANTARROWS, say, moves
    // its caret instead of the focus.
    if (mask == 0 || Perform(CM_WANTSPECIALKEY, key) != 0 || (Perform(WM_GETDLGCODE) & mask) != 0) return false;
    TCustomForm* form = GetParentForm(this);
    TWinControl* target = form ? static_cast<TWinControl*>(form) : this;
    // A dialog key types nothing: its characters stay out of the queue
    // while it runs, lest a dialog it opens or uncovers take them.
    const std::vector<MSG> typed = TakeTypedChars(FHandle);
    if (target->Perform(CM_DIALOGKEY, key, message.LParam) != 0) return true;
    // Nobody used the key as a dialog key, so the control will handle it after all and needs its
    // characters back.
    PutBackTypedChars(typed);
    return false;
}

bool TWinControl::PreviewChar(TMessage& message) {
    if (ComponentState().Contains(csDesigning)) return false;
    // A control that wants characters keeps plain ones. WM_SYSCHAR, typed with Alt, still goes to
    // the dialog, so accelerators work while such a control has the focus.
    if (message.Msg == WM_CHAR && (Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) != 0) return false;
    TCustomForm* form = GetParentForm(this);
    TWinControl* target = form ? static_cast<TWinControl*>(form) : this;
    return target->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0;
}

bool TWinControl::DoKeyDown(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    // The test against this keeps a form from calling itself without end. The form works on the
    // same message, so a key it replaces is the one read below.
    if (form && form != this && form->KeyPreview() && form->DoKeyDown(message)) return true;
    Word key = static_cast<Word>(message.WParam);
    if (!FControlStyle.Contains(csNoStdEvents)) {
        // The handler gets the key by reference: setting it to 0 swallows it, and another value
        // replaces it for the default handler.
        KeyDown(key, KeyboardShiftState());
        message.WParam = key;
    }
    return key == 0;
}

// Follows the same steps as DoKeyDown: form first, then this control, with key 0 meaning used up.
bool TWinControl::DoKeyUp(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyUp(message)) return true;
    Word key = static_cast<Word>(message.WParam);
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyUp(key, KeyboardShiftState());
        message.WParam = key;
    }
    return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyPress(message)) return true;
    char32_t key = static_cast<char32_t>(message.WParam);
    if (!FControlStyle.Contains(csNoStdEvents)) {
        // Here the handler changes a character rather than a key code. It may turn "a" into "A",
        // or set 0 so that nothing is typed.
        KeyPress(key);
        message.WParam = key;
    }
    return key == 0;
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}
