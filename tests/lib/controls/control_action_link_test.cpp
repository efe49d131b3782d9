// Actions on the speed button, the bit button and the check box: the action
// lends its properties, its changes reach a property only while the control's
// own value still equals the action's, and the control's click runs it.
#include <functional>
#include <memory>

#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/speed_button.h"
#include "platform/controls/core/actions.h"
#include "tests/lib/controls/button_fixture.h"

namespace {

// One control as the test drives it.
struct TClient {
    // The form passed to the maker is the control's owner, so this struct frees nothing. The
    // functions below capture the same raw pointer and must not be called once the control is
    // gone.
    TControl* Control = nullptr;
    std::function<String()> Caption;
    std::function<void(const String&)> SetCaption;
    std::function<String()> Hint;
    std::function<bool()> Enabled;
    std::function<bool()> Visible;
};

TClient SpeedButton(TForm* form) {
    auto* button = new TQzSpeedButton(form);
    button->SetParent(form);
    return {button,
            [button] { return button->Caption(); },
            [button](const String& v) { button->SetCaption(v); },
            [button] { return button->Hint(); },
            [button] { return button->Enabled(); },
            [button] { return button->Visible(); }};
}
TClient BitButton(TForm* form) {
    auto* button = new TQzBitBtn(form);
    button->SetParent(form);
    return {button,
            [button] { return button->Caption(); },
            [button](const String& v) { button->SetCaption(v); },
            [button] { return button->Hint(); },
            [button] { return button->Enabled(); },
            [button] { return button->Visible(); }};
}
TClient CheckBox(TForm* form) {
    auto* box = new TQzCheckBox(form);
    box->SetParent(form);
    // The check box's caption is reached through the object that ILabel() returns, while hint,
    // enabled and visible come from the box itself. The static_cast is unchecked, so it holds only
    // as long as ILabel() returns a TQzCustomILabel.
    auto* caption = static_cast<TQzCustomILabel*>(box->ILabel());
    return {box,
            [caption] { return caption->Caption(); },
            [caption](const String& v) { caption->SetCaption(v); },
            [box] { return box->Hint(); },
            [box] { return box->Enabled(); },
            [box] { return box->Visible(); }};
}

class ControlActionLinkTest : public ButtonTest {};

TEST_F(ControlActionLinkTest, LinkedPropertiesFollowTheActionUntilTheControlDiffers) {
    using TMaker = TClient (*)(TForm*);
    const std::pair<const char*, TMaker> makers[] = {
        {"speed button", &SpeedButton}, {"bit button", &BitButton}, {"check box", &CheckBox}};
    // Each kind gets a form, a control and an action of its own, so a caption unlinked in one
    // round cannot affect the next. The kind is added to each message to tell which round failed.
    for (const auto& [kind, maker] : makers) {
        TForm* form = NewForm();
        TClient client = maker(form);
        auto* action = new TAction(form);
        action->SetCaption("&Save");
        action->SetHint("Saves the record");
        int executed = 0;
        action->SetOnExecute([&](TObject*) { ++executed; });
        // The action is filled before it is attached, so the two checks that follow show that
        // attaching alone carries the caption and hint over.
        client.Control->SetAction(action);
        EXPECT_EQ(client.Caption(), "&Save") << kind;
        EXPECT_EQ(client.Hint(), "Saves the record") << kind;

        action->SetEnabled(false);
        EXPECT_FALSE(client.Enabled()) << kind;
        action->SetVisible(false);
        EXPECT_FALSE(client.Visible()) << kind;
        action->SetEnabled(true);
        action->SetVisible(true);
        EXPECT_TRUE(client.Enabled()) << kind;
        EXPECT_TRUE(client.Visible()) << kind;

        action->SetCaption("Save &all");
        EXPECT_EQ(client.Caption(), "Save &all") << kind;
        // Until here control and action both say "Save &all". Writing "Mine" to the control alone
        // makes them differ, so the action's next change, to "Other", finds a value that is not
        // its own and leaves it.
        client.SetCaption("Mine");
        action->SetCaption("Other");
        EXPECT_EQ(client.Caption(), "Mine") << kind << ": a caption of its own is no longer linked";

        // Exactly 1 shows two things: the click runs the action once, and none of the property
        // changes above ran it. Enabled and Visible are back to true by now, so the click meets a
        // usable control.
        client.Control->Click();
        EXPECT_EQ(executed, 1) << kind;
    }
}

TEST_F(ControlActionLinkTest, ACheckBoxFollowsTheActionsCheckedState) {
    TForm* form = NewForm();
    auto* box = new TQzCheckBox(form);
    box->SetParent(form);
    auto* action = new TAction(form);
    // Checked is set once before attaching and once after, which covers both the first copy and a
    // later change.
    action->SetChecked(true);
    box->SetAction(action);
    EXPECT_TRUE(box->Checked());
    action->SetChecked(false);
    EXPECT_FALSE(box->Checked());
    // The value of an unchecked box is compared as the string "0", not as a boolean.
    EXPECT_EQ(box->Value(), Variant(String("0")));
}

// The Down state follows the action's Checked only for a button of a group
// that may be all up, and the group index follows the action's.
TEST_F(ControlActionLinkTest, ASpeedButtonsDownFollowsCheckedOnlyInAGroupThatMayBeAllUp) {
    struct TCase {
        int groupIndex;
        bool allowAllUp;
        bool follows;
    };
    // Each of the first two rows lacks one condition: group 0 is no group, and group 1 without
    // AllowAllUp may not be all up. Only {1, true} meets both, so only there does Checked press
    // the button.
    const TCase cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* button = new TQzSpeedButton(form);
        button->SetParent(form);
        auto* action = new TAction(form);
        action->SetGroupIndex(c.groupIndex);
        button->SetAction(action);
        EXPECT_EQ(button->GroupIndex(), c.groupIndex);
        button->SetAllowAllUp(c.allowAllUp);
        // Checked changes last, when the group index and AllowAllUp are both in place, so the
        // result depends on the row and not on the order of the setters.
        action->SetChecked(true);
        EXPECT_EQ(button->Down(), c.follows) << c.groupIndex << " " << c.allowAllUp;
    }
}

}  // namespace
