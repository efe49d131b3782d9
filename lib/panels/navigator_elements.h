#pragma once
// How a control class of an upper layer becomes an element of the element
// bars: the bars reach it only through the slots of TQzNavigatorElementAccess.
#include <optional>

#include "lib/panels/navigator.h"

// The slots filled for elements of class E, in front of what filled them
// before, which still serves every other kind of element: E is shown,
// hidden and enabled through its own setters, and `routeClick` tells it where
// its click (or its validation) goes.
template <class E>
TQzNavigatorElementAccess NavigatorElementAccessFor(void (*routeClick)(E& element, TNotifyEvent route)) {
    const TQzNavigatorElementAccess before = NavigatorElementAccess();
    TQzNavigatorElementAccess access = before;
    access.RequestedVisible = [before](TControl* element) -> std::optional<bool> {
        if (auto* own = dynamic_cast<E*>(element)) return own->Visible();
        return before.RequestedVisible ? before.RequestedVisible(element) : std::nullopt;
    };
    access.SetVisible = [before](TControl* element, bool value) {
        if (auto* own = dynamic_cast<E*>(element)) {
            own->SetVisible(value);
            return true;
        }
        return before.SetVisible && before.SetVisible(element, value);
    };
    access.SetEnabled = [before](TControl* element, bool value) {
        if (auto* own = dynamic_cast<E*>(element)) {
            own->SetEnabled(value);
            return true;
        }
        return before.SetEnabled && before.SetEnabled(element, value);
    };
    access.RouteClick = [before, routeClick](TControl* element, TNotifyEvent route) {
        if (auto* own = dynamic_cast<E*>(element)) routeClick(*own, route);
        else if (before.RouteClick) before.RouteClick(element, route);
    };
    return access;
}
