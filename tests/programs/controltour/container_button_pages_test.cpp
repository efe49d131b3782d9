// The button pages: the options reach the sample buttons, a new kind never
// makes its button close the page, and the arrows step the number, held or clicked.
#include "container_page_fixture.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/bars/radio_group.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/shape_groups.h"
#include "platform/rtl/clock.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "programs/controltour/pages/wd_bit_btn1.h"
#include "programs/controltour/pages/wd_speed_button1.h"
#include "programs/controltour/pages/wd_speed_button2.h"

namespace {

// Opens the button pages, works their option controls as a user would, and reads the result from
// the sample buttons. Most tests set an option and then look at the properties of each button it
// should reach, and sometimes at one it should not. The arrow tests replace the tick source with a
// counter of their own, so that holding a button down can be followed millisecond by millisecond
// without waiting.
TEST_F(ContainerPageTest, ANewKindNeverClosesThePage) {
    auto& page = OpenPage<TFrBitBtn1>();
    for (TQzButtonKind kind : {bkiOK, bkiCancel, bkiClose, bkiYes}) {
        ChooseNumber("FrBitBtn1/CBKind", kind);
        EXPECT_EQ(page.QzBitBtn4->Kind(), kind);
        // A button's kind can bring a modal result with it, and a click would then close the page.
        // The result must stay mrNone while the kind itself changes, and the real click below
        // confirms it.
        EXPECT_EQ(page.QzBitBtn4->ModalResult(), mrNone) << kind;
        Driver->Click("FrBitBtn1/QzBitBtn4");
        EXPECT_TRUE(page.Visible()) << "kind " << kind << " closed the page";
        EXPECT_EQ(page.ModalResult(), mrNone);
    }
}

TEST_F(ContainerPageTest, BitButtonOptionsReachTheirButtons) {
    auto& page = OpenPage<TFrBitBtn1>();
    ChooseNumber("FrBitBtn1/CBBorderStyle", bosNone);
    for (TQzBitBtn* button : {page.QzBitBtn1, page.QzBitBtn2, page.QzBitBtn3})
        EXPECT_EQ(button->BorderStyle(), bosNone) << button->Name();
    ChooseNumber("FrBitBtn1/CBTextAlignment", aliRight);
    EXPECT_EQ(page.QzBitBtn2->Text()->Alignment(), aliRight);
    ChooseNumber("FrBitBtn1/CBTextAngle", 90);
    EXPECT_EQ(page.QzBitBtn2->Text()->Angle(), 90);
    ChooseNumber("FrBitBtn1/CBTextWidth", 50);
    EXPECT_EQ(page.QzBitBtn2->Text()->Width(), 50);
    Driver->Click("FrBitBtn1/CBShadow");
    EXPECT_TRUE(page.QzBitBtn2->Shadow());
    EXPECT_FALSE(page.QzBitBtn1->Shadow()) << "the shadow is the second button's only";
}

class ArrowPageTest : public ContainerPageTest {
protected:
    void SetUp() override {
        ContainerPageTest::SetUp();
        // The source reads FNow through this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        SetTickCountSource([this] { return FNow; });
    }
    void TearDown() override {
        ContainerPageTest::TearDown();
        SetTickCountSource(nullptr);
    }
    // Moves the clock one millisecond at a time and handles messages after each, so every repeat
    // falls due on its own tick. A single jump could pass several due times at once.
    void Advance(UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            ++FNow;
            ProcessPendingMessages();
        }
    }
    Integer Number(const TFrSpeedButton2& page) const { return page.QzLabel1->Value().AsInteger(); }

    UInt64 FNow = 1000;
};

TEST_F(ArrowPageTest, ClicksStepTheNumberDownAndUp) {
    auto& page = OpenPage<TFrSpeedButton2>();
    ASSERT_EQ(Number(page), 1);
    Driver->Click("FrSpeedButton2/SB1");
    EXPECT_EQ(Number(page), 0);
    Driver->Click("FrSpeedButton2/SB2");
    Driver->Click("FrSpeedButton2/SB2");
    EXPECT_EQ(Number(page), 2);
}

