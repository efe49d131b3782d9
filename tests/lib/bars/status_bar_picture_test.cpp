// Pictures of the bars as a user sees them: a status bar with a panel of
// every kind (framed, single, frameless, signed numbers, an image, a
// password, progress in blocks and solid) and progress bars at several
// positions, styles and orientations. Compared with the reviewed references.
#include "lib/bars/progress_bar.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "status_bars_fixture.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/support/driver.h"

namespace {

// Fixture with a fixed set of named colours, backgrounds and one user image, so that the pictures
// depend on entries made here and the bars can refer to them by name.
class StatusBarsPicture : public StatusBarsTest {
protected:
    void SetUp() override {
        // The base must be set up first, because the entries below go into the active display that
        // it provides.
        StatusBarsTest::SetUp();
        AddBackGround("Paper", RGB(246, 244, 236));
        AddBackGround("Mint", RGB(200, 236, 210));
        AddBackGround("Rose", RGB(246, 206, 206));
        TQzPkgDisplaySetBackGround* band = AddBackGround("Band", RGB(60, 110, 190));
        band->SetStyle(3);
        band->SetColor1(RGB(120, 200, 250));
        band->SetColor2(RGB(30, 60, 150));
        FDisplay->SetsColor().Add("Ink")->SetColor(RGB(20, 20, 90));
        FDisplay->SetsColor().Add("Loss")->SetColor(RGB(190, 30, 30));
        // A 16 by 16 image with a framed green square that leaves a border of one pixel. It is
        // stored as user image 1, the number the "single" panel asks for.
        TBitmap square;
        square.SetSize(16, 16);
        TCanvas& c = *square.Canvas();
        c.Brush()->SetColor(RGB(60, 160, 60));
        c.Pen()->SetColor(RGB(40, 40, 40));
        c.Rectangle(1, 1, 15, 15);
        AddUserImage(1, square);
    }
    // Adds a panel to the bar, which goes on owning it. The reference stays good while more panels
    // are added, since the collection holds pointers to them, and the test goes back to some
    // panels after the load.
    TQzStatusBarPanel& AddPanel(TQzStatusBar& bar, Integer width) {
        TQzStatusBarPanel* panel = bar.Panels()->Add();
        panel->SetWidth(width);
        return *panel;
    }
    // Makes a bar owned by the form. The bounds are given as edges and turned into a size here:
    // {10, 10, 160, 26} is 150 wide and 16 high.
    TQzProgressBar* Progress(TForm* form, const char* name, TRect bounds) {
        auto* bar = new TQzProgressBar(form);
        bar->SetName(name);
        bar->SetParent(form);
        bar->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        bar->SetBGProgress()->SetName("Band");
        return bar;
    }
};

TEST_F(StatusBarsPicture, StatusBarWithEveryPanelStyle) {
    TForm* form = NewForm(640, 60);
    form->SetName("Form1");
    auto* bar = new TQzStatusBar(form);
    bar->SetName("Bar1");
    bar->SetParent(form);
    bar->SetHeight(24);
    bar->SetBackGround()->SetName("Paper");
    bar->Images()->SetVisible(true);
    // The eight widths add up to 580, and seven spacings of 2 make 594, so every panel fits into
    // the 640 pixels and the last one takes the rest. The update bracket holds the changes
    // together until all panels are set up.
    bar->Panels()->BeginUpdate();
    TQzStatusBarPanel& framed = AddPanel(*bar, 90);
    framed.SetCaption("State:");
    framed.SetCaptionVisible(true);
    framed.SetValue(String("ready"));
    TQzStatusBarPanel& single = AddPanel(*bar, 70);
    single.SetBorderStyle(bosSingle);
    single.SetColBox()->SetName("Ink");
    single.SetValue(String("single"));
    single.Image()->SetImage("User", 1);
    TQzStatusBarPanel& plain = AddPanel(*bar, 60);
    plain.SetBorderStyle(bosNone);
    plain.SetValue(String("plain"));
    TQzStatusBarPanel& gain = AddPanel(*bar, 60);
    // The type comes before the value, so 1250 is held as a number. Its sign then picks the
    // background for positives, as -75 picks the colours for negatives in the next panel.
    gain.SetDataType(dtyInteger);
    gain.SetSyncText(false);
    gain.Text()->SetBGPositives()->SetName("Mint");
    gain.SetValue(Integer(1250));
    TQzStatusBarPanel& loss = AddPanel(*bar, 60);
    loss.SetDataType(dtyInteger);
    loss.SetSyncText(false);
    loss.Text()->SetBGNegatives()->SetName("Rose");
    loss.Text()->SetColNegatives()->SetName("Loss");
    loss.SetValue(Integer(-75));
    TQzStatusBarPanel& secret = AddPanel(*bar, 60);
    secret.SetValue(String("key"));
    TQzStatusBarPanel& blocks = AddPanel(*bar, 90);
    // In this style the panel draws its value as a position, so 40 fills two fifths of the bar.
    // The solid panel differs in bar type and value but uses the same background.
    blocks.SetStyle(spsProgressBar);
    blocks.ProgressBar()->SetBackGround()->SetName("Band");
    blocks.SetValue(Integer(40));
    TQzStatusBarPanel& solid = AddPanel(*bar, 90);
    solid.SetStyle(spsProgressBar);
    solid.ProgressBar()->SetTypeBar(tbaSolid);
    solid.ProgressBar()->SetBackGround()->SetName("Band");
    solid.SetValue(Integer(75));
    bar->Panels()->EndUpdate();
    ShowAndSettle(form);
    bar->Link().FireLoaded();
    // The masks are set once the values are in place and the load has ended, so they change how a
    // value is shown and not the value: "key" turns into three stars.
    secret.Mask()->SetText("*");
    gain.Mask()->SetText("&");
    ProcessPendingMessages();
    EXPECT_EQ(secret.DisplayText(), "***");
    TDriver driver(*form);
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1/Bar1");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "status_bar_panels"));
}

TEST_F(StatusBarsPicture, ProgressBarsAtSeveralPositionsAndStyles) {
    TForm* form = NewForm(360, 200);
    form->SetName("Form1");
    form->SetColor(RGB(246, 244, 236));
    // One progress bar of the picture. Bounds holds left, top, right and bottom, not a size.
    struct TSpec {
        const char* Name;
        TRect Bounds;
        TQzTypeBar Type;
        TQzProgressBarOrientation Orientation;
        Integer Position;
    };
    // The lying bars share one column, 30 pixels apart, and the two standing ones are to the right
    // of it, so none overlaps another within the 360 by 200 form.
    const TSpec specs[] = {
        {"Empty", {10, 10, 160, 26}, tbaBlock, pboRight, 0},
        {"Third", {10, 40, 160, 56}, tbaBlock, pboRight, 33},
        {"Full", {10, 70, 160, 86}, tbaBlock, pboRight, 100},
        {"Solid", {10, 100, 160, 116}, tbaSolid, pboRight, 60},
        {"FromRight", {10, 130, 160, 146}, tbaSolid, pboLeft, 45},
        {"Stopped", {10, 160, 160, 176}, tbaIndeterminate, pboRight, 0},
        {"Up", {190, 10, 206, 160}, tbaBlock, pboUp, 70},
        {"Down", {230, 10, 246, 160}, tbaSolid, pboDown, 30},
    };
    for (const TSpec& spec : specs) {
        TQzProgressBar* bar = Progress(form, spec.Name, spec.Bounds);
        bar->SetTypeBar(spec.Type);
        bar->SetOrientation(spec.Orientation);
        // Progress() set the bounds while the bar still had its default orientation. Giving them
        // again afterwards makes the size in the table the final one, also for the standing bars.
        bar->SetBounds(spec.Bounds.Left, spec.Bounds.Top, spec.Bounds.Width(), spec.Bounds.Height());
        bar->SetPosition(spec.Position);
    }
    ShowAndSettle(form);
    TDriver driver(*form);
    // The tick count comes from FTicks, which stands still in this test, so the indeterminate bar
    // is caught in the same state on each run.
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "progress_bars"));
}

}  // namespace
