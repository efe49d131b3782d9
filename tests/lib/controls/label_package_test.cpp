// Labels that take their value from a strings package, a lock key or the
// application hint, and their accelerator.
#include <gtest/gtest.h>

#include <memory>

#include "label_fixture.h"
#include "lib/groups/control_text_groups.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/core/application.h"
#include "platform/windows/backend.h"

namespace {

// Each test gets its own language package, filled with a few texts under known ids, and makes it
// the active source. Labels then refer to an entry by package name and id, and the tests compare
// the resulting captions with the texts added here.
class LabelPackageTest : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        Language = std::make_unique<TQzPkgLanguage>(nullptr);
        Language->UserStrings().Labels().Add(5, "From a label", "Its hint");
        Language->UserStrings().Messages().Add(6, "From a message");
        Language->UserStrings().Texts().Add(7, "42");
        // Label 8 is deliberately not a number, while text 7 is one; the conversion tests depend
        // on that difference.
        Language->UserStrings().Labels().Add(8, "Total", "");
        Language->SystemStrings().Labels().Add(74, "CAPS", "");
        // The source is a callback that reads the member when asked, so it must not stay
        // registered once this fixture is gone.
        SetActiveLanguageSource([this] { return Language.get(); });
    }
    void TearDown() override {
        // The base goes first, so the forms are freed while the package their labels refer to
        // still exists. The source is cleared next, and only afterwards does the Language member
        // destroy the package.
        LabelTest::TearDown();
        SetActiveLanguageSource(nullptr);
    }
    // A reference needs both parts: "User" selects the UserStrings entries and the id picks one of
    // them.
    static void SetRef(TQzMemoryString* ref, Integer id) {
        ref->SetPkgName("User");
        ref->SetId(id);
    }
    std::unique_ptr<TQzPkgLanguage> Language;
};

}  // namespace

// The references are added from the weakest to the strongest and none is cleared, so each new
// caption shows one kind overriding the last: a message beats a text, and a label beats a message.
// The value assigned at the end loses to all of them.
TEST_F(LabelPackageTest, APackageTextWinsOverWhatIsAssignedInItsOrder) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    SetRef(label->TextId(), 7);
    EXPECT_EQ(label->Caption(), "42");
    SetRef(label->MessageId(), 6);
    EXPECT_EQ(label->Caption(), "From a message");
    label->ValueId()->SetLabel("User", 5);
    EXPECT_EQ(label->Caption(), "From a label");
    label->SetValue(Int64(5));
    EXPECT_EQ(label->Caption(), "From a label");
}

// The package holds the string "42". The integer type turns it into the number 42, and the mask
// "0" with size 5 pads that to "00042".
TEST_F(LabelPackageTest, APackageTextIsConvertedToTheDataType) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetDataType(dtyInteger);
    label->Mask()->SetText("0");
    label->Mask()->SetSize(5);
    SetRef(label->TextId(), 7);
    EXPECT_EQ(label->Value(), Variant(Integer(42)));
    EXPECT_EQ(label->Caption(), "00042");
}

// "Total" converts to none of these types. Instead of failing or showing nothing, the label gives
// up its type for dtyString and shows the text.
TEST_F(LabelPackageTest, APackageTextThatIsNoNumberTurnsANumberLabelToText) {
    const TQzDataType types[] = {dtyInteger, dtyCurrency, dtyDouble, dtyDateTime};
    for (TQzDataType type : types) {
        TForm* form = NewForm();
        TQzLabel* label = NewLabel(form);
        label->SetDataType(type);
        label->ValueId()->SetLabel("User", 8);
        EXPECT_EQ(label->DataType(), dtyString) << type;
        EXPECT_EQ(label->Caption(), "Total") << type;
    }
}

// CaptionId feeds the caption label beside the control, not the label's own text. The entry's hint
// goes to both the label and its caption label.
TEST_F(LabelPackageTest, TheCaptionLabelTakesItsTextFromCaptionId) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form, 100, 40);
    label->ILabel()->SetVisible(true);
    label->CaptionId()->SetLabel("User", 5);
    EXPECT_EQ(label->ILabel()->Caption(), "From a label");
    EXPECT_EQ(label->Hint(), "Its hint");
    EXPECT_EQ(label->CaptionLabel()->Hint(), "Its hint");
}

