#pragma once
// Milliseconds since an arbitrary start, never going back. Tests replace the
// source to step time by hand; timers read it through these functions.
#include <functional>

#include "platform/rtl/types.h"

// Wraps to 0 after 2^32 - 1 ms (about 49.7 days), as 32-bit tick counts do.
Cardinal GetTickCount();
UInt64 GetTickCount64();

// Passing nullptr restores the system's monotonic clock.
void SetTickCountSource(std::function<UInt64()> source);
