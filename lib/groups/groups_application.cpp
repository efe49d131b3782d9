/*
 * Keeps one set of callbacks for the whole program and answers the groups' questions through it.
 * Each query checks that its callback is set before calling, since an empty std::function throws,
 * and otherwise returns nil, false or an empty value.
 */
#include "lib/groups/groups_application.h"

#include <utility>

namespace {

TQzGroupsApplication& GroupsApplicationSlots() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static TQzGroupsApplication slots;
    return slots;
}

}  // namespace

// Replaces all callbacks at once; one left empty in the argument falls back to its default answer.
void SetGroupsApplication(TQzGroupsApplication application) { GroupsApplicationSlots() = std::move(application); }

TQzCApplication* ActiveGroupsApplication() {
    const TQzGroupsApplication& slots = GroupsApplicationSlots();
    return slots.Active ? slots.Active() : nullptr;
}

TComponentState GroupsApplicationState(const TQzCApplication* application) {
    const TQzGroupsApplication& slots = GroupsApplicationSlots();
    return application && slots.State ? slots.State(application) : TComponentState{};
}

bool GroupsApplicationUpdating(const TQzCApplication* application) {
    const TQzGroupsApplication& slots = GroupsApplicationSlots();
    return application && slots.Updating && slots.Updating(application);
}

TCustomForm* GroupsApplicationOwnerForm(const TQzCApplication* application) {
    const TQzGroupsApplication& slots = GroupsApplicationSlots();
    return application && slots.OwnerForm ? slots.OwnerForm(application) : nullptr;
}

String ActivePrivilegeCaption(Integer privilegeId) {
    const TQzGroupsApplication& slots = GroupsApplicationSlots();
    return slots.PrivilegeCaption ? slots.PrivilegeCaption(privilegeId) : String();
}
