#pragma once
// Whether the application object is going away, asked by the packages and
// references that must not refresh or call back into it while it is
// destroyed.
#include "platform/controls/core/application.h"

// While the application object is being destroyed nothing is refreshed. A
// program without one (a tool, a test) refreshes as usual.
inline bool ApplicationDestroying() { return Application && Application->ComponentState().Contains(csDestroying); }

// Also true in a program without an application object, which has nothing to
// call back into.
inline bool ApplicationObjectGoing() { return !Application || Application->ComponentState().Contains(csDestroying); }