TEST_F(ArrowPageTest, HoldingTheLeftArrowRepeatsAfterTheStartTimeThenAtTheNextTime) {
    auto& page = OpenPage<TFrSpeedButton2>();
    Retype("FrSpeedButton2/EdStartTime", "300");
    ASSERT_EQ(page.SB2->Repeats()->StartTime(), 300) << "both buttons take the time";
    ASSERT_EQ(page.SB1->Repeats()->StartTime(), 300);
    // The pause between repeats is taken from the button, so the times below follow its setting.
    const Integer next = page.SB1->Repeats()->NextTime();

    const TPoint centre = Driver->Centre("FrSpeedButton2/SB1");
    Driver->Display().MouseMove(centre.X, centre.Y);
    // Press and release are sent separately, since a click would let go at once and never reach
    // the repeats.
    Driver->Display().MouseDown();
    TDriver::Settle();
    EXPECT_EQ(Number(page), 0) << "the press itself steps once";
    Advance(290);
    EXPECT_EQ(Number(page), 0) << "no repeat before the start time";
    // Brings the held time to 310 + 3 * next. Repeats fall at 300 and then one, two and three
    // pauses later, four in all, which takes the number from 0 to -4. The extra 10 keeps the check
    // clear of the exact due time.
    Advance(20 + 3 * next);
    EXPECT_EQ(Number(page), -4) << "one repeat at the start time, then one per next time";
    Driver->Display().MouseUp();
    TDriver::Settle();
    // Well past the start time again: a repeat still running after the release would show here.
    Advance(500);
    EXPECT_EQ(Number(page), -4);

    Driver->Click("FrSpeedButton2/CBRepeats");
    EXPECT_FALSE(page.SB1->Repeats()->Active());
    EXPECT_FALSE(page.SB2->Repeats()->Active());
}

}  // namespace

namespace {

TEST_F(ContainerPageTest, EveryShapeHasItsButtonAndEveryOptionReachesThemAll) {
    auto& page = OpenPage<TFrSpeedButton1>();
    const auto buttons = page.Buttons();
    // The shapes count from zero and shaDonut is the last, so its value plus one is the number of
    // buttons. The list is also indexed by shape, as the shaKite checks show.
    ASSERT_EQ(buttons.size(), size_t(shaDonut + 1));
    EXPECT_EQ(buttons[size_t(shaKite)]->Shape()->Shape(), shaKite);
    EXPECT_EQ(buttons[size_t(shaKite)]->Caption(), "shaKite");
    Driver->Click("FrSpeedButton1/CBShadow");
    ChooseNumber("FrSpeedButton1/CBPenStyle", pesDash);
    ChooseNumber("FrSpeedButton1/CBBorderStyle", bosSingle);
    // Clicks the middle of item 2 of the radio group; the value is asserted first, so a missed
    // click is not mistaken for an option that failed to arrive.
    const TRect image = page.RGBackGround->ItemRect(2);
    Driver->Click("FrSpeedButton1/RGBackGround", {(image.Left + image.Right) / 2, (image.Top + image.Bottom) / 2});
    ASSERT_EQ(page.RGBackGround->Value().AsInteger(), 2);
    for (TQzSpeedButton* button : buttons) {
        EXPECT_TRUE(button->Shadow()) << button->Name();
        EXPECT_EQ(button->Shape()->Pen()->Style(), pesDash) << button->Name();
        EXPECT_EQ(button->Shape()->BorderStyle(), bosSingle) << button->Name();
        EXPECT_EQ(button->Shape()->Brush()->SetBackGround()->Name(), "sb0047") << button->Name();
    }
}

TEST_F(ContainerPageTest, TheFifthPageSwitchesThirteenOfItsButtons) {
    auto& page = OpenPage<TFrSpeedButton5>();
    Driver->Click("FrSpeedButton5/CBMouseRgn");
    Driver->Click("FrSpeedButton5/CBShadow");
    for (int n = 1; n <= 16; ++n) {
        auto& button = Driver->Find<TQzSpeedButton>("FrSpeedButton5/QzSpeedButton" + std::to_string(n));
        // Leaves out 11, 12 and 16, so ten and three make the thirteen switched buttons; the other
        // three must stay unswitched.
        const bool switched = n <= 10 || (n >= 13 && n <= 15);
        EXPECT_EQ(button.MouseRgn(), switched) << n;
        EXPECT_EQ(button.Shadow(), switched) << n;
    }
    EXPECT_EQ(page.SwitchedButtons().size(), 13u);
}

}  // namespace
