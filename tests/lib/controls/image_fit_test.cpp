// Where the image controls draw their picture: the fit and stretch geometry
// on its own, and as the image control and the focus image apply it.
#include "lib/controls/image_fit.h"
#include "tests/lib/controls/image_fixture.h"

namespace {

// Checks where a picture lands inside an image control. The first tests hand a TQzPictureFit
// straight to FitPictureRect and compare the rectangle that comes back; the later ones build real
// controls on a form and read GetImageRect, Width and Height, so they also cover what frames,
// shadow, bevels and auto-size take from the room or add to the control. Where a control is built
// without a size, the expected numbers rest on NewImage's default of 105 x 105. Describe spells
// out a rectangle for the failure messages.
String Describe(const TRect& r) {
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + ")";
}

TEST(PictureFit, KeepsProportionsScalesDownOnlyAndCentres) {
    struct TCase {
        const char* what;
        TQzPictureFit fit;
        TRect expected;
    };
    // The values after the inner rectangle are the control's size, the box, the stretch flag and
    // the picture's size. Centring halves what is left of the 105 pixels and drops the fraction:
    // 40 x 30 gives left (105 - 40) / 2 = 32 and top 37. A scaled picture is centred by its new
    // size: 300 x 200 becomes 99 x 66, so its top is (105 - 66) / 2 = 19.
    const TRect inner{3, 3, 102, 102};  // 99 x 99
    const TCase cases[] = {
        {"smaller: own size, centred", {inner, 105, 105, 0, 0, false, 40, 30}, {32, 37, 72, 67}},
        {"wider: scaled to the width", {inner, 105, 105, 0, 0, false, 198, 50}, {3, 40, 102, 65}},
        {"taller: scaled to the height", {inner, 105, 105, 0, 0, false, 50, 198}, {40, 3, 65, 102}},
        {"both too large", {inner, 105, 105, 0, 0, false, 300, 200}, {3, 19, 102, 85}},
        {"stretched fills the inner area", {inner, 105, 105, 0, 0, true, 40, 30}, {3, 3, 102, 102}},
        {"a box of 50 x 40 centred in the control", {inner, 105, 105, 50, 40, true, 10, 10}, {27, 32, 77, 72}},
        {"a box fits the picture inside it", {inner, 105, 105, 50, 40, false, 100, 100}, {32, 32, 72, 72}},
        {"a box larger than the room is cut to it", {inner, 105, 105, 200, 200, true, 1, 1}, {3, 3, 102, 102}},
        {"a box needs both sides", {inner, 105, 105, 50, 0, false, 40, 30}, {32, 37, 72, 67}},
        {"a 1-pixel-wide picture is drawn 2 wide", {inner, 105, 105, 0, 0, false, 1, 50}, {51, 27, 53, 77}},
        {"a 1-pixel-high picture is drawn 2 high", {inner, 105, 105, 0, 0, false, 50, 1}, {27, 51, 77, 53}},
    };
    for (const TCase& c : cases) {
        const TRect got = FitPictureRect(c.fit);
        EXPECT_EQ(got, c.expected) << c.what << ": " << Describe(got);
    }
}

TEST(PictureFit, RoundsTheScaledSideHalfToEven) {
    struct TCase {
        int avail, width, height, expectedHeight;
    };
    // avail x height / width: 10 * 5 / 4 = 12.5 -> 12; 10 * 7 / 4 = 17.5 -> 18; 10 * 3 / 4 = 7.5 -> 8.
    const TCase cases[] = {{10, 20, 25, 12}, {10, 20, 35, 18}, {10, 20, 15, 8}};
    for (const TCase& c : cases) {
        // The room is 1000 high, so only the width of 10 limits the picture and the height is the
        // side that gets rounded. The ties go both ways, 12.5 down but 17.5 and 7.5 up, which
        // neither truncating nor rounding every half up would give.
        const TQzPictureFit fit{TRect{0, 0, c.avail, 1000}, c.avail, 1000, 0, 0, false, c.width, c.height};
        EXPECT_EQ(FitPictureRect(fit).Height(), c.expectedHeight) << c.width << " x " << c.height;
    }
}

TEST(PictureFit, NoRoomGivesAnEmptyRectangleInsteadOfDividingByIt) {
    struct TCase {
        const char* what;
        TRect inner;
        int boxWidth, boxHeight;
        bool stretch;
    };
    // An inner rectangle of (3,3)-(1,1) has a width of -2. The result must then be zero wide and
    // high, not negative, and one missing side is enough to empty both: the case without height
    // still has 47 pixels of width.
    const TCase cases[] = {
        {"no width", {3, 3, 3, 50}, 0, 0, false},
        {"no height", {3, 3, 50, 3}, 0, 0, true},
        {"narrower than the frame", {3, 3, 1, 1}, 0, 0, false},
        {"narrower than the frame, stretched", {3, 3, 1, 1}, 0, 0, true},
        {"a box in no room", {3, 3, 1, 1}, 20, 20, true},
    };
    for (const TCase& c : cases) {
        const TQzPictureFit fit{c.inner, 4, 4, c.boxWidth, c.boxHeight, c.stretch, 40, 30};
        const TRect got = FitPictureRect(fit);
        EXPECT_EQ(got.Width(), 0) << c.what;
        EXPECT_EQ(got.Height(), 0) << c.what;
    }
}

using ImageGeometry = ImageTest;

TEST_F(ImageGeometry, TheControlFitsIntoItsFrameAndShadow) {
    struct TCase {
        const char* what;
        TQzImageBorderStyle border;
        bool shadow;
        bool stretch;
        TRect expected;
    };
    // The stretched cases show the inner area itself: 1 pixel stays free without a frame, a single
    // frame takes 1 more and a double one 2, and the shadow takes another 2 from the right and
    // bottom only. The last case centres 40 x 30 in the 103 pixels beside the shadow: (103 - 40) /
    // 2 = 31 and (103 - 30) / 2 = 36.
    const TCase cases[] = {
        {"no frame", ibsNone, false, true, {1, 1, 104, 104}},
        {"single frame", ibsSingle, false, true, {2, 2, 103, 103}},
        {"double frame", ibs3DTopBottom, false, true, {3, 3, 102, 102}},
        {"double frame and shadow", ibs3DTopBottom, true, true, {3, 3, 100, 100}},
        {"a small picture stays centred", ibs3DTopBottom, true, false, {31, 36, 71, 66}},
    };
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzImage* image = NewImage(form);
        image->Picture()->SetGraphic(SampleBitmap().get());
        image->SetBorderStyle(c.border);
        image->SetShadow(c.shadow);
        image->Image()->SetStretch(c.stretch);
        EXPECT_EQ(image->GetImageRect(), c.expected) << c.what << ": " << Describe(image->GetImageRect());
        delete image;
    }
}

