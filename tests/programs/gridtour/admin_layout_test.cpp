// What GridTour keeps of its layout from one start to the next: where the
// main form stood and its size, and the size of a dock form.
#include "lib/application/windows_lists.h"
#include "lib/panels/scroll_box.h"
#include "platform/controls/core/screen.h"
#include "module_forms_fixture.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/dock_form.h"

namespace {

using GridTourLayout = GridTourModuleForms;

TEST_F(GridTourLayout, TheMainFormComesBackWhereItStoodAndAsLargeAsItWas) {
    const TRect before{Main->Left(), Main->Top(), Main->Left() + Main->Width(), Main->Top() + Main->Height()};
    // Place and size change by four different amounts, so a value stored in the wrong slot would
    // show.
    Main->SetBounds(before.Left + 37, before.Top + 21, Main->Width() + 80, Main->Height() + 50);
    // The client size is read back after the resize, since it need not equal the size given to
    // SetBounds.
    const Integer width = Main->ClientWidth(), height = Main->ClientHeight();
    Restart();
    EXPECT_EQ(Main->Left(), before.Left + 37);
    EXPECT_EQ(Main->Top(), before.Top + 21);
    EXPECT_EQ(Main->ClientWidth(), width);
    EXPECT_EQ(Main->ClientHeight(), height);
    EXPECT_TRUE(Main->LoginMode) << "a new start begins with the login";
}

TEST_F(GridTourLayout, TheMainFormLeftOffTheScreenComesBackOnIt) {
    // Only the place is off the screen; the size stays as it was, so the form can fit when it is
    // brought back.
    Main->SetBounds(-3000, -2000, Main->Width(), Main->Height());
    Restart();
    // The work area of the monitor the form is on now; it leaves out the taskbar. The form must
    // lie in it with all four edges.
    const TRect screen = Screen->MonitorFromRect(Main->BoundsRect())->WorkareaRect();
    EXPECT_GE(Main->Left(), screen.Left);
    EXPECT_GE(Main->Top(), screen.Top);
    EXPECT_LE(Main->Left() + Main->Width(), screen.Right);
    EXPECT_LE(Main->Top() + Main->Height(), screen.Bottom);
}

TEST_F(GridTourLayout, ADockFormComesBackAsLargeAsItWas) {
    ChooseMenu("miCities");
    Driver->Click("FrDemoMain/SBUnDockActiveList");
    TDriver::Settle();
    ASSERT_EQ(DockFormsOnScreen().size(), 1u);
    TFrDockForm* dock = DockFormsOnScreen()[0];
    dock->SetBounds(dock->Left() + 15, dock->Top() + 10, dock->Width() + 90, dock->Height() + 40);
    // Kept as numbers, because the dock pointer belongs to the run that ends with Restart.
    const Integer width = dock->ClientWidth(), height = dock->ClientHeight();

    Restart();
    // The program starts again at the login, so the menu is used only after logging in. The dock
    // form is then looked up anew, and its size is checked but not its place.
    LogIn(SampleUserCode, SampleUserPassword);
    ChooseMenu("miCities");
    Driver->Click("FrDemoMain/SBUnDockActiveList");
    TDriver::Settle();
    ASSERT_EQ(DockFormsOnScreen().size(), 1u);
    EXPECT_EQ(DockFormsOnScreen()[0]->ClientWidth(), width);
    EXPECT_EQ(DockFormsOnScreen()[0]->ClientHeight(), height);
}

}  // namespace
