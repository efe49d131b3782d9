/*
 * Builds the editor window and runs one editing session on a copy of a control's content. Edit
 * links the window to the control, LoadFromSource brings the content over through a memory stream,
 * the user works on FRichEdit, and WriteBack carries the result home after OK. Three flags keep
 * these steps apart: FWaitingToUpdate marks a copy edited by the user, FLoading keeps a load from
 * counting as such an edit, and FWritingBack keeps the write from triggering a reload or a
 * question. The constructor's build steps depend on each other and must keep their order.
 */
#include "lib/bars/rich_text_editor.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/bars/status_bar.h"
#include "lib/controls/button.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/config_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "lib/panels/image_form_header.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/print_dialogs.h"
#include "platform/rtl/files.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TFrRichEditE)

namespace {

constexpr const char* RichEditorOpenFilter = "Rich Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr const char* RichEditorSaveFilter = "Rich Files (*.rtf)|*.rtf|All Files (*.*)|*.*";
constexpr Integer CancelChangesMessage = 75;

constexpr Integer WaitingLabel = 53;
constexpr Integer ModifiedLabel = 54;

// The window lives for this one call: it has no owner, and the unique_ptr destroys it once Edit
// has returned.
void OpenRichTextEditor(const String& title, TQzCustomRichEdit& edit, bool syncReadOnly) {
    const std::unique_ptr<TFrRichEditE> editor(new TFrRichEditE(nullptr));
    editor->Edit(title, &edit, syncReadOnly);
}

// The window's text length: an embedded object counts as text.
bool HoldsText(TCustomRichEdit& edit) { return edit.Perform(WM_GETTEXTLENGTH, 0, 0) > 0; }

// Whether the user could change the control were it not read-only: its
// privilege, its enabled state and its OnCanModify still decide.
bool ChangeableBesidesReadOnly(TQzCustomRichEdit& control) {
    const bool readOnly = control.ReadOnly();
    control.SetReadOnly(false);
    const TScopeExit restore([&] { control.SetReadOnly(readOnly); });
    // The answer is worked out before the guard puts the flag back, and the guard also runs if
    // CanModify throws. A control held back by its flag alone thus gives true here and is
    // read-only again afterwards.
    return control.CanModify();
}

}  // namespace

void InstallRichTextEditor() { SetRichEditorDialog(OpenRichTextEditor); }

// ---------------------------------------------------------------- building

TFrRichEditE::TFrRichEditE(TComponent* owner) : TForm(owner) {
    SetName("FrRichEditE");
    SetBounds(222, 148, Width(), Height());
    SetClientWidth(554);
    SetClientHeight(309);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    SetCaption("FrVeRichEditE");
    // The form sees keys before the focused control does, so FormKeyDown gets Escape even while
    // the cursor is in the text.
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);
    OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TFrRichEditE::FormKeyDown);
    OnCloseQuery = TCloseQueryEvent(this, &TFrRichEditE::FormCloseQuery);
    OnActivate = [this](TObject*) {
        if (FRichEdit->CanFocus()) FRichEdit->SetFocus();
    };
    OnShow = [this](TObject*) { RefreshTools(); };

    FOpenDialog = std::make_unique<TOpenDialog>(nullptr);
    FOpenDialog->SetDefaultExt("rtf");
    FOpenDialog->SetFilter(RichEditorOpenFilter);
    FSaveDialog = std::make_unique<TSaveDialog>(nullptr);
    FSaveDialog->SetDefaultExt("rtf");
    FSaveDialog->SetFilter(RichEditorSaveFilter);
    // The dialog itself asks before an existing file is replaced; SaveDocumentAs writes without a
    // check of its own.
    FSaveDialog->SetOptions(TOpenOptions{ofOverwritePrompt});
    FPrintDialog = std::make_unique<TPrintDialog>(nullptr);

    // The frame comes first because it makes FClient and the tool rows that the other parts take
    // as parents. The font list needs its combo box from BuildTools, and ApplyLook touches the
    // tools, both buttons and the status bar, so it goes last.
    BuildFrame();
    BuildTools();
    BuildStatusBar();
    BuildInnerEdit();
    FillFontNames();
    ApplyLook();
}

// Defined here because the header only forward-declares the dialog classes, and unique_ptr needs
// the complete types to delete them.
TFrRichEditE::~TFrRichEditE() = default;

