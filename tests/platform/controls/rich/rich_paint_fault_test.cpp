// Painting that fails half-way gives back every drawing object it made and
// leaves the context as it found it.
#include <stdexcept>

#include "platform/controls/rich/rich_edit.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "tests/platform/controls/edit_fixture.h"

namespace {

class TRichPaintFaultTest : public TEditTest {
protected:
    ~TRichPaintFaultTest() override { DrawingFault() = nullptr; }
};

TEST_F(TRichPaintFaultTest, AThrowingFillLeaksNoObjectAndKeepsTheContext) {
    TRichEdit* edit = NewEdit<TRichEdit>("some text", 200, 80);
    HBITMAP surface = CreateBitmapSurface(200, 80, sfRGB);
    HDC dc = CreateSurfaceDC(surface, TPoint{0, 0}, nullptr);
    const int levelBefore = SaveDC(dc);
    RestoreDC(dc, levelBefore);
    const int before = GdiHandleCount();

    DrawingFault() = [] { throw std::runtime_error("fill failed"); };
    EXPECT_THROW(edit->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0), std::runtime_error);
    DrawingFault() = nullptr;

    EXPECT_EQ(GdiHandleCount(), before);
    EXPECT_EQ(SaveDC(dc), levelBefore);  // the painting's saved state was restored
    DeleteDC(dc);
    DeleteObject(surface);
}

}  // namespace
