// Check boxes, radio buttons and the items of radio groups read back: a box
// must change the pixels under it, and its checked state must look other
// than its unchecked one.
#include <cstdint>
#include <cstring>

#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/radio_button.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/windows/backend.h"
#include "platform/windows/windows.h"
#include "programs/common/layout_check_parts.h"

namespace {

// A rectangle of the control's client area in screen coordinates, when its
// parents leave all of it in view; empty otherwise, as a mark partly
// scrolled away cannot be told from a missing one.
TRect InView(const TWinControl& control, const TRect& client) {
    const TPoint origin = control.ClientToScreen(client.TopLeft());
    TRect rect{origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height()};
    for (const TWinControl* parent = control.Parent(); parent; parent = parent->Parent()) {
        const TRect area = parent->ClientRect();
        const TPoint corner = parent->ClientToScreen(area.TopLeft());
        TRect seen;
        IntersectRect(seen, rect, TRect{corner.X, corner.Y, corner.X + area.Width(), corner.Y + area.Height()});
        if (seen != rect) return TRect{};
    }
    return rect;
}

// The pixels of a rectangle of the control's client area as its top-level
// window shows them, row by row; nothing when a scrolled parent hides any
// of it.
std::vector<uint32_t> PixelsIn(TWinControl& control, const TRect& client) {
    ProcessPendingMessages();
    const HWND top = GetAncestor(control.Handle(), GA_ROOT);
    UpdateWindow(top);
    ProcessPendingMessages();
    const HBITMAP buffer = WindowBuffer(top);
    if (!buffer) return {};
    TRect topRect;
    GetWindowRect(top, &topRect);
    TRect rect = InView(control, client);
    if (rect.Width() <= 0 || rect.Height() <= 0) return {};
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
    return PixelsIn(box, box.ClientRect());
}

// What lies under the box: the box hidden for a moment, and given the
// focus back when it had it.
std::vector<uint32_t> PixelsBehind(TQzCustomCheckBox& box) {
    const bool focused = box.Focused();
    TControl& shown = box;
    shown.SetVisible(false);
    std::vector<uint32_t> pixels = PixelsIn(box, box.ClientRect());
    shown.SetVisible(true);
    if (focused && box.CanFocus()) box.SetFocus();
    ProcessPendingMessages();
    return pixels;
}

void CheckBoxMark(TQzCustomCheckBox& box, TLayoutFindings& findings) {
    const bool radio = dynamic_cast<TQzRadioButton*>(&box) != nullptr;
    const Variant original = box.Value();
    const std::vector<uint32_t> unchecked = PixelsInState(box, cksUnChecked);
    const bool follows = box.GetDisplayState() == cksUnChecked;
    const std::vector<uint32_t> checked = PixelsInState(box, cksChecked);
    const bool followsChecked = follows && box.GetDisplayState() == cksChecked;
    box.InternalSetValue(original);
    ProcessPendingMessages();
    if (unchecked.empty()) return;
    if (unchecked == PixelsBehind(box)) {
        findings.Add(box, radio ? "draws no circle" : "draws no box");
        return;
    }
    // A data-aware box shows its field's state, whatever it is given.
    if (followsChecked && checked == unchecked)
        findings.Add(box, radio ? "looks the same selected and not selected" : "looks the same checked and unchecked");
}

// The group's value set for a moment with its events held back, so that a
// page's handlers change nothing.
class TQuietRadioGroup {
public:
    explicit TQuietRadioGroup(TQzCustomRadioGroup& group)
        : FGroup(group), FValue(group.Value()), FValidate(group.OnValidate), FStartEdit(group.OnStartEdit) {
        group.OnValidate = nullptr;
        group.OnStartEdit = nullptr;
    }
    ~TQuietRadioGroup() {
        FGroup.SetValue(FValue);
        FGroup.OnValidate = FValidate;
        FGroup.OnStartEdit = FStartEdit;
        ProcessPendingMessages();
    }
    TQuietRadioGroup(const TQuietRadioGroup&) = delete;
    TQuietRadioGroup& operator=(const TQuietRadioGroup&) = delete;

    std::vector<uint32_t> ItemPixels(Integer item, Integer selected) {
        FGroup.SetValue(Variant(FGroup.VisibleItem(selected)->Value()));
        return PixelsIn(FGroup, FGroup.ItemRect(item));
    }

private:
    TQzCustomRadioGroup& FGroup;
    Variant FValue;
    TNotifyEvent FValidate;
    TNotifyEvent FStartEdit;
};

void CheckRadioGroupMarks(TQzCustomRadioGroup& group, TLayoutFindings& findings) {
    if (group.VisibleCount() < 2) return;
    std::vector<uint32_t> selected, other;
    {
        TQuietRadioGroup quiet(group);
        selected = quiet.ItemPixels(0, 0);
        other = quiet.ItemPixels(0, 1);
    }
    if (!selected.empty() && selected == other) findings.Add(group, "draws its items alike, chosen or not");
}

}  // namespace

void CheckMarkDrawn(TControl& control, TLayoutFindings& findings) {
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    if (!windowed || !windowed->HandleAllocated()) return;
    if (auto* box = dynamic_cast<TQzCustomCheckBox*>(windowed)) CheckBoxMark(*box, findings);
    // A group of another class may keep its value elsewhere (a field) when it changes.
    else if (windowed->ClassType() == TQzRadioGroup::StaticClass())
        CheckRadioGroupMarks(static_cast<TQzRadioGroup&>(*windowed), findings);
}