TEST_F(ImageGeometry, AutoSizeAddsFrameAndShadow) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    image->SetShadow(true);
    image->Picture()->SetGraphic(SampleBitmap(40, 30).get());
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 48);  // 2 x (2 + 1) + 2
    EXPECT_EQ(image->Height(), 38);
    // Both sides are set before the next check, because a box with one side at zero does not
    // count. 50 x 20 plus the same 8 pixels gives 58 x 28.
    image->Image()->SetWidth(50);
    image->Image()->SetHeight(20);
    EXPECT_EQ(image->Width(), 58) << "the box decides when it is set";
    EXPECT_EQ(image->Height(), 28);

    image->SetAlign(alTop);
    image->Image()->SetWidth(10);
    EXPECT_EQ(image->Height(), 28) << "no auto-size for an aligned control";
}

TEST_F(ImageGeometry, AutoSizeNeedsAPictureOrABox) {
    TForm* form = NewForm();
    TQzImage* image = NewImage(form);
    // With neither a picture nor a box there is no size to follow, so the control keeps its bounds
    // instead of shrinking to its bare frame.
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 105);
    EXPECT_EQ(image->Height(), 105);
}

TEST_F(ImageGeometry, AControlSmallerThanItsFrameDrawsNothingAndDoesNotFail) {
    TForm* form = NewForm();
    // Frame and shadow together need 2 x 3 + 2 = 8 pixels, so each of these sizes leaves no room.
    // Repaint puts the drawing through the same case as the geometry.
    for (int size : {0, 1, 3, 6}) {
        TQzImage* image = NewImage(form, 20, 30, size, size);
        image->SetShadow(true);
        image->Picture()->SetGraphic(SampleBitmap().get());
        const TRect r = image->GetImageRect();
        EXPECT_GE(r.Width(), 0) << size;
        EXPECT_GE(r.Height(), 0) << size;
        image->Repaint();
        Settle();
        delete image;
    }
}

TEST_F(ImageGeometry, TheFocusImageFitsInsideItsBevels) {
    TForm* form = NewForm();
    auto* image = NewImage<TQzFocusImage>(form);
    image->Picture()->SetGraphic(SampleBitmap().get());
    image->Image()->SetStretch(true);
    EXPECT_EQ(image->GetImageRect(), (TRect{3, 3, 102, 102})) << "outer bevel 1, plus 2";
    image->SetAutoSize(true);
    image->Image()->SetStretch(false);
    EXPECT_EQ(image->Width(), 46) << "picture + 2 x (1 + 2)";
    EXPECT_EQ(image->Height(), 36);
    // Auto-size is still on, so these settings resize the control at once; together they add 3
    // pixels on each side, from 46 to 52.
    image->SetBevelInner(bes3DTop);
    image->SetBorderWidth(2);
    EXPECT_EQ(image->Width(), 52) << "picture + 2 x (1 + 3 + 2)";
}

}  // namespace
