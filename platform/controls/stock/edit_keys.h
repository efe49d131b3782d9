#pragma once
// Whether a key (Shift, Ctrl) is held down while an edit handles another.
#include "platform/windows/windows.h"

inline bool IsKeyHeld(Word key) { return GetKeyState(key) < 0; }
