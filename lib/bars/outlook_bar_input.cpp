// The page bar's mouse: captions light up under the mouse, a press follows
// the mouse, and a release over the pressed caption chooses its page.
#include "lib/bars/outlook_bar.h"
#include "platform/windows/windows.h"

// Returning early on an equal index keeps mouse moves inside one caption from repainting it. On a
// change both captions are invalidated, and -1 for none is dropped by InvalidateCaption.
void TQzOutLookBar::SetHot(Integer index) {
    if (index == FHotIndex) return;
    const Integer old = FHotIndex;
    FHotIndex = index;
    InvalidateCaption(old);
    InvalidateCaption(index);
}

void TQzOutLookBar::SetPressHover(Integer index) {
    if (index == FPressHoverIndex) return;
    const Integer old = FPressHoverIndex;
    FPressHoverIndex = index;
    InvalidateCaption(old);
    InvalidateCaption(index);
}

void TQzOutLookBar::DefaultHandler(TMessage& message) {
    const TPoint point = LParamToPoint(message.LParam);
    switch (message.Msg) {
        case WM_MOUSEMOVE:
            // Until the release only the press hover follows the mouse, so no other caption lights
            // up during a press.
            if (FPressedIndex < 0) SetHot(Designing() ? -1 : CaptionAt(point));
            else SetPressHover(CaptionAt(point));
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            const Integer index = CaptionAt(point);
            // The designer skips the permission checks, so a page that is not allowed can still be
            // pressed there.
            if (index < 0 || (!Designing() && !(IsAllowed() && Pages(index)->IsAllowed()))) break;
            SetHot(-1);
            FPressedIndex = index;
            SetPressHover(index);
            break;
        }
        case WM_LBUTTONUP: {
            if (FPressedIndex < 0) break;
            const Integer pressed = FPressedIndex;
            FPressedIndex = -1;
            SetPressHover(-1);
            // SetPressHover repaints nothing if the mouse had already left the caption, so the
            // pressed one is invalidated explicitly.
            InvalidateCaption(pressed);
            if (CaptionAt(point) == pressed && CanChange()) {
                SetActivePage(Pages(pressed));
                Change();
            }
            SetHot(Designing() ? -1 : CaptionAt(point));
            break;
        }
        case CM_MOUSELEAVE:
            SetHot(-1);
            // FPressedIndex stays, so coming back over the caption shows it pressed again.
            SetPressHover(-1);
            break;
        case CM_DESIGNHITTEST: {
            // In the designer a click on another caption switches pages.
            const Integer index = CaptionAt(point);
            // An open press also claims the hit, so its release still reaches the bar.
            message.Result = (index >= 0 && Pages(index) != FActivePage) || FPressedIndex >= 0 ? 1 : 0;
            return;
        }
        default: break;
    }
    TQzCustomPanel::DefaultHandler(message);
}
