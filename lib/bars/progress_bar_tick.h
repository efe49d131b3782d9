#pragma once
// One frame of an indeterminate progress animation, painted by the timer's
// worker thread. It never waits: while the packages change, the control's
// canvas is locked (the GUI thread paints or lays it out) or the window
// system is busy, the frame is dropped and the next tick tries again.
#include <functional>

#include "platform/windows/window_types.h"

class TCanvas;

// Runs `paint` on a canvas on the window's DC with the package lock and
// `controlCanvas`'s lock held; false when the frame was dropped. `ready`,
// asked under both locks, says whether the control may still be painted.
bool PaintAnimationFrame(TCanvas& controlCanvas, const std::function<HWND()>& ready,
                         const std::function<void(TCanvas& canvas)>& paint);
