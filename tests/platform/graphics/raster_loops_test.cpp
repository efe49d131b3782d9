// The raster operations with loops of their own give the same pixels as the
// general per-pixel path: every operation, colour and monochrome surfaces
// both ways, solid and pattern brushes, clipped and in place.
#include <gtest/gtest.h>

#include <random>

#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/internal/raster_loops.h"
#include "surface_fixture.h"

namespace {

// The width is not a multiple of 8, so a monochrome row ends in the middle of a byte.
constexpr int SurfaceWidth = 37, SurfaceHeight = 23;

// A fixed seed gives the same pixels on every call, which the comparison of two separate Draw runs
// depends on. Monochrome surfaces get only black or white, chosen by the lowest bit.
void Scribble(TTestSurface& s, unsigned seed, bool mono, int width = SurfaceWidth, int height = SurfaceHeight) {
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = random();
            s.SetRawPixel(x, y, mono ? ((v & 1) ? 0xFFFFFFu : 0u) : (v & 0xFFFFFF));
        }
}

struct TCase {
    uint32_t Rop;
    TSurfaceFormat From;
    TSurfaceFormat To;
    bool PatternBrush;
};

// Draws one case onto a fresh destination; returns its pixels.
std::vector<uint32_t> Draw(const TCase& c, bool loops) {
    // This switch applies to the whole process, so it is turned back on before returning;
    // otherwise later tests would run without the loops.
    gdi::SetRasterLoopsEnabled(loops);
    TTestSurface source(SurfaceWidth, SurfaceHeight, c.From), dest(SurfaceWidth, SurfaceHeight, c.To);
    Scribble(source, 1, c.From == sfMono);
    Scribble(dest, 2, c.To == sfMono);
    // Blits between monochrome and colour use these colours: the destination's text and background
    // colours stand for 0 and 1 bits, and pixels matching the source's background colour become
    // white in monochrome. Unequal channel values make a mix-up show.
    SetTextColor(dest.DC(), RGB(10, 200, 30));
    SetBkColor(dest.DC(), RGB(250, 40, 90));
    SetBkColor(source.DC(), RGB(0, 0, 0));
    source.SetRawPixel(3, 3, 0);  // at least one pixel of the source's background colour
    HBRUSH brush;
    if (c.PatternBrush) {
        TTestSurface tile(8, 8);
        Scribble(tile, 3, false, 8, 8);
        // The brush keeps its own copy of the pattern, so the tile may go at the end of this
        // block.
        brush = CreatePatternBrush(tile.Bitmap());
    } else {
        brush = CreateSolidBrush(RGB(120, 60, 240));
    }
    HGDIOBJ old = SelectObject(dest.DC(), brush);
    // The clip starts at x = 2 and the blit at x = 1, so the first column of the blit must stay
    // untouched.
    IntersectClipRect(dest.DC(), 2, 1, SurfaceWidth - 3, SurfaceHeight - 2);
    BitBlt(dest.DC(), 1, 2, SurfaceWidth - 4, SurfaceHeight - 5, source.DC(), 3, 1, c.Rop);
    // In place on the same surface.
    BitBlt(dest.DC(), 5, 5, 10, 10, dest.DC(), 5, 5, c.Rop);
    // The brush has to be out of the DC before it can be deleted.
    SelectObject(dest.DC(), old);
    DeleteObject(brush);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < SurfaceHeight; ++y)
        for (int x = 0; x < SurfaceWidth; ++x) pixels.push_back(dest.RawPixel(x, y));
    gdi::SetRasterLoopsEnabled(true);
    return pixels;
}

TEST(RasterLoopsTest, SamePixelsAsTheGeneralPath) {
    // Bits 16 to 23 of a code are its truth table: SRCCOPY, 0x00CC0020, has 0xCC. These nine codes
    // carry the nine tables expected to have loops in the next test.
    for (uint32_t rop : std::initializer_list<uint32_t>{SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY, MERGECOPY,
                                                        PATINVERT, 0x00E20746u, 0x00220326u})
        for (auto [from, to] : {std::pair{sfRGB, sfRGB}, std::pair{sfMono, sfRGB}, std::pair{sfRGB, sfMono},
                                std::pair{sfARGB, sfRGB}, std::pair{sfRGB, sfARGB}})
            for (bool pattern : {false, true}) {
                const TCase c{rop, from, to, pattern};
                EXPECT_EQ(Draw(c, true), Draw(c, false))
                    << std::hex << "rop " << rop << " from " << from << " to " << to << " pattern " << pattern;
            }
}

TEST(RasterLoopsTest, OnlyTheListedOperationsHaveLoops) {
    for (uint8_t table : {0xCC, 0xEE, 0x88, 0x66, 0x33, 0xC0, 0x5A, 0xE2, 0x22}) EXPECT_TRUE(gdi::HasRasterLoop(table));
    for (uint8_t table : {0x00, 0xFF, 0xB8, 0x44, 0x11, 0xBB}) EXPECT_FALSE(gdi::HasRasterLoop(table));
}

TEST(RasterLoopsTest, OverlappingCopyOnOneSurfaceStillRight) {
    TTestSurface s(20, 1);
    for (int x = 0; x < 20; ++x) s.SetRawPixel(x, 0, x);
    // Every result must use the pixels as they were before the blit. Pixel 5 should be 5 ^ 3 = 6;
    // a plain left-to-right pass would read pixel 3 after it had become 3 ^ 1 = 2 and give 7.
    BitBlt(s.DC(), 2, 0, 10, 1, s.DC(), 0, 0, SRCINVERT);
    for (int x = 2; x < 12; ++x) EXPECT_EQ(s.Pixel(x, 0), uint32_t(x ^ (x - 2))) << x;
}

}  // namespace
