// Where a status bar puts its panels: fixed panels keep their width, the
// others share the bar's gain or loss since its load (halves to the even
// neighbour), hidden panels take no room, and the last shown panel reaches
// the right margin.
#include <vector>

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "status_bars_fixture.h"

namespace {

using StatusBarLayout = StatusBarsTest;

TEST_F(StatusBarLayout, PanelWidthsFollowTheBarFromItsLoadedWidth) {
    // One bar with its width at load, its width afterwards, and the place expected for each shown
    // panel.
    struct TCase {
        const char* What;
        int Loaded;
        int Now;
        std::vector<TPanelSpec> Panels;
        std::vector<std::pair<int, int>> Expected;  // left and right of each shown panel
    };
    // An unfixed panel gains its share by width among the unfixed ones. From 300 to 390 the gain
    // is 90: widths 100 and 50 get 60 and 30 and become 160 and 80, with 2 pixels between panels.
    // For halves, a gain of 1 makes 100.5, which becomes 100, and a gain of 3 makes 101.5, which
    // becomes 102. A hidden unfixed panel still counts in the sum, so the first panel is again 160
    // wide.
    const TCase cases[] = {
        {"shared in proportion", 300, 390, {{100, false}, {50, false}, {60}}, {{0, 160}, {162, 242}, {244, 390}}},
        {"a half rounds down to even",
         300,
         301,
         {{100, false}, {100, false}, {40}},
         {{0, 100}, {102, 202}, {204, 301}}},
        {"a half rounds up to even", 300, 303, {{100, false}, {100, false}, {40}}, {{0, 102}, {104, 206}, {208, 303}}},
        {"a hidden panel counts but takes no room",
         300,
         390,
         {{100, false}, {50, false, false}, {60}},
         {{0, 160}, {162, 390}}},
        {"fixed panels keep their width", 300, 390, {{100}, {50}}, {{0, 100}, {102, 390}}},
        {"the last panel is cut back", 300, 120, {{100}, {50}}, {{0, 100}, {102, 120}}},
        {"shrinking takes from the shared panels",
         300,
         210,
         {{100, false}, {50, false}, {60}},
         {{0, 40}, {42, 62}, {64, 210}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The bar starts without panels, and its load ends at the loaded width. The panels added
        // next are therefore scaled from that width and not from the one set later.
        TQzStatusBar* bar = NewBar(c.Loaded, {});
        bar->Panels()->BeginUpdate();
        for (const TPanelSpec& spec : c.Panels) {
            TQzStatusBarPanel* panel = bar->Panels()->Add();
            panel->SetWidth(spec.Width);
            panel->SetFixed(spec.Fixed);
            panel->SetVisible(spec.Visible);
        }
        bar->Panels()->EndUpdate();
        // The design width is the base for every gain or loss, so the expected numbers mean
        // nothing unless it equals the loaded width.
        ASSERT_EQ(bar->DesignWidth(), c.Loaded);
        // The bar follows the form's width. The pending messages must run before the new places
        // can be read.
        GetParentForm(bar)->SetWidth(c.Now);
        ProcessPendingMessages();
        ASSERT_EQ(bar->Width(), c.Now);
        std::vector<std::pair<int, int>> placed;
        for (Integer i = 0; i < bar->Panels()->Count(); ++i) {
            const TQzStatusBarPanel& panel = PanelOf(*bar, i);
            // Hidden panels are left out of the list, so Expected has fewer entries than Panels in
            // the hidden case.
            if (!panel.IsShown()) continue;
            placed.emplace_back(panel.PanelRect().Left, panel.PanelRect().Right);
            // Two pixels stay free above the panels, and below them there is no margin.
            EXPECT_EQ(panel.PanelRect().Top, 2);
            EXPECT_EQ(panel.PanelRect().Bottom, bar->Height());
        }
        EXPECT_EQ(placed, c.Expected);
    }
}

TEST_F(StatusBarLayout, AnyFrameMakesEveryPanelBordered) {
    TQzStatusBar* bar = NewBar(300, {{100}, {100}});
    EXPECT_TRUE(bar->Bordered());
    // One framed panel is enough: panel 1 still has its default frame, so the bar stays bordered
    // until that one goes too. A single line counts as a frame just as well.
    PanelOf(*bar, 0).SetBorderStyle(bosNone);
    EXPECT_TRUE(bar->Bordered());
    PanelOf(*bar, 1).SetBorderStyle(bosNone);
    EXPECT_FALSE(bar->Bordered());
    PanelOf(*bar, 1).SetBorderStyle(bosSingle);
    EXPECT_TRUE(bar->Bordered());
}

TEST_F(StatusBarLayout, ABarWithoutShownPanelsShowsOneSunkenFrame) {
    // The one panel is hidden, so the bar has a panel in its list but none to draw.
    TQzStatusBar* bar = NewBar(300, {{100, true, false}});
    // The grip is painted into the bottom right corner, where the light edges of the frame meet,
    // so it is switched off before the pixels are read.
    bar->SetSizeGrip(false);
    ProcessPendingMessages();
    const uint32_t shadow = Rgb(DefaultColor("Dft_3DShadow")), light = Rgb(DefaultColor("Dft_3DLight"));
    // A sunken frame is dark at the left and top and light at the right and bottom. It starts in
    // row 2, below the top margin.
    EXPECT_EQ(Pixel(bar, 0, 2), shadow);
    EXPECT_EQ(Pixel(bar, 150, 2), shadow);
    EXPECT_EQ(Pixel(bar, 150, bar->Height() - 1), light);
    EXPECT_EQ(Pixel(bar, bar->Width() - 1, 10), light);
}

// The grip is drawn last, over the last panel's background.
TEST_F(StatusBarLayout, TheSizeGripStandsInTheBottomRightCorner) {
    AddBackGround("Mint", RGB(200, 236, 210));
    TQzStatusBar* bar = NewBar(300, {{100}});
    // With a frame, the bottom row would show the frame's edge instead of the background colour
    // that is compared here.
    PanelOf(*bar, 0).SetBorderStyle(bosNone);
    // SetBackGround() hands out the reference to change, and naming it picks the entry added to
    // the display above.
    PanelOf(*bar, 0).SetBackGround()->SetName("Mint");
    ProcessPendingMessages();
    const int right = bar->Width() - 1, bottom = bar->Height() - 1;
    // Along the bottom row the grip has a dark pixel 1 from the right edge and a light one 3 from
    // it, while 30 pixels away the panel's background shows. With the grip off, that background is
    // back at the first place.
    EXPECT_EQ(Pixel(bar, right - 1, bottom), Rgb(DefaultColor("Dft_3DShadow")));
    EXPECT_EQ(Pixel(bar, right - 3, bottom), Rgb(DefaultColor("Dft_3DLight")));
    EXPECT_EQ(Pixel(bar, right - 30, bottom), Rgb(RGB(200, 236, 210)));
    bar->SetSizeGrip(false);
    ProcessPendingMessages();
    EXPECT_EQ(Pixel(bar, right - 1, bottom), Rgb(RGB(200, 236, 210)));
}

TEST_F(StatusBarLayout, PanelAtFindsTheFirstShownPanelUnderThePoint) {
    TQzStatusBar* bar = NewBar(300, {{100, true, false}, {100}, {100}});
    // The hidden first panel takes no room, so panel 1 begins at the left edge and is found at x
    // 10.
    EXPECT_EQ(bar->PanelAt(TPoint{10, 10}), &PanelOf(*bar, 1));
    EXPECT_EQ(bar->PanelAt(TPoint{101, 10}), nullptr);  // the spacing between two panels
    EXPECT_EQ(bar->PanelAt(TPoint{150, 10}), &PanelOf(*bar, 2));
    EXPECT_EQ(bar->PanelAt(TPoint{150, 0}), nullptr);  // the margin above the panels
}

}  // namespace
