// A WMF that sets its own viewport: the file's window and viewport map its
// units into the picture's box, and that box is fitted into the rectangle
// the picture is drawn in.
#include <gtest/gtest.h>

#include "metafile_fixture.h"
#include "tests/platform/graphics/pixel_colors.h"

namespace {

// A placeable WMF with a 100 x 100 box that sets the viewport `origin` and
// `extent` and fills its whole window (0, 0, 100, 100) red.
std::vector<Byte> ViewportWmf(TPoint origin, TSize extent) {
    const TRect box{0, 0, 100, 100};
    return TWmfBytes(&box)
        .Record(0x0103, {8})                     // anisotropic mapping
        .Record(0x020B, {0, 0})                  // window origin
        .Record(0x020C, {100, 100})              // window extent
        .Record(0x020D, {origin.Y, origin.X})    // viewport origin
        .Record(0x020E, {extent.cy, extent.cx})  // viewport extent
        .Record(0x02FC, {0, 0x00FF, 0x0000, 0})  // a red brush
        .Record(0x012D, {0})
        .Record(0x02FA, {5, 0, 0, 0, 0})  // no outline
        .Record(0x012D, {1})
        .Record(0x041B, {101, 101, 0, 0})
        .File();
}

int RedIn(const TTestSurface& surface, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += surface.Pixel(x, y) == Red;
    return n;
}

struct TViewportCase {
    TPoint Origin;
    TSize Extent;
    TRect Expected;  // where the red lands on a 200 x 200 surface, the picture in (100, 100, 200, 200)
};

TEST(MetafileViewport, TheFilesViewportComposesWithTheFittingRectangle) {
    const TViewportCase cases[] = {
        {{0, 0}, {100, 100}, {100, 100, 200, 200}},  // the box itself: fills the rectangle
        {{50, 0}, {50, 100}, {150, 100, 200, 200}},  // squeezed into the right half of the box
        {{0, 50}, {100, 50}, {100, 150, 200, 200}},  // into the lower half
    };
    for (const TViewportCase& c : cases) {
        TMetafile metafile;
        LoadBytes(metafile, ViewportWmf(c.Origin, c.Extent));
        TTestSurface surface(200, 200, sfRGB, Grey);
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        canvas.StretchDraw(Rect(100, 100, 200, 200), &metafile);
        canvas.SetHandle(nullptr);
        SaveForViewing(surface.Bitmap(),
                       "metafile_viewport_" + std::to_string(c.Origin.X) + "_" + std::to_string(c.Origin.Y));
        const TRect& e = c.Expected;
        EXPECT_EQ(RedIn(surface, e.Left, e.Top, e.Right, e.Bottom), e.Width() * e.Height())
            << c.Origin.X << "," << c.Origin.Y;
        EXPECT_EQ(surface.Count(Red), e.Width() * e.Height()) << c.Origin.X << "," << c.Origin.Y;
    }
}

}  // namespace
