// The fourth speed-button page: the menu's options form one radio group, each
// picker opened by a drop-down part hands its choice to its button (and
// changes nothing when closed without one), and a click on a face tells
// what the button holds (the message box ends the text with a period).
#include <functional>
#include <vector>

#include "container_page_fixture.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "lib/groups/shape_groups.h"
#include "modal_actor.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/controltour/pages/wd_speed_button4.h"
#include "programs/controltour/pages/wd_tool1.h"

namespace {

class DropButtonPageTest : public ContainerPageTest {
protected:
    void SetUp() override {
        ContainerPageTest::SetUp();
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                Told.push_back(request.Text);
                return bkiOK;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        SetMessageDialogs(nullptr, nullptr, nullptr);
        ContainerPageTest::TearDown();
    }
    // Clicks the drop-down part of a button; `inPicker` runs on the picker
    // it opens, from inside the picker's own message loop.
    void OpenPicker(const String& button, std::function<void(TToolPicker&)> inPicker) {
        TModalActor<TToolPicker> actor(std::move(inPicker));
        auto& control = Driver->Find<TQzSpeedButton>(button);
        const TRect drop = control.GetDropRect();
        Driver->Click(button, {(drop.Left + drop.Right) / 2, (drop.Top + drop.Bottom) / 2});
        TDriver::Settle();
        ASSERT_TRUE(actor.Acted()) << "no picker opened from " << button;
    }
    // Clicks button `name` of the picker, which closes it with OK.
    std::function<void(TToolPicker&)> Pick(const String& name) {
        return [this, name](TToolPicker& picker) {
            DriveForm(picker, [&] { Driver->Click(picker.Name() + "/" + name); });
        };
    }
    static void Dismiss(TToolPicker& picker) {
        picker.CForm()->CloseForm(mrCancel);
        TDriver::Settle();
    }

    std::vector<String> Told;
};

TEST_F(DropButtonPageTest, TheMenuOptionsFormOneRadioGroupAndTheFaceTellsTheChecked) {
    auto& page = OpenPage<TFrSpeedButton4>();
    TQzMenuItem* options = page.PopupOptions->Items();
    ASSERT_EQ(options->Count(), 7);
    options->Items(4)->Click();
    EXPECT_TRUE(options->Items(4)->Checked());
    EXPECT_FALSE(options->Items(0)->Checked()) << "checking one option unchecks the one before";
    Driver->Click("FrSpeedButton4/QzSpeedButton1");
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_EQ(Told.back(), "Option number 5.");
}

TEST_F(DropButtonPageTest, TheColourPickedShowsOnTheButtonAndItsNameIsTold) {
    auto& page = OpenPage<TFrSpeedButton4>();
    OpenPicker("FrSpeedButton4/QzSpeedButton2", Pick("QzSpeedButton10"));
    EXPECT_EQ(page.ChosenColor, clRed);
    const auto face = Driver->Capture("FrSpeedButton4/QzSpeedButton2");
    const TRect faceRect = page.QzSpeedButton2->GetFaceRect();
    EXPECT_EQ(face->Canvas()->Pixels((faceRect.Left + faceRect.Right) / 2, faceRect.Height() / 2), clRed);
    Driver->Click("FrSpeedButton4/QzSpeedButton2");
    ASSERT_FALSE(Told.empty());
    EXPECT_EQ(Told.back(), "clRed.");
}

TEST_F(DropButtonPageTest, APickerClosedWithoutAChoiceChangesNothing) {
    auto& page = OpenPage<TFrSpeedButton4>();
    const TQzShapes shape = page.QzSpeedButton3->Shape()->Shape();
    OpenPicker("FrSpeedButton4/QzSpeedButton2", Dismiss);
    OpenPicker("FrSpeedButton4/QzSpeedButton3", Dismiss);
    OpenPicker("FrSpeedButton4/QzSpeedButton4", Dismiss);
    EXPECT_EQ(page.ChosenColor, clBlack);
    EXPECT_EQ(page.QzSpeedButton3->Shape()->Shape(), shape);
    EXPECT_EQ(page.PenWidth, 1);
}

TEST_F(DropButtonPageTest, TheShapeAndWidthPickedGoToTheirButtons) {
    auto& page = OpenPage<TFrSpeedButton4>();
    OpenPicker("FrSpeedButton4/QzSpeedButton3", Pick("QzSpeedButton4"));
    EXPECT_EQ(page.QzSpeedButton3->Shape()->Shape(), shaArrow);
    EXPECT_EQ(page.QzSpeedButton3->Shape()->Orientation(), sorRight);
    Driver->Click("FrSpeedButton4/QzSpeedButton3");
    ASSERT_FALSE(Told.empty());
    EXPECT_EQ(Told.back(), "shaArrow.");
    OpenPicker("FrSpeedButton4/QzSpeedButton4", Pick("QzSpeedButton3"));
    EXPECT_EQ(page.PenWidth, 3);
    Driver->Click("FrSpeedButton4/QzSpeedButton4");
    EXPECT_EQ(Told.back(), "Pen width 3.");
}

}  // namespace
