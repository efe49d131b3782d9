// The five layouts of an image and a caption, fitted and free, and centred as a pair.
#include <gtest/gtest.h>

#include "lib/drawing/image_text_layout.h"

namespace {

TEST(ImageTextLayoutTest, FreeLayoutsFromTheTopLeft) {
    struct TCase {
        TQzInternalControlLayout Layout;
        TRect Image, Text, All;
    };
    // In the free cases the incoming box gives only its top left, 5,5, and comes back as the union
    // of both parts. With iclLeft the image spans 5 to 21, the spacing of 4 moves the text to 25,
    // and its width of 40 ends it at 65. Across the layout both parts take the larger size, here
    // the text's height of 20.
    for (const TCase& c : {TCase{iclLeft, Rect(5, 5, 21, 25), Rect(25, 5, 65, 25), Rect(5, 5, 65, 25)},
                           TCase{iclRight, Rect(49, 5, 65, 25), Rect(5, 5, 45, 25), Rect(5, 5, 65, 25)},
                           TCase{iclTop, Rect(5, 5, 45, 21), Rect(5, 25, 45, 45), Rect(5, 5, 45, 45)},
                           TCase{iclBottom, Rect(5, 29, 45, 45), Rect(5, 5, 45, 25), Rect(5, 5, 45, 45)},
                           TCase{iclOverlay, Rect(5, 5, 45, 25), Rect(5, 5, 45, 25), Rect(5, 5, 45, 25)}}) {
        // All three rectangles are changed by the call, so each case starts from fresh ones.
        TRect r = Rect(5, 5, 500, 500), image = Rect(0, 0, 16, 16), text = Rect(0, 0, 40, 20);
        CalcImageTextLayout(c.Layout, false, r, 4, true, true, text, image);
        EXPECT_EQ(image, c.Image) << GetEnumName(c.Layout);
        EXPECT_EQ(text, c.Text) << GetEnumName(c.Layout);
        EXPECT_EQ(r, c.All) << GetEnumName(c.Layout);
    }
}

TEST(ImageTextLayoutTest, FitCutsTheSpacingAndGivesTheTextTheRest) {
    TRect r = Rect(0, 0, 50, 40), image = Rect(0, 0, 16, 16), text = Rect(0, 0, 30, 30);
    // The image keeps its height of 16 and is widened to the full 50. That leaves 40 - 16 = 24
    // pixels, fewer than the requested spacing of 30.
    CalcImageTextLayout(iclTop, true, r, 30, true, true, text, image);
    EXPECT_EQ(image, Rect(0, 0, 50, 16));
    EXPECT_EQ(text, Rect(0, 40, 50, 40));  // spacing cut to 24, the text gets 0 pixels
    // The text rectangle still holds the previous result, yet the fitted text is expected to fill
    // whatever remains: 16 + 4 = 20 up to 100.
    r = Rect(0, 0, 100, 20);
    image = Rect(0, 0, 16, 16);
    CalcImageTextLayout(iclLeft, true, r, 4, true, true, text, image);
    EXPECT_EQ(image, Rect(0, 0, 16, 20));
    EXPECT_EQ(text, Rect(20, 0, 100, 20));
}

TEST(ImageTextLayoutTest, HiddenPartsOverlay) {
    TRect r = Rect(0, 0, 100, 100), image = Rect(0, 0, 16, 16), text = Rect(0, 0, 40, 12);
    // With one part switched off, both boxes take the image's 16 by 16; neither the caption's
    // width of 40 nor the spacing is added.
    CalcImageTextLayout(iclLeft, false, r, 4, false, true, text, image);
    EXPECT_EQ(image, Rect(0, 0, 16, 16));
    EXPECT_EQ(text, image);
}

TEST(ImageTextLayoutTest, PlacedAsACentredPair) {
    TRect image = Rect(0, 0, 16, 16), text = Rect(0, 0, 40, 12);
    // The pair is 16 + 2 + 40 = 58 wide, so it starts at (100 - 58) / 2 = 21. Each part is centred
    // vertically by its own height, giving tops of 2 and 4.
    PlaceImageAndText(iclLeft, Rect(0, 0, 100, 20), image, 2, true, true, text);
    EXPECT_EQ(image, Rect(21, 2, 37, 18));
    EXPECT_EQ(text, Rect(39, 4, 79, 16));
    image = Rect(0, 0, 16, 16);
    text = Rect(0, 0, 40, 12);
    // Stacked, the pair is 12 + 2 + 16 = 30 high in a box of 50, so the text starts at 10 + 10 =
    // 20.
    PlaceImageAndText(iclBottom, Rect(10, 10, 110, 60), image, 2, true, true, text);
    EXPECT_EQ(text, Rect(40, 20, 80, 32));
    EXPECT_EQ(image, Rect(52, 34, 68, 50));
    // A hidden image takes no room and there is no spacing.
    image = Rect(0, 0, 16, 16);
    text = Rect(0, 0, 40, 12);
    // The text alone is centred, at (100 - 40) / 2 = 30; counting the spacing of 8 would have
    // moved it to 26.
    PlaceImageAndText(iclRight, Rect(0, 0, 100, 20), image, 8, true, false, text);
    EXPECT_EQ(text, Rect(30, 4, 70, 16));
    EXPECT_EQ(image.Width(), 0);
}

}  // namespace
