// The element bars hold edits (the record navigator's position box, the memo
// bars' combo boxes): this fills the slots the bars leave for them, for the
// edit and every class built on it, and passes every other kind of element on
// to whoever filled the slot before.
#include <optional>

#include "lib/entry/edit.h"
#include "lib/panels/navigator.h"

void InstallEditElements() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const TQzNavigatorElementAccess before = NavigatorElementAccess();
    TQzNavigatorElementAccess access = before;
    access.RequestedVisible = [before](TControl* element) -> std::optional<bool> {
        if (auto* edit = dynamic_cast<TQzCustomEdit*>(element)) return edit->Visible();
        return before.RequestedVisible ? before.RequestedVisible(element) : std::nullopt;
    };
    access.SetVisible = [before](TControl* element, bool value) {
        if (auto* edit = dynamic_cast<TQzCustomEdit*>(element)) {
            edit->SetVisible(value);
            return true;
        }
        return before.SetVisible && before.SetVisible(element, value);
    };
    access.SetEnabled = [before](TControl* element, bool value) {
        if (auto* edit = dynamic_cast<TQzCustomEdit*>(element)) {
            edit->SetEnabled(value);
            return true;
        }
        return before.SetEnabled && before.SetEnabled(element, value);
    };
    // An edit reaches the bar when it validates a value, not on a click.
    access.RouteClick = [before](TControl* element, TNotifyEvent route) {
        if (auto* edit = dynamic_cast<TQzCustomEdit*>(element)) edit->ElementValidate = route;
        else if (before.RouteClick) before.RouteClick(element, route);
    };
    SetNavigatorElementAccess(access);
}