void TFrRichEditE::BuildFrame() {
    const TQzDialogFrame parts = CreateDialogFrame(*this, "RichEdit");
    FCForm = parts.CForm;
    FCForm->SetStyle(fmsSizeable);
    FCForm->SetBorderIcons(BorderIcons());
    FFrame = parts.Frame;
    FFrame->BeginUpdate();
    FFrame->Header()->SetMarginAfterTitle(0);
    FFrame->Header()->SetTitleHeight(0);
    FFrame->SetSyncCommonWnds(true);
    FFrame->EndUpdate();
    FClient = parts.Panel;
    for (size_t row = 0; row < FToolRows.size(); ++row) {
        auto* panel = new TQzPanel(this);
        panel->SetParent(FClient);
        panel->SetBevelOuter(besNone);
        // The rows have their tops at 0 and 32, so together they fill the 64 pixels above the rich
        // edit.
        panel->SetBounds(0, int(row) * 32, 554, 32);
        panel->SetAlign(alTop);
        FToolRows[row] = panel;
    }
}

void TFrRichEditE::BuildStatusBar() {
    FStatusBar = new TQzStatusBar(this);
    FStatusBar->SetParent(FClient);
    FStatusBar->SetBounds(0, 290, 554, 19);
    FStatusBar->SetAlign(alBottom);
    TQzStatusBarPanels& panels = *FStatusBar->Panels();
    panels.BeginUpdate();
    // The panels are added in the order of TStatusPanel and later fetched by its values: 120 is
    // the width of spLocation, 95 of spTypingMode and spModified, 120 of spWaiting. Change the
    // enum and this list together.
    for (const Integer width : {120, 95, 95, 120}) panels.Add()->SetWidth(width);
    for (const TStatusPanel centred : {spLocation, spTypingMode, spModified})
        panels.Items(centred)->Mask()->SetText("%");
    panels.Items(spTypingMode)->SetTypeInfo(timInsertMode);
    panels.Items(spTypingMode)->SetValue(Variant(String("Replace")));
    panels.EndUpdate();
}

void TFrRichEditE::BuildInnerEdit() {
    FRichEdit = new TQzRichEdit(this);
    FRichEdit->BeginUpdate();
    FRichEdit->SetName("QzRichEdit1");
    FRichEdit->SetParent(FClient);
    FRichEdit->SetBounds(0, 64, 554, 226);
    FRichEdit->SetAlign(alClient);
    FRichEdit->ILabel()->SetVisible(false);
    FRichEdit->SetScrollBars(ssVertical);
    FRichEdit->SetPopupOptions(TQzRichPopupMenuOptions{rppCut, rppCopy, rppPaste, rppDelete, rppOpen, rppSaveAs});
    FRichEdit->EndUpdate();
    // These handlers reach the tools and the status panels, which is why both are built before the
    // rich edit.
    FRichEdit->OnStartEdit = [this](TObject*) { InnerStartEdit(); };
    FRichEdit->OnChange = [this](TObject*) { InnerChange(); };
    FRichEdit->OnSelectionChange = [this](TObject*) { RefreshTools(); };
    // A key may have formatted the selection (Ctrl+B) without moving it.
    FRichEdit->OnKeyUp = [this](TObject*, Word&, TShiftState) { RefreshTools(); };
    FRichEdit->UpdateState();
}

void TFrRichEditE::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    // With no application object the controls keep the look they were built with.
    if (!application) return;
    TQzCfgRichEdit* look = application->CfgRichEdit();
    for (TQzPanel* row : FToolRows) row->SetSetBackGround(look->SetBackGround());
    FStatusBar->SetSetBackGround(look->SetBackGround());
    FStatusBar->Texts()->SetSetFont(look->SetFont());
    FStatusBar->Texts()->SetSetColText(look->SetColText());
    FOk->SetSetBackGround(look->Buttons()->SetBackGround());
    FCancel->SetSetBackGround(look->Buttons()->SetBackGround());
    const TQzCfgButtons* buttons = look->Buttons();
    const TQzCfgEdits* edits = look->Edits();
    // Button and Combo return null for a tool of the other kind, so one pass over the options can
    // serve both.
    for (size_t option = 0; option < FTools.size(); ++option) {
        if (auto* button = Button(TQzRichEditorOption(option))) {
            button->Shape()->SetBorderStyle(buttons->BorderStyle());
            button->SetFlat(buttons->Flat());
            button->Shape()->Brush()->SetSetBackGround(buttons->SetBackGround());
        } else if (auto* combo = Combo(TQzRichEditorOption(option))) {
            combo->ButtonDown()->SetSetBackGround(buttons->SetBackGround());
            combo->SetSetBackGround(edits->SetBackGround());
            combo->EditText()->SetSetFont(edits->SetFont());
            combo->EditText()->SetSetColText(edits->SetColText());
            combo->SetBorderStyle(edits->BorderStyle());
            combo->SetSetColBox(edits->SetColBox());
            combo->SetSetColSelBox(edits->SetColSelBox());
        }
    }
}

