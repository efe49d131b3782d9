#pragma once
// TFrRichEditE: the library's word processor. A rich edit opens it on a copy
// of its content; two rows of tools format the copy, open, save and print
// it, and OK writes the copy back into the rich edit when it was edited and
// the rich edit may still be changed. Built in code; its look comes from the
// application's CfgRichEdit group.
#include <array>

#include "lib/text_controls/rich_edit.h"
#include "platform/controls/core/form.h"

class TCustomForm;
class TOpenDialog;
class TPrintDialog;
class TQzBitBtn;
class TQzCForm;
class TQzComboBox;
class TQzCustomSpeedButton;
class TQzImageForm;
class TQzPanel;
class TQzRichEdit;
class TQzStatusBar;
class TSaveDialog;

class TFrRichEditE : public TForm, public TQzRichEditorLink {
    QZ_OBJECT(TFrRichEditE, TForm)
public:
    explicit TFrRichEditE(TComponent* owner);
    ~TFrRichEditE() override;

    // Runs the dialog modally on `control`, or on a sample text without one;
    // true when the copy was written back. `syncReadOnly`: a control the user
    // may not change opens a copy that cannot be changed.
    bool Edit(const String& title, TQzCustomRichEdit* control, bool syncReadOnly);
    // The content and the font of the edited control come into the copy; a
    // copy the user changed is replaced only when the user agrees to cancel
    // those changes.
    void LoadFromSource() override;
    // Asks whether the user's changes to the copy are to be cancelled; kept,
    // they go into the control while it still holds their record.
    void SourceLeaving() override;

    TQzRichEdit* InnerRichEdit() const { return FRichEdit; }
    // The tool of that editor option.
    TControl* Tool(TQzRichEditorOption option) const { return FTools[option]; }
    TQzStatusBar* StatusBar() const { return FStatusBar; }
    TQzBitBtn* OkButton() const { return FOk; }
    TQzBitBtn* CancelButton() const { return FCancel; }
    const String& FileName() const { return FFileName; }
    // The copy was edited since it was taken, so OK writes it back.
    bool WaitingToUpdate() const { return FWaitingToUpdate; }
    TColor CurrentColor() const { return FCurrentColor; }
    // Shows the tools as the selection and the copy's state say.
    void RefreshTools();

private:
    // The status panels, in order.
    enum TStatusPanel { spLocation, spTypingMode, spModified, spWaiting };

    // ---- building (rich_text_editor.cpp) ----
    void BuildFrame();
    void BuildStatusBar();
    void BuildInnerEdit();
    void ApplyLook();
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void InnerStartEdit();
    void InnerChange();
    // The status panel says whether the copy has changes not saved to a file.
    void ShowModified();
    // Writes the copy back into the control; false when it may not be.
    bool WriteBack();

    // ---- the tools (rich_text_editor_tools.cpp) ----
    void BuildTools();
    void FillFontNames();
    void LayoutTools();
    void EnableForReadOnly();
    TQzCustomSpeedButton* Button(TQzRichEditorOption option) const;
    TQzComboBox* Combo(TQzRichEditorOption option) const;
    // The combo box's value as text; empty while it has none.
    String ComboText(TQzRichEditorOption option) const;
    void PaintCurrentColour();

    // ---- the commands (rich_text_editor_commands.cpp) ----
    void RunTool(TQzRichEditorOption option);
    void NewDocument();
    void OpenDocument();
    bool SaveDocument();
    bool SaveDocumentAs();
    void SaveTo(const String& fileName);
    // False when the user chose Cancel, or cancelled the save it asked for.
    bool KeepUnsavedChanges();
    void PrintDocument();
    void FontNameChosen();
    void FontSizeChosen();
    void StyleToggled(TQzRichEditorOption option);
    void AlignmentChosen(TAlignment alignment);
    void BulletsToggled();
    void ColourClicked();
    void ColourDropped();
    String DocumentCaption() const;

    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    std::unique_ptr<TOpenDialog> FOpenDialog;
    std::unique_ptr<TSaveDialog> FSaveDialog;
    std::unique_ptr<TPrintDialog> FPrintDialog;
    TQzPanel* FClient = nullptr;
    std::array<TQzPanel*, 2> FToolRows{};
    TQzStatusBar* FStatusBar = nullptr;
    TQzRichEdit* FRichEdit = nullptr;
    std::array<TControl*, repBtnBullets + 1> FTools{};
    TQzBitBtn* FOk = nullptr;
    TQzBitBtn* FCancel = nullptr;
    TCustomForm* FPalette = nullptr;

    TQzCustomRichEdit* FControl = nullptr;
    bool FSyncReadOnly = false;
    String FTitle;
    String FFileName;
    TColor FCurrentColor = clBlack;
    bool FLoading = false;
    bool FWaitingToUpdate = false;
    // Set while the copy goes into the control: the edit and the record that
    // writing starts are the copy's own, neither a record left nor a reload.
    bool FWritingBack = false;
};

// Makes a rich edit's editor entry open the dialog.
void InstallRichTextEditor();
