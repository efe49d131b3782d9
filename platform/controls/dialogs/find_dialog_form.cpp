/*
 * Builds the form for finding or replacing and passes its button presses on through callbacks. The
 * constructor places the controls for one of the two layouts, then SetHelpShown sets the height
 * and UpdateButtons the enabled state. Each button holds the address of a callback member, so the
 * owner can set the callbacks after construction and Detach can clear them later. Closing the form
 * goes through OnCancel, like the Cancel button.
 */
#include "platform/controls/dialogs/find_dialog_form.h"

#include <algorithm>

#include "platform/controls/dialogs/dialog_parts.h"
#include "platform/controls/dialogs/dialog_texts.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/panel.h"

namespace {

// As the file dialogs: labels on the left, boxes from x 100, buttons on the right.
const int EditLeft = 100;
const int EditWidth = 240;
const int FindButtonLeft = 350;
const int ButtonStep = 32;

// A one-line box with its caption on the left.
TEdit* AddCaptionedEdit(TForm* form, const String& name, const String& caption, int top) {
    // The label is 4 pixels lower than the box to bring the two texts level. It ends at 10 + 86 =
    // 96, just short of the box at 100.
    TLabel* label = AddDialogLabel(form, caption, 10, top + 4, EditLeft - 14);
    TEdit* edit = AddDialogEdit(form, name, EditLeft, top, EditWidth);
    label->SetFocusControl(edit);
    return edit;
}

}  // namespace

QZ_DEFINE_CLASS(TFindDialogForm)

TFindDialogForm::TFindDialogForm(TComponent* owner, bool withReplace) : TForm(owner) {
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetCaption(DialogText(withReplace ? TDialogText::ReplaceTitle : TDialogText::FindTitle));
    SetClientWidth(FindButtonLeft + DialogButtonWidth + 10);

    FFindEdit = AddCaptionedEdit(this, "FindEdit", DialogText(TDialogText::FindWhatLabel), 10);
    FFindEdit->OnChange = [this](TObject*) { UpdateButtons(); };
    // The replace box takes one more row at 42, which moves the choices from 50 to 82.
    int choicesTop = 50;
    if (withReplace) {
        FReplaceEdit =
            AddCaptionedEdit(this, "ReplaceEdit", DialogText(TDialogText::ReplaceWithLabel), 10 + ButtonStep);
        choicesTop += ButtonStep;
    }
    FWholeWordBox = AddDialogChoice(this, "WholeWordBox", DialogText(TDialogText::WholeWordBox), 10, choicesTop, 180);
    FMatchCaseBox =
        AddDialogChoice(this, "MatchCaseBox", DialogText(TDialogText::MatchCaseBox), 10, choicesTop + 24, 180);

    if (!withReplace) {
        FDirectionGroup = new TPanel(this);
        FDirectionGroup->SetName("DirectionGroup");
        FDirectionGroup->SetCaption(String());
        FDirectionGroup->SetBevelOuter(bvNone);
        // The width is 100 + 240 - 200 = 140, so the panel ends level with the edit box at 340, 10
        // pixels before the buttons. The controls inside are placed relative to the panel, and the
        // last one ends at 64 + 72 = 136.
        FDirectionGroup->SetBounds(200, choicesTop - 4, EditLeft + EditWidth - 200, 52);
        FDirectionGroup->SetParent(this);
        AddDialogLabel(FDirectionGroup, DialogText(TDialogText::DirectionLabel), 0, 4, 100);
        FUpChoice = AddDialogChoice(FDirectionGroup, "UpChoice", DialogText(TDialogText::UpChoice), 4, 26, 56, true);
        FDownChoice =
            AddDialogChoice(FDirectionGroup, "DownChoice", DialogText(TDialogText::DownChoice), 64, 26, 72, true);
    }

    // `top` moves on by one step with each further button: Cancel stands at 42 in the find form
    // and at 106 in the replace form. Help comes last, so hiding it leaves no gap.
    int top = 10;
    FFindNextButton = AddButton("FindNextButton", DialogText(TDialogText::FindNextButton), top, &OnFindNext);
    FFindNextButton->SetDefault(true);
    if (withReplace) {
        FReplaceButton =
            AddButton("ReplaceButton", DialogText(TDialogText::ReplaceButton), top += ButtonStep, &OnReplace);
        FReplaceAllButton =
            AddButton("ReplaceAllButton", DialogText(TDialogText::ReplaceAllButton), top += ButtonStep, &OnReplaceAll);
    }
    FCancelButton = AddButton("CancelButton", DialogText(TDialogText::CancelButton), top += ButtonStep, &OnCancel);
    FCancelButton->SetCancel(true);
    FHelpButton = AddButton("HelpButton", DialogText(TDialogText::HelpButton), top += ButtonStep, &OnHelp);
    // Needs the match case box, Cancel and Help to exist, as it measures them for the height.
    SetHelpShown(false);
    UpdateButtons();
}

// `report` points at a member of this form and is read at the click, not now. An empty callback
// makes the button do nothing.
TButton* TFindDialogForm::AddButton(const char* name, const String& caption, int top, std::function<void()>* report) {
    TButton* button = AddDialogButton(this, name, caption, FindButtonLeft, top);
    // The report may free this form (its dialog's owner may go): nothing of it is used after.
    button->OnClick = [report](TObject*) {
        if (*report) (*report)();
    };
    return button;
}

// The form ends 10 pixels below the lower of two things: the match case box or the last visible
// button. Showing or hiding Help therefore changes the height as well.
void TFindDialogForm::SetHelpShown(bool value) {
    FHelpButton->SetVisible(value);
    const int choicesBottom = FMatchCaseBox->Top() + FMatchCaseBox->Height();
    const TControl* lastButton = value ? FHelpButton : FCancelButton;
    SetClientHeight(std::max(choicesBottom, lastButton->Top() + lastButton->Height()) + 10);
}

void TFindDialogForm::UpdateButtons() {
    const bool any = !FFindEdit->Text().empty();
    // The two replace buttons are null in the find form, hence the check. Cancel and Help stay
    // enabled whatever the text.
    for (TButton* button : {FFindNextButton, FReplaceButton, FReplaceAllButton})
        if (button) button->SetEnabled(any);
}

// The buttons and DoClose test their callback before calling it, so the form may stay on the
// screen after this and simply stays silent.
void TFindDialogForm::Detach() {
    OnFindNext = nullptr;
    OnReplace = nullptr;
    OnReplaceAll = nullptr;
    OnHelp = nullptr;
    OnCancel = nullptr;
}

void TFindDialogForm::DoShow() {
    // The focus can only be placed once the form is on the screen.
    SetActiveControl(FFindEdit);
    // With the old text selected, typing replaces it at once.
    FFindEdit->SelectAll();
    TForm::DoShow();
}

void TFindDialogForm::DoClose(TCloseAction& action) {
    // caNone keeps the form as it is, also when no OnCancel is set; hiding it is up to whoever
    // handles that callback.
    action = caNone;
    if (OnCancel) OnCancel();
}
