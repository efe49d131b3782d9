/*
 * Keeps one record of the wheel's message number, presence and scroll lines, filled on first
 * access and shared by all functions here; later updates leave the message number alone.
 */
#include "lib/foundation/runtime/mouse_wheel.h"

#include "platform/windows/metrics.h"
#include "platform/windows/windows.h"

namespace {

struct TWheelState {
    unsigned Message = 0;
    bool Present = false;
    Integer ScrollLines = 0;
};

void ReadScrollLines(TWheelState& state) {
    UINT lines = 0;
    // If the call fails, the earlier count stays, which is 0 at first.
    if (SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) state.ScrollLines = static_cast<Integer>(lines);
}

void Update(TWheelState& state) {
    state.Present = GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0;
    // Without a wheel the last known line count is kept.
    if (state.Present) ReadScrollLines(state);
}

TWheelState& State() {
    static TWheelState state = [] {
        TWheelState s;
        s.Message = RegisterWindowMessage("__Qz_MOUSEWHEELMESSAGE__");
        Update(s);
        return s;
    }();
    return state;
}

}  // namespace

unsigned MouseWheelMessage() { return State().Message; }

bool WheelPresent() { return State().Present; }

void SetWheelPresent(bool value) { State().Present = value; }

Integer WheelScrollLines() { return State().ScrollLines; }

// The constant gets the same cast as the stored value, so both compare equal.
bool WheelPageScroll() { return State().ScrollLines == static_cast<Integer>(WHEEL_PAGESCROLL); }

void UpdateWheelSupport() { Update(State()); }

void RefreshWheelScrollLines() { ReadScrollLines(State()); }
