/*
 * Lays out the form of the file dialogs and keeps its file list in step with the folder and the
 * masks in force. ShowFolder, SetTypes, SetTypedMasks and a newly selected type all end in Relist,
 * which reads the folder again and rebuilds FEntries beside the shown rows. Selecting files writes
 * their names into the name box, while choosing a row either accepts the file or enters the
 * folder. Whether a name may be taken is left to OnAccept, and the other callbacks tell the owner
 * what has changed.
 */
#include "platform/controls/dialogs/file_dialog_form.h"

#include <algorithm>
#include <system_error>

#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/dialog_parts.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/dialogs/file_dialog_filter.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/panel.h"

namespace fs = std::filesystem;

namespace {

const int ListWidth = 440;
const int FileFieldLeft = 100;
const int FileFieldWidth = 240;
const int FileButtonsLeft = 350;

// Names that differ in case alone count as equal here, and std::sort promises no order between
// equal names.
bool LessNoCase(const String& a, const String& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Two names come out as "a.txt" "b.txt", quotes included, so that names with spaces can still be
// told apart.
String Quoted(const std::vector<String>& names) {
    String text;
    for (const String& name : names) text += (text.empty() ? "\"" : " \"") + name + "\"";
    return text;
}

}  // namespace

QZ_DEFINE_CLASS(TFileDialogForm)

TFileDialogForm::TFileDialogForm(TComponent* owner, int previewWidth)
    : TForm(owner), FPreviewWidth(std::max(0, previewWidth)) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientHeight(316);

    FFolderLabel = AddDialogLabel(this, String(), 10, 8, ListWidth);
    FFolderLabel->SetName("FolderLabel");
    FFolderLabel->SetCaption(String());

    FFileList = AddDialogList(this, "FileList", 10, 30, ListWidth, 180);
    FFileList->OnSelect = [this](TObject*) { FileListSelected(); };
    FFileList->OnChoose = [this](TObject*) { FileListChosen(); };

    AddDialogLabel(this, DialogText(TDialogText::FileNameLabel), 10, 222, 80);
    FNameEdit = AddDialogEdit(this, "NameEdit", FileFieldLeft, 218, FileFieldWidth);

    AddDialogLabel(this, DialogText(TDialogText::FilesOfTypeLabel), 10, 252, 88);
    FTypeList = AddDialogList(this, "TypeList", FileFieldLeft, 250, FileFieldWidth, 56);
    // The typed masks go first, because ActiveMasks prefers them and Relist would otherwise still
    // list by them.
    FTypeList->OnSelect = [this](TObject*) {
        FTypedMasks.clear();
        Relist();
        if (OnTypeChanged) OnTypeChanged();
    };

    FOkButton = AddDialogOkButton(this, FileButtonsLeft, 218);
    FOkButton->OnClick = [this](TObject*) {
        if (OnAccept) OnAccept();
    };

    FCancelButton = AddDialogCancelButton(this, FileButtonsLeft, 250);

    if (FPreviewWidth > 0) {
        FPreviewArea = new TPanel(this);
        FPreviewArea->SetName("PreviewArea");
        FPreviewArea->SetCaption(String());
        // Apart from the list and the buttons and sunken: white against white
        // the preview would read as the list running on under the buttons.
        FPreviewArea->SetBounds(ListWidth + 20, 30, FPreviewWidth - 10, 276);
        FPreviewArea->SetBevelOuter(bvLowered);
        FPreviewArea->SetParent(this);
    }
    // Has to come after the controls are made: Arrange uses all of them without a check, except
    // for the preview.
    Arrange(0);
}

// Works from the constants and not from the present sizes, so repeated calls don't add up. With
// `extra` 60 and a preview width of 200 the list is 500 wide, the preview starts at 520 and is 190
// wide, and the client width of 720 leaves a margin of 10.
void TFileDialogForm::Arrange(int extra) {
    const int listWidth = ListWidth + extra;
    SetClientWidth(listWidth + 20 + FPreviewWidth);
    FFolderLabel->SetWidth(listWidth);
    FFileList->SetWidth(listWidth);
    FNameEdit->SetWidth(FileFieldWidth + extra);
    FTypeList->SetWidth(FileFieldWidth + extra);
    FOkButton->SetLeft(FileButtonsLeft + extra);
    FCancelButton->SetLeft(FileButtonsLeft + extra);
    if (FPreviewArea) FPreviewArea->SetLeft(listWidth + 20);
}

void TFileDialogForm::DoShow() {
    // The focus can only be placed once the form is on the screen.
    SetActiveControl(FNameEdit);
    TForm::DoShow();
}

