// ControlTour's Start button as the main window is sized or maximised: it
// keeps its place in the middle of the page area, beside the left menu and
// above the status bar, and goes back to where it was when the window does.
#include "lib/bars/status_bar.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/screen.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "shell_program.h"

namespace {

class ControlTourStartButton : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
    // Twice the distance of Start's middle from the middle of the window's
    // frame: whole pixels either way.
    TPoint TwiceFromMiddle() const {
        const TControl& frame = *Main->QzImageForm1;
        const TControl& start = *Main->SBInitial;
        return {2 * start.Left() + start.Width() - frame.Width(), 2 * start.Top() + start.Height() - frame.Height()};
    }
    void ExpectWithinThePageArea() const {
        const TControl& start = *Main->SBInitial;
        const TControl& menu = *Main->QzLeftMenu->BarWindow();
        const TControl& bar = *Main->QzStatusBar1;
        EXPECT_GE(start.Left(), menu.Left() + menu.Width()) << "clear of the left menu";
        EXPECT_LE(start.Left() + start.Width(), Main->QzImageForm1->Width()) << "inside the window";
        EXPECT_LE(start.Top() + start.Height(), bar.Top()) << "above the status bar";
    }
};

TEST_F(ControlTourStartButton, StartKeepsItsPlaceInTheMiddleAsTheWindowIsSized) {
    const TPoint before = TwiceFromMiddle();
    const TRect designed = Main->SBInitial->BoundsRect();
    const TRect window = Main->BoundsRect();
    struct TCase {
        const char* Name;
        Integer Wider;
        Integer Higher;
    };
    for (const TCase& entry :
         {TCase{"grown", 400, 260}, TCase{"grown by odd pixels", 301, 151}, TCase{"narrowed", -60, -40}}) {
        SCOPED_TRACE(entry.Name);
        Main->SetBounds(window.Left, window.Top, window.Width() + entry.Wider, window.Height() + entry.Higher);
        TDriver::Settle();
        const TPoint after = TwiceFromMiddle();
        EXPECT_NEAR(after.X, before.X, 1);
        EXPECT_NEAR(after.Y, before.Y, 1);
        ExpectWithinThePageArea();
    }
    Main->SetBoundsRect(window);
    TDriver::Settle();
    EXPECT_EQ(Main->SBInitial->BoundsRect(), designed) << "back where it was designed";
}

TEST_F(ControlTourStartButton, StartFollowsTheMaximisedWindowAndReturnsWithItsRestore) {
    const TPoint before = TwiceFromMiddle();
    const TRect designed = Main->SBInitial->BoundsRect();
    const TRect window = Main->BoundsRect();
    Driver->Click("FrDemoMain/QzImageForm1/SBMaximize");
    TDriver::Settle();
    ASSERT_EQ(Main->WindowState(), wsMaximized);
    ASSERT_GT(Main->Width(), window.Width());
    const TPoint after = TwiceFromMiddle();
    EXPECT_NEAR(after.X, before.X, 1);
    EXPECT_NEAR(after.Y, before.Y, 1);
    ExpectWithinThePageArea();

    Driver->Click("FrDemoMain/QzImageForm1/SBRestore");
    TDriver::Settle();
    ASSERT_EQ(Main->BoundsRect(), window);
    EXPECT_EQ(Main->SBInitial->BoundsRect(), designed);
}

}  // namespace
