// When hints show and hide: the mouse resting on a control for HintPause
// shows its hint, moving on to another control while one shows gives the
// next after HintShortPause, HintHidePause (or the control's HideTimeout)
// hides it, and a click, a key, or the mouse leaving the control ends it;
// after a click only a move of the pointer starts the next.
#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/windows.h"

namespace {

// The control whose hint shows for `control`: the nearest with ShowHint.
TControl* HintControlOf(TControl* control) {
    while (control && !control->ShowHint()) control = control->Parent();
    if (control && control->ComponentState().Contains(csDesigning)) return nullptr;
    return control;
}

// A control without a hint of its own shows its parent's.
String HintTextOf(const TControl* control) {
    for (; control; control = control->Parent())
        if (!control->Hint().empty()) return control->Hint();
    return String();
}

// Whether the pointer at `pos` is over the control itself, not over a window
// opened above it (a menu dropped meanwhile) that takes the hint's place.
bool PointerIsOver(TControl* control, TPoint pos) {
    auto* window = dynamic_cast<TWinControl*>(control);
    TWinControl* host = window ? window : control->Parent();
    if (!host || !host->HandleAllocated()) return false;
    const HWND under = WindowFromPoint(pos);
    return under == host->Handle() || (window && IsChild(host->Handle(), under));
}

TRect ScreenRectOf(const TControl* control) {
    const TRect r = control->ClientRect();
    const TPoint origin = control->ClientToScreen(TPoint{0, 0});
    return TRect{origin.X + r.Left, origin.Y + r.Top, origin.X + r.Right, origin.Y + r.Bottom};
}

}  // namespace

void TApplication::SetHint(const String& value) {
    if (value == FHint) return;
    FHint = value;
    if (OnHint) OnHint(this);
}

void TApplication::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    if (value) return;
    CancelHint();
    delete FHintWindow;
    FHintWindow = nullptr;
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FHintWindow) FHintWindow = nullptr;
    if (component == FHintControl) {
        StopHintTimer();
        HideHint();
        FHintControl = nullptr;
    }
}

void TApplication::SetHintControl(TControl* control) {
    if (control == FHintControl) return;
    if (FHintControl) FHintControl->RemoveFreeNotification(this);
    FHintControl = control;
    if (control) control->FreeNotification(this);
}

void TApplication::StartHintTimer(int ms, bool show) {
    StopHintTimer();
    FHintTimerShows = show;
    FHintTimer = SetTimer(nullptr, 0, UINT(std::max<int>(ms, USER_TIMER_MINIMUM)),
                          [this](HWND, UINT, UINT_PTR, DWORD) { HintTimerExpired(); });
}

void TApplication::StopHintTimer() {
    if (FHintTimer) KillTimer(nullptr, FHintTimer);
    FHintTimer = 0;
}

void TApplication::HintTimerExpired() {
    const bool show = FHintTimerShows;
    StopHintTimer();
    try {
        if (!show) {
            HideHint();
        } else if (FHintControl) {
            TPoint pos;
            GetCursorPos(&pos);
            if (PointerIsOver(FHintControl, pos)) ShowHintFor(FHintControl, pos);
            // The pointer's next move over the control starts afresh.
            else SetHintControl(nullptr);
        }
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::HideHint() {
    FHintActive = false;
    if (FHintWindow) FHintWindow->ReleaseHandle();
}

void TApplication::CancelHint() {
    StopHintTimer();
    HideHint();
    SetHintControl(nullptr);
}

void TApplication::CancelHintUntilMoved() {
    CancelHint();
    FHintWaitsForMove = GetCursorPos(&FHintClickPos);
}

void TApplication::ShowHintFor(TControl* control, TPoint cursorPos) {
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = FHintWindowClass;
    info.HintPos = TPoint{cursorPos.X, cursorPos.Y + GetSystemMetrics(SM_CYCURSOR)};
    info.HintMaxWidth = Screen->Width();
    info.HintColor = FHintColor;
    info.CursorRect = control->ClientRect();
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.HideTimeout = FHintHidePause;
    info.HintStr = GetShortHint(HintTextOf(control));
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow && OnShowHint) OnShowHint(info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) {
        HideHint();
        return;
    }
    if (!info.HintWindowClass || !info.HintWindowClass->InheritsFrom(THintWindow::StaticClass()))
        info.HintWindowClass = FHintWindowClass;
    // A window left from an earlier window system is no window any more.
    const bool stale = FHintWindow && FHintWindow->HandleAllocated() && !IsWindow(FHintWindow->Handle());
    if (FHintWindow && (stale || FHintWindow->ClassType() != info.HintWindowClass)) {
        delete FHintWindow;
        FHintWindow = nullptr;
    }
    if (!FHintWindow) FHintWindow = static_cast<THintWindow*>(CreateComponent(info.HintWindowClass, this));
    FHintWindow->SetColor(info.HintColor);
    TRect rect = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(rect, info.HintPos.X, info.HintPos.Y);
    FHintWindow->ActivateHintData(rect, info.HintStr, info.HintData);
    FHintActive = true;
    const TPoint origin = control->ClientToScreen(TPoint{0, 0});
    FHintCursorRect = info.CursorRect;
    OffsetRect(FHintCursorRect, origin.X, origin.Y);
    if (info.ReshowTimeout > 0) StartHintTimer(info.ReshowTimeout, true);
    else if (info.HideTimeout > 0) StartHintTimer(info.HideTimeout, false);
}

void TApplication::HintMouseMessage(TControl* control, TMessage& message) {
    switch (message.Msg) {
        case CM_MOUSELEAVE:
            if (control != FHintControl) return;
            // Moving straight on to another control keeps the quick reshow.
            FHintLeftShowing = FHintActive;
            FHintLeaveTick = GetTickCount();
            CancelHint();
            return;
        case WM_MOUSEMOVE: break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: CancelHintUntilMoved(); return;
        default: return;
    }
    TControl* target = HintControlOf(control);
    SetHint(GetLongHint(HintTextOf(target ? target : control)));
    if (!FShowHint) return;
    const TPoint pos = control->ClientToScreen(LParamToPoint(message.LParam));
    if (FHintWaitsForMove) {
        if (pos == FHintClickPos) return;
        FHintWaitsForMove = false;
    }
    if (target && target == FHintControl && PtInRect(FHintCursorRect, pos)) return;
    const bool wasShowing =
        FHintActive || (FHintLeftShowing && GetTickCount() - FHintLeaveTick < Cardinal(std::max(FHintPause, 0)));
    FHintLeftShowing = false;
    StopHintTimer();
    HideHint();
    if (!target || HintTextOf(target).empty()) {
        SetHintControl(nullptr);
        return;
    }
    SetHintControl(target);
    FHintCursorRect = ScreenRectOf(target);
    StartHintTimer(wasShowing ? FHintShortPause : FHintPause, true);
}
