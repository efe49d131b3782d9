/*
 * Checks the state a device context carries: selected objects, saved levels, clip, origin and
 * capabilities, and what becomes of them when objects or contexts are deleted. Most tests draw on
 * a small surface from the fixture and then read back pixels, boxes or return values; others make
 * memory, surface or page contexts directly. Handles and the palette switch outlive a single call,
 * so the tests delete what they create and put the switch back. Refusals show in the return value:
 * null, zero, false or ERROR, depending on the call.
 */
#include <gtest/gtest.h>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/shapes.h"
#include "surface_fixture.h"

TEST(DeviceContext, SelectObjectReturnsThePreviousObjectOfThatKind) {
    TTestSurface s(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    EXPECT_EQ(SelectObject(s.DC(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(s.DC(), brush), GetStockObject(WHITE_BRUSH));
    // Selecting the stock objects again hands back the test's own pen and brush and leaves them
    // unselected, ready for deletion below.
    EXPECT_EQ(SelectObject(s.DC(), GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(s.DC(), GetStockObject(WHITE_BRUSH)), brush);
    // An address just beside a real handle belongs to no object, so the lookup must match the
    // exact value.
    EXPECT_EQ(SelectObject(s.DC(), reinterpret_cast<HGDIOBJ>(pen) + 1), nullptr);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    // The first deletion ended the handle, so a second one reports failure.
    EXPECT_FALSE(DeleteObject(pen));
}

TEST(DeviceContext, AHandleOfAnotherKindIsRefusedWhereOneKindIsWanted) {
    TTestSurface s(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    // The double cast gets a pen past the compiler as a brush, so the kind has to be checked at
    // run time.
    EXPECT_FALSE(FillRect(s.DC(), Rect(0, 0, 4, 4), reinterpret_cast<HBRUSH>(static_cast<HGDIOBJ>(pen))));
    EXPECT_EQ(SelectClipRgn(s.DC(), reinterpret_cast<HRGN>(static_cast<HGDIOBJ>(brush))), ERROR);
    EXPECT_EQ(SelectObject(s.DC(), region), nullptr) << "a region is no drawing object";
    // The stock pen coming back shows that the refused calls before this left the pen selection
    // alone.
    EXPECT_EQ(SelectObject(s.DC(), pen), GetStockObject(BLACK_PEN));
    // All 4 x 4 pixels are still white, so the refused FillRect painted nothing.
    EXPECT_EQ(s.Count(0xFFFFFF), 16) << "nothing was drawn";
    SelectObject(s.DC(), GetStockObject(BLACK_PEN));
    DeleteObject(region);
    DeleteObject(brush);
    DeleteObject(pen);
}

TEST(DeviceContext, ABitmapIsSelectedIntoOneContextAtATime) {
    HBITMAP bitmap = CreateBitmapSurface(4, 4, sfRGB);
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(a, bitmap);
    ASSERT_NE(old, nullptr);
    // While the first context holds the bitmap, the second gets null.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    // Selecting the old bitmap back releases this one, which is why the same call on the second
    // context now succeeds.
    SelectObject(a, old);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    DeleteDC(b);  // deleting the context frees the bitmap for others
    EXPECT_NE(SelectObject(a, bitmap), nullptr);
    DeleteDC(a);
    DeleteObject(bitmap);
}

TEST(DeviceContext, AnObjectDeletedWhileSelectedStaysUsableThere) {
    TTestSurface s(2, 1);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(s.DC(), brush);
    // Deletion succeeds although the brush is selected. The context can go on painting with it,
    // while the handle itself is dead to GetObject at the end.
    EXPECT_TRUE(DeleteObject(brush));
    PatBlt(s.DC(), 0, 0, 2, 1, PATCOPY);
    // Pixels read as red, green, blue from the high byte down, so RGB(0, 0, 255) appears as
    // 0x0000FF.
    EXPECT_EQ(s.Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(GetObject(brush, 0, nullptr), 0);
}

TEST(DeviceContext, CompatibleBitmapsFollowTheSelectedBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(dc, 3, 3);  // a fresh context holds a monochrome bitmap
    BITMAP info;
    ASSERT_EQ(GetObject(mono, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    // Three pixels of one bit take 3 bits, and rows are padded to 16-bit words, which makes 2
    // bytes.
    EXPECT_EQ(info.bmWidthBytes, 2);
    // With no context to follow, the bitmap gets the screen's 32 bits per pixel, so a row of 3
    // pixels takes 12 bytes.
    HBITMAP colour = CreateCompatibleBitmap(nullptr, 3, 3);
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmWidthBytes, 12);
    DeleteObject(mono);
    DeleteObject(colour);
    DeleteDC(dc);
}

// Two separate limits: one side may be too long even at height 1, and the product of both sides
// may be too large, here 900 million pixels.
TEST(DeviceContext, SurfacesBeyondTheLimitsAreRefused) {
    EXPECT_EQ(CreateBitmapSurface(MaxSurfaceSide + 1, 1, sfRGB), nullptr);
    EXPECT_EQ(CreateBitmapSurface(30000, 30000, sfRGB), nullptr);  // more pixels than allowed
}

TEST(DeviceContext, SaveAndRestoreBringBackStateAndClip) {
    TTestSurface s(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // Level 1 holds the defaults. The pen, background colour, origin and clip set next become part
    // of level 2, and the text colour set after that belongs to neither.
    const int level = SaveDC(s.DC());
    EXPECT_EQ(level, 1);
    SelectObject(s.DC(), pen);
    SetBkColor(s.DC(), RGB(1, 2, 3));
    SetWindowOrgEx(s.DC(), 5, 5, nullptr);
    IntersectClipRect(s.DC(), 5, 5, 7, 7);
    EXPECT_EQ(SaveDC(s.DC()), 2);
    SetTextColor(s.DC(), RGB(9, 9, 9));
    // A negative level counts back from the newest, so -1 undoes just the text colour and keeps
    // the clip of level 2.
    EXPECT_TRUE(RestoreDC(s.DC(), -1));
    EXPECT_EQ(GetTextColor(s.DC()), 0u);
    TRect box;
    EXPECT_EQ(GetClipBox(s.DC(), &box), SIMPLEREGION);
    // With the origin at 5, 5 the clip is device 0 to 2, and GetClipBox reports it in logical
    // units as 5 to 7.
    EXPECT_EQ(box, Rect(5, 5, 7, 7));
    // A positive level names the saved state itself, here the defaults from before the first
    // change.
    EXPECT_TRUE(RestoreDC(s.DC(), level));
    EXPECT_EQ(GetBkColor(s.DC()), 0xFFFFFFu);
    // The stock pen is back in place, so the test's pen is free to be deleted at the end.
    EXPECT_EQ(SelectObject(s.DC(), GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetClipBox(s.DC(), &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(0, 0, 10, 10));
    // Restoring level 1 used it up, so nothing is left to restore; 0 is not a level at all.
    EXPECT_FALSE(RestoreDC(s.DC(), 1));
    EXPECT_FALSE(RestoreDC(s.DC(), 0));
    DeleteObject(pen);
}

TEST(DeviceContext, ClipRectanglesAreLogicalAndRegionsDevice) {
    TTestSurface s(20, 20);
    // From here logical x is device x plus 10, so the 20 pixel wide surface spans logical 10 to
    // 30.
    SetWindowOrgEx(s.DC(), 10, 0, nullptr);
    EXPECT_EQ(ExcludeClipRect(s.DC(), 10, 0, 15, 20), SIMPLEREGION);  // device 0..5 cut away
    TRect box;
    GetClipBox(s.DC(), &box);
    EXPECT_EQ(box, Rect(15, 0, 30, 20));
    EXPECT_FALSE(RectVisible(s.DC(), Rect(10, 0, 15, 20)));
    // The rectangle straddles the clip's edge at 15: one visible column is enough.
    EXPECT_TRUE(RectVisible(s.DC(), Rect(14, 0, 16, 1)));
    EXPECT_FALSE(PtVisible(s.DC(), 14, 3));
    EXPECT_TRUE(PtVisible(s.DC(), 15, 3));

    HRGN region = CreateRectRgn(0, 0, 3, 3);
    // The region is taken in device units, unmoved by the origin: device 0 to 3 shows as logical
    // 10 to 13 in the box.
    EXPECT_EQ(SelectClipRgn(s.DC(), region), SIMPLEREGION);
    GetClipBox(s.DC(), &box);
    EXPECT_EQ(box, Rect(10, 0, 13, 3));
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // Returns 1 when a clip is set and fills the region in device units, so it equals the one
    // selected. Without a clip the result is 0, as checked below.
    EXPECT_EQ(GetClipRgn(s.DC(), copy), 1);
    EXPECT_TRUE(EqualRgn(copy, region));
    EXPECT_EQ(SelectClipRgn(s.DC(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(s.DC(), copy), 0);
    EXPECT_EQ(IntersectClipRect(s.DC(), 0, 0, 5, 5), NULLREGION);  // device -10..-5: off the surface
    DeleteObject(region);
    DeleteObject(copy);
}

TEST(DeviceContext, SurfaceContextsDrawAtTheirOriginWithinTheVisibleRegion) {
    TTestSurface buffer(10, 10);
    HRGN visible = CreateRectRgn(0, 0, 3, 10);
    // The context's 0, 0 lies at buffer 4, 2, and the visible region is counted from there: its
    // columns 0 to 3 are buffer columns 4 to 7.
    HDC dc = CreateSurfaceDC(buffer.Bitmap(), Point(4, 2), visible);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(buffer.Rows(0, 1, 10, 3), (std::vector<std::string>{"..........", "....###..."}));
    TRect box;
    GetClipBox(dc, &box);
    // The region is 10 rows high, but only 8 of the buffer's rows remain below row 2, so the box
    // ends at 8.
    EXPECT_EQ(box, Rect(0, 0, 3, 8));
    // A surface context is tied to the bitmap it was made for and takes no other by selection, not
    // even the same one.
    EXPECT_EQ(SelectObject(dc, buffer.Bitmap()), nullptr);
    DeleteDC(dc);
    DeleteObject(visible);

    // A window that starts left of the buffer: its device x 2 is the buffer's x 0.
    HDC shifted = CreateSurfaceDC(buffer.Bitmap(), Point(-2, 0), nullptr);
    buffer.Fill(0xFFFFFF);
    // Device columns 0 to 3 land on buffer columns -2 to 1, so just buffer column 0 is painted.
    PatBlt(shifted, 0, 0, 3, 1, BLACKNESS);
    EXPECT_EQ(buffer.Rows(0, 0, 3, 1), (std::vector<std::string>{"#.."}));
    DeleteDC(shifted);

    // A context without a bitmap still accepts drawing calls and reports success, but its clip is
    // empty.
    HDC measuring = CreateSurfaceDC(nullptr, Point(0, 0), nullptr);
    EXPECT_TRUE(PatBlt(measuring, 0, 0, 5, 5, BLACKNESS));
    EXPECT_EQ(GetClipBox(measuring, &box), NULLREGION);
    DeleteDC(measuring);
}

TEST(DeviceContext, CapabilitiesDescribeATrueColourScreenUnlessTestsAskForAPalette) {
    TTestSurface s(1, 1);
    EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(s.DC(), LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(s.DC(), BITSPIXEL) * GetDeviceCaps(s.DC(), PLANES), 32);
    EXPECT_EQ(GetDeviceCaps(s.DC(), RASTERCAPS) & RC_PALETTE, 0);
    // The switch names no context and changes the answers of one that already exists. It has to be
    // turned off again below, or later tests would see a palette screen.
    SetPaletteDisplay(true);
    EXPECT_EQ(GetDeviceCaps(s.DC(), BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(s.DC(), SIZEPALETTE), 256);
    EXPECT_NE(GetDeviceCaps(s.DC(), RASTERCAPS) & RC_PALETTE, 0);
    SetPaletteDisplay(false);
}

TEST(DeviceContext, NothingLeaksAndUnknownHandlesFailQuietly) {
    const int before = GdiHandleCount();
    {
        TTestSurface s(3, 3);
        HRGN r = CreateRectRgn(0, 0, 1, 1);
        SelectClipRgn(s.DC(), r);
        // The region is deleted while it serves as the clip. The count after the block shows that
        // neither it nor anything the context kept is left over.
        DeleteObject(r);
    }
    EXPECT_EQ(GdiHandleCount(), before);
    int local = 0;
    // The address of a plain int, which no call ever handed out as a context.
    HDC bogus = reinterpret_cast<HDC>(&local);
    EXPECT_FALSE(DeleteDC(bogus));
    EXPECT_EQ(SaveDC(bogus), 0);
    EXPECT_EQ(GetBkColor(bogus), CLR_INVALID);
    EXPECT_EQ(GetClipBox(bogus, nullptr), ERROR);
}

TEST(DeviceContext, GetObjectDescribesEachKindAndNothingElse) {
    HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, unsigned(PS_DASH));
    // The pen's width is stored in the X of a point.
    EXPECT_EQ(lp.lopnWidth.X, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    // One byte short of the structure is refused with 0 instead of being filled in part.
    EXPECT_EQ(GetObject(pen, sizeof lp - 1, &lp), 0) << "a buffer too small gets nothing";
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(hatch, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, unsigned(BS_HATCHED));
    EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));
    EXPECT_EQ(lb.lbHatch, uintptr_t(HS_CROSS));
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    EXPECT_EQ(GetObject(region, sizeof lb, &lb), 0) << "a region has no description";
    DeleteObject(region);
    DeleteObject(hatch);
    DeleteObject(pen);
}

TEST(DeviceContext, APrintedPageKeepsItsCapabilitiesUntilItsContextIsDeleted) {
    HBITMAP page = CreateBitmapSurface(40, 30, sfRGB);
    // Both page contexts share one bitmap but carry their own resolution, so deleting the first
    // must not disturb the second.
    HDC first = CreatePageDC(page, TPageCaps{300, 40, 30});
    HDC second = CreatePageDC(page, TPageCaps{600, 40, 30});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetDeviceCaps(first, LOGPIXELSX), 300);
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_EQ(GetDeviceCaps(second, LOGPIXELSX), 600) << "another page keeps its own";
    EXPECT_TRUE(DeleteDC(second));
    // Contexts made afterwards, at whatever address, are screens again.
    const TTestSurface screen(1, 1);
    std::vector<HDC> later;
    // Eight contexts stay open together, which gives the allocator several chances to reuse an
    // address of the deleted pages. Capabilities left behind under such an address would answer
    // 300 or 600 here.
    for (int i = 0; i < 8; ++i) later.push_back(CreateSurfaceDC(page, TPoint{0, 0}, nullptr));
    for (HDC dc : later) {
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(screen.DC(), LOGPIXELSX));
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(screen.DC(), HORZRES));
        DeleteDC(dc);
    }
    DeleteObject(page);
}

TEST(DeviceContext, AWindowContextStartsAfreshWhateverTheOneBeforeItDid) {
    HBITMAP surface = CreateBitmapSurface(6, 4, sfRGB);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // Counted after the surface and pen exist, so the comparison at the end covers just what the
    // rounds create.
    const int before = GdiHandleCount();
    for (int round = 0; round < 4; ++round) {
        HDC dc = CreateSurfaceDC(surface, TPoint{0, 0}, nullptr);
        ASSERT_NE(dc, nullptr);
        TRect box;
        EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION) << "round " << round;
        EXPECT_EQ(box, Rect(0, 0, 6, 4)) << "round " << round;
        // Leaves the pen selected when the context is deleted, so from the second round on the
        // stock pen shows that the selection was not carried over.
        EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN)) << "round " << round;
        // Drawing through a clip of more than one rectangle makes the
        // context's target; the next context must not inherit it.
        HRGN two = CreateRectRgn(0, 0, 1, 1);
        HRGN other = CreateRectRgn(4, 2, 6, 4);
        // The union's bounding box is the whole 6 x 4 surface, but it consists of two separate
        // rectangles, so the box alone cannot stand in for the clip.
        CombineRgn(two, two, other, RGN_OR);
        SelectClipRgn(dc, two);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 6, 4);
        DeleteObject(other);
        DeleteObject(two);
        EXPECT_TRUE(DeleteDC(dc));
    }
    EXPECT_EQ(GdiHandleCount(), before);
    DeleteObject(pen);
    DeleteObject(surface);
}
