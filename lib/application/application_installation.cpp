/*
 * Connects the foundation and the groups to the application through callbacks, so that those
 * layers can ask about it without depending on its class. The callbacks hold no application: they
 * ask for the active one on each call, or take the one passed to them, and so keep working after a
 * switch. With no active application, the path and the privilege caption come back empty and the
 * owner form null.
 */
#include "lib/application/application_installation.h"

#include <utility>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/application_hooks.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/groups_application.h"

void InstallApplicationHooks() {
    SetApplicationPathHook([] {
        const TQzCApplication* application = GetCApplication();
        return application ? application->Path() : String();
    });
    SetApplicationOwnerFormHook([]() -> TCustomForm* {
        const TQzCApplication* application = GetCApplication();
        return application ? application->OwnerForm() : nullptr;
    });
    SetInsertModeHook([] { return GetInsertMode(); });
    SetMaskFormSettingsHook(
        [](const TControl* control) -> const TQzMaskFormSettings* { return GetControlCForm(control); });
    TQzGroupsApplication groups;
    groups.Active = [] { return GetCApplication(); };
    // This callback and the next two use the pointer they are given without a test, so the caller
    // has to check the result of Active first.
    groups.State = [](const TQzCApplication* application) { return application->ComponentState(); };
    groups.Updating = [](const TQzCApplication* application) { return application->Link().IsUpdating(); };
    groups.OwnerForm = [](const TQzCApplication* application) { return application->OwnerForm(); };
    groups.PrivilegeCaption = [](Integer privilegeId) {
        const TQzCApplication* application = GetCApplication();
        // Two steps can find nothing: there may be no active application, or no privilege with
        // this number. Both end in an empty caption.
        const TQzPkgPrivilegesItem* item = application ? application->Privileges()->FindById(privilegeId) : nullptr;
        return item ? item->Caption() : String();
    };
    SetGroupsApplication(std::move(groups));
}
