/*
 * Connects the foundation to the active application by handing it callbacks and host objects. Most
 * of these hold no application but ask GetCApplication when they are called, so they need not be
 * installed again when another application becomes active. The display host is the exception in
 * how it signals absence: UpdateActiveSources has to take it out and put it back as applications
 * come and go. Two flags keep OnAfterLoaded and the start-up wait to once per start sequence,
 * until ResetApplicationLoadSequence clears them.
 */
#include "lib/application/application_sources.h"

#include <utility>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_host.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/application_errors.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/form.h"

namespace {

// This flag and the next belong to one start sequence and are cleared together by
// ResetApplicationLoadSequence.
bool afterLoadedDone = false;
bool startUpWaitBegun = false;

// Starts with the library's own maker and is never left empty, so the load hook calls it without a
// test.
TQzFormCompanionMaker& FormCompanionMaker() {
    static TQzFormCompanionMaker maker = EnsureFormCompanion;
    return maker;
}

// Display look-ups through the active application.
class TApplicationDisplayHost : public TQzDisplayHost {
public:
    TQzPkgDisplay* PkgDisplay() const override {
        const TQzCApplication* application = GetCApplication();
        return application ? application->PkgDisplay() : nullptr;
    }
    // With no application there is no scaling, and the size comes back unchanged.
    Integer ScaleSizeFrom(Integer size, Integer fromPixelsPerInch) const override {
        const TQzCApplication* application = GetCApplication();
        return application ? application->ScaleSizeFrom(size, fromPixelsPerInch) : size;
    }
    Integer ScaleSize(Integer size) const override {
        const TQzCApplication* application = GetCApplication();
        return application ? application->ScaleSize(size) : size;
    }
};

// This host stays installed when the last application goes, so its answers themselves must say
// "none": a null pointer or an empty string.
class TApplicationPrivilegesHost : public TQzPrivilegesHost {
public:
    TComponent* ActiveApplication() const override { return GetCApplication(); }
    bool IsApplication(const TComponent* component) const override { return Is<TQzCApplication>(component); }
    TQzPkgPrivileges* Privileges() const override {
        const TQzCApplication* application = GetCApplication();
        return application ? application->Privileges() : nullptr;
    }
    String PrivilegesKey() const override {
        const TQzCApplication* application = GetCApplication();
        return application ? application->PrivilegesKey() : String();
    }
    String PathPrivileges() const override {
        const TQzCApplication* application = GetCApplication();
        return application ? application->PathPrivileges() : String();
    }
};

// The host keeps no state, so one instance serves every application in turn.
TApplicationDisplayHost& DisplayHost() {
    static TApplicationDisplayHost host;
    return host;
}

TApplicationPrivilegesHost& PrivilegesHostInstance() {
    static TApplicationPrivilegesHost host;
    return host;
}

// The deferred load makes an application component for a form read without one.
void EnsureApplication(TCustomForm* form) {
    // An existing application is kept; the form then gets none of its own.
    if (GetCApplication()) return;
    // The pointer is not stored, because the component is made with an owner: the form, or the
    // program's Application object when there is no form. The cast gives both branches one type.
    new TQzCApplication(form ? static_cast<TComponent*>(form) : Application);
}

// Takes a member pointer, so one routine serves the three load events. Without an application or a
// handler `terminate` keeps the value the caller gave it.
void FireLoadEvent(TQzApplicationLoadEvent TQzCApplication::*event, bool& terminate) {
    TQzCApplication* application = GetCApplication();
    if (application && application->*event) (application->*event)(application, terminate);
}

// An owner that is not an application component counts as not updating.
bool ApplicationUpdating(const TComponent* owner) {
    const auto* application = As<TQzCApplication>(owner);
    return application && (application->IsUpdating() || application->IsLoadingPackages());
}

// The deferred load and the form reader report errors through the
// application object, whose OnException the active application takes over.
void ReportApplicationException(TObject* sender, const Exception&) {
    // Rethrows the exception being handled, so this may be called only from inside a catch block.
    // Without an application to report through, the error goes on to the caller.
    if (!GetCApplication() || !Application) throw;
    Application->HandleException(sender);
}

}  // namespace

