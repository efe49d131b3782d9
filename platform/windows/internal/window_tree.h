#pragma once
// Tree and placement helpers shared by the files that move windows around.
#include "platform/windows/internal/window_system.h"

namespace wnd {

// Window sides and positions stay within this, so sums of coordinates cannot overflow.
constexpr int MaxWindowSide = 32767;
// GetWindowText believes a text length only up to this.
constexpr LRESULT MaxWindowTextLength = 1 << 24;

void Unlink(TWindow* w);
// At the top of the parent's children (below the topmost band for a
// top-level window that is not topmost).
void LinkAtTop(TWindow* w, TWindow* parent);
// Moves the window in its siblings' order by SetWindowPos's insert-after
// value; with `withOwned`, windows it owns come along above it. Returns
// whether the order, or whether the window is topmost, changed.
bool Restack(TWindow* w, HWND insertAfter, bool withOwned);
MINMAXINFO DefaultMinMax(const TWindow* w);
// Tells the back end the order of the visible top-level windows.
void NotifyRestack();
// SetWindowPos; `stateChanged` says the window was just minimized, maximized
// or restored, so WM_SIZE goes out even when the size stayed.
bool SetWindowPosInternal(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags,
                          bool stateChanged);

}  // namespace wnd
