#include "lib/groups/config_broadcast.h"

#include "lib/application/application.h"
#include "lib/foundation/references/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"

void BroadcastConfigChange(TQzCApplication* application, Integer code) {
    if (!application || application->Link().IsUpdating()) return;
    if (application->ComponentState().Contains(csDestroying)) return;
    if (GetCApplication() != application) return;
    if (QzScreen && !QzScreen->CanUpdate()) return;
    NotifyAllForms(code, reinterpret_cast<LPARAM>(application));
}
