#pragma once
// TFindDialog and TReplaceDialog: the find and replace dialogs. They do not
// wait: Execute puts the dialog up beside the form the user works in and
// returns at once, the user goes on working in both, and each button asks the
// dialog's owner to act through OnFind or OnReplace, with Options saying
// which button it was and how to search.
#include <memory>
#include <optional>

#include "platform/classes/type_names.h"
#include "platform/controls/dialogs/common_dialog.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/set.h"

class TCustomForm;
class TFindDialogForm;

enum TFindOption {
    frDown,
    frFindNext,
    frHideMatchCase,
    frHideWholeWord,
    frHideUpDown,
    frMatchCase,
    frDisableMatchCase,
    frDisableUpDown,
    frDisableWholeWord,
    frReplace,
    frReplaceAll,
    frWholeWord,
    frShowHelp
};
QZ_ENUM_NAMES(TFindOption, frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase,
              frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord, frShowHelp)
using TFindOptions = TSet<TFindOption>;

class TFindDialog : public TCommonDialog {
    QZ_OBJECT(TFindDialog, TCommonDialog)
public:
    explicit TFindDialog(TComponent* owner);
    ~TFindDialog() override;

    // What to find: shown in the dialog, and what the user typed once a
    // button asks the owner to act. Setting it while the dialog is up shows it.
    String FindText() const { return FFindText; }
    void SetFindText(const String& value);
    // The search choices (frDown, frMatchCase, frWholeWord), what the last
    // button asked for (frFindNext, frReplace, frReplaceAll: one at a time),
    // and which controls to disable, hide or show. Setting it while the
    // dialog is up shows the new choices.
    TFindOptions Options() const { return FOptions; }
    void SetOptions(TFindOptions value);

    // The dialog's top left corner on the screen: where it stands while up,
    // else where it will come up. Until placed, it comes up centred over the
    // form it belongs to, and Position is (-1, -1).
    TPoint Position() const;
    void SetPosition(const TPoint& value);
    int Left() const { return Position().X; }
    void SetLeft(int value) { SetPosition(TPoint{value, Top()}); }
    int Top() const { return Position().Y; }
    void SetTop(int value) { SetPosition(TPoint{Left(), value}); }

    // Puts the dialog up, owned by the active form (or the application's
    // window), and returns true at once; when it is already up it comes to
    // the front.
    bool Execute() override;
    // Takes the dialog down as the user's Cancel does (OnClose follows).
    void CloseDialog();

    // Find Next: frFindNext is in Options.
    TNotifyEvent OnFind;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual bool WithReplace() const { return false; }
    // The form's boxes from the properties, and the properties from them.
    virtual void LoadTexts(TFindDialogForm& form);
    virtual void ReadTexts(TFindDialogForm& form);
    // Replace and Replace All: only the replace dialog has them.
    virtual void DoReplace() {}
    // Fires `event`; false when a handler freed this dialog, which then must
    // not be touched.
    bool Fire(const TNotifyEvent& event);
    TFindDialogForm* DialogForm() const { return FDialogForm.get(); }

private:
    bool Shown() const;
    void MakeForm();
    void LoadOptions(TFindDialogForm& form);
    void UserAsked(TFindOption action);
    // The active form if it is shown, whose window the dialog's will belong to; null for none.
    TCustomForm* HostCandidate() const;
    void Watch(TCustomForm* host);
    void Place();

    String FFindText;
    TFindOptions FOptions{frDown};
    std::optional<TPoint> FPosition;
    std::unique_ptr<TFindDialogForm> FDialogForm;
    // The form whose window owns the dialog's while it is up.
    TCustomForm* FHost = nullptr;
    // How many of this dialog's events are running now.
    int FFiring = 0;
    // Cleared when the dialog goes, for the events that outlive it on the stack.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

class TReplaceDialog : public TFindDialog {
    QZ_OBJECT(TReplaceDialog, TFindDialog)
public:
    explicit TReplaceDialog(TComponent* owner) : TFindDialog(owner) {}

    String ReplaceText() const { return FReplaceText; }
    void SetReplaceText(const String& value);

    // Replace (frReplace in Options) and Replace All (frReplaceAll).
    TNotifyEvent OnReplace;

protected:
    bool WithReplace() const override { return true; }
    void LoadTexts(TFindDialogForm& form) override;
    void ReadTexts(TFindDialogForm& form) override;
    void DoReplace() override;

private:
    String FReplaceText;
};
