/*
 * Fills each link's FBindings with small functions that read and write its client, so the shared
 * link code can work without knowing the control's class. Each constructor calls AssignClient
 * itself, because a virtual call made in a base constructor would not reach the override here. The
 * functions hold plain pointers to the client, so they must not be called after it is destroyed.
 */
#include "lib/controls/control_action_links.h"

#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "platform/classes/class_registry.h"

// Each class is registered with a maker that takes the client, so a link can be created from a
// class reference such as the one TQzCustomCheckBox::GetActionLinkClass returns.
QZ_DEFINE_CLASS_EX(
    TQzSpeedButtonActionLink, [](TObject* client) -> TObject* { return new TQzSpeedButtonActionLink(client); }, nullptr)
QZ_DEFINE_CLASS_EX(
    TQzBitBtnActionLink, [](TObject* client) -> TObject* { return new TQzBitBtnActionLink(client); }, nullptr)
QZ_DEFINE_CLASS_EX(
    TQzCheckBoxActionLink, [](TObject* client) -> TObject* { return new TQzCheckBoxActionLink(client); }, nullptr)

namespace {

// Caption, hint, enabled and visible of a button with its own stored wishes.
template <class TButton>
void BindButton(TQzActionBindings& bindings, TButton* button) {
    bindings.Caption = [button] { return button->Caption(); };
    bindings.SetCaption = [button](const String& value) { button->SetCaption(value); };
    bindings.Hint = [button] { return button->Hint(); };
    bindings.SetHint = [button](const String& value) { button->SetHint(value); };
    bindings.Enabled = [button] { return button->Enabled(); };
    bindings.SetEnabled = [button](bool value) { button->SetEnabled(value); };
    bindings.Visible = [button] { return button->Visible(); };
    bindings.SetVisible = [button](bool value) { button->SetVisible(value); };
    // The address of the event, not a copy, so the link works on the handler the button has at
    // that moment.
    bindings.OnClick = &button->OnClick;
}

}  // namespace

TQzSpeedButtonActionLink::TQzSpeedButtonActionLink(TObject* client) : TQzBoundActionLink<TControlActionLink>(client) {
    AssignClient(client);
}

void TQzSpeedButtonActionLink::AssignClient(TObject* client) {
    TControlActionLink::AssignClient(client);
    // Cleared before the cast, so a client of another class leaves empty bindings instead of
    // functions that still point at the previous client.
    FBindings = TQzActionBindings{};
    auto* button = dynamic_cast<TQzCustomSpeedButton*>(client);
    if (!button) return;
    BindButton(FBindings, button);
    FBindings.GroupIndex = [button] { return int(button->GroupIndex()); };
    FBindings.SetGroupIndex = [button](int value) { button->SetGroupIndex(value); };
    FBindings.Checked = [button] { return button->Down(); };
    FBindings.SetChecked = [button](bool value) { button->SetDown(value); };
    // Group 0 gives false, and so does group 3 without AllowAllUp; group 3 with it gives true.
    // Both are read at each call, so later changes to the button count.
    FBindings.CheckedFollows = [button] { return button->GroupIndex() != 0 && button->AllowAllUp(); };
}

TQzBitBtnActionLink::TQzBitBtnActionLink(TObject* client) : TQzBoundActionLink<TControlActionLink>(client) {
    AssignClient(client);
}

void TQzBitBtnActionLink::AssignClient(TObject* client) {
    TControlActionLink::AssignClient(client);
    FBindings = TQzActionBindings{};
    if (auto* button = dynamic_cast<TQzCustomBitBtn*>(client)) BindButton(FBindings, button);
}

TQzCheckBoxActionLink::TQzCheckBoxActionLink(TObject* client) : TQzBoundActionLink<TControlActionLink>(client) {
    AssignClient(client);
}

void TQzCheckBoxActionLink::AssignClient(TObject* client) {
    TControlActionLink::AssignClient(client);
    FBindings = TQzActionBindings{};
    auto* box = dynamic_cast<TQzCustomCheckBox*>(client);
    if (!box) return;
    // Looks the label up at each call, since ILabel can be replaced after the link is made.
    // Without a suitable label the caption reads as empty and setting it does nothing.
    auto caption = [box] { return dynamic_cast<TQzCustomILabel*>(box->ILabel()); };
    FBindings.Caption = [caption] { return caption() ? caption()->Caption() : String(); };
    FBindings.SetCaption = [caption](const String& value) {
        if (caption()) caption()->SetCaption(value);
    };
    FBindings.Hint = [box] { return box->Hint(); };
    FBindings.SetHint = [box](const String& value) { box->SetHint(value); };
    FBindings.Enabled = [box] { return box->Enabled(); };
    FBindings.SetEnabled = [box](bool value) { box->SetEnabled(value); };
    FBindings.Visible = [box] { return box->Visible(); };
    FBindings.SetVisible = [box](bool value) { box->SetVisible(value); };
    FBindings.Checked = [box] { return box->Checked(); };
    // Goes through SetValue, so a change coming from the action can fire OnStartEdit and
    // OnValidate like any other.
    FBindings.SetChecked = [box](bool value) { box->SetChecked(value); };
    FBindings.OnClick = &box->OnClick;
}
