#pragma once
// The form the find and replace dialogs show: what to find (and what to put
// in its place), whole word and match case, the direction (find only), and
// the buttons that ask the dialog's owner to act. The form only lays out and
// reports; the dialog decides what the choices mean.
#include <functional>

#include "platform/controls/core/form.h"

class TButton;
class TChoiceBox;
class TEdit;
class TPanel;

class TFindDialogForm : public TForm {
    QZ_OBJECT(TFindDialogForm, TForm)
public:
    // `withReplace` adds the replace box and the Replace and Replace All buttons
    // and leaves out the direction.
    TFindDialogForm(TComponent* owner, bool withReplace);

    TEdit* FindEdit() const { return FFindEdit; }
    // Null without replace.
    TEdit* ReplaceEdit() const { return FReplaceEdit; }
    TChoiceBox* WholeWordBox() const { return FWholeWordBox; }
    TChoiceBox* MatchCaseBox() const { return FMatchCaseBox; }
    // The direction's caption and its two options; null with replace.
    TPanel* DirectionGroup() const { return FDirectionGroup; }
    TChoiceBox* UpChoice() const { return FUpChoice; }
    TChoiceBox* DownChoice() const { return FDownChoice; }
    TButton* FindNextButton() const { return FFindNextButton; }
    TButton* ReplaceButton() const { return FReplaceButton; }
    TButton* ReplaceAllButton() const { return FReplaceAllButton; }
    TButton* CancelButton() const { return FCancelButton; }
    TButton* HelpButton() const { return FHelpButton; }

    void SetHelpShown(bool value);

    // The buttons (Enter on the default one included), and closing the form
    // in any way: Cancel, Escape, its close box.
    std::function<void()> OnFindNext;
    std::function<void()> OnReplace;
    std::function<void()> OnReplaceAll;
    std::function<void()> OnHelp;
    std::function<void()> OnCancel;

    // Lets go of whoever set the callbacks: nothing is reported after.
    void Detach();

protected:
    void DoShow() override;
    // Closing only asks the dialog, which hides the form itself.
    void DoClose(TCloseAction& action) override;

private:
    TButton* AddButton(const char* name, const String& caption, int top, std::function<void()>* report);
    // Nothing to find, nothing to ask for.
    void UpdateButtons();

    TEdit* FFindEdit = nullptr;
    TEdit* FReplaceEdit = nullptr;
    TChoiceBox* FWholeWordBox = nullptr;
    TChoiceBox* FMatchCaseBox = nullptr;
    TPanel* FDirectionGroup = nullptr;
    TChoiceBox* FUpChoice = nullptr;
    TChoiceBox* FDownChoice = nullptr;
    TButton* FFindNextButton = nullptr;
    TButton* FReplaceButton = nullptr;
    TButton* FReplaceAllButton = nullptr;
    TButton* FCancelButton = nullptr;
    TButton* FHelpButton = nullptr;
};
