#include "lib/controls/menu_action_link.h"

#include "lib/controls/menu_item.h"
#include "platform/classes/class_registry.h"

QZ_DEFINE_CLASS_EX(TQzMenuActionLink, [](TObject* client) -> TObject* { return new TQzMenuActionLink(client); },
                   nullptr)

TQzMenuActionLink::TQzMenuActionLink(TObject* client) : TActionLink(client) { AssignClient(client); }

void TQzMenuActionLink::AssignClient(TObject* client) { FClient = dynamic_cast<TQzMenuItem*>(client); }

bool TQzMenuActionLink::IsCaptionLinked() const {
    return inherited::IsCaptionLinked() && FClient && SameCaption(FClient->Caption(), CustomAction()->Caption());
}
bool TQzMenuActionLink::IsCheckedLinked() const {
    return inherited::IsCheckedLinked() && FClient && FClient->Checked() == CustomAction()->Checked();
}
bool TQzMenuActionLink::IsEnabledLinked() const {
    return inherited::IsEnabledLinked() && FClient && FClient->Enabled() == CustomAction()->Enabled();
}
bool TQzMenuActionLink::IsHelpContextLinked() const {
    return inherited::IsHelpContextLinked() && FClient && FClient->HelpContext() == CustomAction()->HelpContext();
}
bool TQzMenuActionLink::IsHintLinked() const {
    return inherited::IsHintLinked() && FClient && FClient->Hint() == CustomAction()->Hint();
}
bool TQzMenuActionLink::IsShortCutLinked() const {
    return inherited::IsShortCutLinked() && FClient && FClient->ShortCut() == CustomAction()->ShortCut();
}
bool TQzMenuActionLink::IsVisibleLinked() const {
    return inherited::IsVisibleLinked() && FClient && FClient->Visible() == CustomAction()->Visible();
}
bool TQzMenuActionLink::IsOnExecuteLinked() const {
    return inherited::IsOnExecuteLinked() && FClient && FClient->OnClick == Action()->OnExecute();
}
bool TQzMenuActionLink::IsAutoCheckLinked() const {
    return inherited::IsAutoCheckLinked() && FClient && FClient->AutoCheck() == CustomAction()->AutoCheck();
}
bool TQzMenuActionLink::IsGroupIndexLinked() const {
    return inherited::IsGroupIndexLinked() && FClient && FClient->RadioItem() &&
           FClient->GroupIndex() == CustomAction()->GroupIndex();
}

void TQzMenuActionLink::SetCaption(const String& value) {
    if (IsCaptionLinked()) FClient->SetCaption(value);
}
void TQzMenuActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) FClient->SetChecked(value);
}
void TQzMenuActionLink::SetAutoCheck(bool value) {
    if (IsAutoCheckLinked()) FClient->SetAutoCheck(value);
}
void TQzMenuActionLink::SetEnabled(bool value) {
    if (IsEnabledLinked()) FClient->SetEnabled(value);
}
void TQzMenuActionLink::SetHelpContext(THelpContext value) {
    if (IsHelpContextLinked()) FClient->SetHelpContext(value);
}
void TQzMenuActionLink::SetHint(const String& value) {
    if (IsHintLinked()) FClient->SetHint(value);
}
void TQzMenuActionLink::SetShortCut(TShortCut value) {
    if (IsShortCutLinked()) FClient->SetShortCut(value);
}
void TQzMenuActionLink::SetVisible(bool value) {
    if (IsVisibleLinked()) FClient->SetVisible(value);
}
void TQzMenuActionLink::SetOnExecute(const TNotifyEvent& value) {
    if (IsOnExecuteLinked()) FClient->OnClick = value;
}
