// The clip queries (GetClipBox, RectVisible, PtVisible) answer without
// combining regions where the clip is one rectangle: after every way of
// changing the clip they must tell what a drawing call reaches. The pixels a
// fill of everything lands on are the answer they are held to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/graphics/gdi_handles.h"
#include "surface_fixture.h"

namespace {

constexpr int QueryWidth = 12;
constexpr int QueryHeight = 8;
// Logical coordinates probed: beyond the surface on each side.
constexpr int ProbeLow = -6;
// Exclusive, so the probed square is 24 by 24 logical pixels.
constexpr int ProbeHigh = 18;

// Memory uses the surface's own context. Window makes a second context on the same bitmap with an
// origin and a visible region. Measuring makes one without a bitmap: nothing can be drawn, so the
// queries must report an empty clip whatever was selected.
enum class TQueryContext { Memory, Window, Measuring };

// One row of the table: the kind of context to build and the clip changes to run on it before the
// queries are compared with the pixels.
struct TCase {
    const char* Name;
    TQueryContext Context;
    TPoint Origin;               // a window context's device (0, 0) on the surface
    std::vector<TRect> Visible;  // a window context's visible region; none when empty
    std::function<void(HDC)> Change;
};

// GoogleTest finds this by argument type and prints the name in failure messages.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

// An empty list gives an empty region, not a null handle. The caller owns the result.
HRGN RegionOfRects(const std::vector<TRect>& rects) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const TRect& r : rects) CombineRgnRect(region, r, RGN_OR);
    return region;
}

// SelectClipRgn copies the region, so the handle may free it on return. The rectangles are in
// device coordinates and replace the old clip, whereas IntersectClipRect takes logical ones and
// narrows it. An empty list clips everything away; it does not remove the clip.
void SelectRects(HDC dc, const std::vector<TRect>& rects) {
    const TRegionHandle region(RegionOfRects(rects));
    SelectClipRgn(dc, region.Get());
}

// The logical pixels a fill of everything reached, as a set over the probed square.
class TReached {
public:
    bool At(int x, int y) const {
        if (x < ProbeLow || x >= ProbeHigh || y < ProbeLow || y >= ProbeHigh) return false;
        return FPixels[Index(x, y)];
    }
    // Unlike At, this does not check its range. A case whose origins move surface pixels outside
    // the probed square needs wider probe limits.
    void Set(int x, int y) { FPixels[Index(x, y)] = true; }
    // The rectangle is cut to the probed square first. An inverted one runs no loop and gives
    // false, so callers must put the edges in order.
    bool Any(const TRect& r) const {
        for (int y = std::max(r.Top, ProbeLow); y < std::min(r.Bottom, ProbeHigh); ++y)
            for (int x = std::max(r.Left, ProbeLow); x < std::min(r.Right, ProbeHigh); ++x)
                if (At(x, y)) return true;
        return false;
    }
    // The bounds of the reached pixels and whether they fill them.
    int Type(TRect& bounds) const {
        bounds = TRect{};
        int count = 0;
        for (int y = ProbeLow; y < ProbeHigh; ++y)
            for (int x = ProbeLow; x < ProbeHigh; ++x) {
                if (!At(x, y)) continue;
                ++count;
                // The union with an empty rectangle is the other rectangle, so the first pixel
                // found starts the bounds.
                UnionRect(bounds, bounds, TRect{x, y, x + 1, y + 1});
            }
        if (count == 0) return NULLREGION;
        // A full box means one rectangle. The boxes (1, 1, 4, 3) and (6, 4, 9, 7) hold 6 + 9 = 15
        // pixels inside bounds of 8 * 6 = 48, so they count as complex.
        return count == bounds.Width() * bounds.Height() ? SIMPLEREGION : COMPLEXREGION;
    }

private:
    // Rows follow one another and both coordinates are shifted by the lower limit: (-6, -6) is
    // entry 0 and (0, 0) is 6 * 24 + 6 = 150.
    static size_t Index(int x, int y) {
        return static_cast<size_t>(y - ProbeLow) * (ProbeHigh - ProbeLow) + static_cast<size_t>(x - ProbeLow);
    }
    std::vector<bool> FPixels = std::vector<bool>((ProbeHigh - ProbeLow) * (ProbeHigh - ProbeLow));
};

