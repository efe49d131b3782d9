// A device context keeps the clip it combined for its drawing calls: every
// way of changing the clip, or the bitmap drawn on, between two calls must
// reach the second one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "surface_fixture.h"

namespace {

// The expected rows in ClipCases are drawn for this size, three strings of eight characters, so a
// change here means rewriting them.
constexpr int Width = 8;
constexpr int Height = 3;

// The whole surface filled black through `dc`, as far as its clip lets it.
void FillBlack(HDC dc) { PatBlt(dc, 0, 0, Width, Height, BLACKNESS); }

// Leaves the columns from left up to but not including right open over the full height: 2 and 4
// give columns 2 and 3.
void SelectClip(HDC dc, int left, int right) {
    const TRegionHandle region(CreateRectRgn(left, 0, right, Height));
    SelectClipRgn(dc, region.Get());
}

struct TCase {
    const char* Name;
    std::function<void(HDC)> Before;  // done before the first fill
    std::function<void(HDC)> Between;
    // One string per surface row after the second fill: '#' where it painted, '.' where the white
    // stayed.
    std::vector<std::string> Rows;
};

class ClipBetweenCalls : public testing::TestWithParam<TCase> {};

TEST_P(ClipBetweenCalls, TheSecondFillFollowsTheNewClip) {
    const TCase& c = GetParam();
    TTestSurface s(Width, Height);
    c.Before(s.DC());
    // Draws once under the old clip, so that the context has a combined clip to keep before
    // Between changes it.
    FillBlack(s.DC());
    // Wipes the first fill's marks. Without this, ClipReplaced would still show columns 0 and 1
    // black.
    s.Fill(0xFFFFFF);
    c.Between(s.DC());
    FillBlack(s.DC());
    EXPECT_EQ(s.Rows(0, 0, Width, Height), c.Rows);
}

const TCase ClipCases[] = {
    {"ClipSelected", [](HDC) {}, [](HDC dc) { SelectClip(dc, 2, 4); }, {"..##....", "..##....", "..##...."}},
    {"ClipReplaced",
     [](HDC dc) { SelectClip(dc, 0, 2); },
     [](HDC dc) { SelectClip(dc, 5, 8); },
     {".....###", ".....###", ".....###"}},
    {"ClipRemoved",
     [](HDC dc) { SelectClip(dc, 0, 2); },
     [](HDC dc) { SelectClipRgn(dc, nullptr); },
     {"########", "########", "########"}},
    {"RectangleIntersected",
     [](HDC dc) { SelectClip(dc, 0, 6); },
     [](HDC dc) { IntersectClipRect(dc, 4, 1, 8, 2); },
     {"........", "....##..", "........"}},
    {"RectangleExcluded",
     [](HDC) {},
     [](HDC dc) { ExcludeClipRect(dc, 1, 0, 7, 3); },
     {"#......#", "#......#", "#......#"}},
    {"SavedClipRestored",
     [](HDC dc) {
         SelectClip(dc, 3, 5);
         SaveDC(dc);
         // The first fill runs under this clip, not the saved one, so columns 3 and 4 can come out
         // black only through the restore.
         SelectClip(dc, 0, 1);
     },
     [](HDC dc) { RestoreDC(dc, -1); },
     {"...##...", "...##...", "...##..."}},
    {"NoClipRestored",
     [](HDC dc) {
         // Saves a state without a clip: restoring it has to take the later clip away, not just
         // swap one region for another.
         SaveDC(dc);
         SelectClip(dc, 0, 1);
     },
     [](HDC dc) { RestoreDC(dc, -1); },
     {"########", "########", "########"}},
    {"RectangleAfterTheOriginMoved",
     [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 3); },
     [](HDC dc) {
         // Logical 0 now lies at device 2, so the next rectangle covers device columns 2 to 4, not
         // 0 to 2.
         SetWindowOrgEx(dc, -2, 0, nullptr);
         IntersectClipRect(dc, 0, 0, 2, 3);
     },
     {"..##....", "..##....", "..##...."}},
};

// The case name ends up in the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(DeviceContext, ClipBetweenCalls, testing::ValuesIn(ClipCases),
                         [](const testing::TestParamInfo<TCase>& row) { return std::string(row.param.Name); });

// A memory context draws on whichever bitmap it holds, to that bitmap's edges.
TEST(DeviceContext, ABitmapSelectedBetweenCallsIsDrawnToItsOwnEdges) {
    const TBitmapHandle small(CreateBitmapSurface(2, 2, sfRGB));
    const TBitmapHandle large(CreateBitmapSurface(Width, Height, sfRGB));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, small.Get());
    // Asks for 8 x 3 on a 2 x 2 bitmap. If those edges outlived the next selection, only 4 of the
    // large bitmap's 24 pixels would turn white.
    PatBlt(dc, 0, 0, Width, Height, WHITENESS);
    SelectObject(dc, large.Get());
    PatBlt(dc, 0, 0, Width, Height, WHITENESS);
    // Puts the context's first bitmap back so that the large one is no longer selected when it is
    // read and freed.
    SelectObject(dc, old);
    DeleteDC(dc);
    const TSurfacePixels px = GetSurfacePixels(large.Get());
    int white = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            white += (reinterpret_cast<const uint32_t*>(px.Bits + y * px.Stride)[x] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(white, Width * Height);
}

}  // namespace
