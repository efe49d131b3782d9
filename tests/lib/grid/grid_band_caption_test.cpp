// Where a band's caption lands in its header cell: centred while it fits,
// and from the cell's left when a word is wider than the band.
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/grid/grid_fixture.h"

namespace {

// Used for the bitmap's height and for the painted rectangle, so the header fills its picture.
constexpr Integer HeaderHeight = 20;

class GridBandCaption : public GridTest {
protected:
    // The band's header painted alone into a picture of the given width.
    std::unique_ptr<TBitmap> Header(TQzGrid* grid, TQzGridBand* band, Integer width) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetSize(width, HeaderHeight);
        grid->PaintBandHeader(band, *picture->Canvas(), TRect{0, 0, width, HeaderHeight});
        return picture;
    }
    // Reads b at a's coordinates, so both pictures must have the same size; the test paints both
    // with the width of one case.
    static bool SamePixels(TBitmap& a, TBitmap& b) {
        for (Integer y = 0; y < a.Height(); ++y)
            for (Integer x = 0; x < a.Width(); ++x)
                if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) return false;
        return true;
    }
    static bool HasInk(TBitmap& picture) {
        // The ground colour is taken at the middle of row 3, and 3 pixels at each edge are left
        // out so that a border does not count as ink. At width 22 this samples column 11 and
        // searches columns 3 to 18, rows 3 to 16.
        const TColor ground = picture.Canvas()->Pixels(picture.Width() / 2, 3);
        for (Integer y = 3; y < picture.Height() - 3; ++y)
            for (Integer x = 3; x < picture.Width() - 3; ++x)
                if (picture.Canvas()->Pixels(x, y) != ground) return true;
        return false;
    }
};

TEST_F(GridBandCaption, ACentredCaptionTooWideForItsBandStartsAtTheLeft) {
    struct TCase {
        const char* Name;
        Integer Width;
        bool AsLeftAligned;
    };
    const TCase cases[] = {
        {"a wide band keeps the caption centred", 160, false},
        {"a band narrower than the word shows its beginning", 22, true},
    };
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridBand* band = grid->Bands()->Add();
    band->SetCaption("Image");
    grid->Rebuild();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The left-aligned picture is the reference: at width 22 the centred one must match it
        // pixel for pixel, at 160 it must differ.
        band->SetAlignment(aliLeft);
        const std::unique_ptr<TBitmap> left = Header(grid, band, c.Width);
        band->SetAlignment(aliCenter);
        const std::unique_ptr<TBitmap> centred = Header(grid, band, c.Width);
        // Two empty pictures would also be equal, so ink is required first.
        ASSERT_TRUE(HasInk(*centred)) << "the caption is drawn";
        EXPECT_EQ(SamePixels(*left, *centred), c.AsLeftAligned);
    }
}

}  // namespace
