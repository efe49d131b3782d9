/*
 * Lets the user edit a copy of a control's picture in a modal dialog and writes it back on
 * closing. Execute loads the copy, clears the Modified and FDropped marks and shows the dialog;
 * afterwards those marks, not the modal result, decide whether the copy is assigned to the host's
 * blob. Whatever closes the dialog without a click on Cancel therefore keeps a change.
 */
#include "lib/dialogs/image_editor_dialog.h"

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/focus_image.h"
#include "lib/controls/image.h"
#include "lib/controls/image_host.h"
#include "lib/controls/label_caption.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/groups/config_dialogs.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "platform/rtl/keys.h"

QZ_DEFINE_CLASS(TFrImageE)

namespace {

// The strip under the picture that holds OK and Cancel.
constexpr Integer ImageEditorButtonRow = 34;

}  // namespace

TFrImageE::TFrImageE(TComponent* owner) : TForm(owner) {
    SetBounds(274, 131, Width(), Height());
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    SetClientWidth(400);
    SetClientHeight(261);
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);
    SetName("FrImageE");
    OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TFrImageE::FormKeyDown);
    const TQzDialogFrame parts = CreateDialogFrame(*this, "FrImageE");
    FCForm = parts.CForm;
    FCForm->SetStyle(fmsSizeable);
    FCForm->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    FCForm->SetMaxWidth(-1);
    FCForm->SetMaxHeight(-1);
    FFrame = parts.Frame;

    FButtonsPanel = new TQzPanel(this);
    FButtonsPanel->SetParent(parts.Panel);
    FButtonsPanel->SetBevelOuter(besNone);
    FButtonsPanel->SetTransparent(true);
    FButtonsPanel->SetHeight(ImageEditorButtonRow);
    // The row takes the bottom edge, and the picture, aligned to the client area, gets what is
    // left above it.
    FButtonsPanel->SetAlign(alBottom);
    FBtOk = new TQzBitBtn(this);
    FBtOk->SetParent(FButtonsPanel);
    FBtOk->SetKind(bkiOK);
    FBtOk->SetModalResult(mrOk);
    FBtOk->SetDefault(true);
    FBtCancel = new TQzBitBtn(this);
    FBtCancel->SetParent(FButtonsPanel);
    FBtCancel->SetKind(bkiCancel);
    FBtCancel->SetModalResult(mrCancel);
    // Escape closes like the close box, keeping the change; only a click drops it.
    FBtCancel->SetCancel(false);
    // Runs while the click is handled, before ShowModal returns, so Execute finds the mark set.
    FBtCancel->OnClick = [this](TObject*) { FDropped = true; };

    FImage = new TQzFocusImage(this);
    FImage->SetGraphicClass("TBitmap");
    if (TQzPanelCaptionLabel* label = FImage->CaptionLabel()) {
        label->SetCaption("QzFocusImage1");
        // The picture fills the dialog: a caption above it would only be cut off.
        if (auto* settings = dynamic_cast<TQzCustomILabel*>(label->Settings())) settings->SetVisible(false);
    }
    FImage->SetShowHint(true);
    FImage->SetBevelOuter(besNone);
    FImage->SetAlign(alClient);
    FImage->SetParent(parts.Panel);
    if (TQzCApplication* application = GetCApplication())
        FFrame->SetSetBackGround(application->CfgImageEditor()->SetBackGround());
    PlaceButtons();
}

// Counts from the right edge: in a row 400 wide Cancel covers 317 to 392 and OK 238 to 313, which
// leaves 8 pixels at the edge and 4 between them.
void TFrImageE::PlaceButtons() {
    const Integer width = FButtonsPanel->ClientWidth();
    FBtCancel->SetBounds(width - 83, 4, 75, 25);
    FBtOk->SetBounds(width - 162, 4, 75, 25);
}

bool TFrImageE::Execute(const String& caption, TControl* control) {
    FFrame->HandleNeeded();
    SetCaption(caption);
    FImage->SetShowEditItem(false);
    // Null for a control that hosts no image. The dialog then starts on a new picture and Execute
    // returns false, as there is nothing to write back to.
    TQzImageHost* host = AsImageHost(control);
    if (host) {
        FImage->SetAutoDetect(host->AutoDetect());
        FImage->Image()->SetQuality(host->Image()->Quality());
        FImage->Image()->SetTransparent(host->Image()->Transparent());
        FImage->LoadFrom(host->Blob());
        // Read-only after the copy is in: the copy is then offered for copying and saving only.
        if (const auto* image = dynamic_cast<const TQzCustomImage*>(control)) FImage->SetReadOnly(image->ReadOnly());
        else if (const auto* focusImage = dynamic_cast<const TQzCustomFocusImage*>(control))
            FImage->SetReadOnly(focusImage->ReadOnly());
    } else {
        FImage->Image()->SetQuality(qugHigh);
    }
    if (TQzCApplication* application = GetCApplication())
        FImage->SetSetBackGround(application->CfgImageEditor()->SetBackGround());
    // Cleared after the loading above, so that only the user's own changes count. FDropped is
    // reset as well, or a Cancel from an earlier call would discard this one's result.
    FImage->SetModified(false);
    FDropped = false;
    PlaceButtons();
    ShowModal();
    // A changed picture is never lost by Escape or the close box: only Cancel drops it.
    if (FDropped || !host || !FImage->Modified()) return false;
    // The host is used again after the modal loop, so the control has to stay alive while the
    // dialog is open.
    host->Blob()->Assign(FImage->Blob());
    return true;
}

void TFrImageE::FormKeyDown(TObject*, Word& key, TShiftState) {
    if (key != VK_ESCAPE) return;
    // Zeroing the key uses it up before the focused control sees it. The cancel result given next
    // does not set FDropped, so a changed picture is still written back.
    key = 0;
    FCForm->CloseForm(mrCancel);
}
