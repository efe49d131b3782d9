/*
 * Carries an action's property changes into the control or menu item linked to it. TCustomAction
 * calls the matching setter of each link while it still holds the old value; the setter asks its
 * Is...Linked test whether the client agrees with that old value, and only then writes the new
 * one. A client that was given a different value of its own therefore keeps it. The two classes
 * work alike, the menu one covering more properties.
 */
#include "platform/controls/core/action_links.h"

#include "platform/controls/core/control.h"
#include "platform/controls/core/menu_item.h"

// ---------------------------------------------------------------- controls

QZ_DEFINE_CLASS_EX(
    TControlActionLink, [](TObject* client) -> TObject* { return new TControlActionLink(client); }, nullptr)

TControlActionLink::TControlActionLink(TObject* client) : TActionLink(client) { AssignClient(client); }

// The constructor has to call this itself: while the base constructor runs, this override is not
// yet reachable and FClient not yet initialized. A client of another class leaves FClient null,
// and the tests then answer false.
void TControlActionLink::AssignClient(TObject* client) { FClient = As<TControl>(client); }

// The inherited test runs first and confirms that the action is a TCustomAction, so CustomAction()
// is not null when dereferenced. Captions match loosely: a control showing "Open" stays linked to
// an action captioned "&Open".
bool TControlActionLink::IsCaptionLinked() const {
    return inherited::IsCaptionLinked() && FClient && SameCaption(FClient->Caption(), CustomAction()->Caption());
}

bool TControlActionLink::IsEnabledLinked() const {
    return inherited::IsEnabledLinked() && FClient && FClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() const {
    return inherited::IsHintLinked() && FClient && FClient->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
    return inherited::IsVisibleLinked() && FClient && FClient->Visible() == CustomAction()->Visible();
}

// OnClick is the control's counterpart of the action's OnExecute; the two are linked while they
// hold the same handler.
bool TControlActionLink::IsOnExecuteLinked() const {
    return inherited::IsOnExecuteLinked() && FClient && FClient->OnClick == FAction->OnExecute();
}

void TControlActionLink::SetCaption(const String& value) {
    if (IsCaptionLinked()) FClient->SetCaption(value);
}

// When the action goes from enabled to disabled, an enabled control matches the old state and is
// disabled too, while an already disabled one is left alone. Both then equal the action, so its
// next change reaches both.
void TControlActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) FClient->SetEnabled(value);
}

void TControlActionLink::SetHint(const String& value) {
    if (IsHintLinked()) FClient->SetHint(value);
}

void TControlActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) FClient->SetVisible(value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& value) {
    if (IsOnExecuteLinked()) FClient->OnClick = value;
}

// ---------------------------------------------------------------- menu items

QZ_DEFINE_CLASS_EX(
    TMenuActionLink, [](TObject* client) -> TObject* { return new TMenuActionLink(client); }, nullptr)

TMenuActionLink::TMenuActionLink(TObject* client) : TActionLink(client) { AssignClient(client); }

// A client that is not a TMenuItem leaves FClient null, which makes the link tests below answer
// false.
void TMenuActionLink::AssignClient(TObject* client) { FClient = As<TMenuItem>(client); }

bool TMenuActionLink::IsCaptionLinked() const {
    return inherited::IsCaptionLinked() && FClient && SameCaption(FClient->Caption(), CustomAction()->Caption());
}

bool TMenuActionLink::IsCheckedLinked() const {
    return inherited::IsCheckedLinked() && FClient && FClient->Checked() == CustomAction()->Checked();
}

bool TMenuActionLink::IsEnabledLinked() const {
    return inherited::IsEnabledLinked() && FClient && FClient->Enabled() == CustomAction()->Enabled();
}

bool TMenuActionLink::IsHelpContextLinked() const {
    return inherited::IsHelpContextLinked() && FClient && FClient->HelpContext() == CustomAction()->HelpContext();
}

bool TMenuActionLink::IsHintLinked() const {
    return inherited::IsHintLinked() && FClient && FClient->Hint() == CustomAction()->Hint();
}

bool TMenuActionLink::IsImageIndexLinked() const {
    return inherited::IsImageIndexLinked() && FClient && FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TMenuActionLink::IsShortCutLinked() const {
    return inherited::IsShortCutLinked() && FClient && FClient->ShortCut() == CustomAction()->ShortCut();
}

bool TMenuActionLink::IsVisibleLinked() const {
    return inherited::IsVisibleLinked() && FClient && FClient->Visible() == CustomAction()->Visible();
}

bool TMenuActionLink::IsOnExecuteLinked() const {
    return inherited::IsOnExecuteLinked() && FClient && FClient->OnClick == FAction->OnExecute();
}

bool TMenuActionLink::IsAutoCheckLinked() const {
    return inherited::IsAutoCheckLinked() && FClient && FClient->AutoCheck() == CustomAction()->AutoCheck();
}

// When the action's group goes from 1 to 2, a radio item in group 1 moves along; a plain item in
// group 1 or a radio item in group 3 stays.
bool TMenuActionLink::IsGroupIndexLinked() const {
    return inherited::IsGroupIndexLinked() && FClient && FClient->RadioItem() &&
           FClient->GroupIndex() == CustomAction()->GroupIndex();
}

void TMenuActionLink::SetCaption(const String& value) {
    if (IsCaptionLinked()) FClient->SetCaption(value);
}

void TMenuActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) FClient->SetChecked(value);
}

void TMenuActionLink::SetAutoCheck(bool value) {
    if (IsAutoCheckLinked()) FClient->SetAutoCheck(value);
}

void TMenuActionLink::SetGroupIndex(int value) {
    if (IsGroupIndexLinked()) FClient->SetGroupIndex(value);
}

void TMenuActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) FClient->SetEnabled(value);
}

void TMenuActionLink::SetHelpContext(THelpContext value) {
    if (IsHelpContextLinked()) FClient->SetHelpContext(value);
}

void TMenuActionLink::SetHint(const String& value) {
    if (IsHintLinked()) FClient->SetHint(value);
}

void TMenuActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked()) FClient->SetImageIndex(value);
}

void TMenuActionLink::SetShortCut(TShortCut value) {
    if (IsShortCutLinked()) FClient->SetShortCut(value);
}

void TMenuActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) FClient->SetVisible(value);
}

// The test compares OnClick with the handler the action still holds, so this has to run before the
// action stores the new one.
void TMenuActionLink::SetOnExecute(const TNotifyEvent& value) {
    if (IsOnExecuteLinked()) FClient->OnClick = value;
}
