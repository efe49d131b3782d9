#pragma once
// Helpers shared by the input files.
#include <vector>

#include "platform/windows/window_system.h"

namespace wnd {

struct THit {
    TWindow* Window = nullptr;
    LRESULT Code = HTNOWHERE;
};

// The window under a screen point as the mouse finds it: the deepest
// visible window, disabled children passed over (their parent gets the
// input), asking WM_NCHITTEST so that HTTRANSPARENT lets the point through.
THit HitTestScreen(TPoint screen);

// Key messages for a raw key event (keyboard.cpp).
void ConvertKey(const TRawEvent& e);
void ConvertText(const TRawEvent& e);
// The generic key of a left or right modifier key.
Word GenericKey(Word virtualKey);
// Applies a key press or release to a state table (down bit and toggle).
void ApplyKey(Byte* state, Word virtualKey, bool down);

}  // namespace wnd

namespace wnd {

// The key (US layout) that types `c`, and whether it needs Shift; false for
// characters without a key of their own.
bool KeyForChar(char32_t c, Word& virtualKey, bool& shift);

}  // namespace wnd
