/*
 * Checks an image list by its pixels: images added, inserted, replaced and deleted are read back
 * as bitmaps, and drawing is judged by what it leaves on a canvas filled beforehand. Both tests
 * start from an empty list of 4 x 4 images whose change handler counts notifications. Source
 * bitmaps can carry a left column of another colour, which shows where a wide one was cut and
 * gives masking a column to keep.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/images/image_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"

namespace {

// A `width` x 4 bitmap in `fill`, with its left column in `edge`.
std::unique_ptr<TBitmap> Strip(int width, TColor fill, TColor edge) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, 4);
    bitmap->Canvas()->Brush()->SetColor(fill);
    bitmap->Canvas()->FillRect({0, 0, width, 4});
    bitmap->Canvas()->Brush()->SetColor(edge);
    bitmap->Canvas()->FillRect({0, 0, 1, 4});
    return bitmap;
}

std::unique_ptr<TBitmap> Target(TColor fill) {
    auto target = std::make_unique<TBitmap>();
    target->SetSize(10, 10);
    target->Canvas()->Brush()->SetColor(fill);
    target->Canvas()->FillRect({0, 0, 10, 10});
    return target;
}

class TImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        List.SetWidth(4);
        List.SetHeight(4);
        // Attached after the sizes are set, so setting them is not counted.
        List.OnChange = [this](TObject*) { ++Changes; };
    }
    TImageList List{nullptr};
    int Changes = 0;
};

TEST_F(TImageListTest, AddCutsAWideBitmapAndIndexesAreChecked) {
    auto strip = Strip(12, clRed, clBlue);
    EXPECT_EQ(List.Add(strip.get(), nullptr), 0);
    EXPECT_EQ(List.Count(), 3);
    auto green = Strip(4, clLime, clLime);
    EXPECT_EQ(List.AddMasked(green.get(), clNone), 3);
    // The list is now green, the strip's three pieces, green. Of the pieces only the first has the
    // blue column, so image 2 is red from its left edge.
    List.Insert(0, green.get(), nullptr);
    EXPECT_EQ(List.Count(), 5);
    TBitmap out;
    List.GetBitmap(0, &out);
    EXPECT_EQ(out.Width(), 4);
    EXPECT_EQ(out.Canvas()->Pixels(0, 0), clLime);
    List.GetBitmap(1, &out);
    EXPECT_EQ(out.Canvas()->Pixels(0, 0), clBlue);  // the first piece starts at the strip's left edge
    List.GetBitmap(2, &out);
    EXPECT_EQ(out.Canvas()->Pixels(0, 0), clRed);
    List.Delete(0);
    List.Replace(0, green.get(), nullptr);
    List.GetBitmap(0, &out);
    EXPECT_EQ(out.Canvas()->Pixels(1, 1), clLime);
    // Add, AddMasked, Insert, Delete and Replace give one notice each; the strip counts once
    // although it adds three images.
    EXPECT_EQ(Changes, 5);

    // Four images are left, so 3 is the last valid index; the refused calls must leave all four in
    // place.
    EXPECT_THROW(List.Delete(4), EInvalidOperation);
    EXPECT_THROW(List.Replace(-1, green.get(), nullptr), EInvalidOperation);
    EXPECT_THROW(List.Insert(5, green.get(), nullptr), EInvalidOperation);
    EXPECT_THROW(List.Add(nullptr, nullptr), EInvalidOperation);
    EXPECT_EQ(List.Count(), 4);
    // A new size drops the images.
    List.SetWidth(8);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(TImageListTest, DrawLeavesMaskedPixelsAlone) {
    auto image = Strip(4, clRed, clBlue);
    List.AddMasked(image.get(), clRed);
    auto mask = std::make_unique<TBitmap>();
    mask->SetSize(4, 4);
    mask->Canvas()->Brush()->SetColor(clWhite);
    mask->Canvas()->FillRect({0, 0, 4, 4});
    mask->Canvas()->Brush()->SetColor(clBlack);
    mask->Canvas()->FillRect({3, 0, 4, 4});  // only the right column is drawn
    List.Add(image.get(), mask.get());

    auto target = Target(clWhite);
    // Drawn at (2, 2), so target pixel (4, 2) is image pixel (2, 0).
    List.Draw(target->Canvas(), 2, 2, 0);
    EXPECT_EQ(target->Canvas()->Pixels(2, 2), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(4, 2), clWhite);  // a red pixel: masked
    List.Draw(target->Canvas(), 2, 2, 1);
    EXPECT_EQ(target->Canvas()->Pixels(5, 3), clRed);
    List.Draw(target->Canvas(), 2, 2, 7);  // out of range: nothing
    EXPECT_EQ(target->Canvas()->Pixels(7, 7), clWhite);

    // A background colour fills the masked pixels; disabled images are grey.
    List.SetBkColor(clYellow);
    target = Target(clWhite);
    List.Draw(target->Canvas(), 0, 0, 0, false);
    const TColor greyed = target->Canvas()->Pixels(0, 0);
    // Equal red, green and blue bytes make a grey; which grey is left open.
    EXPECT_EQ(greyed & 0xFF, (greyed >> 8) & 0xFF);
    EXPECT_EQ(greyed & 0xFF, (greyed >> 16) & 0xFF);
    List.Draw(target->Canvas(), 0, 0, 0);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), clYellow);

    // dsSelected mixes half of the blend colour in.
    List.SetBkColor(clNone);
    List.SetBlendColor(clWhite);
    List.SetDrawingStyle(dsSelected);
    target = Target(clBlack);
    List.Draw(target->Canvas(), 0, 0, 0);
    // Blue is 0xFF0000, with red in the low byte. Half white lifts green and red from 0 to 255 / 2
    // = 127 (0x7F), while blue stays 0xFF. The masked pixel beside it takes no blend.
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), TColor(0xFF7F7F));
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), clBlack);
}

}  // namespace
