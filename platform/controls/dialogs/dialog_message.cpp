/*
 * Builds a small modal form for each call, waits for an answer and frees the form on return. Both
 * boxes start from NewMessageForm, add their buttons with AddButton and set the first focus
 * through FocusWhenShown, which has to come before ShowModal.
 */
#include "platform/controls/dialogs/dialog_message.h"

#include <memory>

#include "platform/controls/core/form.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/label.h"

namespace {

// The form has no owner, so the returned pointer alone keeps it alive; the label is owned by the
// form and goes with it.
std::unique_ptr<TForm> NewMessageForm(const String& caption, const String& text) {
    std::unique_ptr<TForm> form(CreateNewForm<TForm>(nullptr));
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetCaption(caption);
    form->SetClientWidth(360);
    form->SetClientHeight(104);
    auto* label = new TLabel(form.get());
    label->SetName("MessageText");
    label->SetWordWrap(true);
    label->SetBounds(16, 14, 320, 50);
    label->SetCaption(text);
    label->SetParent(form.get());
    return form;
}

TButton* AddButton(TForm& form, const char* name, const String& caption, TModalResult result, int left) {
    auto* button = new TButton(&form);
    button->SetName(name);
    button->SetCaption(caption);
    // A click hands this result to the modal form, which ends ShowModal with it.
    button->SetModalResult(result);
    button->SetBounds(left, 66, 80, 26);
    button->SetParent(&form);
    return button;
}

// The focus can only be placed once the form is on the screen.
void FocusWhenShown(TForm& form, TButton* button) {
    form.OnShow = [&form, button](TObject*) { form.SetActiveControl(button); };
}

}  // namespace

void ShowDialogNotice(const String& caption, const String& text) {
    auto form = NewMessageForm(caption, text);
    // Centred in the client width of 360: 140 + 80 + 140.
    TButton* ok = AddButton(*form, "OkButton", DialogText(TDialogText::OkButton), mrOk, 140);
    ok->SetDefault(true);
    ok->SetCancel(true);
    FocusWhenShown(*form, ok);
    form->ShowModal();
}

bool AskDialogQuestion(const String& caption, const String& text) {
    auto form = NewMessageForm(caption, text);
    // The pair is centred too: 94 + 80, a gap of 12, then 80 + 94 make 360.
    AddButton(*form, "YesButton", DialogText(TDialogText::YesButton), mrYes, 94);
    TButton* no = AddButton(*form, "NoButton", DialogText(TDialogText::NoButton), mrNo, 186);
    no->SetDefault(true);
    no->SetCancel(true);
    FocusWhenShown(*form, no);
    // Only Yes counts as agreement; any other way of closing the box answers false.
    return form->ShowModal() == mrYes;
}
