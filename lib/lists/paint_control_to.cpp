/*
 * Paints a control into a foreign device context from the outside in: non-client area, edge,
 * background, client area, then the visible windowed children by recursion. Each level moves the
 * window origin and narrows the clipping for its own area, and two scope objects undo that and the
 * control's paint-copy mode on leaving. The scopes end in reverse order, so the context is
 * restored before the control hears that the mode is over.
 */
#include "lib/lists/paint_control_to.h"

#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// Marks the control as painted into another context, and tells it so,
// until the scope ends.
class TPaintCopyScope {
public:
    explicit TPaintCopyScope(TWinControl& control) : FControl(control) {
        TControlState state = FControl.ControlState();
        state.Include(csPaintCopy);
        FControl.SetControlState(state);
        SendMasterMessage(&FControl, mmcPaintToDCMode, 1);
    }
    ~TPaintCopyScope() {
        TControlState state = FControl.ControlState();
        state.Exclude(csPaintCopy);
        FControl.SetControlState(state);
        SendMasterMessage(&FControl, mmcPaintToDCMode, 0);
    }
    TPaintCopyScope(const TPaintCopyScope&) = delete;
    TPaintCopyScope& operator=(const TPaintCopyScope&) = delete;

private:
    TWinControl& FControl;
};

// Puts the device context back as it was however the painting ends.
class TSavedDCScope {
public:
    // SaveDC's result names the saved level, so RestoreDC returns to exactly that one.
    // IntersectClipRect can only shrink the region; without the restore one child's clipping would
    // cut off the next.
    explicit TSavedDCScope(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~TSavedDCScope() { RestoreDC(FDC, FSaved); }
    TSavedDCScope(const TSavedDCScope&) = delete;
    TSavedDCScope& operator=(const TSavedDCScope&) = delete;

private:
    HDC FDC;
    int FSaved;
};

}  // namespace

void PaintControlTo(TWinControl& control, HDC dc, int x, int y) {
    const TPaintCopyScope copy(control);
    const TSavedDCScope saved(dc);
    TPoint origin;
    GetWindowOrgEx(dc, &origin);
    // Moving the origin by minus (x, y) puts the control's (0, 0) at (x, y): from origin (0, 0), x
    // = 10 and y = 5 give (-10, -5). Starting from the current origin lets the offsets of nested
    // children add up.
    SetWindowOrgEx(dc, origin.X - x, origin.Y - y, nullptr);
    IntersectClipRect(dc, 0, 0, control.Width(), control.Height());
    SendMasterMessage(&control, mmcPaintNonClient, LPARAM(dc));
    TRect frame{0, 0, control.Width(), control.Height()};
    // Styles belong to a window, so a control without a handle gets no edge here. A client edge
    // takes precedence over a plain border.
    if (control.HandleAllocated()) {
        const LONG_PTR style = GetWindowLong(control.Handle(), GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLong(control.Handle(), GWL_EXSTYLE);
        if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        else if (style & WS_BORDER)
            DrawEdge(dc, frame, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_MONO);
    }
    TRect client{0, 0, control.Width(), control.Height()};
    // With a zero WPARAM the message turns the outer rectangle into the client one. A 2-pixel edge
    // on 100 by 50 gives (2, 2, 98, 48), whose left and top are the offset applied next.
    control.Perform(WM_NCCALCSIZE, 0, LPARAM(&client));
    GetWindowOrgEx(dc, &origin);
    SetWindowOrgEx(dc, origin.X - client.Left, origin.Y - client.Top, nullptr);
    IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    control.Perform(WM_ERASEBKGND, WPARAM(dc), 0);
    control.Perform(WM_PAINT, WPARAM(dc), 0);
    for (int i = 0; i < control.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control.Controls(i));
        // Left and Top count from the parent's client corner, where the origin now stands. Later
        // children are painted over earlier ones.
        if (child && child->Visible()) PaintControlTo(*child, dc, child->Left(), child->Top());
    }
}
