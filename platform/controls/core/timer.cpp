/*
 * Drives a periodic event from WM_TIMER messages sent to a hidden window, which is made only once
 * the timer first has to run. The constructor, a changed property and Loaded each lead to
 * UpdateTimer, which kills the running timer and starts a new one if the state allows; WndProc
 * turns each tick into a call of Timer.
 */
#include "platform/controls/core/timer.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/windows/windows.h"

namespace {

const bool timerClassRegistered = (RegisterClass(TTimer::StaticClass()), true);
constexpr UINT_PTR TimerId = 1;

}  // namespace

QZ_PUBLISHED(TTimer, TComponent) {
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Interval", &T::Interval, &T::SetInterval).def(1000);
    prop("OnTimer", &T::OnTimer);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) { UpdateTimer(); }

TTimer::~TTimer() {
    FEnabled = false;
    if (FWindowHandle) DeallocateHWnd(FWindowHandle);
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal value) {
    if (value == FInterval) return;
    FInterval = value;
    UpdateTimer();
}

// While csLoading is set UpdateTimer starts nothing, so an interval read from a stream first takes
// effect here.
void TTimer::Loaded() {
    inherited::Loaded();
    UpdateTimer();
}

// Each change starts the interval afresh.
void TTimer::UpdateTimer() {
    if (FWindowHandle && IsWindow(FWindowHandle)) KillTimer(FWindowHandle, TimerId);
    const TComponentState state = ComponentState();
    if (!FEnabled || FInterval == 0 || state.Contains(csDesigning) || state.Contains(csLoading)) return;
    // A window of an earlier window system (tests start fresh ones) is gone.
    if (!FWindowHandle || !IsWindow(FWindowHandle)) FWindowHandle = AllocateHWnd(TWndMethod(this, &TTimer::WndProc));
    SetTimer(FWindowHandle, TimerId, FInterval);
}

void TTimer::WndProc(TMessage& message) {
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(FWindowHandle, message.Msg, message.WParam, message.LParam);
        return;
    }
    // An exception from the handler ends here instead of unwinding into the message dispatch, and
    // the timer keeps running.
    try {
        Timer();
    } catch (...) {
        Application->HandleException(this);
    }
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}
