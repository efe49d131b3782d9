/*
 * Paints the non-client parts of a text control: its frame, and the square where two window scroll
 * bars meet. Both painters work in window coordinates, on the DC they are given or on one they
 * fetch and release themselves. RedrawTextFrame draws nothing itself but marks the frame for
 * repainting, and puts back the client area that was already waiting.
 */
#include "lib/text_controls/text_frame.h"

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/windows.h"

int TextBorderInset(TQzBorderStyle style) { return style == bosSingle || style == bos3D ? 1 : 0; }

namespace {

// The window DC of the control while it lives, or the DC it was given.
class TTextFrameDC {
public:
    TTextFrameDC(TWinControl& control, HDC given)
        : FWindow(control.Handle()), FDC(given ? given : GetWindowDC(control.Handle())), FOwned(!given) {}
    ~TTextFrameDC() {
        // A DC passed in stays with its caller; only one fetched here is released, and GetWindowDC
        // may have returned null.
        if (FOwned && FDC) ReleaseDC(FWindow, FDC);
    }
    // A copy would release the same DC twice.
    TTextFrameDC(const TTextFrameDC&) = delete;
    TTextFrameDC& operator=(const TTextFrameDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
    bool FOwned;
};

// A window DC has its origin at the window's corner, so a window at 100,50 to 300,90 on the screen
// becomes 0,0 to 200,40.
TRect WindowBox(TWinControl& control) {
    TRect window;
    GetWindowRect(control.Handle(), &window);
    return TRect{0, 0, window.Width(), window.Height()};
}

}  // namespace

void PaintTextFrame(TWinControl& control, HDC dc, TQzBorderStyle style, TQzSetColor* colBox, TQzSetColor* colSelBox,
                    bool highlighted) {
    if (!control.HandleAllocated()) return;
    TTextFrameDC frameDC(control, dc);
    if (!frameDC.Get()) return;
    const TRect box = WindowBox(control);
    TCanvas canvas;
    canvas.SetHandle(frameDC.Get());
    canvas.Brush()->SetStyle(bsSolid);
    // The highlight takes precedence over the style; without it, a style other than bosSingle or
    // bos3D draws nothing.
    if (colSelBox->IsDefined() && highlighted) {
        canvas.Brush()->SetColor(colSelBox->GetColor());
        canvas.FrameRect(box);
    } else if (style == bosSingle) {
        canvas.Brush()->SetColor(colBox->GetColor());
        canvas.FrameRect(box);
    } else if (style == bos3D) {
        DrawFrame3D(canvas, box, DefaultColor("Dft_3DShadow"), DefaultColor("Dft_3DMLight"), false);
    }
    canvas.SetHandle(nullptr);
}

void PaintTextCorner(TWinControl& control, HDC dc, int inset, TQzSetBackGround* corner) {
    if (!control.HandleAllocated()) return;
    const LONG_PTR style = GetWindowLong(control.Handle(), GWL_STYLE);
    if (!(style & WS_VSCROLL) || !(style & WS_HSCROLL)) return;
    TTextFrameDC frameDC(control, dc);
    if (!frameDC.Get()) return;
    const TRect box = WindowBox(control);
    // With a 200 by 100 box, an inset of 1 and bars 17 thick, the square runs from 182,82 to
    // 199,99, inside the frame.
    const TRect square{box.Right - inset - GetSystemMetrics(SM_CXVSCROLL),
                       box.Bottom - inset - GetSystemMetrics(SM_CYHSCROLL), box.Right - inset, box.Bottom - inset};
    TCanvas canvas;
    canvas.SetHandle(frameDC.Get());
    FillBackGround(canvas, square, corner);
    canvas.SetHandle(nullptr);
}

void RedrawTextFrame(TWinControl& control) {
    if (!control.HandleAllocated()) return;
    HWND window = control.Handle();
    TRect pending;
    // Must be read before RedrawWindow marks the whole client area, because ValidateRect then
    // drops all of it. What is put back is the bounding rectangle of the waiting area.
    const bool waiting = GetUpdateRect(window, &pending, false);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    ValidateRect(window, nullptr);
    if (waiting && pending.Width() > 0 && pending.Height() > 0) InvalidateRect(window, &pending, false);
}
