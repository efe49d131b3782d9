/*
 * Builds and runs a modal window that edits a copy of a memo's text. The constructor creates the
 * frame, the button row and an inner memo once, and Edit does the work for each run: it applies
 * the look, fills the inner memo through the content adapters, clears the modified flag, shows the
 * window and then decides whether the copy goes back. That decision rests on the FDropped flag,
 * the modified flag and a fresh CanModify call, not on the modal result.
 */
#include "lib/text_controls/memo_editor.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "lib/panels/image_form_header.h"
#include "lib/text_controls/memo.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS(TFrMemoE)

namespace {

// A button 24 high placed at top 5 ends at 29, so 5 are left below it in a row of 34.
constexpr int MemoEditorButtonRow = 34;

// The form owns the button, while the row is only its visual parent, so left counts from the row's
// edge.
TQzBitBtn* NewMemoEditorButton(TFrMemoE& form, TQzPanel& row, TQzButtonKind kind, int left) {
    auto* button = new TQzBitBtn(&form);
    button->SetParent(&row);
    button->SetKind(kind);
    button->SetBounds(left, 5, 80, 24);
    return button;
}

// The alignment fixes one dimension, so size means the height for alBottom and the width for every
// other alignment.
TQzPanel* NewMemoEditorPanel(TFrMemoE& form, TWinControl& parent, TAlign align, int size) {
    auto* panel = new TQzPanel(&form);
    panel->SetParent(&parent);
    panel->SetBevelOuter(besNone);
    panel->SetTransparent(true);
    panel->SetAlign(align);
    if (align == alBottom) panel->SetHeight(size);
    else panel->SetWidth(size);
    return panel;
}

}  // namespace

TFrMemoE::TFrMemoE(TComponent* owner) : TForm(owner) {
    // The skinned frame's close box is a speed button.
    if (!ImageFormPartners().CreateCaptionButton) InstallSpeedButtonPartners();
    SetName("FrMemoE");
    SetBounds(307, 210, Width(), Height());
    SetClientWidth(433);
    SetClientHeight(208);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    SetCaption("MemoEdit");
    // Lets the form's OnKeyDown see Escape while the focus is in the inner memo or on a button.
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);
    OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TFrMemoE::FormKeyDown);

    FCForm = new TQzCForm(this);
    FCForm->SetIdentInt(0);
    FCForm->SetRegisterOptions(reoNone);
    FCForm->SetPkgVars("User");
    FCForm->SetStyle(fmsSizeable);
    FCForm->SetAutoScroll(false);
    FCForm->SetBorderIcons(BorderIcons());
    FCForm->SetCaption("MemoEdit");
    FCForm->SetMaxWidth(-1);
    FCForm->SetMaxHeight(-1);

    FFrame = new TQzImageForm(this);
    FFrame->SetParent(this);
    FFrame->BeginUpdate();
    FFrame->SetMarginLeft(0);
    FFrame->SetMarginTop(0);
    FFrame->SetMarginRight(0);
    FFrame->SetMarginBottom(0);
    FFrame->Header()->SetVisible(true);
    FFrame->Header()->SetMarginAfterTitle(0);
    FFrame->Header()->SetTitleHeight(0);
    FFrame->SetSyncCommonWnds(true);
    FFrame->EndUpdate();

    // The row of the buttons that accept or drop the copy.
    FButtons = NewMemoEditorPanel(*this, *FFrame, alBottom, MemoEditorButtonRow);
    // Kept at the right whatever the width of the window.
    TQzPanel* right = NewMemoEditorPanel(*this, *FButtons, alRight, 178);
    // In the panel 178 wide the buttons cover 6 to 86 and 92 to 172, which leaves 6 at each side
    // and between them. A change to one width has to be carried through the others.
    FOk = NewMemoEditorButton(*this, *right, bkiOK, 6);
    FCancel = NewMemoEditorButton(*this, *right, bkiCancel, 92);
    FCancel->OnClick = [this](TObject*) { FDropped = true; };

    FMemo = new TQzMemo(this);
    FMemo->BeginUpdate();
    FMemo->SetParent(FFrame);
    FMemo->SetAlign(alClient);
    FMemo->ILabel()->SetVisible(false);
    FMemo->ILabel()->SetCaption("QzMemo1");
    // Tab goes into the text here instead of moving the focus to the buttons.
    FMemo->SetWantTabs(true);
    FMemo->SetShowHint(true);
    FMemo->SetBorderStyle(bosNone);
    FMemo->EndUpdate();
    FMemo->UpdateState();
}

TFrMemoE::~TFrMemoE() = default;

// Runs on each Edit, so a changed CfgMemoEditor group shows at the next opening. Without an
// application object the controls keep the look they already have.
void TFrMemoE::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TQzCfgMemoEditor* look = application->CfgMemoEditor();
    FFrame->SetSetBackGround(look->SetBackGround());
    FMemo->SetSetBackGround(look->SetBackGround());
    FMemo->TextGroup()->SetSetColText(look->SetColText());
    FMemo->TextGroup()->SetSetFont(look->SetFont());
}

void TFrMemoE::Edit(const String& title, TQzCustomMemo* memo) {
    FFrame->HandleNeeded();
    SetCaption(title);
    // Takes the editor entry out of the inner memo's popup menu, which could otherwise open a
    // further editor from within this one.
    FMemo->SetEditorEntry(false);
    ApplyLook();
    // A memo the user may not change opens a copy that cannot be changed.
    const bool writable = memo && memo->CanModify();
    if (memo) {
        FMemo->Blob()->Assign(memo->Blob());
        FMemo->SetReadOnly(!writable);
    } else {
        FMemo->Lines()->SetText("Text Example");
    }
    // Must follow the filling of the copy, so that IsModified after ShowModal speaks of the user's
    // changes and not of the loading.
    FMemo->SetModifiedFlag(false);
    FFrame->UpdateState();
    // Cleared for each run, or a Cancel in an earlier run of the same form would drop the text of
    // this one.
    FDropped = false;
    ShowModal();
    // Typed text is never lost by Escape or the close box: only Cancel drops
    // it, and it goes back only where the memo may be changed.
    if (!FDropped && memo && FMemo->IsModified() && memo->CanModify()) memo->Blob()->Assign(FMemo->Blob());
}

void TFrMemoE::FormKeyDown(TObject*, Word& key, TShiftState) {
    // Leaves FDropped false, so despite mrCancel a changed text still goes back to the memo.
    if (key == VK_ESCAPE) FCForm->CloseForm(mrCancel);
}