void TFrRichEditE::FormKeyDown(TObject*, Word& key, TShiftState) {
    if (key == VK_ESCAPE) FCForm->CloseForm(mrCancel);
}

// Leaving with an edited copy that is not accepted asks first.
void TFrRichEditE::FormCloseQuery(TObject*, bool& canClose) {
    // On these early returns canClose keeps the value it came with. OK passes without a question
    // because Edit then writes the copy back. Otherwise only Yes, agreeing to cancel the changes,
    // lets the window close.
    if (FRichEdit->IsEffectivelyReadOnly() || ModalResult() == mrOk || !FWaitingToUpdate) return;
    canClose = MessageBoxId(3, "System", CancelChangesMessage, {bkiYes, bkiNo}, bkiNo) == bkiYes;
}

void TFrRichEditE::InnerStartEdit() {
    // The first edit of a copy sets the flag and the panel, later ones find it set. Text that
    // arrives through a load is not the user's edit, and the sample text has no control to go back
    // to.
    if (FWaitingToUpdate || !FControl || FLoading) return;
    FWaitingToUpdate = true;
    FStatusBar->Panels()->Items(spWaiting)->SetValue(Variant(GetPkgLabelCaption("System", WaitingLabel)));
}

// This state is separate from FWaitingToUpdate: saving to a file clears Modified, yet the copy
// still waits to go into the control, so OK writes it back after a save too.
void TFrRichEditE::ShowModified() {
    TQzStatusBarPanel* panel = FStatusBar->Panels()->Items(spModified);
    if (FRichEdit->Modified()) panel->SetValue(Variant(GetPkgLabelCaption("System", ModifiedLabel)));
    else panel->ClearValue();
}

void TFrRichEditE::InnerChange() {
    ShowModified();
    // Undo is kept up to date here, with each change of the text; RefreshTools does not touch it.
    if (auto* undo = Button(repBtnUndo)) undo->SetEnabled(FRichEdit->CanUndo() && !FRichEdit->IsEffectivelyReadOnly());
}

// ---------------------------------------------------------------- running

String TFrRichEditE::DocumentCaption() const { return GetPkgLabelCaption("System", 51); }

void TFrRichEditE::LoadFromSource() {
    // During WriteBack the control's StartEdit may load its record again; replacing the copy at
    // that point would lose the text being written.
    if (!FControl || FWritingBack) return;
    if (FWaitingToUpdate && !FRichEdit->IsEffectivelyReadOnly()) {
        if (MessageBoxId(3, "System", CancelChangesMessage, {bkiYes, bkiNo}, bkiNo) != bkiYes) return;
        // Lowered so that the next edit of the newly loaded copy is marked as waiting again.
        FWaitingToUpdate = false;
        FStatusBar->Panels()->Items(spWaiting)->ClearValue();
    }
    // Loading changes the inner edit, and InnerStartEdit must not take that for the user's work.
    // The guard lowers the flag even when the load throws.
    FLoading = true;
    const TScopeExit loaded([this] { FLoading = false; });
    if (HoldsText(*FControl)) {
        TMemoryStream stream;
        FControl->Lines()->SaveToStream(stream);
        // Saving leaves the position at the end of the stream; without the rewind the load would
        // find nothing to read.
        stream.SetPosition(0);
        FRichEdit->Lines()->LoadFromStream(stream);
    } else {
        // Loaded again from an empty record, the copy is emptied too.
        FRichEdit->Lines()->Clear();
    }
    FRichEdit->TextGroup()->SetSetFont(FControl->TextGroup()->SetFont());
}

