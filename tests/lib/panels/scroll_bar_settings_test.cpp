// The bar objects: their scrolling state setters, the look settings they
// share through the engine, and taking the application's configuration.
#include "lib/application/application.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/foundation/packages/image_references.h"
#include "scroll_bars_fixture.h"

namespace {

// Drives the bars of a scroll host through their setters and compares what they store with
// worked-out numbers. The host logs content moves and counts range updates, so a test can also see
// that a setter did nothing. Position, page and range belong to one bar, while backgrounds, button
// sizes and styles go through the engine behind Bars(), where the sync flags decide whether a
// write to one bar shows in the other. The configuration tests fill the application's settings
// first and then copy them with Assign, which is when the host's bars take them over.
class ScrollBarSettingsTest : public ScrollBarsTest {};

TEST_F(ScrollBarSettingsTest, PositionIsClampedByPageOnlyWithPageClamp) {
    struct TCase {
        bool pageClamp;
        Integer page, wanted, stored;
    };
    // A range of 100 starting at 0 has the positions 0 to 99. With the page clamp a page of 30
    // lowers the top to 100 - 30 = 70, and without it 99 stays reachable.
    const TCase cases[] = {
        {true, 30, 1000, 70},   // a scroll box's bar stops a page before the end
        {false, 30, 1000, 99},  // the stand-alone bar goes to the last position
        {true, 1, 1000, 99},    // a page below 2 clamps like no page
        {true, 30, -5, 0},      // below Min stores Min
    };
    for (const TCase& c : cases) {
        TScrollHost* host = NewHost(100, 200);
        TQzScrollBar& bar = host->VertBar();
        // The clamp is chosen before the position is set, because it decides what that call
        // stores.
        bar.SetPageClamp(c.pageClamp);
        SetBar(bar, 100, c.page, 0);
        bar.SetPosition(c.wanted);
        EXPECT_EQ(bar.Position(), c.stored) << c.pageClamp << " " << c.page << " " << c.wanted;
    }
}

TEST_F(ScrollBarSettingsTest, SettingTheCurrentPositionAgainDoesNothing) {
    TScrollHost* host = NewHost(100, 200);
    SetBar(host->VertBar(), 100, 20, 30);
    // Drops what the setup logged, so only the two calls below are counted.
    host->Moves.clear();
    host->VertBar().SetPosition(30);
    host->VertBar().SetPosition(31);
    // One entry, from 30 to 31; the repeated 30 left none.
    EXPECT_EQ(host->Moves, (std::vector<TContentMove>{{true, 30, 31}}));
}

TEST_F(ScrollBarSettingsTest, NegativeStepsAndPagesStoreZero) {
    TScrollHost* host = NewHost(100, 200);
    TQzScrollBar& bar = host->VertBar();
    bar.SetIncrement(-3);
    EXPECT_EQ(bar.Increment(), 0);
    bar.SetAutoRange(100);
    // A real page first, so that the 0 below is the result of the negative value and not just the
    // initial state.
    bar.SetPage(20);
    bar.SetPage(-5);
    EXPECT_EQ(bar.Page(), 0);
    bar.SetAutoRange(-1);
    EXPECT_EQ(bar.Range(), 0);
}

TEST_F(ScrollBarSettingsTest, LargeChangeFollowsPageWhileSynced) {
    TScrollHost* host = NewHost(100, 200);
    TQzScrollBar& bar = host->VertBar();
    bar.SetAutoRange(100);
    bar.SetPage(25);
    EXPECT_EQ(bar.LargeChange(), 25);
    // Ignored without an error, as the value belongs to the page while the two are in sync.
    bar.SetLargeChange(7);
    EXPECT_EQ(bar.LargeChange(), 25) << "ignored while SyncLargeChange is on";

    bar.SetSyncLargeChange(false);
    bar.SetLargeChange(7);
    // Out of sync, a new page no longer touches the large change, which keeps its 7.
    bar.SetPage(30);
    EXPECT_EQ(bar.LargeChange(), 7);
    bar.SetSyncLargeChange(true);
    EXPECT_EQ(bar.LargeChange(), 30) << "switching it on takes the page";
}

TEST_F(ScrollBarSettingsTest, SetParamsSetsEverythingAtOnceWithoutAMove) {
    struct TCase {
        Integer min, max, page, position;
        Integer range, stored;
    };
    // The range is max - min + 1, so -20 to 20 gives 41; for 10 to 5 that would be -4, and 1 is
    // stored instead. The highest position is max - page + 1, so 99 - 10 + 1 = 90 replaces 95.
    const TCase cases[] = {
        {0, 99, 10, 95, 100, 90},  // beyond max - page + 1
        {0, 99, 0, 150, 100, 99},  // no page: up to max
        {10, 5, 0, 7, 1, 10},      // max below min: one position
        {-20, 20, 5, -30, 41, -20},
    };
    for (const TCase& c : cases) {
        TScrollHost* host = NewHost(100, 200);
        TQzScrollBar& bar = host->VertBar();
        // The page still limits the position here although the clamp is off: SetParams applies
        // that limit by itself.
        bar.SetPageClamp(false);
        host->Moves.clear();
        bar.SetParams(c.min, c.max, c.page, c.position);
        EXPECT_EQ(bar.Min(), c.min);
        EXPECT_EQ(bar.Range(), c.range) << c.min << ".." << c.max;
        EXPECT_EQ(bar.Position(), c.stored) << c.min << ".." << c.max << "@" << c.position;
        // The position may have changed, but the host is not told to move its content.
        EXPECT_TRUE(host->Moves.empty());
    }
}

TEST_F(ScrollBarSettingsTest, ThePublishedRangeSwitchesAutoScrollOff) {
    TScrollHost* host = NewHost(100, 200);
    // The range set this way counts as computed: automatic scrolling stays on and the range is not
    // stored.
    host->VertBar().SetAutoRange(50);
    EXPECT_TRUE(host->AutoScroll());
    EXPECT_FALSE(host->VertBar().RangeStored());
    // The published setter marks the range as chosen by hand, so the host stops computing it and
    // it has to be stored.
    host->VertBar().SetRange(80);
    EXPECT_FALSE(host->AutoScroll());
    EXPECT_EQ(host->VertBar().Range(), 80);
    EXPECT_TRUE(host->VertBar().RangeStored());
}

TEST_F(ScrollBarSettingsTest, AMarginChangeRecomputesTheRanges) {
    TScrollHost* host = NewHost(100, 200);
    // Creating the host may already have counted updates, so the test looks at the difference.
    const int before = host->RangeUpdates;
    host->HorzBar().SetMargin(12);
    // The same margin again must not cause a second update.
    host->HorzBar().SetMargin(12);
    EXPECT_EQ(host->RangeUpdates, before + 1);
}

TEST_F(ScrollBarSettingsTest, WithSyncBGsTheHorizontalBarShowsTheVerticalBackgrounds) {
    TScrollHost* host = NewHost(100, 200);
    TQzScrollBar& vert = host->VertBar();
    TQzScrollBar& horz = host->HorzBar();
    // In sync, the horizontal bar hands out the vertical bar's own object, not an equal copy.
    EXPECT_EQ(horz.SetBackGround(), vert.SetBackGround());
    EXPECT_EQ(horz.ButtonDec()->SetBGs()->SetBGUp(), vert.ButtonDec()->SetBGs()->SetBGUp());
    EXPECT_EQ(horz.Thumb()->SetBGs()->SetBGOver(), vert.Thumb()->SetBGs()->SetBGOver());
    EXPECT_FALSE(horz.BackGroundsStored());

    // A write goes to the bar's own kind, hidden while SyncBGs is on.
    auto named = NewGroupSetBackGround("Dft_BackGround", true, TNotifyEvent());
    named->SetName("Sky");
    horz.SetSetBackGround(named.get());
    EXPECT_NE(vert.SetBackGround()->Name(), "Sky");
    // Asking the engine by kind gets past the sync and shows the hidden write.
    EXPECT_EQ(host->Bars().SetBackGround(sbHorizontal)->Name(), "Sky");

    // Switching SyncBGs either way starts the horizontal bar from what was
    // shown: the vertical backgrounds.
    vert.ButtonInc()->SetBGs()->SetBGDown()->SetName("Night");
    horz.SetSyncBGs(false);
    // The hidden "Sky" is lost, because the vertical background was copied over it when the sync
    // ended.
    EXPECT_NE(horz.SetBackGround()->Name(), "Sky");
    EXPECT_EQ(horz.ButtonInc()->SetBGs()->SetBGDown()->Name(), "Night");
    // From here on the two bars have objects of their own, so a write to one no longer shows in
    // the other.
    EXPECT_NE(horz.ButtonDec()->SetBGs()->SetBGUp(), vert.ButtonDec()->SetBGs()->SetBGUp());
    EXPECT_TRUE(horz.BackGroundsStored());
    horz.SetSetBackGround(named.get());
    EXPECT_EQ(horz.SetBackGround()->Name(), "Sky");
    EXPECT_NE(vert.SetBackGround()->Name(), "Sky");
}

TEST_F(ScrollBarSettingsTest, WithSyncWidthsTheBarsKeepOneThickness) {
    TScrollHost* host = NewHost(100, 200);
    TQzScrollBar& vert = host->VertBar();
    TQzScrollBar& horz = host->HorzBar();
    vert.SetButtonsWidth(20);
    horz.SetButtonsWidth(11);
    // The thickness is the width of a vertical bar but the height of a horizontal one, so the
    // sizes cross over: vertical width 20 becomes horizontal height 20, and horizontal width 11
    // becomes vertical height 11.
    EXPECT_EQ(horz.ButtonsHeight(), 20);
    EXPECT_EQ(vert.ButtonsHeight(), 11);
    // The negative size is stored as 0, and the 0 is passed on to the other bar.
    vert.SetButtonsHeight(-4);
    EXPECT_EQ(vert.ButtonsHeight(), 0);
    EXPECT_EQ(horz.ButtonsWidth(), 0);

    vert.SetSyncWidths(false);
    vert.SetButtonsWidth(9);
    // Out of sync, the new width of 9 stays with the vertical bar.
    EXPECT_EQ(horz.ButtonsHeight(), 20);
    vert.SetButtonsHeight(13);
    vert.SetSyncWidths(true);
    EXPECT_EQ(horz.ButtonsHeight(), 9) << "switching on copies the vertical sizes";
    EXPECT_EQ(horz.ButtonsWidth(), 13);
}

// The vertical bar is read first and passes its sizes on while SyncWidths
// is still on; the horizontal bar's own sizes must then be written even at
// the default, or they would come back as the vertical ones.
TEST_F(ScrollBarSettingsTest, TheHorizontalSizesAreWrittenWheneverSyncWidthsIsOff) {
    TScrollHost* host = NewHost(100, 200);
    TQzScrollBar& vert = host->VertBar();
    TQzScrollBar& horz = host->HorzBar();
    EXPECT_FALSE(vert.ButtonsWidthStored());
    EXPECT_FALSE(horz.ButtonsWidthStored());
    // Set on the vertical bar, but the flag is shared: the horizontal bar's answers below change
    // with it.
    vert.SetSyncWidths(false);
    vert.SetButtonsWidth(20);
    EXPECT_TRUE(vert.ButtonsWidthStored());
    EXPECT_FALSE(vert.ButtonsHeightStored()) << "the vertical bar keeps the default";
    // The horizontal bar's sizes were not touched, yet they count as stored once the sync is off.
    EXPECT_TRUE(horz.ButtonsWidthStored());
    EXPECT_TRUE(horz.ButtonsHeightStored()) << "at the default, but not in sync";
}

TEST_F(ScrollBarSettingsTest, TheBarsTakeTheApplicationsConfiguration) {
    TQzCApplication* application = NewApplication();
    TQzCfgScrollBars& config = *application->CfgScrollBars();
    // Only the vertical settings are changed, so anything that reaches the horizontal bar must
    // have come through a shared setting.
    config.VertScrollBar()->ButtonDec()->SetShape(shaEllipse);
    config.VertScrollBar()->ButtonDec()->Images()->ImageUp()->SetId(501);
    config.VertScrollBar()->SetStyle(sbsCustom);
    config.VertScrollBar()->SetButtonsWidth(12);
    config.VertScrollBar()->SetBorderStyle(bosSingle);
    config.VertScrollBar()->Thumb()->SetBoxWidth(2);
    config.VertScrollBar()->ButtonDec()->SetBorderStyle(bosNone);
    config.SetColBox()->SetName("Frame");
    config.ButtonBG(sbVertical, spsOver)->SetName("Glow");

    TScrollHost* host = NewHost(200, 150);
    // Remembered before Assign, to compare with afterwards.
    const TQzShapes horizontalShape = host->HorzBar().ButtonDec()->Shape();
    host->Bars().Assign(&config);
    TQzScrollBars& bars = host->Bars();
    EXPECT_EQ(host->VertBar().ButtonDec()->Shape(), shaEllipse);
    EXPECT_EQ(host->HorzBar().ButtonDec()->Shape(), horizontalShape) << "the other bar keeps its own";
    EXPECT_EQ(host->VertBar().ButtonDec()->Images()->ImageUp()->Id(), 501);
    EXPECT_NE(host->HorzBar().ButtonDec()->Images()->ImageUp()->Id(), 501);
    EXPECT_EQ(bars.Style(), sbsCustom);
    EXPECT_EQ(bars.ButtonsWidth(sbVertical), 12);
    // Only the vertical width was set to 12; the horizontal height follows because the widths are
    // in sync.
    EXPECT_EQ(bars.ButtonsHeight(sbHorizontal), 12);
    EXPECT_EQ(bars.BorderStyle(), bosSingle);
    EXPECT_EQ(bars.ThumbsBoxWidth(), 2);
    EXPECT_EQ(bars.ButtonsBorderStyle(), bosNone);
    EXPECT_EQ(bars.SetColBox()->Name(), "Frame");
    EXPECT_EQ(bars.ButtonBG(sbVertical, spsOver)->Name(), "Glow");
    EXPECT_EQ(host->Bars().Geometry(sbVertical).BarRect.Width(), 0) << "no range: not shown";
}

TEST_F(ScrollBarSettingsTest, ABarWithoutSyncButtonsSizeKeepsItsSizes) {
    TQzCApplication* application = NewApplication();
    TQzCfgScrollBars& config = *application->CfgScrollBars();
    // Must be off in the configuration, or the two sizes below would overwrite each other.
    config.VertScrollBar()->SetSyncWidths(false);
    config.VertScrollBar()->SetButtonsWidth(30);
    config.HorzScrollBar()->SetButtonsHeight(25);

    TScrollHost* host = NewHost(200, 150);
    // Each bar has its own flag, so both are switched off to keep both sizes.
    host->VertBar().SetSyncButtonsSize(false);
    host->HorzBar().SetSyncButtonsSize(false);
    host->Bars().Assign(&config);
    // The configured 30 and 25 are passed over and the bars stay at 15.
    EXPECT_EQ(host->Bars().ButtonsWidth(sbVertical), 15);
    EXPECT_EQ(host->Bars().ButtonsHeight(sbHorizontal), 15);
    // The flag only protects the sizes; the configuration's SyncWidths setting is still taken
    // over.
    EXPECT_FALSE(host->Bars().SyncWidths());

    host->VertBar().SetSyncButtonsSize(true);
    host->HorzBar().SetSyncButtonsSize(true);
    // The flags are looked at during Assign, so the configuration has to be assigned again before
    // 30 and 25 arrive.
    host->Bars().Assign(&config);
    EXPECT_EQ(host->Bars().ButtonsWidth(sbVertical), 30);
    EXPECT_EQ(host->Bars().ButtonsHeight(sbHorizontal), 25);
}

TEST_F(ScrollBarSettingsTest, AForeignSourceIsRefused) {
    TScrollHost* host = NewHost(200, 150);
    TQzBasicShape shape;
    // The engine and a single bar both throw for a source they cannot read, instead of ignoring
    // it.
    EXPECT_THROW(host->Bars().Assign(&shape), Exception);
    EXPECT_THROW(host->VertBar().Assign(&shape), Exception);
    shape.SetShape(shaTriangle);
    // A button is less strict than a bar: it accepts the plain shape as a source.
    host->VertBar().ButtonInc()->Assign(&shape);
    EXPECT_EQ(host->VertBar().ButtonInc()->Shape(), shaTriangle) << "a plain shape gives only its shape";
}

}  // namespace
