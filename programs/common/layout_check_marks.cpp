// Check boxes and radio buttons read back: the box must change the pixels
// under it, and its checked state must look other than its unchecked one.
#include <cstdint>
#include <cstring>

#include "lib/controls/check_box.h"
#include "lib/controls/radio_button.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/windows/backend.h"
#include "platform/windows/windows.h"
#include "programs/common/layout_check_parts.h"

namespace {

// The pixels of the control's place in its top-level window, row by row.
std::vector<uint32_t> PixelsAt(TWinControl& control) {
    ProcessPendingMessages();
    const HWND window = control.Handle();
    const HWND top = GetAncestor(window, GA_ROOT);
    UpdateWindow(top);
    ProcessPendingMessages();
    const HBITMAP buffer = WindowBuffer(top);
    if (!buffer) return {};
    TRect topRect, rect;
    GetWindowRect(top, &topRect);
    GetWindowRect(window, &rect);
    OffsetRect(rect, -topRect.Left, -topRect.Top);
    const TSurfacePixels surface = GetSurfacePixels(buffer);
    TRect part;
    if (!IntersectRect(part, rect, TRect{0, 0, surface.Width, surface.Height})) return {};
    std::vector<uint32_t> pixels(size_t(part.Width()) * size_t(part.Height()));
    for (int y = part.Top; y < part.Bottom; ++y)
        std::memcpy(&pixels[size_t(y - part.Top) * size_t(part.Width())],
                    surface.Bits + y * surface.Stride + part.Left * 4, size_t(part.Width()) * 4);
    return pixels;
}

// The box shown in `state` for a moment, without the events of a change.
std::vector<uint32_t> PixelsInState(TQzCustomCheckBox& box, TQzCheckState state) {
    box.InternalSetValue(box.StateToValue(state));
    return PixelsAt(box);
}

// What lies under the box: the box hidden for a moment.
std::vector<uint32_t> PixelsBehind(TQzCustomCheckBox& box) {
    TControl& shown = box;
    shown.SetVisible(false);
    std::vector<uint32_t> pixels = PixelsAt(box);
    shown.SetVisible(true);
    ProcessPendingMessages();
    return pixels;
}

}  // namespace

void CheckMarkDrawn(TControl& control, TLayoutFindings& findings) {
    auto* box = dynamic_cast<TQzCustomCheckBox*>(&control);
    if (!box || !box->HandleAllocated()) return;
    const bool radio = dynamic_cast<TQzRadioButton*>(box) != nullptr;
    const Variant original = box->Value();
    const std::vector<uint32_t> unchecked = PixelsInState(*box, cksUnChecked);
    const bool follows = box->GetDisplayState() == cksUnChecked;
    const std::vector<uint32_t> checked = PixelsInState(*box, cksChecked);
    const bool followsChecked = follows && box->GetDisplayState() == cksChecked;
    box->InternalSetValue(original);
    ProcessPendingMessages();
    if (unchecked.empty()) return;
    if (unchecked == PixelsBehind(*box)) {
        findings.Add(*box, radio ? "draws no circle" : "draws no box");
        return;
    }
    // A data-aware box shows its field's state, whatever it is given.
    if (followsChecked && checked == unchecked)
        findings.Add(*box, radio ? "looks the same selected and not selected" : "looks the same checked and unchecked");
}
