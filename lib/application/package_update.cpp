// At design time the application keeps its standard display package and the
// System strings of its language package in step with the library's
// installation, item by item, keeping what the user protected.
#include <memory>
#include <optional>

#include "lib/application/application.h"
#include "lib/application/package_update_dialogs.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/folders.h"
#include "platform/classes/registry.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/files.h"
#include "platform/rtl/text.h"

namespace {

// The index is the Language number of the registry, and entry 0 doubles as the fallback in
// LanguageFileOf.
const char* const LanguageFiles[] = {"English.lan", "Spanish.lan", "French.lan", "Italian.lan", "German.lan"};

struct TInstallation {
    String PathInstall;
    Integer Language = 0;
};

// The installation named in the registry; nothing when its key is missing
// or names no path.
std::optional<TInstallation> ReadInstallation() {
    try {
        TRegistry registry;
        const String root = String("\\") + InstallRootSection;
        // The false argument keeps OpenKey from creating the key, so looking for an installation
        // leaves the registry unchanged.
        if (!registry.KeyExists(root + InstallKeyName()) || !registry.OpenKey(root, false)) return std::nullopt;
        TInstallation installation;
        installation.PathInstall = NormalizePathDelimiters(registry.ReadString("PathInstall"));
        if (registry.ValueExists("Language")) {
            // A Language value that cannot be read as an integer falls back to 0 here; the outer
            // handler would throw away the path as well.
            try {
                installation.Language = registry.ReadInteger("Language");
            } catch (const ERegistryException&) {
                installation.Language = 0;
            }
        }
        if (installation.PathInstall.empty()) return std::nullopt;
        return installation;
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

// Numbers outside 1 to 4 select English: 2 gives French.lan, while 7 and -1 give English.lan.
String LanguageFileOf(Integer language) { return LanguageFiles[language >= 1 && language <= 4 ? language : 0]; }

// Both sides get the same delimiters and a trailing one before a comparison without letter case,
// so a folder written with and without its last delimiter counts as the same.
bool SameFolder(const String& a, const String& b) {
    return SameText(IncludeTrailingPathDelimiter(NormalizePathDelimiters(a)),
                    IncludeTrailingPathDelimiter(NormalizePathDelimiters(b)));
}

// The entry of `folder` named `name` without regard to letter case, as the
// installation names its files; `name` itself when there is none.
String InstalledEntry(const String& folder, const String& name) {
    // The exact spelling is tried first, which spares listing the folder; the search without
    // letter case matters on file systems that tell case apart.
    if (FileExists(AddPathDelimiter(folder) + name)) return AddPathDelimiter(folder) + name;
    TStringList entries;
    ListFolderEntries(&entries, folder, "*", false);
    for (Integer i = 0; i < entries.Count(); ++i)
        if (SameText(entries[i], name)) return AddPathDelimiter(folder) + entries[i];
    // The path returned here names no existing file, so the caller has to test it or be ready for
    // the load to fail.
    return AddPathDelimiter(folder) + name;
}

// The installed file an update reads, or '' to stop.
String LocateInstalledFile(String fileName) {
    // A bare name is looked up in the install folder. A full path that does not exist is tried
    // once more by its file name in that folder, unless it already pointed there. Whatever is
    // found must still exist at the end, so a non-empty result names a file that was present.
    const String installFolder = GetInstallFolder();
    fileName = NormalizePathDelimiters(fileName);
    if (ExtractFilePath(fileName).empty()) {
        if (installFolder.empty()) return String();
        fileName = InstalledEntry(installFolder, fileName);
    }
    if (!FileExists(fileName) && !SameFolder(ExtractFilePath(fileName), installFolder)) {
        if (installFolder.empty()) return String();
        fileName = InstalledEntry(installFolder, ExtractFileName(fileName));
    }
    return FileExists(fileName) ? fileName : String();
}

// The bare name for a file of the installation folder, else the full path.
String InstalledFileName(const String& fileName) {
    // The bare form is one that LocateInstalledFile resolves against the install folder of the
    // moment, so the recorded name still works after the installation moves.
    return SameFolder(ExtractFilePath(fileName), GetInstallFolder()) ? ExtractFileName(fileName) : fileName;
}

TDateTime FileDate(const String& fileName) {
    // Zero is what the caller gets if FileAge leaves the date unset.
    TDateTime date = 0;
    FileAge(fileName, date);
    return date;
}

// The word "images" selects the singular "image"; any other text selects "string".
String UpdateText(const char* what) {
    return String("\tThe system ") + what + " will be updated to a more recent version. If you have modified some " +
           (String(what) == "images" ? "image" : "string") +
           " and you have not checked it as protected, click on the \"Later on\"  button for a later updating and "
           "then check it as protected, otherwise it will be replaced.";
}

// Asks with the update box; true for "Now".
bool AskUpdate(const char* information, const char* what) {
    // The box has no owner, so the unique_ptr alone frees it.
    std::unique_ptr<TFrUpdateBox> box(CreateNewForm<TFrUpdateBox>(nullptr));
    box->ii->SetCaption(information);
    box->ll->SetCaption(UpdateText(what));
    const bool now = ExecuteUpdateBox(box.get());
    box->Hide();
    return now;
}

void ShowProgress(TFrUpdatePkgs& progress, const String& caption, Integer position) {
    progress.ll->SetCaption(caption);
    progress.pp->SetPosition(position);
    // The merge loops do not return to the message loop between items, so the form is repainted
    // here at once; otherwise the label and bar would lag behind.
    progress.Repaint();
}

// Stamps a package after an update. The date and name go in first so that SaveFile writes them
// along with the merged items. A package that is not kept in a file has no file to save, so the
// designer is told of the change instead. The recorded date is what the next check compares the
// installed file with.
void RecordInstalled(TQzPkgInfo& package, const String& fileName, TQzCApplication& application,
                     const std::function<void(TDateTime, const String&)>& record) {
    record(FileDate(fileName), InstalledFileName(fileName));
    if (package.InitMode() == rimFILE) package.SaveFile();
    else application.MarkDesignerModified();
}

// Goes through the installed list and matches entries by Id. The copy callback gets a null item
// when the entry is missing and must add it, or the existing item and must overwrite it; protected
// items are skipped. Entries found only in the target stay. The result is false just for an empty
// source, so a list whose items are all protected still counts as merged.
template <class TList, class TCopy>
bool MergeStrings(TList& target, const TList& source, const char* caption, TFrUpdatePkgs& progress, TCopy copy) {
    const Integer count = source.GetCount();
    if (count == 0) return false;
    // Positions run from 0 to count - 1, so with 5 entries the maximum is 4 and the last entry
    // fills the bar.
    progress.pp->SetMax(count - 1);
    for (Integer i = 0; i < count; ++i) {
        ShowProgress(progress, caption + std::to_string(i), i);
        const auto* installed = source.Items(i);
        auto* item = target.FindById(installed->Id());
        if (!item) item = copy(target, nullptr, *installed);
        else if (!item->Protected()) copy(target, item, *installed);
    }
    return true;
}

}  // namespace

// Loads whole packages from the installation, but just into packages that are still empty, so
// nothing the user has set is replaced. Without a registered installation it does nothing. Display
// and language packages are handled in separate try blocks, so a failure in the first is reported
// and the second still loads.
void TQzCApplication::FillFromInstallation() {
    const std::optional<TInstallation> installation = ReadInstallation();
    if (!installation) return;
    const String folder = AddPathDelimiter(installation->PathInstall) + InstallKeyName();
    const TQzPkgDisplay& display = *FPkgDisplay;
    if (display.SetsFont().Count() == 0 && display.SetsBackGround().Count() == 0 && display.SetsColor().Count() == 0 &&
        display.SystemImages().Images().GetCount() == 0 && display.UserImages().Images().GetCount() == 0) {
        try {
            const String fileName = InstalledEntry(folder, "standard.dis");
            FPkgDisplay->LoadFromFile(fileName);
            // A load that throws skips both stamps. The bare file name is stored, which
            // LocateInstalledFile can resolve later.
            FPkgDisplay->SetUpdateDate(FileDate(fileName));
            FPkgDisplay->SetUpdateFileName(ExtractFileName(fileName));
        } catch (...) {
            if (Application) Application->HandleException(this);
        }
    }
    // User strings count too: a package with no System strings but one user label is not empty and
    // is left alone.
    const auto empty = [](const TQzPkgStrings& strings) {
        return strings.Labels().GetCount() == 0 && strings.Messages().GetCount() == 0 &&
               strings.Texts().GetCount() == 0;
    };
    if (empty(FPkgLanguage->SystemStrings()) && empty(FPkgLanguage->UserStrings())) {
        try {
            const String fileName = InstalledEntry(folder, LanguageFileOf(installation->Language));
            FPkgLanguage->LoadFromFile(fileName);
            FPkgLanguage->SetUpdateDate(FileDate(fileName));
            FPkgLanguage->SetUpdateFileName(ExtractFileName(fileName));
        } catch (...) {
            if (Application) Application->HandleException(this);
        }
    }
}

// Merges the installed System images into the application's own by Id; user images and the font,
// background and color sets are not touched. With ask false neither the dates nor the user are
// consulted. An installed file without System images ends the update before RecordInstalled, so
// the old date stays and a later check finds the file newer again.
void TQzCApplication::CheckDisplayUpdate(const String& fileName, bool ask) {
    const String file = LocateInstalledFile(fileName.empty() ? String("Standard.dis") : fileName);
    if (file.empty()) return;
    if (ask) {
        // Only a strictly newer file goes on to the question; an equal date means this version was
        // already taken.
        if (!(FileDate(file) > FPkgDisplay->UpdateDate())) return;
        if (!AskUpdate("Images Information:", "images")) return;
    }
    std::unique_ptr<TFrUpdatePkgs> progress(CreateNewForm<TFrUpdatePkgs>(nullptr));
    progress->Show();
    // A temporary package without an owner holds the installed file and goes away when the method
    // ends.
    TQzPkgDisplay installed(nullptr);
    installed.LoadFromFile(file);
    const TQzPkgImagesImages& source = installed.SystemImages().Images();
    const Integer count = source.GetCount();
    if (count == 0) return;
    progress->pp->SetMax(count - 1);
    TQzPkgImagesImages& target = FPkgDisplay->SystemImages().Images();
    for (Integer i = 0; i < count; ++i) {
        ShowProgress(*progress, "Updating Image: " + std::to_string(i), i);
        const TQzPkgImagesImage* image = source.GetItem(i);
        TQzPkgImagesImage* own = target.FindById(image->Id());
        // Add supplies no more than the Id; the copy below brings the picture.
        if (!own) own = target.Add(image->Id());
        if (!own->Protected()) TQzPkgImagesImage::CopyPkgImage(*own, *image);
    }
    RecordInstalled(*FPkgDisplay, file, *this, [this](TDateTime date, const String& name) {
        FPkgDisplay->SetUpdateDate(date);
        FPkgDisplay->SetUpdateFileName(name);
    });
}

void TQzCApplication::CheckLanguageUpdate(const String& fileName, bool ask) {
    // Without a given name the file is searched by comparing strings, and an empty answer means no
    // installed language matches.
    const String name = fileName.empty() ? FindInstalledLanguageFile(FPkgLanguage) : fileName;
    if (name.empty()) return;
    const String file = LocateInstalledFile(name);
    if (file.empty()) return;
    if (ask) {
        if (!(FileDate(file) > FPkgLanguage->UpdateDate())) return;
        if (!AskUpdate("Strings Information:", "strings")) return;
    }
    std::unique_ptr<TFrUpdatePkgs> progress(CreateNewForm<TFrUpdatePkgs>(nullptr));
    progress->Show();
    TQzPkgLanguage installed(nullptr);
    installed.LoadFromFile(file);
    TQzPkgStrings& target = FPkgLanguage->SystemStrings();
    const TQzPkgStrings& source = installed.SystemStrings();
    // Each list is merged by a statement of its own, and |= does not short-circuit, so messages
    // and texts are handled whatever the labels returned. The progress bar starts over for each
    // non-empty list, as MergeStrings sets its maximum anew.
    bool merged = MergeStrings(target.Labels(), source.Labels(), "Updating Label: ", *progress,
                               [](TQzPkgStringsLabels& list, TQzPkgStringsLabel* item, const TQzPkgStringsLabel& from) {
                                   if (!item) return list.Add(from.Id(), from.Caption(), from.Hint());
                                   CopyPkgLabel(*item, from);
                                   return item;
                               });
    merged |=
        MergeStrings(target.Messages(), source.Messages(), "Updating Message: ", *progress,
                     [](TQzPkgStringsMessages& list, TQzPkgStringsMessage* item, const TQzPkgStringsMessage& from) {
                         if (!item) return list.Add(from.Id(), from.Text());
                         CopyPkgMessage(*item, from);
                         return item;
                     });
    merged |= MergeStrings(target.Texts(), source.Texts(), "Updating Text: ", *progress,
                           [](TQzPkgStringsTexts& list, TQzPkgStringsText* item, const TQzPkgStringsText& from) {
                               if (!item) return list.Add(from.Id(), from.Text());
                               CopyPkgText(*item, from);
                               return item;
                           });
    // All three lists were empty, so no date is recorded and the package is not saved.
    if (!merged) return;
    RecordInstalled(*FPkgLanguage, file, *this, [this](TDateTime date, const String& installedName) {
        FPkgLanguage->SetUpdateDate(date);
        FPkgLanguage->SetUpdateFileName(installedName);
    });
}

// Recognizes the language by its entries with Id 0. A package with none of the three is taken as
// English. Otherwise a file matches when label, message and text 0 exist on both sides and agree
// without regard to case; the first match in listing order wins. A package that has, say, label 0
// but no text 0 matches no file and gives ''.
String TQzCApplication::FindInstalledLanguageFile(TQzPkgLanguage* languagePackage) const {
    const TQzPkgStrings& own = languagePackage->SystemStrings();
    const TQzPkgStringsLabel* label = own.Labels().FindById(0);
    const TQzPkgStringsMessage* message = own.Messages().FindById(0);
    const TQzPkgStringsText* text = own.Texts().FindById(0);
    if (!label && !message && !text) return "English.lan";
    const String folder = GetInstallFolder();
    if (folder.empty()) return String();
    TStringList files;
    ListFolderEntries(&files, folder, "*.lan", false);
    for (Integer i = 0; i < files.Count(); ++i) {
        // A fresh package for each file keeps strings of the previous one out of the comparison.
        TQzPkgLanguage installed(nullptr);
        try {
            installed.LoadFromFile(AddPathDelimiter(folder) + files[i]);
        } catch (const Exception&) {
            // One unreadable language file must not end the search among the others.
            continue;
        }
        const TQzPkgStrings& theirs = installed.SystemStrings();
        const TQzPkgStringsLabel* theirLabel = theirs.Labels().FindById(0);
        const TQzPkgStringsMessage* theirMessage = theirs.Messages().FindById(0);
        const TQzPkgStringsText* theirText = theirs.Texts().FindById(0);
        if (label && message && text && theirLabel && theirMessage && theirText &&
            SameText(label->Caption(), theirLabel->Caption()) && SameText(message->Text(), theirMessage->Text()) &&
            SameText(text->Text(), theirText->Text()))
            return files[i];
    }
    return String();
}

// Defers the notification by 100 ms through a timer that is created once and owned by the
// application component. Several calls before the tick, such as one from each package update, end
// in a single notification. Outside design time it does nothing.
void TQzCApplication::MarkDesignerModified() {
    if (!Designing()) return;
    if (!FDesignTimer) {
        FDesignTimer = new TTimer(this);
        FDesignTimer->SetInterval(100);
        FDesignTimer->OnTimer = TNotifyEvent(this, &TQzCApplication::DesignTimerTick);
    }
    FDesignTimer->SetEnabled(true);
}

void TQzCApplication::DesignTimerTick(TObject*) {
    // Switching the timer off first makes it fire once per request. Doing it before the
    // notification also lets a request raised during that call arm the timer again instead of
    // being cancelled.
    FDesignTimer->SetEnabled(false);
    NotifyDesignerModified(FOwnerForm);
}
