#pragma once
// TOpenDialog and TSaveDialog: choose the name of a file to read or to write.
#include <filesystem>
#include <memory>

#include "platform/classes/string_list.h"
#include "platform/controls/core/form.h"
#include "platform/controls/dialogs/common_dialog.h"
#include "platform/controls/dialogs/dialog_texts.h"

class TFileDialogForm;

enum TOpenOption {
    ofOverwritePrompt,
    ofNoChangeDir,
    ofAllowMultiSelect,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt
};
QZ_ENUM_NAMES(TOpenOption, ofOverwritePrompt, ofNoChangeDir, ofAllowMultiSelect, ofPathMustExist, ofFileMustExist,
              ofCreatePrompt)
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TCommonDialog {
    QZ_OBJECT(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* owner);
    ~TOpenDialog() override;

    // The chosen file with its folder; before Execute, the name to offer.
    String FileName() const { return FFileName; }
    void SetFileName(const String& value) { FFileName = value; }
    // Every chosen file (several with ofAllowMultiSelect), with its folder.
    TStrings* Files() const { return FFiles.get(); }
    String Filter() const { return FFilter; }
    void SetFilter(const String& value) { FFilter = value; }
    // 1-based; the type the user ended on after Execute.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int value) { FFilterIndex = value; }
    // Empty or missing: the folder of FileName, else the current one.
    String InitialDir() const { return FInitialDir; }
    void SetInitialDir(const String& value) { FInitialDir = value; }
    // Given, without its dot, to a typed name that has no extension.
    String DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& value) { FDefaultExt = value; }
    // Empty: "Open" ("Save As" for the save dialog).
    String Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions value) { FOptions = value; }

    // Unless ofNoChangeDir, a chosen file makes its folder the current directory.
    bool Execute() override;

    // Asked with FileName and Files set to the user's choice; false keeps the
    // dialog open and the earlier choice.
    TCloseQueryEvent OnCanClose;
    TNotifyEvent OnSelectionChange;
    TNotifyEvent OnFolderChange;
    TNotifyEvent OnTypeChange;

protected:
    virtual String DefaultTitle() const { return DialogText(TDialogText::OpenTitle); }
    virtual bool IsSaveDialog() const { return false; }
    // Room the form leaves on its right for a preview; 0 for none.
    virtual int PreviewWidth() const { return 0; }
    // Lets a dialog add to its form before it is shown.
    virtual void PrepareForm(TFileDialogForm&) {}
    virtual void SelectionChanged(TFileDialogForm&);

private:
    void Accept(TFileDialogForm& form);
    // False (after telling the user) when `file` may not be taken.
    bool MayTake(const std::filesystem::path& file);
    std::filesystem::path StartFolder() const;

    String FFileName;
    std::unique_ptr<TStringList> FFiles;
    String FFilter;
    int FFilterIndex = 1;
    String FInitialDir;
    String FDefaultExt;
    String FTitle;
    TOpenOptions FOptions;
};

class TSaveDialog : public TOpenDialog {
    QZ_OBJECT(TSaveDialog, TOpenDialog)
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

protected:
    String DefaultTitle() const override { return DialogText(TDialogText::SaveTitle); }
    bool IsSaveDialog() const override { return true; }
};
