#pragma once
// TCommonDialog: a component that shows one of the standard dialogs as a
// form of our own when Execute is called, and keeps what the user chose.
#include "platform/classes/component.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/rtl/events.h"

class TForm;

class TCommonDialog : public TComponent {
    QZ_OBJECT(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}

    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    // Shows the dialog. A modal one waits and answers whether the user
    // accepted it; a modeless one (find, replace) answers true at once.
    virtual bool Execute() = 0;

    // The dialog's form while Execute shows it, else null.
    TForm* Form() const { return FForm; }

    // After the dialog's form is on the screen, and when it goes away.
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // Shows `form` modally, firing OnShow and OnClose around the wait.
    TModalResult RunModal(TForm& form);
    // A dialog that does not wait says which form it shows, and null once it is down.
    void SetForm(TForm* form) { FForm = form; }

private:
    int FHelpContext = 0;
    TForm* FForm = nullptr;
};
