#pragma once
// The form the file dialogs show: the folder on top, its sub-folders and the
// files the chosen type takes, the file name, the list of types, OK and
// Cancel, and a free area on the right for the picture dialogs' preview.
#include <filesystem>
#include <functional>

#include "platform/controls/core/form.h"

class TButton;
class TDialogList;
class TEdit;
class TLabel;
class TPanel;
struct TFileFilterEntry;

class TFileDialogForm : public TForm {
    QZ_OBJECT(TFileDialogForm, TForm)
public:
    // `previewWidth` > 0 leaves that much room on the right (PreviewArea).
    TFileDialogForm(TComponent* owner, int previewWidth);

    const std::filesystem::path& Folder() const { return FFolder; }
    // Lists `folder`; a folder that cannot be read lists as empty.
    void ShowFolder(const std::filesystem::path& folder);
    // The types; `index` is 0-based.
    void SetTypes(const std::vector<TFileFilterEntry>& types, int index);
    int TypeIndex() const;
    // Masks typed into the name box, which stand for the type's until the type changes.
    void SetTypedMasks(std::vector<String> masks);

    // The names selected in the list (files only), in list order.
    std::vector<String> SelectedFileNames() const;

    TLabel* FolderLabel() const { return FFolderLabel; }
    TDialogList* FileList() const { return FFileList; }
    TEdit* NameEdit() const { return FNameEdit; }
    TDialogList* TypeList() const { return FTypeList; }
    TButton* OkButton() const { return FOkButton; }
    TButton* CancelButton() const { return FCancelButton; }
    TPanel* PreviewArea() const { return FPreviewArea; }

    // OK was pressed (button or Enter): the owner checks the name and sets
    // ModalResult when the dialog may close.
    std::function<void()> OnAccept;
    std::function<void()> OnFolderChanged;
    std::function<void()> OnSelectionChanged;
    std::function<void()> OnTypeChanged;

protected:
    void DoShow() override;

private:
    struct TEntry {
        String Name;
        bool IsFolder = false;
    };
    // Lays the dialog out `extra` pixels wider than its narrowest.
    void Arrange(int extra);
    void Relist();
    void FileListSelected();
    void FileListChosen();
    const std::vector<String>& ActiveMasks() const;

    int FPreviewWidth = 0;
    std::filesystem::path FFolder;
    std::vector<TEntry> FEntries;
    std::vector<std::vector<String>> FTypeMasks;
    std::vector<String> FTypedMasks;
    TLabel* FFolderLabel = nullptr;
    TDialogList* FFileList = nullptr;
    TEdit* FNameEdit = nullptr;
    TDialogList* FTypeList = nullptr;
    TButton* FOkButton = nullptr;
    TButton* FCancelButton = nullptr;
    TPanel* FPreviewArea = nullptr;
};

// The folder entry that leads up.
inline constexpr const char* ParentFolderEntry = "..";
