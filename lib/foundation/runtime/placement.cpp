/*
 * Computes positions for forms, popups and attached controls, mostly in screen coordinates.
 * CenterForm moves a form directly, while the Place functions share PlaceRectAround, which only
 * calculates a corner; its callers convert between parent and screen coordinates before and after.
 * The main form found by GetMainForm steers the centring, and DesktopRect gives the limits for
 * keeping boxes visible.
 */
#include "lib/foundation/runtime/placement.h"

#include <algorithm>

#include "lib/foundation/runtime/application_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"
#include "platform/windows/windows.h"

namespace {

// Halving as the placement rules want it: toward zero.
Integer Half(Integer value) { return value / 2; }

// The corner layouts count as a side here and also as above or below in the tests that follow, so
// a corner box can flip on both axes.
bool OnLeftSide(TQzExternalControlLayout layout) {
    return layout == eclCornerLeftTop || layout == eclCornerLeftBottom || layout == eclLeftTop ||
           layout == eclLeftCenter || layout == eclLeftBottom;
}
bool OnRightSide(TQzExternalControlLayout layout) {
    return layout == eclCornerRightTop || layout == eclCornerRightBottom || layout == eclRightTop ||
           layout == eclRightCenter || layout == eclRightBottom;
}
bool Above(TQzExternalControlLayout layout) {
    return layout == eclCornerLeftTop || layout == eclCornerRightTop || layout == eclTopLeft ||
           layout == eclTopCenter || layout == eclTopRight;
}
bool Below(TQzExternalControlLayout layout) {
    return layout == eclCornerLeftBottom || layout == eclCornerRightBottom || layout == eclBottomLeft ||
           layout == eclBottomCenter || layout == eclBottomRight;
}

// The size is kept. A form larger than the area sticks out equally on both sides: width 1000 on an
// area 800 wide starts at area.Left - 100.
void CenterOn(TCustomForm* form, const TRect& area) {
    form->SetBounds(area.Left + Half(area.Width() - form->Width()), area.Top + Half(area.Height() - form->Height()),
                    form->Width(), form->Height());
}

// One side of a form kept within [low, high): centred when it is too large.
Integer KeepWithin(Integer position, Integer size, Integer low, Integer high) {
    // For the range 0 to 1000, size 1200 gives -100. A fitting size of 300 at position 900 would
    // end at 1200, so it is moved back to 700.
    if (high - low < size) return low + Half(high - low - size);
    if (position < low) return low;
    if (position + size > high) return high - size;
    return position;
}

TQzApplicationOwnerFormHook& ApplicationOwnerFormHook() {
    static TQzApplicationOwnerFormHook hook;
    return hook;
}

}  // namespace

void SetApplicationOwnerFormHook(TQzApplicationOwnerFormHook hook) { ApplicationOwnerFormHook() = std::move(hook); }

void CenterForm(TCustomForm* form, TQzCenterOptions centerOptions) {
    // A form with a parent is left where it is, since the positions below are not in that parent's
    // coordinates.
    if (!form || centerOptions == ceoNone || form->Parent()) return;
    TCustomForm* const mainForm = GetMainForm();
    if (form->FormStyle() == fsMDIChild) {
        TRect client;
        // An MDI child is positioned in the client window's coordinates, whose rectangle starts at
        // 0,0. That is why this branch returns before the desktop limits, which are screen
        // coordinates, are applied.
        if (!mainForm || !mainForm->ClientHandle() || !GetClientRect(mainForm->ClientHandle(), &client)) return;
        // A child larger than the client starts at its corner, its caption in
        // reach: the client scrolls to the rest.
        form->SetBounds(std::max(0, Half(client.Width() - form->Width())),
                        std::max(0, Half(client.Height() - form->Height())), form->Width(), form->Height());
        return;
    }
    // Null when the calling thread has no active window; both window options then fall through to
    // centring on a monitor.
    const HWND active = GetActiveWindow();
    if ((centerOptions == ceoPriorWindow || centerOptions == ceoMainWindow) && active) {
        TRect area;
        // The main form's bounds are used only for ceoMainWindow; without a main form that option
        // centres on the active window, as ceoPriorWindow does.
        if (centerOptions == ceoMainWindow && mainForm) area = mainForm->BoundsRect();
        else GetWindowRect(active, &area);
        CenterOn(form, area);
    } else {
        // Handle() would create a window that does not exist yet, so HandleAllocated is asked
        // first and the primary monitor serves instead.
        TScreenMonitor* monitor = mainForm && mainForm->HandleAllocated()
                                      ? Screen->MonitorFromWindow(mainForm->Handle(), mdPrimary)
                                      : nullptr;
        if (!monitor) monitor = PrimaryMonitor();
        if (monitor) CenterOn(form, monitor->BoundsRect());
    }
    // Applies to both branches: a form centred on a window near the screen's edge could otherwise
    // lie partly outside the desktop.
    const TRect desktop = DesktopRect();
    form->SetBounds(KeepWithin(form->Left(), form->Width(), desktop.Left, desktop.Right),
                    KeepWithin(form->Top(), form->Height(), desktop.Top, desktop.Bottom), form->Width(),
                    form->Height());
}

