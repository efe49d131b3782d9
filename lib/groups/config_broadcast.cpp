/*
 * Filters one application's look changes before they reach the forms: all four tests must let the
 * change through, and the null test comes first because the later ones use the pointer.
 */
#include "lib/groups/config_broadcast.h"

#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/groups_application.h"

void BroadcastConfigChange(TQzCApplication* application, Integer code) {
    if (!application || GroupsApplicationUpdating(application)) return;
    if (GroupsApplicationState(application).Contains(csDestroying)) return;
    if (ActiveGroupsApplication() != application) return;
    if (QzScreen && !QzScreen->CanUpdate()) return;
    NotifyAllForms(code, reinterpret_cast<LPARAM>(application));
}
