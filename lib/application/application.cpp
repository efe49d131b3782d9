/*
 * Builds the application component, connects the packages it owns and takes it down again.
 * Applications share one list whose first entry is the active one; later ones wait behind it, and
 * the destructor passes the role on. A link made before the packages and freed after them carries
 * events: its change handler leads to the icon being applied, its loaded handler to the packages
 * being loaded. Setters that reach beyond the component first ask whether it is active or in an
 * update.
 */
#include "lib/application/application.h"

#include <algorithm>

#include "lib/application/application_sources.h"
#include "lib/application/common_windows.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/application_state.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_hints.h"
#include "lib/groups/config_scroll_bars.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/screen.h"

QZ_PUBLISHED(TQzCApplication, TComponent) {
    prop("Scaled", &T::Scaled, &T::SetScaled).def(false);
    prop("MinTimeLoad", &T::MinTimeLoad, &T::SetMinTimeLoad).def(0);
    prop("Admin", &T::Admin, &T::SetAdmin).def(false).stored(false);
    prop("RegisterVars", &T::RegisterVars, &T::SetRegisterVars).def(true);
    // The owned packages: each keeps its own data in the form file ("Pkg...Data").
    prop("PkgDisplay", &T::PkgDisplay).stored(false);
    prop("PkgLanguage", &T::PkgLanguage).stored(false);
    prop("PkgSetup", &T::PkgSetup).stored(false);
    // The one package property here without stored(false), so the form writer is not told to skip
    // it.
    prop("PkgVars", &T::PkgVars);
    prop("Privileges", &T::Privileges).stored(false);
    prop("PrivilegesKey", &T::PrivilegesKey, &T::SetPrivilegesKey).def("");
    prop("Icon", &T::Icon, &T::SetIcon);
    prop("Path", &T::Path, &T::SetPath).def("");
    prop("PathPkgVars", &T::PathPkgVars, &T::SetPathPkgVars).def("");
    prop("PathPrivileges", &T::PathPrivileges, &T::SetPathPrivileges).def("");
    prop("HandleExceptions", &T::HandleExceptions, &T::SetHandleExceptions).def(true);
    prop("HandleHints", &T::HandleHints, &T::SetHandleHints).def(true);
    prop("MDIMargin", &T::MDIMargin, &T::SetMDIMargin).def(1);
    prop("FocusModified", &T::FocusModified, &T::SetFocusModified).def(false);
    prop("CfgMessages", &T::CfgMessages, &T::SetCfgMessages);
    prop("CfgHelps", &T::CfgHelps, &T::SetCfgHelps);
    prop("CfgCalculator", &T::CfgCalculator, &T::SetCfgCalculator);
    prop("CfgCalendar", &T::CfgCalendar, &T::SetCfgCalendar);
    prop("CfgRichEdit", &T::CfgRichEdit, &T::SetCfgRichEdit);
    prop("CfgMemoEditor", &T::CfgMemoEditor, &T::SetCfgMemoEditor);
    prop("CfgImageEditor", &T::CfgImageEditor, &T::SetCfgImageEditor);
    prop("CfgPopupMenus", &T::CfgPopupMenus, &T::SetCfgPopupMenus);
    prop("CfgScrollBars", &T::CfgScrollBars, &T::SetCfgScrollBars);
    prop("CfgMainBtnsForm", &T::CfgMainBtnsForm, &T::SetCfgMainBtnsForm);
    prop("CfgCommonWnds", &T::CfgCommonWnds, &T::SetCfgCommonWnds);
    prop("CfgHints", &T::CfgHints, &T::SetCfgHints);
    prop("OnInitLoaded", &T::OnInitLoaded);
    prop("OnBeforeLoaded", &T::OnBeforeLoaded);
    prop("OnAfterLoaded", &T::OnAfterLoaded);
    prop("OnCalendar", &T::OnCalendar);
    prop("OnCalculator", &T::OnCalculator);
    prop("OnFocusChanged", &T::OnFocusChanged);
    prop("OnException", &T::OnException);
}

