#pragma once
// Mouse-wheel support: the library's own wheel message, through which the
// message hook hands each wheel turn to the control under the cursor, and
// how far one notch scrolls. The state is taken from the system on first use
// and again by UpdateWheelSupport (when the system's settings change).
#include "platform/rtl/types.h"

// The number of the registered window message "__Qz_MOUSEWHEELMESSAGE__".
unsigned MouseWheelMessage();

bool WheelPresent();
// The hook notes a wheel it had not been told about when the first wheel
// message arrives.
void SetWheelPresent(bool value);
// Lines to scroll per notch.
Integer WheelScrollLines();
// One notch scrolls a page (the system's lines per notch is 65535).
bool WheelPageScroll();

// Asks the system whether a wheel is present and, when it is, how many lines
// a notch scrolls.
void UpdateWheelSupport();
// Asks the system how many lines a notch scrolls.
void RefreshWheelScrollLines();