void TFrRichEditE::SourceLeaving() {
    if (!FControl || !FWaitingToUpdate || FWritingBack || FRichEdit->IsEffectivelyReadOnly()) return;
    // Lowered before the question, so a second call that arrives meanwhile returns at once.
    FWaitingToUpdate = false;
    // A refused write keeps the copy waiting, and the control on its record.
    const TScopeFail stillWaiting([this] { FWaitingToUpdate = true; });
    // The question is whether to cancel the changes, so Yes drops them and any other answer writes
    // them.
    if (MessageBoxId(3, "System", CancelChangesMessage, {bkiYes, bkiNo}, bkiNo) != bkiYes) WriteBack();
    FStatusBar->Panels()->Items(spWaiting)->ClearValue();
}

bool TFrRichEditE::Edit(const String& title, TQzCustomRichEdit* control, bool syncReadOnly) {
    FControl = control;
    FSyncReadOnly = syncReadOnly;
    FTitle = title.empty() ? String("RichEdit") : title;
    // The caption stands in for a file name until there is one; SaveDocument compares against it
    // to know that it must ask for a name.
    FFileName = DocumentCaption();
    SetCaption(FTitle + " - " + ExtractFileName(FFileName));
    FCForm->SetCaption(Caption());
    FWaitingToUpdate = false;
    // The link lets the control call LoadFromSource and SourceLeaving while the dialog runs. The
    // guard takes it away on every way out, before the window is destroyed, so the control is not
    // left with a dangling pointer.
    if (control) control->SetEditor(this);
    const TScopeExit detach([control] {
        if (control) control->SetEditor(nullptr);
    });
    if (control) {
        // Set before the load, so that both ends of the stream transfer work in the same mode,
        // plain or rich.
        FRichEdit->SetPlainText(control->PlainText());
        FRichEdit->SetSetBackGround(control->SetBackGround());
        LoadFromSource();
        FRichEdit->SetModified(false);
        // A copy whose edits could not go back cannot be changed either: the
        // control's own read-only flag alone is lifted for the write, unless
        // the copy is to follow it.
        FRichEdit->SetReadOnly(syncReadOnly ? !control->CanModify() : !ChangeableBesidesReadOnly(*control));
    } else {
        FRichEdit->Lines()->SetText("Text Example");
        FRichEdit->SetModified(false);
        FRichEdit->SetReadOnly(false);
    }
    if (syncReadOnly || FRichEdit->ReadOnly()) EnableForReadOnly();
    // Loading may have filled these panels through the change handlers, so they are cleared after
    // it.
    FStatusBar->Panels()->Items(spModified)->ClearValue();
    FStatusBar->Panels()->Items(spWaiting)->ClearValue();
    LayoutTools();
    FCForm->LockChecks();
    {
        const TScopeExit unlock([this] { FCForm->UnlockChecks(); });
        RefreshTools();
    }
    FFrame->HandleNeeded();
    FFrame->UpdateState();
    // OK on a copy that was never edited returns false and leaves the control untouched.
    if (ShowModal() != mrOk || !control || !FWaitingToUpdate) return false;
    return WriteBack();
}

// The copy goes back into a control that is read-only by its own flag alone,
// which is lifted for the write; a disabled or unprivileged control keeps its
// content and state.
bool TFrRichEditE::WriteBack() {
    // FControl is used without a null check here; Edit and SourceLeaving both test it before they
    // call.
    if (!ChangeableBesidesReadOnly(*FControl)) return false;
    // The copy is taken first: starting the control's edit may load its
    // record again, and with it this copy.
    const bool holdsText = HoldsText(*FRichEdit);
    TMemoryStream stream;
    if (holdsText) FRichEdit->Lines()->SaveToStream(stream);
    // From here until the return, LoadFromSource and SourceLeaving do nothing.
    FWritingBack = true;
    const TScopeExit written([this] { FWritingBack = false; });
    {
        // The inner block ends before CommitChanges, so the control has its own read-only flag
        // back when the commit runs.
        const bool readOnly = FControl->ReadOnly();
        FControl->SetReadOnly(false);
        const TScopeExit restore([&] { FControl->SetReadOnly(readOnly); });
        FControl->StartEdit();
        // Clearing also covers an empty copy: nothing is loaded afterwards and the control ends up
        // empty.
        FControl->Clear();
        if (holdsText) {
            stream.SetPosition(0);
            FControl->Lines()->LoadFromStream(stream);
        }
    }
    FControl->CommitChanges();
    return true;
}
