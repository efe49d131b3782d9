#pragma once
// What the configuration groups ask of the application component, which sits
// above them. The application layer sets the answers when the library starts;
// until then the groups answer as in a program without an application.
#include <functional>

#include "platform/classes/component.h"
#include "platform/rtl/types.h"

class TCustomForm;
class TQzCApplication;

struct TQzGroupsApplication {
    // The active application component; nil without one.
    std::function<TQzCApplication*()> Active;
    std::function<TComponentState(const TQzCApplication* application)> State;
    // Its link is between BeginUpdate and EndUpdate.
    std::function<bool(const TQzCApplication* application)> Updating;
    std::function<TCustomForm*(const TQzCApplication* application)> OwnerForm;
    // The caption of the active application's privilege with that id; empty when it has none.
    std::function<String(Integer privilegeId)> PrivilegeCaption;
};
void SetGroupsApplication(TQzGroupsApplication application);

TQzCApplication* ActiveGroupsApplication();
// Empty for nil.
TComponentState GroupsApplicationState(const TQzCApplication* application);
bool GroupsApplicationUpdating(const TQzCApplication* application);
TCustomForm* GroupsApplicationOwnerForm(const TQzCApplication* application);
String ActivePrivilegeCaption(Integer privilegeId);
