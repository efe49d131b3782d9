// Mouse input of a control: buttons and clicks, capture, the control under
// the pointer, and dragging one control onto another.
#include <cstdlib>

#include "platform/controls/core/control.h"
#include "platform/controls/core/mouse_tracking.h"
#include "platform/controls/core/win_control.h"
#include "platform/windows/windows.h"

namespace {

// Neither pointer owns its control; ForgetControl clears both, along with the drag's references,
// for a control that must no longer be reached.
TControl* captureControl = nullptr;
TControl* mouseControl = nullptr;

}  // namespace

// The one drag in progress: which control, whether the mouse has moved far
// enough to start it, and the control it is over.
struct TDragManager {
    TControl* Control = nullptr;
    // False from BeginDrag until Move sees the threshold passed; a drag that ends before that
    // sends no drag events.
    bool Active = false;
    TPoint Start;
    int Threshold = 0;
    TControl* Target = nullptr;
    // The target's answer to the latest enter or move; Finish drops only when it is true.
    bool Accepted = false;
    TObject* DragObject = nullptr;

    // The control under a screen point: a windowless one inside the window there, or the window's control.
    static TControl* FindTarget(TPoint screen) {
        TWinControl* window = FindVCLWindow(screen);
        if (!window) return nullptr;
        TControl* inner = window->ControlAtPos(window->ScreenToClient(screen), false);
        return inner ? inner : window;
    }

    void Move(TPoint screen) {
        if (!Active) {
            // Either axis is enough to start. With a threshold of 5, a move of (4, 4) leaves the
            // drag waiting and (5, 0) starts it; a threshold of 0 starts it on the first call.
            if (std::abs(screen.X - Start.X) < Threshold && std::abs(screen.Y - Start.Y) < Threshold) return;
            Active = true;
            DragObject = nullptr;
            // OnStartDrag may supply an object here; if it leaves null, Source hands out the
            // control itself.
            Control->DoStartDrag(DragObject);
        }
        TControl* target = FindTarget(screen);
        // The old target hears its leave before the new one hears its enter, and a move goes only
        // to a target already entered.
        if (target != Target) {
            if (Target) Over(Target, screen, dsDragLeave);
            Target = target;
            Accepted = Target && Over(Target, screen, dsDragEnter);
        } else if (Target) {
            Accepted = Over(Target, screen, dsDragMove);
        }
        ::SetCursor(CursorHandle(Accepted ? Control->DragCursor() : crNoDrop));
    }

    bool Over(TControl* target, TPoint screen, TDragState state) {
        const TPoint p = target->ScreenToClient(screen);
        bool accept = false;
        target->DragOver(Source(), p.X, p.Y, state, accept);
        return accept;
    }

    TObject* Source() const { return DragObject ? DragObject : Control; }

    void Finish(bool drop, TPoint screen) {
        // Control, target, source and state are copied out first because Reset clears them before
        // the last handlers run.
        TControl* control = Control;
        TControl* target = Active && drop && Accepted ? Target : nullptr;
        TObject* source = Source();
        const bool wasActive = Active;
        // A drop leaves its target too: what the target marked while the drag
        // was over it goes before it takes the drop.
        if (Target && Active) Over(Target, screen, dsDragLeave);
        // The drag is over before DragDrop and DoEndDrag run, so a handler there sees Dragging()
        // false and can begin a new drag.
        Reset();
        if (control->MouseCapture()) control->SetMouseCapture(false);
        if (!wasActive) return;
        TPoint p;
        if (target) {
            p = target->ScreenToClient(screen);
            target->DragDrop(source, p.X, p.Y);
        }
        // A null target tells OnEndDrag that nothing took the drop.
        control->DoEndDrag(target, p.X, p.Y);
    }

    void Reset() {
        Control = nullptr;
        Active = false;
        Target = nullptr;
        Accepted = false;
        DragObject = nullptr;
    }
};

namespace {

TDragManager drag;

}  // namespace

TControl* CaptureControl() { return captureControl; }

void SetCaptureControl(TControl* control) { captureControl = control; }

TControl* MouseControl() { return mouseControl; }

void SetMouseControl(TControl* control) {
    if (control == mouseControl) return;
    TControl* old = mouseControl;
    // Set before the leave goes out, as its handler may change the mouse control again; the enter
    // is sent only if this control is still the current one.
    mouseControl = control;
    if (old) old->Perform(CM_MOUSELEAVE);
    if (control && mouseControl == control) control->Perform(CM_MOUSEENTER);
}

