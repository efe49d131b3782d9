#pragma once
// Back buffers of closed or resized top-level windows, kept for the next
// window of the same size. A popup menu opens and closes many times at one
// size; fresh memory for each opening costs more in page faults and clearing
// than painting the menu does.
#include "platform/graphics/gdi_types.h"

namespace wnd {

// A cleared buffer of the size: one kept, or a new one (null when too large).
HBITMAP TakeBackBuffer(int width, int height);
// Keeps `buffer` for a later window, or deletes it when enough are kept.
void ReturnBackBuffer(HBITMAP buffer);

}  // namespace wnd
