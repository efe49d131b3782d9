// The standard "EDIT" class: a hidden edit window paints its text, in its
// font and alignment, into the device context a WM_PAINT hands it.
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "window_fixture.h"

namespace {

class EditClass : public TWindowTest {
protected:
    // Columns of a 120 x 24 white picture that the edit's text darkened.
    std::vector<int> InkColumns(HWND edit) {
        HBITMAP surface = CreateBitmapSurface(120, 24, sfRGB);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, surface);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, TRect{0, 0, 120, 24}, white);
        DeleteObject(white);
        SendMessage(edit, WM_PAINT, WPARAM(dc), 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        std::vector<int> columns;
        const TSurfacePixels pixels = GetSurfacePixels(surface);
        for (int x = 0; x < 120; ++x) {
            bool ink = false;
            for (int y = 0; y < 24 && !ink; ++y)
                ink = (reinterpret_cast<const uint32_t*>(pixels.Bits + y * pixels.Stride)[x] & 0xFFFFFF) != 0xFFFFFF;
            if (ink) columns.push_back(x);
        }
        DeleteObject(surface);
        return columns;
    }
};

TEST_F(EditClass, AHiddenEditPaintsItsTextIntoTheGivenContext) {
    HWND parent = Top(Bounds(0, 0, 200, 100));
    HWND left = CreateWindowEx(0, "EDIT", "Total", WS_CHILD, 0, 0, 120, 24, parent);
    HWND right = CreateWindowEx(0, "Edit", "Total", WS_CHILD | 0x0002 /* ES_RIGHT */, 0, 0, 120, 24, parent);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const std::vector<int> leftInk = InkColumns(left);
    const std::vector<int> rightInk = InkColumns(right);
    ASSERT_FALSE(leftInk.empty());
    ASSERT_FALSE(rightInk.empty());
    EXPECT_LT(leftInk.front(), 10);
    EXPECT_LT(leftInk.back(), 60);
    EXPECT_GT(rightInk.front(), 60);
    EXPECT_GT(rightInk.back(), 110);
    // Its font is the one it was given.
    HFONT font = HFONT(GetStockObject(SYSTEM_FONT));
    SendMessage(left, WM_SETFONT, WPARAM(font), 0);
    EXPECT_EQ(HFONT(SendMessage(left, WM_GETFONT, 0, 0)), font);
    // An empty edit paints nothing.
    SetWindowText(left, "");
    EXPECT_TRUE(InkColumns(left).empty());
}

}  // namespace
