// The main window's frame as a user meets it: it wears the scheme's skin,
// a paler one while another window is active; the band behind its titles
// moves it; and the scheme and language tools drop their pickers down from
// the arrow beside their captions.
#include "gridtour_program.h"
#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/application.h"
#include "platform/windows/headless_backend.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/pickers.h"

namespace {

// Examines the main window during a session, which SetUp starts because the tools are hidden until
// someone has logged in. The tests change the scheme and compare the frame's skins with its
// margins, drag the window with mouse events on the headless display, and open the pickers from
// the tools' arrows. Whatever a test leaves in the idle handler is removed before the program is
// taken down.
class GridTourMainFrame : public GridTourProgram {
protected:
    void SetUp() override {
        GridTourProgram::SetUp();
        LogIn(SampleUserCode, SampleUserPassword);
        ASSERT_TRUE(Main->LoggedIn);
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its own reset, and the handler would then still
        // refer to locals that are gone.
        Application->OnIdle = nullptr;
        GridTourProgram::TearDown();
    }
};

TEST_F(GridTourMainFrame, TheFrameWearsTheSchemesSkinPalerWhenInactive) {
    auto& frame = Driver->Find<TQzImageForm>("FrDemoMain/QzImageFormMain");
    for (const char* scheme : {"Display1", "Display2"}) {
        SCOPED_TRACE(scheme);
        Main->CApplication->PkgSetup()->SetDisplayFileName(scheme);
        TDriver::Settle();
        // Both images are resolved again in each round, after the new scheme has settled.
        const TQzPkgImagesImage* active = ResolvedImage(frame.Skin()->ImageActivate());
        const TQzPkgImagesImage* inactive = ResolvedImage(frame.Skin()->ImageDeactivate());
        ASSERT_NE(active, nullptr);
        ASSERT_NE(inactive, nullptr);
        EXPECT_NE(active, inactive);
        for (const TQzPkgImagesImage* skin : {active, inactive}) {
            EXPECT_TRUE(skin->Skin());
            // A picture stretched over the window whose band ends where the
            // path row and the menu begin.
            EXPECT_LT(skin->Width(), Main->Width());
            // The skin's corner height and the frame's top margin must change together: with a
            // taller corner the band would run under the path row, with a lower one it would end
            // above it.
            EXPECT_EQ(skin->SkinCorner(TQzPkgImagesImage::scLeftTopHeight), frame.MarginTop());
        }
        // The scheme is part of the file name, so the second picture does not replace the first.
        Driver->SavePng("FrDemoMain", PictureFile(String("gridtour-main-frame-") + scheme + ".png"));
    }
}

TEST_F(GridTourMainFrame, DraggingTheBandBehindTheTitlesMovesTheWindow) {
    // Between the subtitle and the session's tools, where no control lies.
    const TControl& subtitle = Driver->FindControl("FrDemoMain/LaSubTitle");
    // The point is 20 pixels right of the subtitle and 40 down in the client area, turned into
    // screen coordinates for the display's mouse events.
    const TPoint grip = Main->ClientToScreen(TPoint{subtitle.Left() + subtitle.Width() + 20, 40});
    const TPoint before{Main->Left(), Main->Top()};
    THeadlessBackend& display = Driver->Display();
    display.MouseMove(grip.X, grip.Y);
    display.MouseDown();
    // Both moves are measured from the grip, not from each other. A window that added them up
    // would travel 90 and 60 instead of the 60 and 40 expected below.
    display.MouseMove(grip.X + 30, grip.Y + 20);
    display.MouseMove(grip.X + 60, grip.Y + 40);
    display.MouseUp();
    TDriver::Settle();
    EXPECT_EQ(Main->Left(), before.X + 60);
    EXPECT_EQ(Main->Top(), before.Y + 40);
}

TEST_F(GridTourMainFrame, TheSchemeAndLanguageToolsDropTheirPickersFromTheirArrow) {
    for (const char* name : {"SBConfig", "SBLanguage"}) {
        SCOPED_TRACE(name);
        auto& tool = Driver->Find<TQzSpeedButton>(String("FrDemoMain/") + name);
        ASSERT_TRUE(tool.ButtonDown()->Visible());
        TQzMemoryImage* arrow = tool.ButtonDown()->Image()->Image();
        EXPECT_EQ(arrow->PkgName(), "User");
        const TQzPkgImagesImage* picture = ResolvedImage(arrow);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 13) << "an arrow, not an icon";
        bool dropped = false;
        // The picker opens and closes inside the Click call below, so the handler that closes it
        // has to be set beforehand.
        Application->OnIdle = [&](TObject*, bool&) {
            auto* picker = dynamic_cast<TGtPicker*>(TopPaletteForm());
            // The cast gives null when no palette form is up or when it is of another kind, and
            // dropped keeps the picker from being closed twice.
            if (!picker || dropped) return;
            dropped = true;
            picker->CForm()->CloseForm(mrCancel);
        };
        // The click must hit the arrow's part of the button, so it aims at the middle of that
        // rectangle: edges at 80 and 96 give 88.
        const TRect drop = tool.GetDropRect();
        Driver->Click(String("FrDemoMain/") + name, TPoint{(drop.Left + drop.Right) / 2, (drop.Top + drop.Bottom) / 2});
        Application->OnIdle = nullptr;
        TDriver::Settle();
        EXPECT_TRUE(dropped);
    }
}

}  // namespace
