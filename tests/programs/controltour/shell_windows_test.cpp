// The splash, the about box and the screenshot viewer.
#include <functional>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "lib/panels/move_form.h"
#include "platform/controls/core/screen.h"
#include "platform/data/database.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/keys.h"
#include "programs/common/wd_splash.h"
#include "programs/controltour/forms/wd_about.h"
#include "programs/controltour/forms/wd_config1.h"
#include "programs/controltour/forms/wd_demo_main.h"
#include "programs/controltour/forms/wd_images_view.h"
#include "programs/controltour/forms/wd_sel_conf.h"
#include "programs/controltour/forms/wd_sel_lang.h"
#include "shell_program.h"

namespace {

// Brings the program up once the base fixture is ready, so that a test body finds Main alive and
// can open dialogs at once. A test that has to control the start itself derives its fixture from
// ControlTourProgram instead.
class ControlTourWindows : public ControlTourProgram {
protected:
    void SetUp() override {
        ControlTourProgram::SetUp();
        Start();
    }
};

// The splash is created directly and not through OpenDialog, so the test owns it and drives it
// with a TDriver of its own.
TEST_F(ControlTourWindows, PictureOfTheSkinnedSplashWhereEnterEndsTheMinimumLoadTime) {
    // A value other than 0 to begin with, so that the check for 0 at the end shows a change and
    // not a default.
    Main->CApplication->SetMinTimeLoad(2);
    std::unique_ptr<TFrSplash> splash(CreateNewForm<TFrSplash>(nullptr));
    // The unique_ptr owns the form; a form that destroyed itself on closing would be deleted
    // twice.
    splash->CForm->SetFormDestroy(false);
    TDriver splashDriver(*splash);
    TDriver::Settle();
    EXPECT_EQ(splash->ClientWidth(), 364);
    EXPECT_EQ(splash->LabVersion->Value().AsString(), "V: 04.12.05");
    TQzMemoryImage* skin = splash->QzImageForm1->Skin()->Image();
    EXPECT_EQ(skin->PkgName(), "User");
    EXPECT_EQ(skin->Id(), 3);
    // The two checks before this one read only the reference, a package name and an id. This one
    // fails when the reference is right but no picture is found for it.
    EXPECT_NE(skin->GetImage(), nullptr) << "the theme holds the splash's skin";
    // Taken before Enter is pressed, while the splash is still as it was loaded. The picture is
    // written out and not compared with a reference here.
    splashDriver.SavePng("FrSplash", ShellPictureFile("controltour_splash.png"));
    splashDriver.Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(Main->CApplication->MinTimeLoad(), 0);
}

TEST_F(ControlTourWindows, PictureOfTheAboutBoxWhichShowsTheVersionAndClosesOnEscape) {
    auto& about = OpenDialog<TFrAbout>();
    EXPECT_EQ(about.LabVersion->Value().AsString(), "V: 04.12.05");
    DialogDriver->SavePng("FrAbout", ShellPictureFile("controltour_about.png"));
    DialogDriver->Press(VK_ESCAPE);
    TDriver::Settle();
    // Escape is expected to end the box with mrOk, not with mrCancel. The form is read after it
    // has closed, so closing must hide it without freeing it.
    EXPECT_EQ(about.ModalResult(), mrOk);
    EXPECT_FALSE(about.Visible());
}

// The about box shows the product's picture at its own size, not shrunk
// to an icon in the corner of its place.
TEST_F(ControlTourWindows, TheAboutBoxShowsTheProductPictureWhole) {
    OpenDialog<TFrAbout>();
    // Only the rectangle of the picture's label is captured, so the rest of the box cannot add to
    // the count.
    const std::unique_ptr<TBitmap> picture = DialogDriver->Capture("FrAbout/LabPicture");
    // The bottom right pixel stands for the background. This holds as long as the picture leaves
    // that corner free; otherwise the count would be of pixels unlike one of the picture's own
    // colours.
    const TColor behind = picture->Canvas()->Pixels(picture->Width() - 1, picture->Height() - 1);
    // Each comparison adds 1 or 0, so this ends as the number of pixels that differ from the
    // background.
    int drawn = 0;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) drawn += picture->Canvas()->Pixels(x, y) != behind;
    // 80 * 80 is 6400 pixels. A 32 by 32 icon could colour 1024 at most and would fail.
    EXPECT_GT(drawn, 80 * 80);
}