void TFileDialogForm::ShowFolder(const fs::path& folder) {
    FFolder = folder.lexically_normal();
    // "/home/pics/" ends in an empty file name, and its parent_path is "/home/pics". Without this
    // step the entry that leads up would just strip the slash and stay in the same folder. A bare
    // root has no relative path and is left as it is.
    if (FFolder.has_relative_path() && !FFolder.has_filename()) FFolder = FFolder.parent_path();
    FFolderLabel->SetCaption(FFolder.string());
    Relist();
}

// FTypeMasks is filled in the order of the shown names, so a row of the type list is also an index
// into it.
void TFileDialogForm::SetTypes(const std::vector<TFileFilterEntry>& types, int index) {
    std::vector<String> names;
    FTypeMasks.clear();
    for (const TFileFilterEntry& type : types) {
        names.push_back(type.Name);
        FTypeMasks.push_back(type.Masks);
    }
    // The items must be in place before ItemsWidth is asked below. A widest item of 300 gives 60
    // extra pixels over the field's 240, and narrower ones give 0.
    FTypeList->SetItems(std::move(names));
    // A type whose masks run long (all the picture formats at once) widens
    // the dialog rather than losing its end under the buttons.
    Arrange(std::max(0, FTypeList->ItemsWidth() - FileFieldWidth));
    FTypeList->SetItemIndex(index);
    Relist();
}

int TFileDialogForm::TypeIndex() const { return FTypeList->ItemIndex(); }

// An empty vector hands the choice back to the selected type.
void TFileDialogForm::SetTypedMasks(std::vector<String> masks) {
    FTypedMasks = std::move(masks);
    Relist();
}

// Typed masks come first, then those of the selected type, then "*" when no type is selected. The
// result is a reference, so the fallback is static to outlive the call.
const std::vector<String>& TFileDialogForm::ActiveMasks() const {
    static const std::vector<String> everything{"*"};
    if (!FTypedMasks.empty()) return FTypedMasks;
    const int index = TypeIndex();
    return index >= 0 && index < int(FTypeMasks.size()) ? FTypeMasks[index] : everything;
}

// FEntries and the shown rows are built in the same order. The selection handlers turn a row
// number straight into an FEntries index, so a change to one must be made to the other.
void TFileDialogForm::Relist() {
    std::vector<TEntry> folders, files;
    std::error_code error;
    // A folder we may not read, or one that vanished, lists as empty instead of failing the dialog.
    for (fs::directory_iterator it(FFolder, error), end; !error && it != end; it.increment(error)) {
        const String name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate error code, so that one entry whose status can't be read doesn't end the
        // loop. Such an entry counts as a file and has to pass the masks.
        std::error_code statError;
        // Folders skip the masks; otherwise "*.txt" would hide the way into most sub-folders.
        if (it->is_directory(statError)) folders.push_back({name, true});
        else if (FileNameMatchesAny(name, ActiveMasks())) files.push_back({name, false});
    }
    auto byName = [](const TEntry& a, const TEntry& b) { return LessNoCase(a.Name, b.Name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);

    FEntries.clear();
    // Added after sorting, so it stays on top. At the root there is nowhere to go up to and it is
    // left out.
    if (FFolder.has_relative_path()) FEntries.push_back({ParentFolderEntry, true});
    FEntries.insert(FEntries.end(), folders.begin(), folders.end());
    FEntries.insert(FEntries.end(), files.begin(), files.end());
    // The slash is for display. FEntries keeps the bare name, which is what gets joined to
    // FFolder.
    std::vector<String> shown;
    for (const TEntry& entry : FEntries)
        shown.push_back(entry.IsFolder && entry.Name != ParentFolderEntry ? entry.Name + "/" : entry.Name);
    FFileList->SetItems(std::move(shown));
}

std::vector<String> TFileDialogForm::SelectedFileNames() const {
    std::vector<String> names;
    for (int index : FFileList->SelectedIndexes())
        if (!FEntries[index].IsFolder) names.push_back(FEntries[index].Name);
    return names;
}

// With folders alone selected, `names` is empty and the name box keeps its text.
void TFileDialogForm::FileListSelected() {
    const std::vector<String> names = SelectedFileNames();
    if (names.size() == 1) FNameEdit->SetText(names.front());
    else if (names.size() > 1) FNameEdit->SetText(Quoted(names));
    if (OnSelectionChanged) OnSelectionChanged();
}

void TFileDialogForm::FileListChosen() {
    const int index = FFileList->ItemIndex();
    if (index < 0) return;
    // A copy, because ShowFolder runs Relist, which clears FEntries and would leave a reference
    // dangling.
    const TEntry entry = FEntries[index];
    if (!entry.IsFolder) {
        FNameEdit->SetText(entry.Name);
        if (OnAccept) OnAccept();
        return;
    }
    ShowFolder(entry.Name == ParentFolderEntry ? FFolder.parent_path() : FFolder / entry.Name);
    if (OnFolderChanged) OnFolderChanged();
}
