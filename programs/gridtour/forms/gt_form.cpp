/*
 * Gives the forms their shared parts: the companion a form creates for itself, the reading of
 * offered values, and functions that make labels and buttons with captions from the loaded
 * language. Text comes from a numbered label where one is given or found for the caption, and from
 * the fallback otherwise. The record button and GtRecordFormMayClose work together on unsaved
 * changes: the button stores or drops them, and the close is refused while they are pending.
 */
#include "programs/gridtour/forms/gt_form.h"

#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/controls/label_caption.h"
#include "lib/data_aware/db_buttons.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/groups/image_groups.h"
#include "lib/panels/custom_panel.h"
#include "programs/common/language_follower.h"
#include "programs/gridtour/builder/shell_image_ids.h"
#include "programs/gridtour/forms/caption_labels.h"

QZ_DEFINE_CLASS(TGtForm)

TGtForm::TGtForm(TComponent* owner) : TForm(owner), FCForm(new TQzCForm(this)) {
    FCForm->SetName("CForm");
    FCForm->SetPkgVars("User");
    FCForm->SetFormDestroy(true);
}

TGtForm* GtFormOf(const TQzCForm* companion) { return companion ? As<TGtForm>(companion->Form()) : nullptr; }

// A plain value, or an index past the end, gives Null instead of an error. An array of three has
// the high bound 2, so index 3 gives Null. The index must be 0 or more.
Variant OfferedElement(const Variant& offered, Integer index) {
    if (!VarIsArray(offered) || index > VarArrayHighBound(offered, 1)) return Null();
    return VarArrayGet(offered, index);
}

void SetGtUserLabel(TQzBasicLabel* label, const String& caption, Integer labelId) {
    if (labelId >= 0) {
        TQzMemoryLabel text(String(), false, -1);
        text.SetLabel("User", labelId);
        label->SetValueId(&text);
    }
    // Without a language loaded the label keeps the English caption.
    label->SetValue(Variant(caption));
}

TQzLabel* NewGtLabel(TCustomForm* parent, const String& name, const String& caption, TRect bounds, Integer labelId) {
    auto* label = new TQzLabel(parent);
    label->SetName(name);
    label->SetParent(parent);
    label->SetBoundsRect(bounds);
    SetGtUserLabel(label, caption, labelId >= 0 ? labelId : GtCaptionLabel(caption));
    return label;
}

// Sets two things: the label number, for the edit's caption reference, and the text the caption
// shows, which falls back to the given one while the language has none.
void SetGtEditCaption(TQzCustomEdit* edit, const String& caption, Integer labelId) {
    if (labelId < 0) labelId = GtCaptionLabel(caption);
    if (labelId >= 0) edit->CaptionId()->SetLabel("User", labelId);
    edit->ILabel()->SetCaption(labelId >= 0 ? GtUserLabel(labelId, caption) : caption);
}

// Unlike the edit's caption, -1 here is not looked up by caption: the text stands as given. A box
// whose caption control is no basic label is left as it is.
void SetGtCaption(TQzCustomPanel* box, const String& caption, Integer labelId) {
    if (auto* label = dynamic_cast<TQzBasicLabel*>(box->CaptionLabel()->Control()))
        SetGtUserLabel(label, caption, labelId);
}

TQzSpeedButton* NewGtButton(TCustomForm* parent, const String& name, const String& caption, Integer labelId,
                            TRect bounds) {
    auto* button = new TQzSpeedButton(parent);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    // A given number wins; otherwise the caption is looked up, and the button keeps the caption
    // set above if it has no label.
    if (labelId < 0) labelId = GtCaptionLabel(caption);
    if (labelId >= 0) {
        TQzMemoryLabel text(String(), false, -1);
        text.SetLabel("User", labelId);
        button->SetCaptionId(&text);
    }
    return button;
}

// Made at the top left corner, 21 by 21, so that placing it is left to the caller.
TQzSpeedButton* NewGtPictureButton(TCustomForm* form, const String& name, Integer image, Integer hintLabel,
                                   const String& hint) {
    TQzSpeedButton* button = NewGtButton(form, name, "", -1, {0, 0, 21, 21});
    button->Image()->Image()->SetImage("FixImages", image);
    SetGtHint(button, hintLabel, hint);
    return button;
}

// The "System" label that names the window's own close button.
constexpr Integer GtCloseHintLabel = 101;

TQzSpeedButton* NewGtCloseButton(TCustomForm* form, TRect bounds) {
    TQzSpeedButton* button = NewGtButton(form, "SBClose", "", -1, bounds);
    button->Image()->Image()->SetImage("FixImages", ShellCloseImage);
    FollowLanguage(*form, [button] {
        TQzMemoryLabel hint(String(), false, -1);
        hint.SetLabel("System", GtCloseHintLabel);
        // The label's text can carry an accelerator mark, which a hint would show as a plain
        // character.
        button->SetHint(RemoveAccelMarks(hint.GetCaption(), false));
    });
    return button;
}

String GtUserLabel(Integer labelId, const String& fallback) {
    TQzMemoryLabel text(String(), false, -1);
    text.SetLabel("User", labelId);
    const String caption = text.GetCaption();
    return caption.empty() ? fallback : caption;
}

void SetGtHint(TQzSpeedButton* button, Integer labelId, const String& fallback) {
    auto* form = As<TCustomForm>(button->Owner());
    // Without an owning form there is nothing to follow the language with: the hint is set once
    // and stays.
    if (!form) {
        button->SetHint(GtUserLabel(labelId, fallback));
        return;
    }
    FollowLanguage(*form, [button, labelId, fallback] { button->SetHint(GtUserLabel(labelId, fallback)); });
}

TQzBitBtn* NewGtKindButton(TCustomForm* parent, const String& name, TQzButtonKind kind, TRect bounds) {
    auto* button = new TQzBitBtn(parent);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBoundsRect(bounds);
    // The kind goes first, because it brings a modal result of its own, which is then cleared.
    button->SetKind(kind);
    // The kind's modal result would reach the main form that hosts an
    // embedded form, and close it: the forms close through their companion.
    button->SetModalResult(mrNone);
    return button;
}

TQzDbBitBtn* NewGtRecordButton(TCustomForm* parent, const String& name, const String& caption, TQzDbAction action,
                               TDataSource* source, TRect bounds) {
    // The "System" labels of OK and Cancel.
    const Integer inactiveLabel = action == dbaPost ? 3 : 4;
    auto* button = new TQzDbBitBtn(parent);
    button->SetName(name);
    button->SetParent(parent);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    // Without an action while its inactive look is set: an action enters
    // that look at once while nothing is bound, and a look already shown
    // keeps the caption it was entered with.
    button->SetDbAction(dbaNone);
    TQzMemoryLabel inactive(String(), false, -1);
    inactive.SetLabel("System", inactiveLabel);
    button->SetInaCaptionId(&inactive);
    // Enabled although nothing is edited, so that a click still reaches the form's OnClick, which
    // can close it.
    button->SetInaState(InactiveState::istEnabled);
    button->SetDbAction(action);
    button->SetDataSource(source);
    return button;
}

bool GtRecordFormMayClose(TGtForm& form, TWinControl* focus) {
    constexpr Integer PendingChangesMessage = 0;
    // OK passes without asking the companion. With another result and a change pending, the user
    // gets the message, the focus goes back to the record and the answer is false.
    if (form.ModalResult() == mrOk || !form.CForm()->HasPendingChanges()) return true;
    MessageBoxId(2, "User", PendingChangesMessage, {bkiOK}, bkiOK);
    focus->SetFocus();
    return false;
}
