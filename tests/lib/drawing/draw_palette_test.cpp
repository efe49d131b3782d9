// The halftone palette: its entries, and when it exists.
#include <gtest/gtest.h>

#include "lib/drawing/draw_palette.h"
#include "platform/graphics/dc.h"

namespace {

TEST(HalftonePaletteTest, Entries) {
    PALETTEENTRY system[20];
    // Red carries the index, so each system entry can be recognised after it is moved.
    for (int i = 0; i < 20; ++i) system[i] = {static_cast<Byte>(i), 1, 2, 0};
    const auto e = HalftonePaletteEntries(system);
    EXPECT_EQ(e[0], system[0]);
    EXPECT_EQ(e[9], system[9]);
    // The twenty system colours are split: ten stay at the start and the other ten go to the very
    // end, from 246.
    EXPECT_EQ(e[246], system[10]);
    EXPECT_EQ(e[255], system[19]);
    EXPECT_EQ(e[10], (PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE}));
    // Six levels per channel in steps of 51 start at index 10, which is 10 + r + 6g + 36b. White
    // is 10 + 5 + 30 + 180 = 225.
    EXPECT_EQ(e[11], (PALETTEENTRY{51, 0, 0, PC_NOCOLLAPSE}));  // red fastest
    EXPECT_EQ(e[16], (PALETTEENTRY{0, 51, 0, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[46], (PALETTEENTRY{0, 0, 51, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[225], (PALETTEENTRY{255, 255, 255, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[226], (PALETTEENTRY{0, 0, 0, PC_NOCOLLAPSE}));
    EXPECT_EQ(e[245], (PALETTEENTRY{247, 247, 247, PC_NOCOLLAPSE}));
}

TEST(HalftonePaletteTest, OnlyOnAnEightBitDisplay) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetPaletteDisplay(true);
    EXPECT_TRUE(IsPaletteDisplay());
    HPALETTE old = SelectHalftonePalette(dc);
    ASSERT_NE(GetHalftonePalette(), nullptr);
    PALETTEENTRY entry;
    GetPaletteEntries(GetHalftonePalette(), 245, 1, &entry);
    EXPECT_EQ(entry.peRed, 247);
    // The old palette goes back into the device context before the display is switched over,
    // because the halftone palette no longer exists after that.
    RestorePalette(dc, old);
    SetPaletteDisplay(false);
    EXPECT_EQ(SelectHalftonePalette(dc), nullptr);
    EXPECT_EQ(GetHalftonePalette(), nullptr);
    DeleteDC(dc);
}

}  // namespace
