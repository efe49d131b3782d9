// The bitmaps panels paint through: one kept from an earlier paint comes back
// white, as a new one is, except where the caller paints over every pixel or
// shows none, where it keeps what the earlier paint left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/panels/panel_paint_bitmaps.h"
#include "platform/graphics/bitmap.h"

namespace {

// Fills a bitmap with one known colour, gives it up, takes another of the same size and compares
// each pixel with what the table row lets survive. The first bitmap must be gone before the second
// is made, and the sizes must agree, or there is no earlier content to find. A separate test takes
// a size of its own to see the untouched list without an earlier paint behind it.
constexpr int KeptWidth = 13;
constexpr int KeptHeight = 11;
// Differs from white, so a pixel left from the earlier paint can be told from a cleared one.
constexpr uint32_t EarlierPixel = 0x123456;
constexpr uint32_t WhitePixel = 0xFFFFFF;

struct TCase {
    const char* Name;
    std::vector<TRect> Untouched;
};

// Right and Bottom are exclusive, so the empty rectangle {5, 5, 5, 9} contains no pixel: x would
// have to be both >= 5 and < 5.
bool InsideAny(const std::vector<TRect>& rects, int x, int y) {
    for (const TRect& r : rects)
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
    return false;
}

class PanelPaintBitmapTable : public ::testing::TestWithParam<TCase> {};

TEST_P(PanelPaintBitmapTable, AKeptBitmapIsWhiteOutsideWhatStaysUntouched) {
    const TCase& c = GetParam();
    {
        // The inner block ends this bitmap's life, which releases it for the next one.
        TPanelPaintBitmap earlier(KeptWidth, KeptHeight);
        for (int y = 0; y < KeptHeight; ++y)
            for (int x = 0; x < KeptWidth; ++x) earlier.Bitmap().ScanLine(y)[x] = EarlierPixel;
    }
    TPanelPaintBitmap again(KeptWidth, KeptHeight, c.Untouched);
    for (int y = 0; y < KeptHeight; ++y)
        for (int x = 0; x < KeptWidth; ++x)
            ASSERT_EQ(again.Bitmap().ScanLine(y)[x], InsideAny(c.Untouched, x, y) ? EarlierPixel : WhitePixel)
                << c.Name << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, PanelPaintBitmapTable,
    ::testing::Values(TCase{"nothing", {}}, TCase{"the whole bitmap", {TRect{0, 0, KeptWidth, KeptHeight}}},
                      TCase{"one inside", {TRect{2, 3, 9, 7}}},
                      TCase{"two overlapping", {TRect{1, 1, 6, 5}, TRect{4, 3, 10, 9}}},
                      TCase{"two side by side on the same rows", {TRect{8, 2, 12, 6}, TRect{1, 2, 4, 6}}},
                      TCase{"one past the edges", {TRect{-3, -2, 5, 4}, TRect{10, 8, 20, 30}}},
                      TCase{"an empty one", {TRect{5, 5, 5, 9}}}));

TEST(PanelPaintBitmapTest, ABitmapOfANewSizeIsWhite) {
    // The list covers the whole bitmap, yet all of it must be white, since no bitmap of 17 by 3
    // was painted before.
    TPanelPaintBitmap fresh(17, 3, {TRect{0, 0, 17, 3}});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 17; ++x) EXPECT_EQ(fresh.Bitmap().ScanLine(y)[x], WhitePixel) << x << "," << y;
}

}  // namespace