void InstallApplicationSources() {
    TQzLoadSequenceHooks hooks;
    hooks.EnsureApplication = EnsureApplication;
    // Looks the maker up at call time, so a later SetFormCompanionMaker takes effect without
    // installing the hooks again.
    hooks.EnsureFormCompanion = [](TCustomForm* form) { FormCompanionMaker()(form); };
    hooks.InitLoaded = [](bool& terminate) { FireLoadEvent(&TQzCApplication::OnInitLoaded, terminate); };
    hooks.BeforeLoaded = [](bool& terminate) { FireLoadEvent(&TQzCApplication::OnBeforeLoaded, terminate); };
    SetLoadSequenceHooks(std::move(hooks));
    SetPkgAppHost({[] {
                       const TQzCApplication* application = GetCApplication();
                       return application ? application->Path() : String();
                   },
                   ApplicationUpdating});
    SetActiveLanguageSource([]() -> TQzPkgLanguage* {
        const TQzCApplication* application = GetCApplication();
        return application ? application->PkgLanguage() : nullptr;
    });
    // Masks read the separators, names and year settings of the active language.
    SetActiveLocaleLookup([]() -> const TQzPkgLanguageLocale* {
        const TQzCApplication* application = GetCApplication();
        return application ? &application->PkgLanguage()->Locale() : nullptr;
    });
    // An empty optional means no application, which keeps that case apart from an application
    // whose path is empty.
    SetAppVarsSource([]() -> std::optional<TQzAppVarsSettings> {
        const TQzCApplication* application = GetCApplication();
        if (!application) return std::nullopt;
        return TQzAppVarsSettings{application->PkgVars(), application->RegisterVars(), application->PathPkgVars()};
    });
    // Unlike its neighbours this source goes by the given owner, not by the active application, so
    // a setup package gets the packages of the application it belongs to.
    SetAppSetupPackagesSource([](TComponent* owner) -> std::optional<TQzAppSetupPackages> {
        const auto* application = As<TQzCApplication>(owner);
        if (!application) return std::nullopt;
        return TQzAppSetupPackages{application->PkgLanguage(), application->PkgDisplay(), application->PkgVars()};
    });
    // The setup source also gives the database text settings of the SQL literals.
    SetActiveSetupSource([]() -> TQzPkgSetup* {
        const TQzCApplication* application = GetCApplication();
        return application ? application->PkgSetup() : nullptr;
    });
    SetPrivilegesHost(&PrivilegesHostInstance());
    SetApplicationExceptionHandler(ReportApplicationException);
    // Every library message box and error notice shows the library's own dialog.
    InstallLibraryDialogs();
}

namespace {

TQzLibraryDialogs& LibraryDialogs() {
    static TQzLibraryDialogs dialogs;
    return dialogs;
}

}  // namespace

// Only stores the pair. Install runs at the next InstallLibraryDialogs, and a pair replaced here
// is dropped without its Remove being called.
void SetLibraryDialogs(TQzLibraryDialogs dialogs) { LibraryDialogs() = std::move(dialogs); }

void InstallLibraryDialogs() {
    if (LibraryDialogs().Install) LibraryDialogs().Install();
}

void RemoveLibraryDialogs() {
    if (LibraryDialogs().Remove) LibraryDialogs().Remove();
}

// A null maker is turned into EnsureFormCompanion here, because calling an empty std::function
// would throw during a form's load.
void SetFormCompanionMaker(TQzFormCompanionMaker maker) {
    FormCompanionMaker() = maker ? std::move(maker) : TQzFormCompanionMaker(EnsureFormCompanion);
}

// Must run whenever the application list changes: a null display host is how the foundation learns
// that there is no application.
void UpdateActiveSources() { SetActiveDisplayHost(GetCApplication() ? &DisplayHost() : nullptr); }

// The foundation's own sequence and the two flags here are reset together; clearing only one side
// would leave the next application with part of its start events.
void ResetApplicationLoadSequence() {
    ResetLoadSequence();
    afterLoadedDone = false;
    startUpWaitBegun = false;
}

bool RunAfterLoaded() {
    if (afterLoadedDone) return false;
    // Set before the event fires, so a handler that gets back here, directly or through a message
    // loop, does not fire it a second time.
    afterLoadedDone = true;
    bool terminate = false;
    FireLoadEvent(&TQzCApplication::OnAfterLoaded, terminate);
    // The answer is True even when there is no Application object to terminate.
    if (terminate && Application) Application->Terminate();
    return terminate;
}

bool AfterLoadedDone() { return afterLoadedDone; }

// The exchange returns the old flag: False at the first call, which answers True, and True from
// then on, which answers False.
bool BeginStartUpWait() { return !std::exchange(startUpWaitBegun, true); }

// Forms are reached through their companions, so a form without one keeps its own setting.
void SetCompanionFormsScaled(bool value) {
    ForEachCompanionForm([value](TCustomForm* form) { form->SetScaled(value); });
}
