// The progress bar's positions, nested ranges, settings and form-file values,
// and when its indeterminate band runs.
#include "lib/bars/progress_bar.h"
#include "status_bars_fixture.h"

namespace {

// Most tests start from NewProgress, which puts a bar on a shown form, then change a setting and
// read back what the bar made of it. The indeterminate band is checked by its state alone, through
// Animating for the bar and through a panel's Timer being null or not for the status bar; no test
// here looks at pixels.
class ProgressBarTest : public StatusBarsTest {
protected:
    TQzProgressBar* NewProgress() {
        TForm* form = NewForm(300, 100);
        form->SetName("Form1");
        auto* bar = new TQzProgressBar(form);
        bar->SetName("Progress1");
        bar->SetParent(form);
        bar->SetLeft(10);
        bar->SetTop(40);
        ShowAndSettle(form);
        return bar;
    }
};

TEST_F(ProgressBarTest, PositionsAreCappedAtMaxOnly) {
    TQzProgressBar* bar = NewProgress();
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(-20);
    EXPECT_EQ(bar->Position(), -20);
}

TEST_F(ProgressBarTest, NestedRangesMoveTheBarOverTheirSpan) {
    TQzProgressBar* bar = NewProgress();
    bar->SetPosition(20);
    // The range starts from the current position, so this one begins at 20.
    bar->BeginRange(50, 4);  // four steps over positions 20 to 70
    bar->SetPosition(1);
    EXPECT_EQ(bar->Position(), 1);
    // One of four steps gives 20 + 50 * 1 / 4 = 32.5, which is kept as 32.
    EXPECT_EQ(bar->BarPosition(), 32);
    bar->BeginRange(1, 0);  // a maximum of 0 counts as 1
    bar->SetPosition(5);
    // The 5 is capped at the inner range's maximum of 1.
    EXPECT_EQ(bar->Position(), 1);
    bar->EndRange();
    bar->SetPosition(4);
    EXPECT_EQ(bar->BarPosition(), 70);
    bar->EndRange();
    EXPECT_EQ(bar->RangeCount(), 0);
    // Once the outer range is closed, Position is again on the bar's own scale and stays where the
    // range ended, at 20 + 50.
    EXPECT_EQ(bar->Position(), 70);
}

TEST_F(ProgressBarTest, TurningUprightSwapsWidthAndHeight) {
    TQzProgressBar* bar = NewProgress();
    EXPECT_EQ(bar->Width(), 150);
    EXPECT_EQ(bar->Height(), 16);
    // Still lying, so nothing is swapped. Only the change between lying and upright swaps the
    // sides, which is why going from up to down keeps 150.
    bar->SetOrientation(pboLeft);
    EXPECT_EQ(bar->Width(), 150);
    bar->SetOrientation(pboUp);
    EXPECT_EQ(bar->Width(), 16);
    EXPECT_EQ(bar->Height(), 150);
    bar->SetOrientation(pboDown);
    EXPECT_EQ(bar->Height(), 150);
}

TEST_F(ProgressBarTest, BlocksAndMarginsHaveTheirFloors) {
    TQzProgressBar* bar = NewProgress();
    bar->SetWidthBlock(0);
    bar->SetSpacingBlock(-3);
    EXPECT_EQ(bar->WidthBlock(), 1);
    EXPECT_EQ(bar->SpacingBlock(), 1);
    TQzStatusPanelProgressBar settings;
    settings.SetWidthBlock(-1);
    settings.SetMargin(-5);
    EXPECT_EQ(settings.WidthBlock(), 1);
    EXPECT_EQ(settings.Margin(), 0);
}

TEST_F(ProgressBarTest, TheIndeterminateBandRunsWhileThePositionIsAboveZero) {
    TQzProgressBar* bar = NewProgress();
    bar->SetTypeBar(tbaIndeterminate);
    EXPECT_FALSE(bar->Animating());
    bar->SetPosition(1);
    EXPECT_TRUE(bar->Animating());
    bar->SetPosition(0);
    EXPECT_FALSE(bar->Animating());
    bar->SetPosition(1);
    // The position is still 1 here, so it is the change of type that stops the band.
    bar->SetTypeBar(tbaSolid);
    EXPECT_FALSE(bar->Animating());
}

TEST_F(ProgressBarTest, IndeterminatePanelsAnimateWhileTheirValueIsNotZero) {
    TQzStatusBar* bar = NewBar(300, {{100}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.SetStyle(spsProgressBar);
    panel.ProgressBar()->SetTypeBar(tbaIndeterminate);
    panel.SetValue(Integer(0));
    EXPECT_EQ(panel.Timer(), nullptr);
    panel.SetValue(Integer(3));
    EXPECT_EQ(panel.DataType(), dtyInteger);
    EXPECT_NE(panel.Timer(), nullptr);
    panel.ClearValue();
    EXPECT_EQ(panel.Timer(), nullptr);
    panel.SetValue(Integer(3));
    // The value is still 3; hiding the panel is enough to end its timer.
    panel.SetVisible(false);
    EXPECT_EQ(panel.Timer(), nullptr);
}

// A border of 0 chosen in the designer is kept in the form file.
TEST_F(ProgressBarTest, ABorderWidthOfZeroSurvivesTheFormFile) {
    TQzProgressBar* bar = NewProgress();
    EXPECT_EQ(bar->BorderWidth(), 1);
    bar->SetBorderWidth(0);
    bar->SetMarginLeftRight(0);
    TForm* other = NewForm(300, 100);
    auto* copy = new TQzProgressBar(other);
    copy->SetParent(other);
    CopyThroughFormFile(bar, copy);
    EXPECT_EQ(copy->BorderWidth(), 0);
    EXPECT_EQ(copy->MarginLeftRight(), 0);
    // The margin that was never touched must arrive as 1 beside the two zeros.
    EXPECT_EQ(copy->MarginTopBottom(), 1);
}

}  // namespace