class ClipQueries : public testing::TestWithParam<TCase> {};

// Runs the case's clip changes, fills far beyond the surface, and turns the black pixels into the
// expected answers for each query. The clip region is checked last, because that step removes the
// clip and repaints the surface.
TEST_P(ClipQueries, TellWhatAFillReaches) {
    const TCase& c = GetParam();
    TTestSurface surface(QueryWidth, QueryHeight);
    HDC dc = surface.DC();
    // Declared after the surface, so the context is deleted before the bitmap it draws on.
    std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> window(nullptr, &DeleteDC);
    TPoint origin{};
    if (c.Context != TQueryContext::Memory) {
        // No rectangles means a null region, which leaves the window unrestricted. A list with one
        // empty rectangle builds an empty region instead, which hides everything.
        const TRegionHandle visible(c.Visible.empty() ? nullptr : RegionOfRects(c.Visible));
        window.reset(
            CreateSurfaceDC(c.Context == TQueryContext::Window ? surface.Bitmap() : nullptr, c.Origin, visible.Get()));
        ASSERT_NE(window, nullptr);
        // The caller's region stays its own.
        if (visible) {
            const TRegionHandle made(RegionOfRects(c.Visible));
            EXPECT_TRUE(EqualRgn(visible.Get(), made.Get()));
        }
        dc = window.get();
        origin = c.Origin;
    }
    c.Change(dc);

    PatBlt(dc, -1000, -1000, 2000, 2000, BLACKNESS);
    // Saved now for the last comparison, since the surface is painted again before then.
    const std::vector<std::string> clipped = surface.Rows(0, 0, QueryWidth, QueryHeight);
    TPoint windowOrg;
    TPoint viewportOrg;
    GetWindowOrgEx(dc, &windowOrg);
    GetViewportOrgEx(dc, &viewportOrg);
    TReached reached;
    // Queries use logical coordinates, so each black pixel is mapped back: minus the context's
    // origin, minus the viewport origin, plus the window origin. With origin (3, 2) and viewport
    // (2, 1), surface pixel (5, 3) is logical (0, 0).
    for (int y = 0; y < QueryHeight; ++y)
        for (int x = 0; x < QueryWidth; ++x)
            if (surface.Pixel(x, y) == 0)
                reached.Set(x - origin.X + windowOrg.X - viewportOrg.X, y - origin.Y + windowOrg.Y - viewportOrg.Y);

    TRect expectedBox;
    const int expectedType = reached.Type(expectedBox);
    // Starts with values that no case expects, so a call that leaves the box unwritten is noticed,
    // also when the clip is empty.
    TRect box{1, 2, 3, 4};
    EXPECT_EQ(GetClipBox(dc, &box), expectedType);
    EXPECT_EQ(box, expectedBox);

    // Takes in the surface's edges at 0, 8 and 12, their neighbours and the probe limits. All
    // combinations are tried, 13^4 = 28561 rectangles, inverted and empty ones included.
    const int edges[] = {ProbeLow, -1, 0, 1, 2, 3, 5, 6, 8, 11, 12, 13, ProbeHigh};
    int wrong = 0;
    for (int left : edges)
        for (int top : edges)
            for (int right : edges)
                for (int bottom : edges) {
                    const TRect r{left, top, right, bottom};
                    // RectVisible must treat an inverted rectangle like the same one with its
                    // edges in order, so they are sorted before the pixels are searched.
                    const bool expected = reached.Any(TRect{std::min(left, right), std::min(top, bottom),
                                                            std::max(left, right), std::max(top, bottom)});
                    // The counter moves only on a wrong answer, and messages stop after the third.
                    // The point loop shares the counter and stops at six, while the final check
                    // still reports the total.
                    if (RectVisible(dc, r) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "RectVisible(" << left << ", " << top << ", " << right << ", " << bottom
                                      << ") should be " << expected;
                }
    for (int y = ProbeLow; y < ProbeHigh; ++y)
        for (int x = ProbeLow; x < ProbeHigh; ++x)
            if (PtVisible(dc, x, y) != reached.At(x, y) && ++wrong <= 6)
                ADD_FAILURE() << "PtVisible(" << x << ", " << y << ") should be " << reached.At(x, y);
    EXPECT_EQ(wrong, 0);

    // The clip region a program reads back, cut to where the context draws
    // without one, is where the fill landed.
    const TRegionHandle clip(CreateRectRgn(0, 0, 0, 0));
    // GetClipRgn returns 0 without a clip, 1 when it filled the region and -1 on failure.
    const int clipKind = GetClipRgn(dc, clip.Get());
    ASSERT_GE(clipKind, 0);
    // Removing the clip leaves a window's visible region in force, so the next fill shows what the
    // context reaches without a clip.
    SelectClipRgn(dc, nullptr);
    surface.Fill(0xFFFFFF);
    PatBlt(dc, -1000, -1000, 2000, 2000, BLACKNESS);
    std::vector<std::string> expectedRows = surface.Rows(0, 0, QueryWidth, QueryHeight);
    // The region is in device coordinates relative to the context's origin, so only that origin is
    // subtracted; window and viewport origins play no part. With no clip the rows stay uncut.
    for (int y = 0; y < QueryHeight; ++y)
        for (int x = 0; x < QueryWidth; ++x)
            if (clipKind == 1 && !PtInRegion(clip.Get(), x - origin.X, y - origin.Y)) expectedRows[y][x] = '.';
    EXPECT_EQ(clipped, expectedRows);
}

constexpr TQueryContext MemoryContext = TQueryContext::Memory;
constexpr TQueryContext WindowContext = TQueryContext::Window;

// Each row runs on a fresh surface and context, so no clip carries over. Names become part of the
// test names and must be unique, made of letters, digits and underscores.
const TCase QueryCases[] = {
    {"NoClip", MemoryContext, {}, {}, [](HDC) {}},
    {"RectangleSelected",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{2, 1, 7, 5}});
     }},
    {"RectanglePartlyOffTheSurface",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{-3, -2, 5, 20}});
     }},
    {"TwoRectangles",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{1, 1, 4, 3}, {6, 4, 9, 7}});
     }},
    {"TwoRectanglesOneOffTheSurface",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         // The second rectangle starts at x 20, past the 12-pixel surface. The region has two
         // rectangles, but what can be drawn is one, and the box must be reported as simple.
         SelectRects(dc, {{1, 1, 4, 3}, {20, 4, 30, 7}});
     }},
    {"RegionWithAHole",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         const TRegionHandle region(CreateRectRgn(1, 1, 10, 7));
         // The hole takes 4 of 54 pixels: the bounds stay the same, but the type becomes complex.
         CombineRgnRect(region.Get(), TRect{4, 3, 6, 5}, RGN_DIFF);
         SelectClipRgn(dc, region.Get());
     }},
    {"EmptyRegion", MemoryContext, {}, {}, [](HDC dc) { SelectRects(dc, {}); }},
    {"RegionOffTheSurface",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{13, 0, 20, 5}});
     }},
    {"ClipRemoved",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{1, 1, 4, 3}, {6, 4, 9, 7}});
         SelectClipRgn(dc, nullptr);
     }},
    {"RectangleIntersected", MemoryContext, {}, {}, [](HDC dc) { IntersectClipRect(dc, 2, 2, 6, 5); }},
    {"InvertedRectangleIntersected", MemoryContext, {}, {}, [](HDC dc) { IntersectClipRect(dc, 6, 5, 2, 2); }},
    {"RectanglesIntersectedTwice",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 2, 2, 9, 6);
         // What remains is the overlap, (5, 2, 9, 4).
         IntersectClipRect(dc, 5, 0, 12, 4);
     }},
    {"DisjointRectanglesIntersected",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 0, 0, 3, 3);
         // Nothing is common to both, so the clip is empty, which differs from having no clip.
         IntersectClipRect(dc, 5, 5, 8, 8);
     }},
    {"TwoRectanglesCutToOne",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{1, 1, 4, 3}, {6, 4, 9, 7}});
         // The first rectangle ends at x 4 and drops out, so a region of two becomes the single
         // rectangle (6, 4, 9, 7).
         IntersectClipRect(dc, 5, 0, 12, 8);
     }},
    {"TwoRectanglesCutToBoth",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{1, 1, 4, 3}, {6, 4, 9, 7}});
         // Both rectangles survive in part, as (2, 2, 4, 3) and (6, 4, 8, 5).
         IntersectClipRect(dc, 2, 2, 8, 5);
     }},
    {"MiddleExcluded", MemoryContext, {}, {}, [](HDC dc) { ExcludeClipRect(dc, 3, 2, 7, 5); }},
    {"EdgeExcluded", MemoryContext, {}, {}, [](HDC dc) { ExcludeClipRect(dc, 8, -3, 20, 20); }},
    {"EverythingExcluded", MemoryContext, {}, {}, [](HDC dc) { ExcludeClipRect(dc, -1, -1, 13, 9); }},
    {"ExcludedFromARectangle",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 2, 1, 10, 6);
         // Cutting the full width off the top leaves a rectangle, (2, 3, 10, 6).
         ExcludeClipRect(dc, 2, 1, 10, 3);
     }},
    {"HoleFilledAgainBySelecting",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         ExcludeClipRect(dc, 3, 2, 7, 5);
         // Selecting replaces the clip, so exactly the former hole is visible and nothing around
         // it.
         SelectRects(dc, {{3, 2, 7, 5}});
     }},
    {"RegionReadThenCut",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 1, 1, 9, 7);
         const TRegionHandle read(CreateRectRgn(0, 0, 0, 0));
         // Reading the region between two cuts must not fix the answer at the first one: the
         // queries have to see (4, 1, 9, 5).
         GetClipRgn(dc, read.Get());
         IntersectClipRect(dc, 4, 0, 12, 5);
     }},
    {"RegionReadThenSaved",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 1, 1, 9, 7);
         const TRegionHandle read(CreateRectRgn(0, 0, 0, 0));
         GetClipRgn(dc, read.Get());
         SaveDC(dc);
         ExcludeClipRect(dc, 2, 2, 4, 4);
         // A level of -1 undoes the latest save. The exclusion is forgotten and the last cut
         // applies to the earlier rectangle, giving (1, 3, 9, 7).
         RestoreDC(dc, -1);
         IntersectClipRect(dc, 0, 3, 12, 8);
     }},
    {"RectangleRestored",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SelectRects(dc, {{2, 1, 9, 6}});
         SaveDC(dc);
         IntersectClipRect(dc, 3, 3, 4, 4);
         RestoreDC(dc, -1);
     }},
    {"NoClipRestored",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SaveDC(dc);
         SelectRects(dc, {{0, 0, 2, 2}});
         RestoreDC(dc, 1);
     }},
    {"RegionWithAHoleRestored",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         ExcludeClipRect(dc, 3, 2, 7, 5);
         SaveDC(dc);
         SelectRects(dc, {{0, 0, 2, 2}});
         SaveDC(dc);
         IntersectClipRect(dc, 0, 0, 1, 1);
         // A positive level names a save by its number: 1 goes back to the first one, past the
         // second, and brings the hole back.
         RestoreDC(dc, 1);
     }},
    {"RectangleAfterTheViewportMoved",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SetViewportOrgEx(dc, 3, 2, nullptr);
         // The rectangle is mapped through the viewport when it is set and lands on device (3, 2,
         // 7, 5).
         IntersectClipRect(dc, 0, 0, 4, 3);
     }},
    {"ViewportMovedAfterTheRectangle",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 1, 1, 6, 4);
         // The clip stays on its device pixels when the origin moves, so only its logical box
         // changes, from (1, 1, 6, 4) to (4, -1, 9, 2).
         SetViewportOrgEx(dc, -3, 2, nullptr);
     }},
    {"WindowOriginMoved",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         SetWindowOrgEx(dc, -2, 1, nullptr);
         IntersectClipRect(dc, 0, 0, 5, 5);
         // Logical rows 2 to 4 remain. With window origin (-2, 1) they are device (2, 1, 7, 4).
         ExcludeClipRect(dc, 0, 0, 5, 2);
     }},
    {"OriginsRestored",
     MemoryContext,
     {},
     {},
     [](HDC dc) {
         IntersectClipRect(dc, 1, 1, 6, 4);
         SaveDC(dc);
         SetWindowOrgEx(dc, 4, 4, nullptr);
         SetViewportOrgEx(dc, 1, -2, nullptr);
         // Restoring brings back the origins along with the clip, so the box is again (1, 1, 6,
         // 4).
         RestoreDC(dc, -1);
     }},
    {"WindowWithoutVisibleRegion", WindowContext, {3, 2}, {}, [](HDC) {}},
    {"WindowLeftOfTheBuffer", WindowContext, {-2, -1}, {}, [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 20); }},
    {"WindowVisibleRectangle", WindowContext, {3, 2}, {{0, 0, 6, 4}}, [](HDC) {}},
    {"WindowVisibleRectangleClipped",
     WindowContext,
     {3, 2},
     {{0, 0, 6, 4}},
     [](HDC dc) { IntersectClipRect(dc, 4, 1, 9, 9); }},
    {"WindowVisibleRectangleMissed",
     WindowContext,
     {3, 2},
     {{0, 0, 6, 4}},
     [](HDC dc) {
         // The visible rectangle ends at x 6, exclusive, where this one begins: they touch but
         // share no pixel.
         SelectRects(dc, {{6, 0, 9, 4}});
     }},
    {"WindowVisibleRectangleWithAHole",
     WindowContext,
     {1, 1},
     {{0, 0, 8, 6}},
     [](HDC dc) { ExcludeClipRect(dc, 2, 2, 4, 4); }},
    {"WindowVisibleEmpty", WindowContext, {3, 2}, {{0, 0, 0, 0}}, [](HDC) {}},
    {"WindowVisibleLShape", WindowContext, {2, 1}, {{0, 0, 3, 6}, {3, 4, 8, 6}}, [](HDC) {}},
    {"WindowVisibleLShapeClippedToOneArm",
     WindowContext,
     {2, 1},
     {{0, 0, 3, 6}, {3, 4, 8, 6}},
     [](HDC dc) { IntersectClipRect(dc, 3, 0, 8, 6); }},
    {"WindowVisibleLShapeOneArmOffTheBuffer", WindowContext, {2, 1}, {{0, 0, 3, 6}, {20, 0, 30, 6}}, [](HDC) {}},
    {"WindowVisibleRectangleViewportMoved",
     WindowContext,
     {3, 2},
     {{0, 0, 6, 4}},
     [](HDC dc) { SetViewportOrgEx(dc, 2, 1, nullptr); }},
    {"MeasuringOnly", TQueryContext::Measuring, {}, {}, [](HDC dc) { IntersectClipRect(dc, 0, 0, 5, 5); }},
};

INSTANTIATE_TEST_SUITE_P(DeviceContext, ClipQueries, testing::ValuesIn(QueryCases),
                         [](const testing::TestParamInfo<TCase>& row) { return std::string(row.param.Name); });

}  // namespace
