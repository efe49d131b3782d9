// What the scrolling containers answer for the rest of the library: the
// scrolled extent that AlignHor/AlignVer children place themselves in, and
// the scroll box that takes a wheel turn.
#include "lib/panels/scroll_box_partners.h"

#include <algorithm>

#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "lib/panels/custom_scrollbox.h"
#include "platform/controls/core/form.h"
#include "platform/windows/windows.h"

namespace {

// The code of the one Windows version on which every wheel turn is handed
// to the scroll box.
constexpr Integer WindowsVersionAlwaysRoutingWheel = 4;

std::optional<TQzScrollExtent> ScrollboxExtent(const TWinControl* parent) {
    const auto* box = dynamic_cast<const TQzCustomScrollbox*>(parent);
    if (!box) return std::nullopt;
    const TQzScrollBar* horz = box->HorzScrollBar();
    const TQzScrollBar* vert = box->VertScrollBar();
    return TQzScrollExtent{
        TSize{std::max(horz->Range(), box->ClientWidth()), std::max(vert->Range(), box->ClientHeight())},
        TPoint{horz->Position(), vert->Position()}};
}

bool ShowsWindowsScrollBar(TWinControl* control) {
    if (!control->HandleAllocated()) return false;
    return (GetWindowLong(control->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0;
}

// The nearest scrolling control from `window` up decides: a library scroll
// box takes the turn when it draws its own bars, when a form (an embedded
// one) lies between it and the window, or on the one system that needs it.
TWinControl* WheelScrollBoxFor(TWinControl* window) {
    bool formPassed = false;
    for (TWinControl* control = window; control; control = control->Parent()) {
        if (auto* box = dynamic_cast<TQzCustomScrollbox*>(control)) {
            if (!box->VertScrollBar()->IsScrollable() && !box->HorzScrollBar()->IsScrollable()) {
                formPassed = formPassed || Is<TCustomForm>(control);
                continue;
            }
            const bool takes = box->Bars()->Style() == sbsCustom || formPassed ||
                               GetWindowsVersion() == WindowsVersionAlwaysRoutingWheel;
            return takes ? box : nullptr;
        }
        if (ShowsWindowsScrollBar(control)) return nullptr;
        formPassed = formPassed || Is<TCustomForm>(control);
    }
    return nullptr;
}

}  // namespace

void InstallScrollboxPartners() {
    SetScrollExtentSource(ScrollboxExtent);
    TQzWheelRouting routing = WheelRouting();
    routing.ScrollBoxFor = WheelScrollBoxFor;
    SetWheelRouting(routing);
}
