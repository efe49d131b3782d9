// The application's start: its packages load in their order, it becomes the
// source of every look-up, and its icon is applied.
#include <exception>

#include "lib/application/application.h"
#include "lib/application/application_sources.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/locale.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/main_icon.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

namespace {

// Counts a running load for IsLoadingPackages. The destructor lowers the count even when the load
// ends by throwing, and a counter, unlike a flag, stays right if loads are nested.
class TLoadingScope {
public:
    explicit TLoadingScope(Integer& counter) : FCounter(counter) { ++FCounter; }
    ~TLoadingScope() { --FCounter; }
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;

private:
    Integer& FCounter;
};

// Pairs BeginUpdate with EndUpdate by scope, so an exception cannot leave the application in its
// updating state.
class TLinkUpdate {
public:
    explicit TLinkUpdate(TQzCApplication& application) : FApplication(application) { FApplication.BeginUpdate(); }
    ~TLinkUpdate() { FApplication.EndUpdate(); }
    TLinkUpdate(const TLinkUpdate&) = delete;
    TLinkUpdate& operator=(const TLinkUpdate&) = delete;

private:
    TQzCApplication& FApplication;
};

// Forgets every resolution into the application's lists.
void InvalidateApplicationRefs(const TQzCApplication& application) {
    const TQzPkgDisplay& display = *application.PkgDisplay();
    // The lists are identified by address, so only references resolved into this application's own
    // lists are dropped.
    InvalidateImageRefs(&display.SystemImages().Images());
    InvalidateImageRefs(&display.UserImages().Images());
    InvalidateFontSetRefs(&display.SetsFont());
    InvalidateBackGroundSetRefs(&display.SetsBackGround());
    InvalidateColorSetRefs(&display.SetsColor());
    for (TQzPkgStrings* strings :
         {&application.PkgLanguage()->SystemStrings(), &application.PkgLanguage()->UserStrings()}) {
        InvalidateStringRefs(strings->Labels());
        InvalidateStringRefs(strings->Messages());
        InvalidateStringRefs(strings->Texts());
    }
}

// For references that found no target before: newly loaded or newly active lists may now contain
// it.
void InvalidateUnresolvedRefs() {
    InvalidateUnresolvedImageRefs();
    InvalidateUnresolvedLabelRefs();
    InvalidateUnresolvedMessageRefs();
    InvalidateUnresolvedTextRefs();
    InvalidateUnresolvedFontSetRefs();
    InvalidateUnresolvedBackGroundSetRefs();
    InvalidateUnresolvedColorSetRefs();
}

void RefreshAllRefs() {
    RefreshImageRefs();
    RefreshFontSetRefs();
    RefreshBackGroundSetRefs();
    RefreshColorSetRefs();
    RefreshAllStringRefs();
    UpdatePrivilegeLevels();
}

}  // namespace

void TQzCApplication::LoadPackage(TQzPkgInfo& package, bool allowed, bool* loaded) {
    // True means only that no file failed. A package that is not in rimFILE mode, or is not
    // allowed to read, also reports true.
    if (loaded) *loaded = true;
    if (package.InitMode() == rimFILE && allowed) {
        try {
            package.LoadFile();
        } catch (...) {
            if (loaded) *loaded = false;
            // At run time the error goes up to LoadPackages and ends the loading there. At design
            // time it is shown and dropped, so the packages after this one still load.
            if (!Designing()) throw;
            if (Application) Application->HandleException(&package);
        }
    }
}

