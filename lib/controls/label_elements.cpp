// The element bars show labels (the image bar's type label): this fills the
// slots the bars leave for them, and passes every other kind of element on to
// whoever filled the slot before.
#include <optional>

#include "lib/controls/label.h"
#include "lib/panels/navigator.h"

void InstallLabelElements() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const TQzNavigatorElementAccess before = NavigatorElementAccess();
    TQzNavigatorElementAccess access = before;
    access.RequestedVisible = [before](TControl* element) -> std::optional<bool> {
        if (auto* label = dynamic_cast<TQzBasicLabel*>(element)) return label->Visible();
        return before.RequestedVisible ? before.RequestedVisible(element) : std::nullopt;
    };
    access.SetVisible = [before](TControl* element, bool value) {
        if (auto* label = dynamic_cast<TQzBasicLabel*>(element)) {
            label->SetVisible(value);
            return true;
        }
        return before.SetVisible && before.SetVisible(element, value);
    };
    access.SetEnabled = [before](TControl* element, bool value) {
        if (auto* label = dynamic_cast<TQzBasicLabel*>(element)) {
            label->SetEnabled(value);
            return true;
        }
        return before.SetEnabled && before.SetEnabled(element, value);
    };
    access.RouteClick = [before](TControl* element, TNotifyEvent route) {
        if (auto* label = dynamic_cast<TQzBasicLabel*>(element)) label->OnClick = route;
        else if (before.RouteClick) before.RouteClick(element, route);
    };
    SetNavigatorElementAccess(access);
}
