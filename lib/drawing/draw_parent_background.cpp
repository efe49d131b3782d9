/*
 * Paints the part of an owner's background that lies behind a control. A query message finds the
 * owner and its background set, then the areas of control and owner are both taken in screen
 * coordinates. Their difference places the owner's whole area relative to the control's corner,
 * and the clip region keeps the painting within the control's part of it.
 */
#include "lib/drawing/draw_parent_background.h"

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/win_control.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/windows.h"

namespace {

TRect ScreenRectOf(HWND window, bool wholeWindow) {
    TRect r{};
    if (wholeWindow) {
        GetWindowRect(window, &r);
        return r;
    }
    GetClientRect(window, &r);
    // A client rectangle starts at 0, 0, so its screen place comes from converting that corner and
    // adding the size.
    TPoint origin{0, 0};
    ClientToScreen(window, &origin);
    return Rect(origin.X, origin.Y, origin.X + r.Width(), origin.Y + r.Height());
}

// A control's area on the screen: its window or client rectangle; a control
// without a window of its own has its bounds.
TRect ControlArea(TControl* control, bool wholeWindow, bool mdiClient) {
    if (auto* form = As<TCustomForm>(control); form && mdiClient && form->ClientHandle())
        return ScreenRectOf(form->ClientHandle(), wholeWindow);
    if (auto* windowed = As<TWinControl>(control)) return ScreenRectOf(windowed->Handle(), wholeWindow);
    const TPoint origin = control->ClientOrigin();
    const TRect client = control->ClientRect();
    return Rect(origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height());
}

}  // namespace

void DrawParentBackGround(TCanvas& canvas, const TRect& clipRect, const TRect& excludeRect, TControl* control,
                          bool useWindowRect, bool mdiClient, TQzSetBackGround* setBackGround, bool askParent) {
    if (!control) return;
    TCanvasGuard guard(canvas, true);
    HDC dc = canvas.Handle();
    // This can only narrow the clip region already in force, so an earlier restriction by the
    // caller still holds.
    IntersectClipRect(dc, clipRect.Left, clipRect.Top, clipRect.Right, clipRect.Bottom);
    if (!IsRectEmpty(excludeRect))
        ExcludeClipRect(dc, excludeRect.Left, excludeRect.Top, excludeRect.Right, excludeRect.Bottom);

    TQzBackGroundQuery query{GlobalDefaultSetBackGround(), control->Parent(), false};
    if (askParent) {
        if (control->Parent())
            SendMasterMessage(control->Parent(), mmcBackGroundQuery, reinterpret_cast<LPARAM>(&query));
    } else {
        // Only WindowRect survives from the control's answer; the set and the control are
        // overwritten with the caller's own.
        SendMasterMessage(control, mmcBackGroundQuery, reinterpret_cast<LPARAM>(&query));
        query.SetBackGround = setBackGround;
        query.Control = control;
    }
    // Reached without a control when askParent is set and the control has no parent: there is no
    // owner to paint.
    if (!query.Control) return;

    const TRect area = ControlArea(control, useWindowRect, mdiClient);
    TRect owner;
    if (query.WindowRect) {
        owner = ControlArea(query.Control, true, false);
    } else if (mdiClient && !askParent) {
        owner = area;
    } else if (query.Control->ControlState().Contains(csPaintCopy)) {
        // During a paint copy the extent has the window's size but starts at the client area's
        // corner.
        const TRect window = ControlArea(query.Control, true, false);
        const TRect client = ControlArea(query.Control, false, false);
        owner = Rect(client.Left, client.Top, client.Left + window.Width(), client.Top + window.Height());
    } else {
        owner = ControlArea(query.Control, false, false);
    }
    // With the owner at 100, 50 on the screen and the control at 130, 90, the fill starts at -30,
    // -40.
    OffsetRect(owner, -area.Left, -area.Top);
    FillBackGround(canvas, owner, query.SetBackGround);
}