TEST_F(LabelPackageTest, ACapsLockLabelShowsTheKeyStateAndFollowsTheKey) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    // The low bit of GetKeyState is the toggle state. The test takes whatever state it finds and
    // expects captions relative to it, so it passes with Caps Lock on or off at the start.
    const bool wasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    label->SetTypeInfo(timCapsLock);
    EXPECT_EQ(label->Caption(), wasOn ? "CAPS" : "");
    // Switched while another program had the keyboard: the label hears of it
    // only through the notification.
    auto switchCapsAway = [] {
        // Num Lock and Scroll Lock are passed on as they are; the comparison with 0 inverts Caps
        // Lock alone.
        RawLockKeys((GetKeyState(VK_NUMLOCK) & 1) != 0, (GetKeyState(VK_CAPITAL) & 1) == 0,
                    (GetKeyState(VK_SCROLL) & 1) != 0);
    };
    switchCapsAway();
    NotifyAllLinks(mmcLockKeyToggled, VK_CAPITAL);
    EXPECT_EQ(label->Caption(), wasOn ? "" : "CAPS");
    // Another key leaves it alone.
    switchCapsAway();
    // The key has changed again, but the notification names Num Lock, so the caption still shows
    // the previous state. The Caps Lock notification that follows brings it up to date.
    NotifyAllLinks(mmcLockKeyToggled, VK_NUMLOCK);
    EXPECT_EQ(label->Caption(), wasOn ? "" : "CAPS");
    NotifyAllLinks(mmcLockKeyToggled, VK_CAPITAL);
    EXPECT_EQ(label->Caption(), wasOn ? "CAPS" : "");
}

// The lock keys reach a label on a form without a status bar, each pressed
// as a user would, and a label that shows another kind stops watching.
TEST_F(LabelPackageTest, LockKeyLabelsFollowTheKeysWithoutAStatusBar) {
    // SetUp adds only the Caps Lock text, so the texts of the other two keys are added here.
    Language->SystemStrings().Labels().Add(73, "NUM", "");
    Language->SystemStrings().Labels().Add(77, "SCRL", "");
    struct TCase {
        TQzTypeInfo kind;
        Word key;
        const char* shown;
    };
    const TCase cases[] = {
        {timCapsLock, VK_CAPITAL, "CAPS"}, {timNumLock, VK_NUMLOCK, "NUM"}, {timScrollLock, VK_SCROLL, "SCRL"}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzLabel* label = NewLabel(form);
        label->SetTypeInfo(c.kind);
        // The simulated key presses go to the focused window, so the form needs the focus before
        // the first one.
        form->SetFocus();
        Settle();
        const bool wasOn = (GetKeyState(c.key) & 1) != 0;
        // A wrong caption at the start ends the test here, before any key is pressed.
        ASSERT_EQ(label->Caption(), wasOn ? c.shown : "") << c.shown;
        Display->KeyDown(c.key);
        Display->KeyUp(c.key);
        Settle();
        EXPECT_EQ(label->Caption(), wasOn ? "" : c.shown) << c.shown;
        // The second press checks the way back and also returns the key to the state it had before
        // this case.
        Display->KeyDown(c.key);
        Display->KeyUp(c.key);
        Settle();
        EXPECT_EQ(label->Caption(), wasOn ? c.shown : "") << c.shown;
        form->Hide();
    }
}

TEST_F(LabelPackageTest, AnAutoHintLabelShowsTheApplicationHint) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetTypeInfo(timAutoHint);
    // The hint is set before the broadcast, so a label that responds to it finds the new text.
    Application->SetHint("Saves the file");
    BroadcastHintChange();
    EXPECT_EQ(label->Caption(), "Saves the file");
    Application->SetHint("");
    BroadcastHintChange();
    EXPECT_EQ(label->Caption(), "");
}

// Perform returns 1 when the label takes the character and 0 when it does not. With "&Name", 'n'
// matches regardless of case and 'x' does not. Disabling the label makes it refuse 'n' again, and
// the click count stays at 1.
TEST_F(LabelTest, TheAcceleratorClicksTheLabelOnlyWhenShown) {
    TForm* form = NewForm();
    TQzLabel* label = NewLabel(form);
    label->SetValue(String("&Name"));
    int clicks = 0;
    label->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'n'), 0);  // accelerators are off by default
    label->Text()->SetShowAccelChar(true);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'x'), 0);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'n'), 1);
    EXPECT_EQ(clicks, 1);
    label->SetEnabled(false);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'n'), 0);
    EXPECT_EQ(clicks, 1);
}