TPoint PlaceRectAround(const TRect& anchor, Integer w, Integer h, TQzExternalControlLayout layout, Integer spacing,
                       bool keepOnDesktop, Integer extraSpacing) {
    const Integer x = anchor.Left;
    const Integer y = anchor.Top;
    const Integer wa = anchor.Width();
    const Integer ha = anchor.Height();
    // With an anchor at x 100 of width 50, a box of width 30 and a total gap of 2, leftOf is 68
    // and rightOf is 152. The left box thus ends at 98, two short of the anchor.
    const Integer s = spacing + extraSpacing;
    const Integer leftOf = x - w - s;
    const Integer rightOf = x + wa + s;
    const Integer above = y - h - s;
    const Integer below = y + ha + s;
    Integer left = 0;
    Integer top = 0;
    switch (layout) {
        case eclCornerLeftTop:
            left = leftOf;
            top = above;
            break;
        case eclCornerRightTop:
            left = rightOf;
            top = above;
            break;
        case eclCornerLeftBottom:
            left = leftOf;
            top = below;
            break;
        case eclCornerRightBottom:
            left = rightOf;
            top = below;
            break;
        case eclTopLeft:
            left = x;
            top = above;
            break;
        case eclTopCenter:
            // A box wider than the anchor hangs over on both sides: x 100, wa 50 and w 80 give 85.
            left = x + Half(wa - w);
            top = above;
            break;
        case eclTopRight:
            left = x + wa - w;
            top = above;
            break;
        case eclBottomLeft:
            left = x;
            top = below;
            break;
        case eclBottomCenter:
            left = x + Half(wa - w);
            top = below;
            break;
        case eclBottomRight:
            left = x + wa - w;
            top = below;
            break;
        case eclLeftTop:
            left = leftOf;
            top = y;
            break;
        case eclLeftCenter:
            left = leftOf;
            top = y + Half(ha - h);
            break;
        case eclLeftBottom:
            left = leftOf;
            top = y + ha - h;
            break;
        case eclRightTop:
            left = rightOf;
            top = y;
            break;
        case eclRightCenter:
            left = rightOf;
            top = y + Half(ha - h);
            break;
        case eclRightBottom:
            left = rightOf;
            top = y + ha - h;
            break;
    }
    // The axes are handled separately, so a corner box may flip on one and stay on the other. With
    // a desktop from 0 and an anchor at x 20 of width 50, a box of width 30 and gap 2 on the left
    // would start at -12 and flips to 72. A box centred below that starts at -15 has no opposite
    // side horizontally and is pushed to 0.
    if (keepOnDesktop) {
        const TRect desktop = DesktopRect();
        if (left < desktop.Left) left = OnLeftSide(layout) ? rightOf : desktop.Left;
        else if (left + w > desktop.Right) left = OnRightSide(layout) ? leftOf : desktop.Right - w;
        if (top < desktop.Top) top = Above(layout) ? below : desktop.Top;
        else if (top + h > desktop.Bottom) top = Below(layout) ? above : desktop.Bottom - h;
    }
    return TPoint{left, top};
}

