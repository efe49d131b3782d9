/*
 * Creates the controls of a dialog one at a time: each function picks an owner, sets name, text
 * and bounds, and sets the parent last, so the control joins the window already set up. The
 * returned pointer is for further setup and not for deleting, because the owner frees the control.
 * The OK and Cancel functions build on AddDialogButton and add the key each answers to.
 */
#include "platform/controls/dialogs/dialog_parts.h"

#include "platform/controls/core/form.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"

namespace {

const int LabelHeight = 18;
const int EditHeight = 24;
const int ChoiceHeight = 20;

// A panel not yet placed on a form keeps its pieces itself, so none is left without an owner.
TComponent* OwnerFor(TWinControl* parent) {
    // The owner is settled when the piece is made, so a panel should be on its form before pieces
    // are added if the form is to find them by name. Putting the panel on a form later does not
    // change their owner.
    if (TCustomForm* form = GetParentForm(parent)) return form;
    return parent;
}

}  // namespace

TLabel* AddDialogLabel(TWinControl* parent, const String& caption, int left, int top, int width) {
    // Labels are given no name, so they cannot be looked up by one; keep the returned pointer if
    // the caption has to change.
    auto* label = new TLabel(OwnerFor(parent));
    label->SetBounds(left, top, width, LabelHeight);
    label->SetCaption(caption);
    label->SetParent(parent);
    return label;
}

TEdit* AddDialogEdit(TWinControl* parent, const String& name, int left, int top, int width) {
    auto* edit = new TEdit(OwnerFor(parent));
    edit->SetName(name);
    // Named, an edit takes its name as text; a dialog's edits start empty.
    edit->SetText(String());
    edit->SetBounds(left, top, width, EditHeight);
    edit->SetParent(parent);
    return edit;
}

TDialogList* AddDialogList(TWinControl* parent, const String& name, int left, int top, int width, int height) {
    auto* list = new TDialogList(OwnerFor(parent));
    list->SetName(name);
    list->SetBounds(left, top, width, height);
    list->SetParent(parent);
    return list;
}

TChoiceBox* AddDialogChoice(TWinControl* parent, const String& name, const String& caption, int left, int top,
                            int width, bool exclusive) {
    auto* choice = new TChoiceBox(OwnerFor(parent));
    choice->SetName(name);
    choice->SetCaption(caption);
    // Exclusive choices are grouped by parent, so two independent groups in one dialog need a
    // panel each.
    choice->SetExclusive(exclusive);
    choice->SetBounds(left, top, width, ChoiceHeight);
    choice->SetParent(parent);
    return choice;
}

TButton* AddDialogButton(TWinControl* parent, const String& name, const String& caption, int left, int top, int width) {
    auto* button = new TButton(OwnerFor(parent));
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, DialogButtonHeight);
    button->SetParent(parent);
    return button;
}

TButton* AddDialogOkButton(TWinControl* parent, int left, int top) {
    TButton* button = AddDialogButton(parent, "OkButton", DialogText(TDialogText::OkButton), left, top);
    // No modal result is set here, so the dialog can check its input in the click handler and stay
    // open when something is wrong.
    button->SetDefault(true);
    return button;
}

TButton* AddDialogCancelButton(TWinControl* parent, int left, int top) {
    TButton* button = AddDialogButton(parent, "CancelButton", DialogText(TDialogText::CancelButton), left, top);
    button->SetCancel(true);
    // The modal result closes the form without a click handler, so Cancel skips any checks made
    // for OK.
    button->SetModalResult(mrCancel);
    return button;
}