TEST_F(ControlTourWindows, PictureOfTheViewerWithItsCaptionAsTitleAndATextOfTheLanguage) {
    auto& view = OpenDialog<TFrImagesView>();
    view.CForm->SetCaption("Packages");
    view.LabImage->Image()->Image()->SetImage("DisplayApp", 3);
    view.LabText->ValueId()->SetLabel("User", 18);
    // Caption, picture and text are set on a dialog that is already open, so the activation
    // handler is called by hand to run over them before the title is checked.
    view.CFormActivate(&view);
    TDriver::Settle();
    EXPECT_EQ(view.Title->Value().AsString(), "Packages");
    EXPECT_NE(view.LabImage->Image()->Image()->GetImage(), nullptr) << "the screenshot package is loaded";
    // Label 18 of the package "User", set above, is resolved to its text here. The expected words
    // are English, so the test relies on the language the program starts in.
    EXPECT_EQ(view.LabText->ValueId()->GetCaption(), "Next page");
    // ShowImagesView sets the picture before the viewer shows; a label already
    // on screen waits for its next paint.
    view.LabImage->Invalidate();
    TDriver::Settle();
    DialogDriver->SavePng("FrImagesView", ShellPictureFile("controltour_images_view.png"));
}

}  // namespace

namespace {

// Adds nothing to the base on purpose: the test needs a start with the database folder and another
// without it, so it calls Start itself.
class ControlTourDatabase : public ControlTourProgram {};

TEST_F(ControlTourDatabase, TheProgramOpensItsDatabaseOnTheAliasAndRunsOnWithoutIt) {
    Start();
    EXPECT_TRUE(Main->Database1->Connected());
    EXPECT_EQ(Main->Database1->AliasName(), "LumatrixSAlias");
    // No message so far means that the one counted after the second start comes from that start.
    EXPECT_TRUE(Messages.empty());
    // The program ends before its folder is deleted, so that no open database holds the files and
    // the next start has to connect anew.
    Stop();
    std::filesystem::remove_all(ProgramFolder / "DB");
    Start();
    EXPECT_FALSE(Main->Database1->Connected());
    ASSERT_EQ(Messages.size(), 1u) << "the application reports the failure";
    // A failure in the middle of starting must not leave a waiting cursor behind.
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(Main->PageList().empty()) << "and the program runs on";
}

}  // namespace