TPoint PlacePopupAtControl(const TControl* control, Integer w, Integer h, Integer spacing, bool keepOnDesktop,
                           Integer extraSpacing, TQzExternalControlLayout layout) {
    TRect anchor = control->BoundsRect();
    // Only an existing window is asked for its style; none is made for it.
    auto* windowed = const_cast<TWinControl*>(As<TWinControl>(control));
    // A window with the popup style has screen coordinates even when its control has a parent, so
    // its bounds must not be converted again.
    const bool popup =
        windowed && windowed->HandleAllocated() && (GetWindowLong(windowed->Handle(), GWL_STYLE) & WS_POPUP) != 0;
    if (control->Parent() && !popup) {
        // Only the corner is converted; width and height are the same in both systems.
        const TPoint origin = control->Parent()->ClientToScreen(anchor.TopLeft());
        anchor = TRect{origin.X, origin.Y, origin.X + anchor.Width(), origin.Y + anchor.Height()};
    }
    return PlaceRectAround(anchor, w, h, layout, spacing, keepOnDesktop, extraSpacing);
}

void PlaceLabelAtControl(const TControl* control, TControl* label, TQzExternalControlLayout layout, Integer spacing) {
    // Both controls' bounds are relative to the parent, so keepOnDesktop is off: comparing them
    // with screen limits would be meaningless.
    const TPoint place =
        PlaceRectAround(control->BoundsRect(), label->Width(), label->Height(), layout, spacing, false, 0);
    // SetBounds is skipped when the position is unchanged.
    if (place.X != label->Left() || place.Y != label->Top())
        label->SetBounds(place.X, place.Y, label->Width(), label->Height());
}

void PlaceControlAtRect(const TControl* owner, const TRect& rect, TControl* target, TQzExternalControlLayout layout) {
    TRect anchor = rect;
    if (owner) {
        const TPoint origin = owner->ClientToScreen(rect.TopLeft());
        anchor = TRect{origin.X, origin.Y, origin.X + rect.Width(), origin.Y + rect.Height()};
    }
    // The gap is fixed at 1. Placement runs in screen coordinates because the desktop limits apply
    // there; the conversion to the parent's coordinates has to follow it.
    TPoint place = PlaceRectAround(anchor, target->Width(), target->Height(), layout, 1, true, 0);
    if (target->Parent()) place = target->Parent()->ScreenToClient(place);
    if (place.X != target->Left() || place.Y != target->Top())
        target->SetBounds(place.X, place.Y, target->Width(), target->Height());
}

TScreenMonitor* PrimaryMonitor() {
    // Answers null only when the screen reports no monitors, which CenterForm checks for.
    for (int i = 0; i < Screen->MonitorCount(); ++i)
        if (Screen->Monitors(i)->Primary()) return Screen->Monitors(i);
    return Screen->MonitorCount() > 0 ? Screen->Monitors(0) : nullptr;
}

Integer DesktopLeft() { return Screen->DesktopLeft(); }
Integer DesktopTop() { return Screen->DesktopTop(); }
Integer DesktopWidth() { return Screen->DesktopWidth(); }
Integer DesktopHeight() { return Screen->DesktopHeight(); }
TRect DesktopRect() { return Screen->DesktopRect(); }

TCustomForm* GetOwnerForm(TComponent* component) {
    // The walk follows Owner, not Parent, and a null component gives null.
    for (TComponent* c = component; c; c = c->Owner())
        if (auto* form = As<TCustomForm>(c)) return form;
    return nullptr;
}

TCustomForm* GetMainForm() {
    // A hook that answers null is treated like no hook. Application is tested as well, so the
    // result can be null and callers must check it.
    if (ApplicationOwnerFormHook())
        if (TCustomForm* form = ApplicationOwnerFormHook()()) return form;
    return Application ? Application->MainForm() : nullptr;
}
