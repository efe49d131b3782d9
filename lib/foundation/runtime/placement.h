#pragma once
// Where forms, drop-downs and attached controls go on the screen: centring a
// form before it is first shown, and placing a box on one of 16 places around
// an anchor rectangle, kept on the desktop.
#include "platform/classes/type_names.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TComponent;
class TControl;
class TCustomForm;
class TScreenMonitor;

enum TQzCenterOptions { ceoNone, ceoScreen, ceoPriorWindow, ceoMainWindow };
QZ_ENUM_NAMES(TQzCenterOptions, ceoNone, ceoScreen, ceoPriorWindow, ceoMainWindow)

enum TQzExternalControlLayout {
    eclCornerLeftTop,
    eclCornerRightTop,
    eclCornerLeftBottom,
    eclCornerRightBottom,
    eclTopLeft,
    eclTopCenter,
    eclTopRight,
    eclBottomLeft,
    eclBottomCenter,
    eclBottomRight,
    eclLeftTop,
    eclLeftCenter,
    eclLeftBottom,
    eclRightTop,
    eclRightCenter,
    eclRightBottom
};
QZ_ENUM_NAMES(TQzExternalControlLayout, eclCornerLeftTop, eclCornerRightTop, eclCornerLeftBottom, eclCornerRightBottom,
              eclTopLeft, eclTopCenter, eclTopRight, eclBottomLeft, eclBottomCenter, eclBottomRight, eclLeftTop,
              eclLeftCenter, eclLeftBottom, eclRightTop, eclRightCenter, eclRightBottom)

// Places `form` (without a parent) before it is first shown.
void CenterForm(TCustomForm* form, TQzCenterOptions centerOptions);

// The top-left corner of a box of w x h at `layout` beside `anchor`, `spacing`
// plus `extraSpacing` away. With keepOnDesktop a box that leaves the desktop
// on its own side flips to the other side of the anchor; any other is pushed
// back onto the desktop.
TPoint PlaceRectAround(const TRect& anchor, Integer w, Integer h, TQzExternalControlLayout layout, Integer spacing,
                       bool keepOnDesktop, Integer extraSpacing);
// The screen point of a drop-down of w x h beside `control`.
TPoint PlacePopupAtControl(const TControl* control, Integer w, Integer h, Integer spacing, bool keepOnDesktop,
                           Integer extraSpacing, TQzExternalControlLayout layout);
// Moves `label` beside `control` in their common parent.
void PlaceLabelAtControl(const TControl* control, TControl* label, TQzExternalControlLayout layout, Integer spacing);
// Places `target` beside `rect`, given in `owner`'s client coordinates (the
// screen's when `owner` is nil).
void PlaceControlAtRect(const TControl* owner, const TRect& rect, TControl* target, TQzExternalControlLayout layout);

// The monitor flagged primary; the first one when none is.
TScreenMonitor* PrimaryMonitor();
// The virtual desktop around all monitors.
Integer DesktopLeft();
Integer DesktopTop();
Integer DesktopWidth();
Integer DesktopHeight();
TRect DesktopRect();

// The component itself when it is a form, else the first form among its owners.
TCustomForm* GetOwnerForm(TComponent* component);
// The form that owns the active application component; the VCL main form
// when there is none.
TCustomForm* GetMainForm();
