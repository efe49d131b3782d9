#include "lib/controls/menu_action_link.h"

#include "lib/controls/menu_item.h"
#include "platform/classes/class_registry.h"

QZ_DEFINE_CLASS_EX(
    TQzMenuActionLink, [](TObject* client) -> TObject* { return new TQzMenuActionLink(client); }, nullptr)

TQzMenuActionLink::TQzMenuActionLink(TObject* client) : TQzBoundActionLink<TActionLink>(client) {
    AssignClient(client);
}

void TQzMenuActionLink::AssignClient(TObject* client) {
    FBindings = TQzActionBindings{};
    auto* item = dynamic_cast<TQzMenuItem*>(client);
    if (!item) return;
    FBindings.Caption = [item] { return item->Caption(); };
    FBindings.SetCaption = [item](const String& value) { item->SetCaption(value); };
    FBindings.Hint = [item] { return item->Hint(); };
    FBindings.SetHint = [item](const String& value) { item->SetHint(value); };
    FBindings.Enabled = [item] { return item->Enabled(); };
    FBindings.SetEnabled = [item](bool value) { item->SetEnabled(value); };
    FBindings.Visible = [item] { return item->Visible(); };
    FBindings.SetVisible = [item](bool value) { item->SetVisible(value); };
    FBindings.Checked = [item] { return item->Checked(); };
    FBindings.SetChecked = [item](bool value) { item->SetChecked(value); };
    FBindings.AutoCheck = [item] { return item->AutoCheck(); };
    FBindings.SetAutoCheck = [item](bool value) { item->SetAutoCheck(value); };
    FBindings.HelpContext = [item] { return item->HelpContext(); };
    FBindings.SetHelpContext = [item](THelpContext value) { item->SetHelpContext(value); };
    FBindings.ShortCut = [item] { return item->ShortCut(); };
    FBindings.SetShortCut = [item](TShortCut value) { item->SetShortCut(value); };
    // Only a radio item's group follows the action's; the action never moves it.
    FBindings.GroupIndex = [item] { return int(item->GroupIndex()); };
    FBindings.GroupFollows = [item] { return item->RadioItem(); };
    FBindings.OnClick = &item->OnClick;
}
