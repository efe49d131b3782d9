/*
 * Runs the open and save dialogs, from the first folder shown to the checked choice. Execute
 * builds a form, fills it from the properties, connects its callbacks and runs it modally. Accept
 * then decides on each OK whether the text is a mask, a folder or file names, and the form stays
 * open until it sets mrOk. FFileName and FFiles are written there, before Execute returns, and put
 * back if OnCanClose refuses. TSaveDialog goes the same way and differs through the virtual
 * methods it overrides.
 */
#include "platform/controls/dialogs/file_dialogs.h"

#include <system_error>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/dialog_message.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/dialogs/file_dialog_filter.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/controls/stock/custom_edit.h"

namespace fs = std::filesystem;

namespace {

// The value is of no interest; its initializer is there to register both classes at program start.
const bool fileDialogsRegistered = [] {
    RegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass()});
    return true;
}();

String Trimmed(const String& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == String::npos) return String();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// `"a.txt" "b.txt"` as the list shows several chosen files; anything else is one name.
std::vector<String> TypedNames(const String& text, bool multiSelect) {
    // Without multi-select a leading quote is taken as part of the name.
    if (!multiSelect || text.empty() || text.front() != '"') return {text};
    std::vector<String> names;
    String::size_type pos = 0;
    while ((pos = text.find('"', pos)) != String::npos) {
        const auto end = text.find('"', pos + 1);
        // A quote without its partner ends the scan, and the names found so far stand.
        if (end == String::npos) break;
        if (end > pos + 1) names.push_back(text.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    // Text such as `""` yields no name. The text itself is returned then, since Accept calls
    // front() and needs at least one.
    if (names.empty()) names.push_back(text);
    return names;
}

// An error, such as a folder on the way that can't be read, counts as "no" instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

// The defaults repeat what a new dialog starts with, such as 1 for FilterIndex; change them
// together with the fields' initial values.
QZ_PUBLISHED(TOpenDialog, TCommonDialog) {
    prop("DefaultExt", &T::DefaultExt, &T::SetDefaultExt).def("");
    prop("FileName", &T::FileName, &T::SetFileName).def("");
    prop("Filter", &T::Filter, &T::SetFilter).def("");
    prop("FilterIndex", &T::FilterIndex, &T::SetFilterIndex).def(1);
    prop("InitialDir", &T::InitialDir, &T::SetInitialDir).def("");
    prop("Options", &T::Options, &T::SetOptions).def({});
    prop("Title", &T::Title, &T::SetTitle).def("");
    prop("OnCanClose", &T::OnCanClose);
    prop("OnFolderChange", &T::OnFolderChange);
    prop("OnSelectionChange", &T::OnSelectionChange);
    prop("OnTypeChange", &T::OnTypeChange);
}
QZ_DEFINE_CLASS(TSaveDialog)

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

fs::path TOpenDialog::StartFolder() const {
    if (!FInitialDir.empty() && IsFolder(FInitialDir)) return fs::absolute(fs::path(FInitialDir));
    const fs::path named(FFileName);
    // A FileName such as "notes.txt" has no parent path and falls through to the current folder.
    if (named.has_parent_path() && IsFolder(named.parent_path())) return fs::absolute(named.parent_path());
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? fs::path("/") : current;
}

bool TOpenDialog::Execute() {
    auto form = std::make_unique<TFileDialogForm>(nullptr, PreviewWidth());
    form->AfterConstruction();
    form->SetCaption(FTitle.empty() ? DefaultTitle() : FTitle);
    form->ShowFolder(StartFolder());
    const std::vector<TFileFilterEntry> types = ParseFileFilter(FFilter);
    // From 1-based to 0-based: with three types, 2 becomes 1, while 0 or 4 falls back to the first
    // type. With no types at all, -1 is passed on and the form lists by "*".
    const int typeIndex = FFilterIndex >= 1 && FFilterIndex <= int(types.size()) ? FFilterIndex - 1 : 0;
    form->SetTypes(types, types.empty() ? -1 : typeIndex);
    form->FileList()->SetMultiSelect(FOptions.Contains(ofAllowMultiSelect));
    if (!FFileName.empty()) form->NameEdit()->SetText(fs::path(FFileName).filename().string());

    // The callbacks go in after the form is filled, so filling it raises none of this dialog's
    // events. They refer to the form, which lives until Execute returns.
    TFileDialogForm& f = *form;
    f.OnAccept = [this, &f] { Accept(f); };
    f.OnSelectionChanged = [this, &f] { SelectionChanged(f); };
    f.OnFolderChanged = [this] {
        if (OnFolderChange) OnFolderChange(this);
    };
    f.OnTypeChanged = [this] {
        if (OnTypeChange) OnTypeChange(this);
    };
    PrepareForm(f);

    if (RunModal(f) != mrOk) return false;
    // Accept has stored FFileName with its folder by now, so parent_path is the folder of the
    // first chosen file.
    if (!FOptions.Contains(ofNoChangeDir)) {
        std::error_code ignored;  // the choice stands even where the folder cannot be entered
        fs::current_path(fs::path(FFileName).parent_path(), ignored);
    }
    return true;
}

void TOpenDialog::SelectionChanged(TFileDialogForm&) {
    if (OnSelectionChange) OnSelectionChange(this);
}

// Returning without a modal result keeps the form open, and each early return below relies on
// that.
void TOpenDialog::Accept(TFileDialogForm& form) {
    const String text = Trimmed(form.NameEdit()->Text());
    if (text.empty()) return;
    const std::vector<String> names = TypedNames(text, FOptions.Contains(ofAllowMultiSelect));

    if (names.size() == 1) {
        // Joining with an absolute path drops the left side: "/tmp/a.txt" typed in "/home" stays
        // "/tmp/a.txt", while "a.txt" becomes "/home/a.txt".
        const fs::path typed = form.Folder() / fs::path(names.front());
        if (IsFileMask(typed.filename().string())) {
            if (typed.has_parent_path() && IsFolder(typed.parent_path())) form.ShowFolder(typed.parent_path());
            form.SetTypedMasks({typed.filename().string()});
            return;
        }
        if (IsFolder(typed)) {
            form.ShowFolder(typed);
            form.NameEdit()->SetText(String());
            // ShowFolder raises no event itself; the form reports just the folders entered through
            // its list.
            if (OnFolderChange) OnFolderChange(this);
            return;
        }
    }

    std::vector<fs::path> chosen;
    for (const String& name : names) {
        fs::path file = (form.Folder() / fs::path(name)).lexically_normal();
        // With DefaultExt "txt", "notes" becomes "notes.txt" and "notes.old" stays. A name ending
        // in a slash has an empty file name and is left for MayTake to refuse.
        if (!file.has_extension() && !FDefaultExt.empty() && !file.filename().empty()) file += "." + FDefaultExt;
        // One refused file gives up the whole choice, before any property has been touched.
        if (!MayTake(file)) return;
        chosen.push_back(file);
    }

    // The handler must see the new choice through FileName and Files, so the old one is saved
    // first and restored on a refusal.
    const String oldName = FFileName;
    TStringList oldFiles;
    oldFiles.Assign(FFiles.get());
    FFileName = chosen.front().string();
    FFiles->Clear();
    for (const fs::path& file : chosen) FFiles->Add(file.string());
    bool canClose = true;
    if (OnCanClose) OnCanClose(this, canClose);
    if (!canClose) {
        FFileName = oldName;
        FFiles->Assign(&oldFiles);
        return;
    }
    if (form.TypeIndex() >= 0) FFilterIndex = form.TypeIndex() + 1;
    form.SetModalResult(mrOk);
}

// The order matters. The folder is checked before the file, and ofFileMustExist refuses a missing
// file before ofCreatePrompt could offer to create it. The overwrite question needs an existing
// file and a save dialog, so an open dialog with that option set doesn't ask.
bool TOpenDialog::MayTake(const fs::path& file) {
    const String caption = FTitle.empty() ? DefaultTitle() : FTitle;
    const fs::path folder = file.parent_path();
    if (file.filename().empty() ||
        ((FOptions.Contains(ofPathMustExist) || FOptions.Contains(ofFileMustExist)) && !IsFolder(folder))) {
        ShowDialogNotice(caption, DialogTextFmt(TDialogText::NoFolderNotice, {file.string()}));
        return false;
    }
    const bool exists = Exists(file);
    if (!exists && FOptions.Contains(ofFileMustExist)) {
        ShowDialogNotice(caption, DialogTextFmt(TDialogText::FileNotFoundNotice, {file.filename().string()}));
        return false;
    }
    if (!exists && FOptions.Contains(ofCreatePrompt))
        return AskDialogQuestion(caption, DialogTextFmt(TDialogText::CreatePrompt, {file.filename().string()}));
    if (exists && IsSaveDialog() && FOptions.Contains(ofOverwritePrompt))
        return AskDialogQuestion(caption, DialogReplacePrompt(file.filename().string()));
    return true;
}