namespace {

// Opens the application's link update and closes it however the block ends.
class TApplicationUpdate {
public:
    explicit TApplicationUpdate(TQzCApplication& application) : FApplication(application) {
        FApplication.BeginUpdate();
    }
    ~TApplicationUpdate() { FApplication.EndUpdate(); }
    // A copy would close the update a second time for a single opening.
    TApplicationUpdate(const TApplicationUpdate&) = delete;
    TApplicationUpdate& operator=(const TApplicationUpdate&) = delete;

private:
    TQzCApplication& FApplication;
};

// The design-time checks of a component dropped on a form, made before the
// component joins anything, so that a refused one leaves no trace.
void CheckDesignInsert(const TQzCApplication& application, TComponent* owner) {
    // At run time several applications may exist side by side, and their order in the list decides
    // which one is active.
    if (!application.ComponentState().Contains(csDesigning)) return;
    // A form being read brings its components from the file, so they are accepted as they come.
    if (owner && owner->ComponentState().Contains(csLoading)) return;
    // The loop below uses `owner` without a null check, so a missing owner has to be refused here.
    if (!Is<TCustomForm>(owner)) RaiseError(application.Name(), "TQzCApplication object must be on a Form");
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        const TComponent* other = owner->Components(i);
        // The new component is already among its owner's components at this point and must not
        // count as its own rival.
        if (other != &application && Is<TQzCApplication>(other))
            RaiseErrorId(application.Name(), "System", SystemMessageId::ApplicationExists);
    }
}

}  // namespace

// Order matters here: the checks come before the component joins the list, and the link exists
// before the packages and the update that uses it.
TQzCApplication::TQzCApplication(TComponent* owner) : TComponent(owner) {
    CheckDesignInsert(*this, owner);
    // A second application dropped beside this one is refused here.
    ListenForInserts();
    InitializeQzMain();
    InstallApplicationSources();
    FOwnerForm = As<TCustomForm>(owner);
    // Joining at the back makes this application active only if the list was empty; otherwise the
    // earlier one keeps the role.
    ApplicationList()->push_back(this);
    FLink = std::make_unique<TQzLinkEvt>(this, lnkApplication);
    FLink->OnChange = [this](TObject*) { DeferredChange(); };
    FLink->OnLoaded = [this](TObject*) { LoadPackages(); };
    FPkgDisplay = new TQzPkgDisplay(this);
    FPkgLanguage = new TQzPkgLanguage(this);
    FPkgSetup = new TQzPkgSetup(this);
    FPkgVars = new TQzPkgVars(this);
    // The application loads its variables package itself, in its own order.
    FPkgVars->Link().SetKind(lnkPackage);
    {
        const TApplicationUpdate update(*this);
        FPkgDisplay->SystemImages().SetPkgName("System");
        FPkgDisplay->UserImages().SetPkgName("User");
        FPkgLanguage->SystemStrings().SetPkgName("System");
        FPkgLanguage->UserStrings().SetPkgName("User");
        FPkgVars->SetPkgName("User");
    }
    FPrivileges = new TQzPkgPrivileges(this);
    FIcon = std::make_unique<TQzMemoryImage>("", false, -1);
    // A changed icon is not applied directly: the link's change handler calls DeferredChange,
    // which applies it.
    FIcon->OnChange = [this](TObject*) { FLink->Change(); };
    CreateConfiguration();
    if (Screen) FDesignPixelsPerInch = Screen->PixelsPerInch();
    if (FOwnerForm) FOwnerForm->SetScaled(false);
    // By now the packages, the icon and the configuration exist, so questions put to the active
    // application can be answered.
    UpdateActiveSources();
    if (Designing()) {
        NotifyAllForms(16, reinterpret_cast<LPARAM>(this));
        // A form still loading supplies the settings from its file; just a freshly dropped
        // component is filled in here.
        if (FOwnerForm && !FOwnerForm->ComponentState().Contains(csLoading)) FillFromInstallation();
    }
}