void TQzCApplication::LoadPackages() {
    // Declared outside the update block, so the load still counts as running when that block's
    // EndUpdate is called.
    const TLoadingScope loading(FLoadingPackages);
    // At run time only the active application reads package files and variables; at design time
    // every one does.
    const bool allowed = Designing() || IsActive();
    // A package that cannot be read at run time ends the loading of the
    // packages after it; the start still completes, so that the program goes
    // on with defaults, and the error is then reported through the handler
    // this application installs.
    std::exception_ptr failure;
    bool languageLoaded = false;
    bool displayLoaded = false;
    FUnreadPackage = nullptr;
    // Follows the package being read, for the catch below. If the language file fails,
    // FUnreadPackage becomes FPkgLanguage, and display, variables and privileges are skipped.
    TQzPkgInfo* reading = nullptr;
    {
        const TLinkUpdate update(*this);
        try {
            reading = FPkgSetup;
            LoadPackage(*FPkgSetup, allowed, nullptr);
            FPkgSetup->LoadInitial();
            // Cleared as the last step for each package, so that what loading itself changed does
            // not count as an edit.
            FPkgSetup->SetModified(false);

            reading = FPkgLanguage;
            LoadPackage(*FPkgLanguage, allowed, &languageLoaded);
            // Comes after the file has been read, so the system's locale settings win over those
            // stored in it.
            if (FPkgLanguage->Locale().UseSystem()) FPkgLanguage->Locale().LoadFromSystem(false);
            FPkgLanguage->LoadInitial();
            FPkgLanguage->SetModified(false);

            reading = FPkgDisplay;
            LoadPackage(*FPkgDisplay, allowed, &displayLoaded);
            FPkgDisplay->LoadInitial();
            FPkgDisplay->SetModified(false);

            // A failure in the variables or privileges still ends the load, but names no package.
            reading = nullptr;
            if (allowed) FPkgVars->LoadInitial();
            FPkgVars->SetModified(false);

            FPrivileges->LoadInitial();
            FPrivileges->SetModified(false);
        } catch (...) {
            failure = std::current_exception();
            FUnreadPackage = reading;
        }
        // Outside the try, so the icon is set after a failed load too.
        ApplyIcon();
        if (Designing()) {
            try {
                // The flags start as false and LoadPackage clears them on failure, so a package
                // that was never reached or could not be read is not checked for an update.
                if (displayLoaded) CheckDisplayUpdate(FPkgDisplay->UpdateFileName(), true);
                if (languageLoaded) CheckLanguageUpdate(FPkgLanguage->UpdateFileName(), true);
            } catch (...) {
                if (Application) Application->HandleException(this);
            }
        }
    }
    InvalidateUnresolvedRefs();
    // Without a main form no switch is made here, though the handlers below are still installed.
    // The old application is null because none is being replaced.
    if (IsActive() && GetMainForm()) {
        SwitchActiveApplication(this, nullptr);
        if (Designing()) NotifyAllForms(31, reinterpret_cast<LPARAM>(FPrivileges));
    }
    // The switch above may already have installed this handler; doing it again only sets the same
    // one.
    InstallExceptionHandler();
    InstallHintHandler();
    // Has to be last: the error kept since the catch must find the handler installed and the rest
    // of the start done.
    if (failure) std::rethrow_exception(failure);
}

void TQzCApplication::ApplyIcon() {
    if (!Application) return;
    TQzPkgImagesImage* image = FIcon->GetImage();
    // A missing image, an empty one and one that is not an icon all fall back to the program's
    // main icon. The null test must stay first.
    if (!image || image->IsEmpty() || image->GraphicClass() != TIcon::StaticClass()) {
        TIcon programIcon;
        LoadMainIcon(programIcon);
        Application->SetIcon(&programIcon);
        return;
    }
    TIcon icon;
    TMemoryStream* data = image->GetData();
    icon.LoadFromStream(*data);
    Application->SetIcon(&icon);
}

void SwitchActiveApplication(TQzCApplication* newActive, TQzCApplication* old) {
    // Declared before the scope exit, so it is released after it: EndUpdate still runs under the
    // lock, even when something below throws.
    const TPackageLockGuard lock;
    if (QzScreen) QzScreen->BeginUpdate();
    TScopeExit undo([&] {
        if (QzScreen) QzScreen->EndUpdate();
    });
    if (old) {
        InvalidateApplicationRefs(*old);
        // Must come before the new application installs its own handler, since removing clears
        // Application->OnException and would wipe out the new one.
        old->RemoveExceptionHandler();
        old->ApplyIcon();
    }
    // The old lists are dropped before the sources change and the new ones after, so no reference
    // keeps a target from before the switch.
    UpdateActiveSources();
    if (newActive) {
        InvalidateApplicationRefs(*newActive);
        InvalidateUnresolvedRefs();
        newActive->InstallExceptionHandler();
        newActive->ApplyIcon();
        // Sent in the order listed, once the new application's sources, handler and icon are in
        // place, so forms that react already see the new state.
        for (const Integer code : {3, 2, 37, 44}) NotifyAllForms(code, reinterpret_cast<LPARAM>(newActive));
    }
    // Outside the test, so references are refreshed even when no application takes over.
    RefreshAllRefs();
}
