// Raw input from the back end becomes messages here: the mouse (hit
// testing, activation by click, cursors, double clicks, capture, leave
// tracking) and, through keyboard.cpp, the keys. Raw events wait in order
// and are turned into messages one at a time as the queue is read, so each
// sees the windows, focus and capture that the messages before it left.
#include <algorithm>
#include <cstdlib>

#include "platform/rtl/clock.h"
#include "platform/rtl/keys.h"
#include "platform/windows/input.h"

namespace wnd {

namespace {

// In milliseconds; ConvertButton compares it with the time between two presses.
UINT doubleClickTime = 500;
std::function<void(UINT)> beepHook;

Word ButtonKey(TRawMouseButton b) { return b == rmbLeft ? VK_LBUTTON : b == rmbRight ? VK_RBUTTON : VK_MBUTTON; }

UINT ButtonDownMessage(TRawMouseButton b) {
    return b == rmbLeft ? WM_LBUTTONDOWN : b == rmbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

// Reads the down bit (0x80) of each key. The callers pass InputKeys, which advances as raw events
// are converted, so the flags fit the event at hand and not whatever the user holds by now.
WPARAM MouseKeys(const Byte* keys) {
    WPARAM k = 0;
    if (keys[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80) k |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80) k |= MK_CONTROL;
    return k;
}

struct TMouseTarget {
    HWND Window = nullptr;
    LRESULT Hit = HTNOWHERE;
    bool Blocked = false;  // a disabled top-level window: the input is dropped
};

// Capture wins without any hit test. Its hit code is HTCLIENT even when the pointer is outside the
// window, so a captured mouse gets client messages whose coordinates may be negative or beyond the
// client size.
TMouseTarget MouseTarget(TPoint screen) {
    TSystem& s = System();
    if (s.Capture && Find(s.Capture)) return {s.Capture, HTCLIENT, false};
    const THit hit = HitTestScreen(screen);
    if (!hit.Window) return {};
    return {hit.Window->Handle, hit.Code, (hit.Window->Style & WS_DISABLED) != 0};
}

// The mouse message for a target: client coordinates for the client area,
// the hit code and the screen point for the frame.
MSG MakeMouseMessage(const TMouseTarget& t, UINT clientMessage, TPoint screen, DWORD time) {
    // The window must still be alive here, since it is used unchecked; callers look it up again
    // after anything they send.
    TWindow* w = Find(t.Window);
    if (t.Hit == HTCLIENT) {
        const TPoint o = ClientScreenOrigin(w);
        return MSG{
            t.Window, clientMessage, MouseKeys(System().InputKeys), PointToLParam({screen.X - o.X, screen.Y - o.Y}),
            time,     screen};
    }
    // The non-client messages run in the same order as the client ones, so a fixed shift maps
    // them: WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0 gives WM_NCLBUTTONDOWN 0xA1.
    return MSG{t.Window, clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE, WPARAM(t.Hit), PointToLParam(screen), time,
               screen};
}

// While the mouse is captured nobody is asked for a cursor, so the shape set last stays.
void SetCursorFor(const TMouseTarget& t, UINT mouseMessageNumber) {
    if (System().Capture) return;
    if (TWindow* w = Find(t.Window))
        Send(w, WM_SETCURSOR, WPARAM(t.Window), MAKELPARAM(Word(t.Hit), Word(mouseMessageNumber)));
}

// Ends leave tracking once the pointer is outside the tracked client area. The request is used up
// by one WM_MOUSELEAVE; a window that wants another must call TrackMouseEvent again.
void CheckLeave(const TMouseTarget& t, TPoint screen) {
    TSystem& s = System();
    if (!s.TrackLeave) return;
    bool inside;
    // Under capture the target is the capturing window wherever the pointer is, so it cannot tell
    // inside from outside. The tracked window's client rectangle is tested instead, and capture
    // held by a different window counts as having left.
    if (s.Capture) {
        TWindow* tracked = Find(s.TrackLeave);
        const TPoint o = tracked ? ClientScreenOrigin(tracked) : TPoint{};
        inside =
            tracked && s.Capture == s.TrackLeave &&
            PtInRect(TRect{0, 0, tracked->Client.Width(), tracked->Client.Height()}, {screen.X - o.X, screen.Y - o.Y});
    } else {
        inside = t.Window == s.TrackLeave && t.Hit == HTCLIENT;
    }
    if (inside) return;
    const HWND left = s.TrackLeave;
    s.TrackLeave = nullptr;
    PostInput(MSG{left, WM_MOUSELEAVE, 0, 0, GetTickCount(), screen});
}

void ConvertMove(const TRawEvent& e) {
    const TMouseTarget t = MouseTarget(e.Pos);
    // Comes before the early return, so that moving onto no window or onto a blocked one still
    // produces the leave.
    CheckLeave(t, e.Pos);
    if (!t.Window || t.Blocked) return;
    SetCursorFor(t, WM_MOUSEMOVE);
    // The WM_SETCURSOR handler may have destroyed the target.
    if (!Find(t.Window)) return;
    const MSG m = MakeMouseMessage(t, WM_MOUSEMOVE, e.Pos, e.Time);
    auto& queue = System().InputMessages;
    // Moves not yet read merge into the newest.
    if (!queue.empty() && queue.back().message == m.message && queue.back().hwnd == m.hwnd) queue.back() = m;
    else queue.push_back(m);
}

// A press in a child window tells its parents first (unless a window says
// WS_EX_NOPARENTNOTIFY), so that a container such as the MDI client can
// activate the child that was clicked. lParam: the point in each parent's
// client coordinates.
void NotifyParentsOfPress(TWindow* w, UINT message, TPoint screenPos) {
    // Climbs by handle and not by pointer, because a WM_PARENTNOTIFY handler may destroy windows;
    // the loop ends when the next handle is no longer found.
    HWND child = w->Handle;
    while (TWindow* c = Find(child)) {
        if (!(c->Style & WS_CHILD) || (c->ExStyle & WS_EX_NOPARENTNOTIFY) || !c->Parent || c->Parent->IsDesktop())
            return;
        HWND parent = c->Parent->Handle;
        TPoint p = screenPos;
        ScreenToClient(parent, &p);
        Send(c->Parent, WM_PARENTNOTIFY, MAKEWPARAM(Word(message), 0), PointToLParam(p));
        child = parent;
    }
}

void ConvertButton(const TRawEvent& e) {
    TSystem& s = System();
    // Done before the target is known, so that a release over no window still clears the button.
    // It also means that a press message carries its own MK_ flag and a release message does not.
    ApplyKey(s.InputKeys, ButtonKey(e.Button), e.Down);
    const TMouseTarget t = MouseTarget(e.Pos);
    if (!t.Window) return;
    if (t.Blocked) {
        if (e.Down) MessageBeep(0);
        return;
    }
    // Each button's messages are numbered down, up, double click: for the left one 0x201, 0x202
    // and 0x203. Hence + 1 here for a release and + 2 below for a double click.
    UINT message = ButtonDownMessage(e.Button) + (e.Down ? 0 : 1);
    if (e.Down) {
        bool eat = false;
        TWindow* w = Find(t.Window);
        TWindow* top = TopLevelOf(w);
        // Only a press outside the active top-level window raises the question of activation, and
        // not while the mouse is captured.
        if (!s.Capture && top && top->Handle != s.Active) {
            const LRESULT answer =
                Send(w, WM_MOUSEACTIVATE, WPARAM(top->Handle), MAKELPARAM(Word(t.Hit), Word(message)));
            top = Find(top->Handle) ? top : nullptr;
            if (top && (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && !(top->Style & WS_DISABLED) &&
                !(top->ExStyle & WS_EX_NOACTIVATE) && !top->NeverActivates() && (top->Style & WS_VISIBLE))
                Activate(top, WA_CLICKACTIVE);
            // An eaten press still sets the cursor but is not posted and does not count as a first
            // click. The matching release is converted separately and is posted.
            eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
        }
        SetCursorFor(t, message);
        if (eat || !(w = Find(t.Window))) return;
        NotifyParentsOfPress(w, message, e.Pos);
        // Handlers of WM_PARENTNOTIFY may have destroyed the window that was pressed.
        if (!(w = Find(t.Window))) return;
        const bool nonClient = t.Hit != HTCLIENT;
        // The client area gets double clicks only if the window class asks for them; the frame
        // gets them regardless.
        const bool classDoubleClicks = w->Class && (w->Class->Style & CS_DBLCLKS);
        // The metrics give the full size of the area around the first click, so half applies to
        // each side: a width of 4 allows 2 pixels left or right.
        const int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        const bool isDouble = (nonClient || classDoubleClicks) && s.LastClickValid && s.LastClickWindow == t.Window &&
                              s.LastClickMessage == message && e.Time - s.LastClickTime <= doubleClickTime &&
                              std::abs(e.Pos.X - s.LastClickPos.X) <= dx && std::abs(e.Pos.Y - s.LastClickPos.Y) <= dy;
        if (isDouble) {
            message += 2;
            // Forgetting the click keeps a third quick press from pairing with the second: three
            // presses arrive as down, double click, down.
            s.LastClickValid = false;
        } else {
            s.LastClickValid = true;
            s.LastClickWindow = t.Window;
            s.LastClickMessage = message;
            s.LastClickTime = e.Time;
            s.LastClickPos = e.Pos;
        }
    }
    PostInput(MakeMouseMessage(t, message, e.Pos, e.Time));
}

// The window under the pointer, when it may take input: it and its
// top-level window enabled, no capture elsewhere.
TWindow* WheelWindowUnderPointer(TPoint screen) {
    if (System().Capture) return nullptr;
    const THit hit = HitTestScreen(screen);
    if (!hit.Window || (hit.Window->Style & WS_DISABLED)) return nullptr;
    const TWindow* top = TopLevelOf(hit.Window);
    if (!top || (top->Style & WS_DISABLED)) return nullptr;
    return hit.Window;
}

// The wheel turns what the pointer is over, as the user sees it; over the
// focus or one of its parents, the focus (the innermost window there) takes
// it; over none of the program's windows, the focus.
void ConvertWheel(const TRawEvent& e) {
    TSystem& s = System();
    HWND target = s.Focus && Find(s.Focus) ? s.Focus : (s.Active && Find(s.Active) ? s.Active : nullptr);
    if (TWindow* hovered = WheelWindowUnderPointer(e.Pos)) {
        const bool holdsFocus = target && (hovered->Handle == target || IsChild(hovered->Handle, target));
        if (!holdsFocus) target = hovered->Handle;
    }
    if (!target) return;
    const WPARAM keys = MouseKeys(s.InputKeys);
    // The delta goes through int16_t so that its sign survives in the high word: -120 is stored as
    // 0xFF88. Unlike other client mouse messages, the point is in screen coordinates.
    PostInput(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(Word(keys), Word(int16_t(e.Delta))), PointToLParam(e.Pos), e.Time,
                  e.Pos});
}

void Convert(const TRawEvent& e) {
    switch (e.Kind) {
        case rkMove: ConvertMove(e); break;
        case rkButton: ConvertButton(e); break;
        case rkWheel: ConvertWheel(e); break;
        case rkKey: ConvertKey(e); break;
        case rkText: ConvertText(e); break;
    }
}

// The time is taken on arrival, not on conversion, so a slow reader does not stretch the interval
// between two clicks. A move replaces only a move directly before it; one queued after a button or
// key stays separate, which keeps the order of events.
void QueueRaw(TRawEvent e) {
    TSystem& s = System();
    e.Time = GetTickCount();
    if (e.Kind == rkMove && !s.RawInput.empty() && s.RawInput.back().Kind == rkMove) s.RawInput.back() = e;
    else s.RawInput.push_back(std::move(e));
}

}  // namespace

void PostInput(const MSG& message) { System().InputMessages.push_back(message); }

// Looks through the converted messages first and converts one more raw event only when none fits.
// Messages the filter passes over stay queued in order. A range of 0 to 0 means every message, and
// with `remove` false the message stays for the next call.
bool NextInputMessage(HWND filter, UINT first, UINT last, MSG* message, bool remove) {
    TSystem& s = System();
    const bool all = first == 0 && last == 0;
    for (;;) {
        for (auto it = s.InputMessages.begin(); it != s.InputMessages.end(); ++it) {
            if ((filter && it->hwnd != filter) || (!all && (it->message < first || it->message > last))) continue;
            *message = *it;
            if (remove) s.InputMessages.erase(it);
            return true;
        }
        if (s.RawInput.empty()) return false;
        const TRawEvent e = s.RawInput.front();
        // Taken off the queue before conversion, because converting sends messages, and a handler
        // that reads input itself would otherwise convert the same event again.
        s.RawInput.pop_front();
        Convert(e);
    }
}

// Clears capture, leave tracking, the remembered click and queued input that refer to the window.
// Capture goes without a WM_CAPTURECHANGED. Raw events need no sweep, as they are queued with a
// position and find their window on conversion.
void ForgetWindowInput(TWindow* w) {
    TSystem& s = System();
    if (s.Capture == w->Handle) {
        s.Capture = nullptr;
        CurrentBackend().SetPointerGrab(false);
    }
    if (s.TrackLeave == w->Handle) s.TrackLeave = nullptr;
    if (s.LastClickWindow == w->Handle) s.LastClickValid = false;
    auto& q = s.InputMessages;
    q.erase(std::remove_if(q.begin(), q.end(), [w](const MSG& m) { return m.hwnd == w->Handle; }), q.end());
}

}  // namespace wnd

using namespace wnd;

void RawMouseMove(TPoint screen) {
    // The position changes at once, so GetCursorPos can be ahead of the WM_MOUSEMOVE messages, and
    // a button or wheel event that follows records the new place.
    System().CursorPos = screen;
    TRawEvent e;
    e.Kind = rkMove;
    e.Pos = screen;
    QueueRaw(std::move(e));
}

void RawMouseButton(TRawMouseButton button, bool down) {
    TSystem& s = System();
    // Key state is kept three times: AsyncKeys changes here on arrival, InputKeys when the event
    // is converted, SyncKeys in UpdateSyncKeyState by the message.
    ApplyKey(s.AsyncKeys, ButtonKey(button), down);
    TRawEvent e;
    e.Kind = rkButton;
    e.Pos = s.CursorPos;
    e.Button = button;
    e.Down = down;
    QueueRaw(std::move(e));
}

void RawMouseWheel(int delta) {
    TRawEvent e;
    e.Kind = rkWheel;
    e.Pos = System().CursorPos;
    e.Delta = delta;
    QueueRaw(std::move(e));
}

void RawKey(Word virtualKey, bool down, const String& text, Word scanCode) {
    TSystem& s = System();
    virtualKey &= 0xFF;
    ApplyKey(s.AsyncKeys, virtualKey, down);
    if (GenericKey(virtualKey) != virtualKey) ApplyKey(s.AsyncKeys, GenericKey(virtualKey), down);
    TRawEvent e;
    e.Kind = rkKey;
    e.Pos = s.CursorPos;
    e.Key = virtualKey;
    e.Down = down;
    e.Text = text;
    e.Scan = scanCode;
    QueueRaw(std::move(e));
}

// Sets only the toggle bit, in all three tables so that they agree, and leaves the down bit alone.
// No key message results.
void RawLockKeys(bool numLock, bool capsLock, bool scrollLock) {
    TSystem& s = System();
    const std::pair<Word, bool> locks[] = {{VK_NUMLOCK, numLock}, {VK_CAPITAL, capsLock}, {VK_SCROLL, scrollLock}};
    for (const auto& [key, on] : locks)
        for (Byte* keys : {s.AsyncKeys, s.InputKeys, s.SyncKeys})
            keys[key] = Byte((keys[key] & ~0x01) | (on ? 0x01 : 0));
}

void RawText(const String& text) {
    if (text.empty()) return;
    TRawEvent e;
    e.Kind = rkText;
    e.Pos = System().CursorPos;
    e.Text = text;
    QueueRaw(std::move(e));
}

// Null means either that nobody held the capture or that the window cannot take it.
HWND SetCapture(HWND window) {
    TSystem& s = System();
    TWindow* w = Find(window);
    if (!w || w->IsDesktop()) return nullptr;
    const HWND old = s.Capture;
    if (old == window) return old;
    // Stored before WM_CAPTURECHANGED goes out, so the window losing the capture already sees the
    // new holder in GetCapture.
    s.Capture = window;
    CurrentBackend().SetPointerGrab(true);
    if (TWindow* previous = Find(old)) Send(previous, WM_CAPTURECHANGED, 0, LPARAM(window));
    return old;
}

bool ReleaseCapture() {
    TSystem& s = System();
    const HWND old = s.Capture;
    if (!old) return true;
    // Cleared before the message is sent, so a handler that calls ReleaseCapture again finds
    // nothing to release and the calls do not recurse.
    s.Capture = nullptr;
    CurrentBackend().SetPointerGrab(false);
    if (TWindow* previous = Find(old)) Send(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() { return System().Capture; }

bool TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (!request) return false;
    TSystem& s = System();
    if (request->dwFlags & TME_CANCEL) {
        if ((request->dwFlags & TME_LEAVE) && s.TrackLeave == request->hwndTrack) s.TrackLeave = nullptr;
        return true;
    }
    if (!(request->dwFlags & TME_LEAVE)) return true;
    TWindow* w = Find(request->hwndTrack);
    if (!w) return false;
    // There is one tracked window at a time; a new request replaces the previous one.
    s.TrackLeave = request->hwndTrack;
    // Already outside: the leave comes at once.
    TPoint o = ClientScreenOrigin(w);
    const TPoint p{s.CursorPos.X - o.X, s.CursorPos.Y - o.Y};
    // WindowFromPoint yields the deepest window, so a pointer over a child of the tracked window
    // counts as outside it.
    if (!IsVisibleChain(w) || !PtInRect(TRect{0, 0, w->Client.Width(), w->Client.Height()}, p) ||
        (!s.Capture && WindowFromPoint(s.CursorPos) != request->hwndTrack)) {
        s.TrackLeave = nullptr;
        PostInput(MSG{request->hwndTrack, WM_MOUSELEAVE, 0, 0, GetTickCount(), s.CursorPos});
    }
    return true;
}

bool GetCursorPos(TPoint* point) {
    if (!point) return false;
    *point = System().CursorPos;
    return true;
}

bool SetCursorPos(int x, int y) {
    CurrentBackend().WarpPointer({x, y});
    // Fed in as a move so that CursorPos is updated and the windows hear of it even if the back
    // end's WarpPointer does nothing, as in the headless one.
    RawMouseMove({x, y});
    return true;
}

UINT GetDoubleClickTime() { return doubleClickTime; }

bool MessageBeep(UINT type) {
    if (beepHook) beepHook(type);
    return true;
}

void SetMessageBeepHook(std::function<void(UINT)> hook) { beepHook = std::move(hook); }
