#pragma once
// The two hooks the library keeps on the GUI thread from start-up to
// shut-down: the message hook (WH_GETMESSAGE) routes mouse buttons to the
// mouse listeners, mouse moves to the hint broadcast and wheel turns to
// library menus and scroll boxes; the call-window hook (WH_CALLWNDPROC)
// tells the mouse listeners when the application is deactivated.
#include <functional>

class TWinControl;

// Installs each hook that is not installed yet, for the calling thread.
void InstallThreadHooks();
// Removes both hooks, the message hook first.
void RemoveThreadHooks();
bool ThreadHooksInstalled();

// Where a wheel turn goes besides the mouse listeners. Library menus and
// scroll boxes each fill their own slot (read the routing, change one slot,
// set it back); unset, the focused window handles the turn as usual.
struct TQzWheelRouting {
    // True when `window` belongs to a library menu that scrolls with the
    // wheel: the library's wheel message goes to the window instead.
    std::function<bool(TWinControl* window)> MenuScrolls;
    // The scroll box among the ancestors of `window` that takes the library's
    // wheel message after the mouse listeners, or null.
    std::function<TWinControl*(TWinControl* window)> ScrollBoxFor;
};
void SetWheelRouting(TQzWheelRouting routing);
const TQzWheelRouting& WheelRouting();