// True means the drag has consumed the message. Releasing the left button drops and pressing the
// right one cancels; other mouse messages are swallowed only once the drag is active.
bool DragMessage(TControl* control, UINT msg, WPARAM, LPARAM lParam) {
    if (drag.Control != control) return false;
    const TPoint screen = control->ClientToScreen(LParamToPoint(lParam));
    switch (msg) {
        case WM_MOUSEMOVE: drag.Move(screen); return true;
        case WM_LBUTTONUP: drag.Finish(true, screen); return true;
        case WM_RBUTTONDOWN: drag.Finish(false, screen); return true;
        default: return drag.Active;
    }
}

bool CancelDragByKey(Word key) {
    if (key != VK_ESCAPE || !drag.Control) return false;
    TPoint cursor;
    GetCursorPos(&cursor);
    drag.Finish(false, cursor);
    return true;
}

// Forgetting the dragged control ends the drag silently, with no leave or end event; forgetting
// the target lets the drag go on without one.
void ForgetControl(TControl* control) {
    if (captureControl == control) captureControl = nullptr;
    if (mouseControl == control) mouseControl = nullptr;
    if (drag.Target == control) drag.Target = nullptr;
    if (drag.Control == control) drag.Reset();
}

// ---------------------------------------------------------------- TControl

bool TControl::MouseCapture() const { return captureControl == this; }

void TControl::SetMouseCapture(bool value) {
    if (value == MouseCapture()) return;
    if (value) {
        auto* window = As<TWinControl>(this);
        // A windowless control has no handle to capture with, so its parent's window takes the
        // capture while captureControl records who it is for.
        TWinControl* host = window ? window : FParent;
        if (!host) return;
        captureControl = this;
        ::SetCapture(host->Handle());
    } else {
        captureControl = nullptr;
        ::ReleaseCapture();
    }
}

void TControl::MouseButtonMessage(TMessage& message, TMouseButton button, bool down, bool doubleClick) {
    const TPoint p = LParamToPoint(message.LParam);
    TShiftState shift = MouseShiftState(message.WParam);
    if (down) {
        if (doubleClick && FControlStyle.Contains(csDoubleClicks)) shift.Include(ssDouble);
        if (button == mbLeft) {
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            // A click is a left press followed by a release inside the client area; csClicked
            // remembers the press between the two.
            if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
            FControlState.Include(csLButtonDown);
            if (shift.Contains(ssDouble)) DblClick();
        }
        if (!FControlStyle.Contains(csNoStdEvents)) MouseDown(button, shift, p.X, p.Y);
    } else {
        if (button == mbLeft) {
            // Capture and csClicked are both given up before Click, so its handler starts with
            // neither pending.
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
            FControlState.Exclude(csLButtonDown);
            if (FControlState.Contains(csClicked)) {
                FControlState.Exclude(csClicked);
                if (PtInRect(ClientRect(), p)) Click();
            }
        }
        if (!FControlStyle.Contains(csNoStdEvents)) MouseUp(button, shift, p.X, p.Y);
    }
    DefaultHandler(message);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

// ---------------------------------------------------------------- dragging

bool TControl::Dragging() const { return drag.Control == this; }

void TControl::BeginDrag(bool immediate, int threshold) {
    if (drag.Control) return;
    drag.Reset();
    drag.Control = this;
    TPoint cursor;
    GetCursorPos(&cursor);
    drag.Start = cursor;
    // A negative threshold means the system's drag distance.
    drag.Threshold = threshold >= 0 ? threshold : GetSystemMetrics(SM_CXDRAG);
    // Capture keeps moves coming to this control after the pointer leaves it, which is how
    // DragMessage can follow the drag.
    if (!MouseCapture()) SetMouseCapture(true);
    if (immediate) drag.Move(cursor);
}

void TControl::EndDrag(bool drop) {
    if (drag.Control != this) return;
    TPoint cursor;
    GetCursorPos(&cursor);
    drag.Finish(drop, cursor);
}

void TControl::DoStartDrag(TObject*& dragObject) {
    if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // With a handler the answer starts as true, so one that leaves accept alone agrees to the
    // drop; without a handler the drop is refused.
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}
