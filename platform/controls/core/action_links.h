/*
 * Declares the link classes that sit between a TCustomAction and its clients, one for controls and
 * one for menu items. The action drives the setters; each setter consults its own Is...Linked
 * override before it touches the client through FClient, a typed pointer that the constructor
 * fills in by way of AssignClient.
 */
#pragma once
// The links between actions and their clients: controls and menu items. A
// property is linked while the client's value still equals the action's; the
// action's changes reach only linked properties.
#include "platform/controls/core/actions.h"

// Forward declarations are enough here, as the links hold only pointers to their clients.
class TControl;
class TMenuItem;

class TControlActionLink : public TActionLink {
    QZ_OBJECT(TControlActionLink, TActionLink)
public:
    explicit TControlActionLink(TObject* client);

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;

    // Setters not overridden here, such as SetChecked and SetShortCut, keep their empty
    // TActionLink bodies, so those changes stop at this link.
    void SetCaption(const String& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const String& value) override;
    void SetVisible(bool value) override;

protected:
    void AssignClient(TObject* client) override;
    void SetOnExecute(const TNotifyEvent& value) override;

    // Null when the client is not a TControl; the link does not own it.
    TControl* FClient = nullptr;
};

class TMenuActionLink : public TActionLink {
    QZ_OBJECT(TMenuActionLink, TActionLink)
public:
    explicit TMenuActionLink(TObject* client);

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHelpContextLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;
    bool IsAutoCheckLinked() const override;
    // Only a radio item's group follows the action's.
    bool IsGroupIndexLinked() const override;

    void SetCaption(const String& value) override;
    void SetChecked(bool value) override;
    void SetAutoCheck(bool value) override;
    void SetGroupIndex(int value) override;
    void SetEnabled(bool value) override;
    void SetHelpContext(THelpContext value) override;
    void SetHint(const String& value) override;
    void SetImageIndex(int value) override;
    void SetShortCut(TShortCut value) override;
    void SetVisible(bool value) override;

protected:
    void AssignClient(TObject* client) override;
    void SetOnExecute(const TNotifyEvent& value) override;

    // Null when the client is not a TMenuItem. The Is...Linked overrides check it, so a setter may
    // use it after a true answer.
    TMenuItem* FClient = nullptr;
};
