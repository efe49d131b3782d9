#include "programs/common/package_recovery.h"

#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/locale.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// Reads into `package` the first of `names`, the unreadable one (whose error
// has been shown) left out. Another that cannot be read either is reported
// too, naming its own file. The package keeps the name it had, when it had
// one: the setup still names the user's choice, which the pickers show and
// the next start tries again.
bool ReadFirstReadable(TQzPkgInfo& package, const String& unreadable, std::span<const char* const> names) {
    const String named = package.FileName();
    for (const String name : names) {
        if (CompareText(name, unreadable) == 0) continue;
        try {
            package.SetFileName(name);
        } catch (const Exception&) {
            Application->HandleException(&package);
            continue;
        }
        if (!named.empty()) {
            // Inside an update a name is taken without reading its file.
            package.BeginUpdate();
            const TScopeExit endUpdate([&] { package.EndUpdate(); });
            package.SetFileName(named);
        }
        package.SetModified(false);
        return true;
    }
    return false;
}

// The display the error skipped reads the file the setup names for it.
void ReadOwnFile(TQzPkgInfo& package) {
    try {
        package.LoadFile();
        package.SetModified(false);
    } catch (const Exception&) {
        Application->HandleException(&package);
    }
}

String WithoutExtension(const String& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == String::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

void ResumeUnreadPackages(TQzCApplication& application, const TProgramPackageFiles& files) {
    TQzPkgInfo* unread = application.UnreadPackage();
    if (!unread) return;
    TQzPkgLanguage& language = *application.PkgLanguage();
    TQzPkgDisplay& display = *application.PkgDisplay();
    const bool setupUnread = unread == application.PkgSetup();
    if (setupUnread || unread == &language) {
        ReadFirstReadable(language, unread == &language ? WithoutExtension(language.FileName()) : String(),
                          files.Languages);
        if (language.Locale().UseSystem()) language.Locale().LoadFromSystem(false);
    }
    if (unread == &display) {
        ReadFirstReadable(display, WithoutExtension(display.FileName()), files.Displays);
    } else if (setupUnread) {
        ReadFirstReadable(display, String(), files.Displays);
    } else {
        ReadOwnFile(display);
    }
    TQzPkgVars& variables = *application.PkgVars();
    if (setupUnread && variables.FileName().empty()) {
        // Named inside an update, so that the file is read below as a start reads it.
        variables.BeginUpdate();
        const TScopeExit endUpdate([&] { variables.EndUpdate(); });
        variables.SetFileName(files.Variables);
    }
    variables.LoadInitial();
    application.Privileges()->LoadInitial();
    application.Privileges()->SetModified(false);
    // The packages read in their start update: every reference looks its
    // set, picture or text up again in them, as at the end of the load.
    SwitchActiveApplication(&application, nullptr);
}
