/*
 * Measures and places what goes with a text control: the height for a number of lines, the caption
 * label and the shadow. The label and the shadow lie on the control's parent, so both must be
 * given that parent before they are placed. No state is kept here; the caller holds the shadow
 * pointer and passes it by reference.
 */
#include "lib/text_controls/text_parts.h"

#include "lib/controls/label_basic.h"
#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/controls/core/win_control.h"
#include "platform/controls/stock/shape.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/window_dc_guard.h"
#include "platform/windows/windows.h"

int TextLinesClientHeight(TFont& font, Integer lines, TQzBorderStyle style) {
    // The screen DC is enough for measuring. The guards end in reverse order, so the old font is
    // back before the DC is released.
    const TWindowDCGuard screen(nullptr);
    const TSavedDC selection(screen.Handle());
    SelectObject(screen.Handle(), font.Handle());
    TEXTMETRIC metrics{};
    GetTextMetrics(screen.Handle(), &metrics);
    // Three lines of height 16 give 48 for bosNone and 50 for other styles.
    return lines * metrics.tmHeight + (style == bosNone ? 0 : 2);
}

void TakeTextCaption(TQzILabel& label, TQzMemoryLabel& captionId) {
    // Taken off while the caption is set, so that this change does not raise OnChange.
    TNotifyEvent handler = std::move(label.OnChange);
    label.OnChange = nullptr;
    if (captionId.IsDefined()) label.SetCaption(captionId.GetCaption());
    label.OnChange = std::move(handler);
}

void PlaceTextCaptionLabel(TWinControl& control, TQzSingleLabel& captionLabel, TQzILabel& label, bool shown) {
    if (!shown || !control.Parent()) {
        captionLabel.SetVisible(false);
        captionLabel.SetParent(nullptr);
        return;
    }
    captionLabel.SetParent(control.Parent());
    captionLabel.SetVisible(true);
    label.Place();
}

void PlaceTextShadow(TWinControl& control, TShape*& shadow, bool shown) {
    if (!shown) {
        // Deleting null does nothing, and the reset leaves the caller without a dangling pointer.
        delete shadow;
        shadow = nullptr;
        return;
    }
    if (!shadow) {
        shadow = new TShape(&control);
        // The parent may free it first, with the form it lies on.
        shadow->FreeNotification(&control);
        const TColor colour = FindDefaultSetColor("Dft_ColShadow")->GetColor();
        shadow->Brush()->SetColor(colour);
        shadow->Pen()->SetColor(colour);
    }
    shadow->SetParent(control.Parent());
    // A control at 10,20 gets a shadow of the same size at 13,23, so a 3-pixel strip shows at the
    // right and bottom.
    shadow->SetBounds(control.Left() + 3, control.Top() + 3, control.Width(), control.Height());
    shadow->SendToBack();
}
