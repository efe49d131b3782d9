// The element bars hold edits (the record navigator's position box, the memo
// bars' combo boxes): this fills the slots the bars leave for them, for the
// edit and every class built on it, and passes every other kind of element on
// to whoever filled the slot before.
#include "lib/entry/edit.h"
#include "lib/panels/navigator_elements.h"

void InstallEditElements() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // An edit reaches the bar when it validates a value, not on a click.
    SetNavigatorElementAccess(NavigatorElementAccessFor<TQzCustomEdit>(
        [](TQzCustomEdit& edit, TNotifyEvent route) { edit.ElementValidate = route; }));
}
