/*
 * Checks logical palettes and what they do to drawing in the display's two modes. Palettes are
 * created, read back entry by entry and compared with the table used for 8-bit images. On a
 * true-colour display, selecting and realizing one changes no pixel; with the palette display on,
 * palette-relative colours snap to the selected entries. That mode is switched for the whole
 * process, so the test using it must switch it off again, and a palette is deselected before it is
 * deleted.
 */
#include <gtest/gtest.h>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/shapes.h"
#include "surface_fixture.h"

namespace {

// Switches the palette display on for one test.
struct TPaletteDisplayOn {
    TPaletteDisplayOn() { SetPaletteDisplay(true); }
    // Running in the destructor, this also happens when a failed ASSERT leaves the test early.
    ~TPaletteDisplayOn() { SetPaletteDisplay(false); }
};

}  // namespace

TEST(Palettes, HalftonePaletteHoldsTheCubeAndTheGreys) {
    TTestSurface s(1, 1);
    HPALETTE halftone = CreateHalftonePalette(s.DC());
    PALETTEENTRY e[256];
    ASSERT_EQ(GetPaletteEntries(halftone, 0, 256, e), 256u);
    // The colour cube starts at entry 10 with six levels, 51 apart, per channel: the index is 10 +
    // red + 6 * green + 36 * blue, so white is 10 + 5 + 30 + 180 = 225. Twenty greys in steps of
    // 13 follow, the last being 19 * 13 = 247.
    EXPECT_EQ(e[10], (PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[11], (PALETTEENTRY{51, 0, 0, PC_NOCOLLAPSE}));  // red varies fastest
    EXPECT_EQ(e[16], (PALETTEENTRY{0, 51, 0, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[46], (PALETTEENTRY{0, 0, 51, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[225], (PALETTEENTRY{255, 255, 255, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[226], (PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[245], (PALETTEENTRY{247, 247, 247, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[0], (PALETTEENTRY{0, 0, 0, 0}));
    EXPECT_EQ(e[255], (PALETTEENTRY{255, 255, 255, 0}));
    // Only entries 250 to 255 exist, so a request running past the end is cut to 6.
    EXPECT_EQ(GetPaletteEntries(halftone, 250, 10, e), 6u);
    DeleteObject(halftone);
}

TEST(Palettes, LogicalPalettesKeepTheirEntries) {
    TLogPaletteBuffer buffer(3);
    buffer.Entries()[0] = {1, 2, 3, 0};
    buffer.Entries()[1] = {4, 5, 6, PC_NOCOLLAPSE};
    buffer.Entries()[2] = {7, 8, 9, 0};
    HPALETTE palette = CreatePalette(buffer.Palette());
    uint16_t count = 0;
    // For a palette GetObject yields just the 16-bit entry count, hence 2 bytes.
    EXPECT_EQ(GetObject(palette, sizeof count, &count), 2);
    EXPECT_EQ(count, 3);
    PALETTEENTRY e[3];
    EXPECT_EQ(GetPaletteEntries(palette, 0, 3, e), 3u);
    EXPECT_EQ(e[1], (PALETTEENTRY{4, 5, 6, PC_NOCOLLAPSE}));
    DeleteObject(palette);
    TLogPaletteBuffer none(0);
    EXPECT_EQ(CreatePalette(none.Palette()), nullptr);
}

TEST(Palettes, EightBitImagesAreWrittenWithTheHalftonePalettesColours) {
    HPALETTE halftone = CreateHalftonePalette(nullptr);
    PALETTEENTRY e[256];
    ASSERT_EQ(GetPaletteEntries(halftone, 0, 256, e), 256u);
    DeleteObject(halftone);
    const std::vector<uint32_t> standard = StandardPalette(8);
    ASSERT_EQ(standard.size(), 256u);
    for (size_t i = 0; i < standard.size(); ++i)
        EXPECT_EQ(standard[i], uint32_t(e[i].peRed) << 16 | uint32_t(e[i].peGreen) << 8 | e[i].peBlue) << "entry " << i;
}

TEST(Palettes, TrueColourDisplayIgnoresPalettes) {
    TTestSurface s(2, 1);
    HPALETTE halftone = CreateHalftonePalette(s.DC());
    HPALETTE old = SelectPalette(s.DC(), halftone, false);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(s.DC()), 0u);
    PALETTEENTRY e[20];
    EXPECT_EQ(GetSystemPaletteEntries(s.DC(), 0, 20, e), 0u);
    // A COLORREF holds red in its lowest byte, so this is red 1, green 2, blue 3 under the
    // palette-relative flag 0x02.
    SetPixel(s.DC(), 0, 0, 0x02030201);  // palette-relative: plain RGB here
    EXPECT_EQ(s.Pixel(0, 0), 0x010203u);
    EXPECT_EQ(SelectPalette(s.DC(), old, false), halftone);
    DeleteObject(halftone);
}

TEST(Palettes, PaletteDisplayMapsPaletteRelativeColoursToTheSelectedPalette) {
    TPaletteDisplayOn on;
    TTestSurface s(2, 1);
    HPALETTE halftone = CreateHalftonePalette(s.DC());
    SelectPalette(s.DC(), halftone, false);
    EXPECT_EQ(RealizePalette(s.DC()), 256u);
    // The OR keeps the low bits of both values, so the colour asked for is (1, 62, 203).
    SetPixel(s.DC(), 0, 0, 0x02030201 | RGB(0, 60, 200));  // nearest cube colour (0, 51, 204)
    EXPECT_EQ(s.Pixel(0, 0), 0x0033CCu);
    SetPixel(s.DC(), 1, 0, RGB(0, 60, 200));  // explicit colours stay exact
    EXPECT_EQ(s.Pixel(1, 0), 0x003CC8u);
    PALETTEENTRY system[256];
    EXPECT_EQ(GetSystemPaletteEntries(s.DC(), 0, 256, system), 256u);
    EXPECT_EQ(system[7], (PALETTEENTRY{192, 192, 192, 0}));
    EXPECT_EQ(system[248], (PALETTEENTRY{128, 128, 128, 0}));
    SelectPalette(s.DC(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), false);
    DeleteObject(halftone);
}
