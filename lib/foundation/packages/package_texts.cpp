#include "lib/foundation/packages/package_texts.h"

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/rtl/text.h"

namespace {

// The library's own System texts stand in while there is no System package
// to ask: a program without an application component yet, or one whose
// language file is not read yet (its System package holds nothing), still
// speaks the library's own language. A language that was read and lacks a
// number reports it unknown.
bool StandardFallback(const String& pkgName, bool nothingToAsk) { return nothingToAsk && SameText(pkgName, "System"); }

bool FindPackageMessage(const String& pkgName, Integer id, String& text) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    if (package) {
        if (const TQzPkgStringsMessage* message = package->Messages().FindById(id)) {
            text = message->Text();
            return true;
        }
    }
    return StandardFallback(pkgName, !package || package->Messages().GetCount() == 0) &&
           FindStandardSystemMessage(id, text);
}

bool FindPackageText(const String& pkgName, Integer id, String& text) {
    const TQzPkgStrings* package = FindStringsPackage(pkgName);
    if (package) {
        if (const TQzPkgStringsText* found = package->Texts().FindById(id)) {
            text = found->Text();
            return true;
        }
    }
    return StandardFallback(pkgName, !package || package->Texts().GetCount() == 0) && FindStandardSystemText(id, text);
}

// The common dialogs speak the session's language through its System
// package; without one they keep their own English, which the library's
// standard texts would only make stiffer ("Ok", "Save as...").
String SessionDialogText(TDialogText key) {
    const TQzPkgStrings* system = FindStringsPackage("System");
    if (!system) return String();
    const auto label = [system](Integer id) {
        const TQzPkgStringsLabel* found = system->Labels().FindById(id);
        return found ? found->Caption() : String();
    };
    switch (key) {
        case TDialogText::OkButton: return label(3);
        case TDialogText::CancelButton: return label(4);
        case TDialogText::YesButton: return label(6);
        case TDialogText::NoButton: return label(7);
        case TDialogText::OpenTitle: return label(30);
        case TDialogText::SaveTitle: {
            // A title names the dialog that is open; the menu's "..." promised it.
            String title = label(33);
            while (!title.empty() && title.back() == '.') title.pop_back();
            return title;
        }
        case TDialogText::FindTitle: return label(35);
        case TDialogText::ReplaceTitle: return label(36);
        case TDialogText::PrintTitle: return label(34);
        case TDialogText::FontTitle: {
            // The menu's "Font..." says in its hint what the dialog is.
            const TQzPkgStringsLabel* found = system->Labels().FindById(55);
            return found ? found->Hint() : String();
        }
        case TDialogText::HelpButton: return label(5);
        case TDialogText::FileNameLabel: return label(220);
        case TDialogText::FilesOfTypeLabel: return label(221);
        case TDialogText::ReplacePrompt: {
            const TQzPkgStringsMessage* message = system->Messages().FindById(51);
            return message ? message->Text() : String();
        }
    }
    return String();
}

}  // namespace

void InstallPackageTextLookups() {
    SetPackageMessageLookup(FindPackageMessage);
    SetPackageTextLookup(FindPackageText);
    SetDialogTextSource(SessionDialogText);
}
