// The element bars show labels (the image bar's type label): this fills the
// slots the bars leave for them, and passes every other kind of element on to
// whoever filled the slot before.
#include "lib/controls/label.h"
#include "lib/panels/navigator_elements.h"

void InstallLabelElements() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SetNavigatorElementAccess(NavigatorElementAccessFor<TQzBasicLabel>(
        [](TQzBasicLabel& label, TNotifyEvent route) { label.OnClick = route; }));
}
