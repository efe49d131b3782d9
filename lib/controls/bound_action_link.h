#pragma once
// The action links of the library's buttons, check boxes and menu items share
// one rule: a property follows the action while the client's own value still
// equals the action's, and the action's changes reach only such properties.
// Each link lends the properties its client has as bindings; a property
// without a binding is never linked.
#include <functional>

#include "platform/controls/core/actions.h"

struct TQzActionBindings {
    std::function<String()> Caption;
    std::function<void(const String&)> SetCaption;
    std::function<String()> Hint;
    std::function<void(const String&)> SetHint;
    std::function<bool()> Enabled;
    std::function<void(bool)> SetEnabled;
    std::function<bool()> Visible;
    std::function<void(bool)> SetVisible;
    std::function<bool()> Checked;
    std::function<void(bool)> SetChecked;
    // Nil, or whether the checked state may follow the action at all now.
    std::function<bool()> CheckedFollows;
    std::function<bool()> AutoCheck;
    std::function<void(bool)> SetAutoCheck;
    std::function<THelpContext()> HelpContext;
    std::function<void(THelpContext)> SetHelpContext;
    std::function<TShortCut()> ShortCut;
    std::function<void(TShortCut)> SetShortCut;
    std::function<int()> GroupIndex;
    std::function<void(int)> SetGroupIndex;
    // Nil, or whether the group may follow the action at all now.
    std::function<bool()> GroupFollows;
    // The client's click, which the action's OnExecute stands in for.
    TNotifyEvent* OnClick = nullptr;
};

// TBase is TActionLink or one of its descendants.
template <class TBase>
class TQzBoundActionLink : public TBase {
public:
    explicit TQzBoundActionLink(TObject* client) : TBase(client) {}

    bool IsCaptionLinked() const override {
        return Linked(TActionLink::IsCaptionLinked(), FBindings.Caption,
                      [&] { return SameCaption(FBindings.Caption(), Custom()->Caption()); });
    }
    bool IsHintLinked() const override {
        return Linked(TActionLink::IsHintLinked(), FBindings.Hint,
                      [&] { return FBindings.Hint() == Custom()->Hint(); });
    }
    bool IsEnabledLinked() const override {
        return Linked(TActionLink::IsEnabledLinked(), FBindings.Enabled,
                      [&] { return FBindings.Enabled() == Custom()->Enabled(); });
    }
    bool IsVisibleLinked() const override {
        return Linked(TActionLink::IsVisibleLinked(), FBindings.Visible,
                      [&] { return FBindings.Visible() == Custom()->Visible(); });
    }
    bool IsCheckedLinked() const override {
        return Linked(TActionLink::IsCheckedLinked(), FBindings.Checked, [&] {
            return (!FBindings.CheckedFollows || FBindings.CheckedFollows()) &&
                   FBindings.Checked() == Custom()->Checked();
        });
    }
    bool IsAutoCheckLinked() const override {
        return Linked(TActionLink::IsAutoCheckLinked(), FBindings.AutoCheck,
                      [&] { return FBindings.AutoCheck() == Custom()->AutoCheck(); });
    }
    bool IsHelpContextLinked() const override {
        return Linked(TActionLink::IsHelpContextLinked(), FBindings.HelpContext,
                      [&] { return FBindings.HelpContext() == Custom()->HelpContext(); });
    }
    bool IsShortCutLinked() const override {
        return Linked(TActionLink::IsShortCutLinked(), FBindings.ShortCut,
                      [&] { return FBindings.ShortCut() == Custom()->ShortCut(); });
    }
    bool IsGroupIndexLinked() const override {
        return Linked(TActionLink::IsGroupIndexLinked(), FBindings.GroupIndex, [&] {
            return (!FBindings.GroupFollows || FBindings.GroupFollows()) &&
                   FBindings.GroupIndex() == Custom()->GroupIndex();
        });
    }
    bool IsOnExecuteLinked() const override {
        return TActionLink::IsOnExecuteLinked() && FBindings.OnClick &&
               *FBindings.OnClick == this->Action()->OnExecute();
    }

    void SetCaption(const String& value) override { Apply(IsCaptionLinked(), FBindings.SetCaption, value); }
    void SetHint(const String& value) override { Apply(IsHintLinked(), FBindings.SetHint, value); }
    void SetEnabled(bool value) override { Apply(IsEnabledLinked(), FBindings.SetEnabled, value); }
    void SetVisible(bool value) override { Apply(IsVisibleLinked(), FBindings.SetVisible, value); }
    void SetChecked(bool value) override { Apply(IsCheckedLinked(), FBindings.SetChecked, value); }
    void SetAutoCheck(bool value) override { Apply(IsAutoCheckLinked(), FBindings.SetAutoCheck, value); }
    void SetHelpContext(THelpContext value) override { Apply(IsHelpContextLinked(), FBindings.SetHelpContext, value); }
    void SetShortCut(TShortCut value) override { Apply(IsShortCutLinked(), FBindings.SetShortCut, value); }
    void SetGroupIndex(int value) override { Apply(IsGroupIndexLinked(), FBindings.SetGroupIndex, value); }

protected:
    void SetOnExecute(const TNotifyEvent& value) override {
        if (IsOnExecuteLinked()) *FBindings.OnClick = value;
    }

    TQzActionBindings FBindings;

private:
    TCustomAction* Custom() const { return this->CustomAction(); }
    template <class Getter, class Same>
    static bool Linked(bool base, const Getter& getter, const Same& same) {
        return base && getter && same();
    }
    template <class Setter, class Value>
    static void Apply(bool linked, const Setter& setter, const Value& value) {
        if (linked && setter) setter(value);
    }
};