namespace {

// The frame is each window's only border: no window draws a second caption
// row of its own above it.
// A larger viewer, maximised for one, shows a larger screenshot and keeps its
// text at the bottom.
TEST_F(ControlTourWindows, TheViewersPictureGrowsWithTheWindow) {
    auto& view = OpenDialog<TFrImagesView>();
    struct TCase {
        int Width, Height;
    };
    // The same window takes both sizes in turn, so the second case also shows that the picture
    // shrinks again after it has grown.
    for (const TCase c : {TCase{900, 700}, TCase{349, 327}}) {
        view.SetClientWidth(c.Width);
        view.SetClientHeight(c.Height);
        TDriver::Settle();
        // The label keeps 20 pixels less than the client width: 880 of 900, then 329 of 349. The
        // picture inside must fill the label in both directions.
        EXPECT_EQ(view.LabImage->Width(), c.Width - 20) << c.Width;
        EXPECT_EQ(view.LabImage->Image()->Width(), view.LabImage->Width()) << c.Width;
        EXPECT_EQ(view.LabImage->Image()->Height(), view.LabImage->Height()) << c.Width;
        // The text ends 30 pixels above the client's lower edge: at 670 for a height of 700 and at
        // 297 for 327.
        EXPECT_EQ(view.LabText->Top() + view.LabText->Height(), c.Height - 30) << c.Width;
        // The picture takes the height that is left, down to a gap of 6 pixels above the text.
        EXPECT_EQ(view.LabImage->Top() + view.LabImage->Height() + 6, view.LabText->Top()) << c.Width;
    }
}

TEST_F(ControlTourWindows, TheSkinnedWindowsHaveNoBorderOfTheirOwn) {
    EXPECT_EQ(Main->BorderStyle(), bsNone);
    EXPECT_EQ(OpenDialog<TFrAbout>().BorderStyle(), bsNone);
    // Each dialog is closed before the next one opens, so that one at a time is open.
    CloseDialog(mrOk);
    EXPECT_EQ(OpenDialog<TFrImagesView>().BorderStyle(), bsNone);
    CloseDialog(mrOk);
}

// Each skinned dialog keeps the size it was laid out for, and nothing of its
// content runs over the frame's edges.
TEST_F(ControlTourWindows, TheSkinnedDialogsKeepTheirSizeAndTheirContentWithinTheFrame) {
    struct TCase {
        const char* Name;
        // OpenDialog is a template on the form's class, so each row wraps its own call. The
        // lambdas spell out TForm& as their result: a deduced type would be the form by value,
        // which cannot serve as a reference to the base class.
        std::function<TForm&()> Open;
        Integer Width, Height;
    };
    const TCase cases[] = {
        {"FrAbout", [this]() -> TForm& { return OpenDialog<TFrAbout>(); }, 463, 316},
        {"FrConfig1", [this]() -> TForm& { return OpenDialog<TFrConfig1>(); }, 330, 172},
        {"FrSelConf", [this]() -> TForm& { return OpenDialog<TFrSelConf>(); }, 300, 330},
        {"FrSelLang", [this]() -> TForm& { return OpenDialog<TFrSelLang>(); }, 300, 330},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm& dialog = c.Open();
        EXPECT_EQ(dialog.ClientWidth(), c.Width);
        EXPECT_EQ(dialog.ClientHeight(), c.Height);
        // The row's name is also the form's name in the driver's path, so a row with a wrong name
        // finds no frame.
        const auto& frame = DialogDriver->Find<TQzImageForm>(String(c.Name) + "/QzImageForm1");
        for (int i = 0; i < frame.ControlCount(); ++i) {
            const TControl& control = *frame.Controls(i);
            // The move strip is exempt from the margins; the other controls count as content.
            if (dynamic_cast<const TQzMoveForm*>(&control)) continue;
            SCOPED_TRACE(control.Name());
            // Positions are relative to the frame, so its own width and height, less the margins,
            // are the limits. Left and top edges are not checked.
            EXPECT_LE(control.Left() + control.Width(), frame.Width() - frame.MarginRight());
            EXPECT_LE(control.Top() + control.Height(), frame.Height() - frame.MarginBottom());
        }
        CloseDialog(mrOk);
    }
}

TEST_F(ControlTourWindows, TheCaptionButtonsFollowTheRightEdgeWhenTheWindowGrows) {
    // Measures from the button's left edge to the right edge of the client area. A constant offset
    // of the frame in the window does not matter, since only the distances before and after are
    // compared.
    const auto distance = [this](const char* name) {
        const auto& button = Driver->Find<TControl>(String("FrDemoMain/QzImageForm1/") + name);
        return Main->ClientWidth() - button.Left();
    };
    const Integer closeBefore = distance("SBCloseForm"), minimizeBefore = distance("SBMinimize");
    // A button that stayed where it was would now be 300 pixels further from the edge.
    Main->SetClientWidth(Main->ClientWidth() + 300);
    TDriver::Settle();
    EXPECT_EQ(distance("SBCloseForm"), closeBefore);
    EXPECT_EQ(distance("SBMinimize"), minimizeBefore);
}

// A user moves the main window by its caption strip and sizes it by the grip
// at the foot of its status bar.
TEST_F(ControlTourWindows, TheMainWindowMovesByItsCaptionAndSizesByItsGrip) {
    const auto& minimize = Driver->Find<TControl>("FrDemoMain/QzImageForm1/SBMinimize");
    const TRect before = Main->BoundsRect();
    // A point 30 pixels left of the minimize button and at half its height lies on the caption
    // strip, clear of that button.
    const TPoint caption = Main->ClientToScreen(TPoint{minimize.Left() - 30, minimize.Top() + minimize.Height() / 2});
    Driver->DragOnScreen(caption, TPoint{caption.X + 40, caption.Y + 30});
    // All four edges shift by the drag, 40 across and 30 down: the window moves and keeps its
    // size.
    EXPECT_EQ(Main->BoundsRect(), (TRect{before.Left + 40, before.Top + 30, before.Right + 40, before.Bottom + 30}));

    // The second drag is measured from here, since the first has changed the bounds.
    const TRect moved = Main->BoundsRect();
    const auto& bar = Driver->Find<TControl>("FrDemoMain/QzImageForm1/QzStatusBar1");
    // Three pixels inside the bar's bottom right corner, where the grip is.
    const TPoint grip = bar.ClientToScreen(TPoint{bar.Width() - 3, bar.Height() - 3});
    Driver->DragOnScreen(grip, TPoint{grip.X + 60, grip.Y + 50});
    // Left and top stay; right and bottom follow the pointer by 60 and 50.
    EXPECT_EQ(Main->BoundsRect(), (TRect{moved.Left, moved.Top, moved.Right + 60, moved.Bottom + 50}));
}

// The main window opens where and as large as it was left.
TEST_F(ControlTourWindows, TheMainWindowKeepsItsPlaceAndSizeBetweenRuns) {
    Main->SetBounds(120, 90, 900, 640);
    TDriver::Settle();
    // Read back and not assumed from the call, so that the comparison is with the bounds the
    // window really took. It is a copy and outlives the restart.
    const TRect left = Main->BoundsRect();
    Restart();
    EXPECT_EQ(Main->BoundsRect(), left);
}

}  // namespace