TQzCApplication::~TQzCApplication() {
    {
        // Decided once, so that the update opened here is closed under the same condition further
        // down.
        const bool globalUpdate = FOwnerForm && QzScreen;
        if (globalUpdate) QzScreen->BeginUpdate();
        FPrivileges->Clear();
        RemoveExceptionHandler();
        RemoveHintHandler();
        std::vector<TQzCApplication*>* list = ApplicationList();
        // Must be read before the erase, after which the front is already another application.
        // With A and B in the list, destroying A makes B active, while destroying B leaves A in
        // place without a switch.
        const bool wasActive = list && !list->empty() && list->front() == this;
        if (list) std::erase(*list, this);
        if (wasActive && list && !list->empty() && !ApplicationObjectGoing()) {
            // A handler that raises while the next application takes over
            // must not end the program from a destructor.
            try {
                // Runs while this application still has its packages, icon and configuration,
                // because it is passed along as the one being left.
                SwitchActiveApplication(list->front(), this);
            } catch (...) {
                // Without a global Application object there is nobody to report to, and the
                // exception ends here.
                if (Application) Application->HandleException(this);
            }
        }
        if (!list || list->empty()) {
            ResetApplicationLoadSequence();
            RemoveLibraryDialogs();
        }
        UpdateActiveSources();
        if (globalUpdate) QzScreen->EndUpdate();
    }
    // The icon's change handler uses the link, so the icon goes while the link is still there.
    FIcon.reset();
    FreeConfiguration();
    // The packages go with the components this one owns; they must not ask
    // for a link that is gone, so they go first.
    delete FPrivileges;
    // The packages are deleted in the reverse of the order they were made in.
    delete FPkgVars;
    delete FPkgSetup;
    delete FPkgLanguage;
    delete FPkgDisplay;
    FLink.reset();
    // The link and the packages are gone by now, so receivers can use the pointer to tell which
    // application left, but not to reach its data.
    if (ComponentState().Contains(csDesigning)) NotifyAllForms(16, reinterpret_cast<LPARAM>(this));
}

bool TQzCApplication::IsActive() const { return GetCApplication() == this; }
bool TQzCApplication::Designing() const { return ComponentState().Contains(csDesigning); }
bool TQzCApplication::ActiveAtRunTime() const { return IsActive() && !Designing(); }

void TQzCApplication::Loaded() {
    TComponent::Loaded();
    // The base class comes first because it ends the loading state; the link's loaded handler is
    // what runs LoadPackages.
    FLink->Loaded();
}

void TQzCApplication::SetParentComponent(TComponent* value) {
    TComponent::SetParentComponent(value);
    // A component placed outside form reading has no Loaded call to wait for, so the link gives up
    // its pending first load.
    if (!ComponentState().Contains(csLoading)) FLink->CancelFirstLoad();
}

// The link alone holds the update state, so these three calls need it alive: not before the
// constructor makes it, nor after the destructor resets it.
void TQzCApplication::BeginUpdate() { FLink->BeginUpdate(); }
void TQzCApplication::EndUpdate() { FLink->EndUpdate(); }
bool TQzCApplication::IsUpdating() const { return FLink->IsUpdating(); }

void TQzCApplication::DeferredChange() { ApplyIcon(); }

void TQzCApplication::SetScaled(bool value) {
    FScaled = value;
    // An inactive application just records the value and leaves the forms to the active one.
    if (IsActive()) SetCompanionFormsScaled(value);
}

void TQzCApplication::SetHandleExceptions(bool value) {
    FHandleExceptions = value;
    // While an update is open the field changes but the handler stays as it is.
    if (IsUpdating()) return;
    if (value) InstallExceptionHandler();
    else RemoveExceptionHandler();
}

void TQzCApplication::SetHandleHints(bool value) {
    FHandleHints = value;
    if (IsUpdating()) return;
    if (value) InstallHintHandler();
    else RemoveHintHandler();
}

// The content is assigned into the icon object already owned, so its change handler stays
// connected and the caller keeps `value`.
void TQzCApplication::SetIcon(TQzMemoryImage* value) { FIcon->Assign(value); }

void TQzCApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Clears the pointer when the focused control is destroyed, which the free notification asked
    // for in SetFocusedControl makes known here.
    if (operation == opRemove && component == FFocusedControl) FFocusedControl = nullptr;
    if (operation != opInsert || component == this || !Is<TQzCApplication>(component)) return;
    if (!Designing() || (FOwnerForm && FOwnerForm->ComponentState().Contains(csLoading))) return;
    // The application already in place objects here, to a newcomer with the same owner; one on
    // another form is accepted.
    if (component->Owner() == Owner()) RaiseErrorId(component->Name(), "System", SystemMessageId::ApplicationExists);
}

// The list itself may be missing as well as empty, and both mean that there is no active
// application.
TQzCApplication* GetCApplication() {
    const std::vector<TQzCApplication*>* list = ApplicationList();
    return list && !list->empty() ? list->front() : nullptr;
}

void TQzCApplication::SetFocusedControl(TWinControl* value) {
    // Setting the same control again must not touch its registration; null is allowed and just
    // lets go of the old one.
    if (value == FFocusedControl) return;
    if (FFocusedControl) FFocusedControl->RemoveFreeNotification(this);
    FFocusedControl = value;
    if (FFocusedControl) FFocusedControl->FreeNotification(this);
}
