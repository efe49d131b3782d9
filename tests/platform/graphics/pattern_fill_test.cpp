// A pattern brush fills every pixel of the clipped area with the tile pixel
// its place gives, counted from the brush origin, and leaves the pixels
// outside the area as they were.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/objects.h"
#include "surface_fixture.h"

namespace {

constexpr int PatternSurfaceWidth = 41, PatternSurfaceHeight = 29;

int WrapIndex(int value, int size) { return ((value % size) + size) % size; }

TEST(PatternFill, EachPixelIsTheTilePixelOfItsPlace) {
    struct TCase {
        const char* Name;
        int TileWidth;
        int TileHeight;
        TPoint Origin;
        TSurfaceFormat Format;
    };
    const TCase cases[] = {
        {"8x8 tile", 8, 8, {0, 0}, sfRGB},
        {"odd tile, shifted origin", 3, 5, {2, 4}, sfRGB},
        {"origin left of and above the area", 7, 2, {-5, -9}, sfRGB},
        {"tile wider than the area", 64, 3, {1, 0}, sfRGB},
        {"one-pixel tile", 1, 1, {0, 0}, sfRGB},
        {"surface with alpha", 5, 6, {3, 1}, sfARGB},
    };
    // The fill and the clip leave a frame, a hole and a notch, so the area is
    // several rects, some narrower than a tile.
    const TRect fill{2, 3, 38, 27};
    const TRect hole{10, 8, 13, 20};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSurface tile(c.TileWidth, c.TileHeight);
        std::mt19937 random(7);
        for (int y = 0; y < c.TileHeight; ++y)
            for (int x = 0; x < c.TileWidth; ++x) tile.SetRawPixel(x, y, random() & 0xFFFFFF);
        const uint32_t paper = 0x00C0FFEE;
        TTestSurface s(PatternSurfaceWidth, PatternSurfaceHeight, c.Format, paper);
        HBRUSH brush = CreatePatternBrush(tile.Bitmap());
        SetBrushOrgEx(s.DC(), c.Origin.X, c.Origin.Y, nullptr);
        IntersectClipRect(s.DC(), 0, 0, 30, PatternSurfaceHeight);
        ExcludeClipRect(s.DC(), hole.Left, hole.Top, hole.Right, hole.Bottom);
        ExcludeClipRect(s.DC(), 25, 0, 27, 6);
        FillRect(s.DC(), fill, brush);
        DeleteObject(brush);
        int wrong = 0;
        for (int y = 0; y < PatternSurfaceHeight; ++y)
            for (int x = 0; x < PatternSurfaceWidth; ++x) {
                const TPoint p{x, y};
                const bool inside = PtInRect(fill, p) && x < 30 && !PtInRect(hole, p) && !(x >= 25 && x < 27 && y < 6);
                const uint32_t expected =
                    inside ? tile.Pixel(WrapIndex(x - c.Origin.X, c.TileWidth), WrapIndex(y - c.Origin.Y, c.TileHeight))
                           : paper;
                if (s.Pixel(x, y) != expected) ++wrong;
                if (inside && c.Format == sfARGB && s.RawPixel(x, y) >> 24 != 0xFF) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The shared checker paints whatever text and background colours the context
// holds, counted from the brush origin, and stays usable however often it is
// deleted: nobody owns it.
TEST(PatternFill, TheSharedCheckerTakesTheContextsColoursAndOutlivesDeleteObject) {
    struct TCase {
        COLORREF Text;
        COLORREF Back;
        TPoint Origin;
        uint32_t TopLeft;  // 0x00RRGGBB of the pixel at (0, 0); its neighbours show the other colour
        uint32_t Next;
    };
    const TCase cases[] = {
        {RGB(255, 255, 255), RGB(212, 208, 200), {0, 0}, 0xFFFFFF, 0xD4D0C8},
        {RGB(10, 20, 30), RGB(200, 100, 50), {0, 0}, 0x0A141E, 0xC86432},
        {RGB(10, 20, 30), RGB(200, 100, 50), {1, 0}, 0xC86432, 0x0A141E},
    };
    const int handlesBefore = GdiHandleCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Origin.X) + ": " + std::to_string(c.Text));
        TTestSurface s(6, 5);
        SetTextColor(s.DC(), c.Text);
        SetBkColor(s.DC(), c.Back);
        SetBrushOrgEx(s.DC(), c.Origin.X, c.Origin.Y, nullptr);
        HBRUSH checker = gdi::StockCheckerBrush();
        ASSERT_TRUE(FillRect(s.DC(), Rect(0, 0, 6, 4), checker));
        EXPECT_TRUE(DeleteObject(checker)) << "a shared object is never freed, and saying so is no failure";
        int wrong = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) wrong += s.Pixel(x, y) != ((x + y) % 2 == 0 ? c.TopLeft : c.Next);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(s.Pixel(0, 4), 0xFFFFFFu) << "outside the fill";
        EXPECT_EQ(gdi::StockCheckerBrush(), checker);
    }
    EXPECT_EQ(GdiHandleCount(), handlesBefore);
}

}  // namespace
