// What the cell drawers make of values: a progress bar's filled width and
// percentage, the texts of summary cells and the locale a paint formats with.
#include <gtest/gtest.h>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/format_settings.h"
#include "tests/lib/grid/grid_fixture.h"

namespace {

using GridCellValues = GridTest;

TEST_F(GridCellValues, ProgressBarFillsRoundedHalfToEvenAndClamps) {
    struct TCase {
        Integer Width, Min, Max, Value, Fill, Percent;
    };
    const TCase cases[] = {
        {10, 0, 4, 1, 2, 25},    // 2.5 pixels round to 2
        {10, 0, 4, 3, 8, 75},    // 7.5 round to 8
        {10, 0, 4, -3, 0, 0},    // below the minimum: empty
        {10, 0, 4, 9, 10, 100},  // above the maximum: full
        {10, 5, 5, 5, 0, 0},     // equal bounds: empty, 0 per cent
        {50, 10, 20, 15, 25, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(ProgressBarFill(c.Width, c.Min, c.Max, c.Value), c.Fill);
        EXPECT_EQ(ProgressBarPercent(c.Min, c.Max, c.Value), c.Percent);
    }
}

TEST_F(GridCellValues, ProgressTextShowsInvertedOverBarAndBackground) {
    TBitmap paper;
    paper.SetSize(60, 16);
    TCanvas& canvas = *paper.Canvas();
    TQzDefaultSetBackGround white("", RGB(255, 255, 255));
    TQzDefaultSetBackGround navy("", RGB(0, 0, 128));
    TQzGridProgressLook look;
    look.SetBackGround = &white;
    look.SetBGProgress = &navy;
    look.BevelOuter = besNone;
    DrawProgressBar(canvas, TRect{0, 0, 60, 16}, look, 50, LibraryFont());
    // Left half bar, right half background, away from the centred text.
    EXPECT_EQ(ColorToRGB(canvas.Pixels(2, 8)), RGB(0, 0, 128));
    EXPECT_EQ(ColorToRGB(canvas.Pixels(57, 8)), RGB(255, 255, 255));
    // The text's pixels are the inverse of what lies under them: some light
    // pixels on the bar, some dark ones on the background.
    bool lightOnBar = false, darkOnBackground = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 60; ++x) {
            const TColor c = ColorToRGB(canvas.Pixels(x, y));
            if (x < 30 && GetRValue(c) > 200) lightOnBar = true;
            if (x >= 30 && GetRValue(c) < 60) darkOnBackground = true;
        }
    EXPECT_TRUE(lightOnBar);
    EXPECT_TRUE(darkOnBackground);
}

TEST_F(GridCellValues, SummaryTextsPrefixTheirValues) {
    struct TCase {
        TQzGridSummaryType Type;
        const char* Label;
        const char* Text;
    };
    const TCase cases[] = {
        {gstAvg, "", "AVG=12"}, {gstAvg, "Mean ", "Mean 12"}, {gstSum, "", "12"},   {gstSum, "Sum ", "Sum 12"},
        {gstMax, "", "MAX=12"}, {gstMin, "", "MIN=12"},       {gstCount, "", "12"}, {gstCheckCount, "n=", "n=12"},
    };
    for (const TCase& c : cases) EXPECT_EQ(SummaryCellText(c.Type, c.Label, "12"), c.Text) << c.Label;
}

// The rows of one paint format their cells with the locale read when the
// paint began; the next paint reads it again.
TEST(GridPaintLocale, HeldForItsScopeAndReadAgainByTheNext) {
    TQzGridPaintState state;
    EXPECT_EQ(state.PaintLocale(), nullptr);
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = ',';
    {
        const TQzGridPaintLocale outer(state);
        const TQzFormatLocale* held = state.PaintLocale();
        ASSERT_NE(held, nullptr);
        const String separator = ActiveFormatLocale().DecimalSeparator;
        ASSERT_NE(separator, ",");
        EXPECT_EQ(held->DecimalSeparator, separator);
        {
            const TQzGridPaintLocale inner(state);
            EXPECT_EQ(state.PaintLocale(), held);
        }
        EXPECT_EQ(state.PaintLocale(), held);
        const TFormatSettingsSwap swap(comma);
        ASSERT_EQ(ActiveFormatLocale().DecimalSeparator, ",");
        EXPECT_EQ(state.PaintLocale()->DecimalSeparator, separator);
    }
    EXPECT_EQ(state.PaintLocale(), nullptr);
    const TFormatSettingsSwap swap(comma);
    const TQzGridPaintLocale next(state);
    EXPECT_EQ(state.PaintLocale()->DecimalSeparator, ",");
}

}  // namespace
