#pragma once
// The link between a library menu item and an action: a property is linked
// while the item's value still equals the action's, and the action's changes
// reach only linked properties.
#include "platform/controls/actions.h"

class TQzMenuItem;

class TQzMenuActionLink : public TActionLink {
    QZ_OBJECT(TQzMenuActionLink, TActionLink)
public:
    explicit TQzMenuActionLink(TObject* client);

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHelpContextLinked() const override;
    bool IsHintLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;
    bool IsAutoCheckLinked() const override;
    // Only a radio item's group follows the action's.
    bool IsGroupIndexLinked() const override;

    void SetCaption(const String& value) override;
    void SetChecked(bool value) override;
    void SetAutoCheck(bool value) override;
    void SetEnabled(bool value) override;
    void SetHelpContext(THelpContext value) override;
    void SetHint(const String& value) override;
    void SetShortCut(TShortCut value) override;
    void SetVisible(bool value) override;

protected:
    void AssignClient(TObject* client) override;
    void SetOnExecute(const TNotifyEvent& value) override;

private:
    TQzMenuItem* FClient = nullptr;
};
