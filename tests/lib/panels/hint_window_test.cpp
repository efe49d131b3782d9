// The skinned hint window: its look taken from the application when it is
// made, never smaller than its skin image while it has a region, its size
// measured with the display's margins, and its background from its set.
#include "lib/groups/config_hints.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/hint_window.h"
#include "platform/graphics/colors.h"
#include "skinned_form_fixture.h"

namespace {

// Checks the size, border, region and background of a hint window against the display settings of
// a skinned form's application. SetUp makes that form and keeps its display in Package; a test
// changes Package, or calls UseHintSkin, and only then calls NewHint, because a hint takes its
// look when it is made. ActivateHint then shows the window, while CalcHintRect only measures.
class HintWindowTest : public SkinnedFormTest {
protected:
    void SetUp() override {
        SkinnedFormTest::SetUp();
        Form = MakeSkinnedForm();
        Package = Form->App->PkgDisplay();
    }
    void TearDown() override {
        // The hint is destroyed before the base class tears down. Left to the member's own
        // destructor, it would outlive the form and the display it was made with.
        Hint.reset();
        SkinnedFormTest::TearDown();
    }
    // A plain skin image of `width` x `height` in the User images, made the
    // hints' skin.
    void UseHintSkin(int width, int height) {
        TQzPkgImagesImage* image = Package->UserImages().Images().Add(9);
        TBitmap bitmap;
        bitmap.SetSize(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = 0x40A040u;
        // The outline covers the whole image. It is deleted right after StoreSkin, so the stored
        // skin must not depend on this handle.
        HRGN outline = CreateRectRgn(0, 0, width, height);
        StoreSkin(*image, bitmap, 4, outline);
        DeleteObject(outline);
        Form->App->CfgHints()->Skin()->Image()->SetImage("User", 9);
    }
    TQzHintWindow* NewHint() {
        // Each call replaces the hint of the call before and destroys it, so a pointer from an
        // earlier NewHint is dead afterwards.
        Hint = std::make_unique<TQzHintWindow>(nullptr);
        return Hint.get();
    }
    TSkinnedForm* Form = nullptr;
    TQzPkgDisplay* Package = nullptr;
    std::unique_ptr<TQzHintWindow> Hint;
};

TEST_F(HintWindowTest, WithARegionTheHintIsNeverSmallerThanItsSkinImage) {
    Package->SetHintWinRgn(true);
    UseHintSkin(100, 40);
    TQzHintWindow* hint = NewHint();
    // The rectangle asks for 30 x 15, and both sides are raised to the skin's 100 x 40.
    hint->ActivateHint(TRect{200, 200, 230, 215}, "Hi");
    Settle();
    EXPECT_EQ(hint->Width(), 100);
    EXPECT_EQ(hint->Height(), 40);
    EXPECT_TRUE(hint->HasRegion());
    EXPECT_FALSE(GetWindowLongPtr(hint->Handle(), GWL_STYLE) & WS_BORDER);

    // The same window is shown again with 180 x 60. Both sides exceed the skin's, so the image
    // sets a lower limit and not a fixed size.
    hint->ActivateHint(TRect{200, 200, 380, 260}, "A longer hint");
    Settle();
    EXPECT_EQ(hint->Width(), 180) << "a larger hint keeps its size";
    EXPECT_EQ(hint->Height(), 60);
}

TEST_F(HintWindowTest, WithoutARegionTheHintKeepsItsSizeAndBorder) {
    Package->SetHintWinRgn(false);
    UseHintSkin(100, 40);
    TQzHintWindow* hint = NewHint();
    hint->ActivateHint(TRect{200, 200, 350, 230}, "Hi");
    Settle();
    EXPECT_EQ(hint->Width(), 150);
    EXPECT_EQ(hint->Height(), 30) << "lower than the skin image";
    EXPECT_FALSE(hint->HasRegion());
    EXPECT_TRUE(GetWindowLongPtr(hint->Handle(), GWL_STYLE) & WS_BORDER);
}

// The display's margins count only for a hint with a region; without one the
// platform's fixed frame of 6 by 2 pixels does.
TEST_F(HintWindowTest, TheHintIsMeasuredWithTheDisplaysMargins) {
    Package->SetHintMarginLeft(3);
    Package->SetHintMarginRight(5);
    Package->SetHintMarginTop(4);
    Package->SetHintMarginBottom(6);
    Package->SetHintWinRgn(false);
    const TRect plain = NewHint()->CalcHintRect(300, "Due date", nullptr);
    // The switch comes between the two measurements, and a new hint is made for the second, so
    // that each has the look it was made with.
    Package->SetHintWinRgn(true);
    const TRect skinned = NewHint()->CalcHintRect(300, "Due date", nullptr);
    // Comparing differences cancels the size of the text, so the font does not matter. The skinned
    // hint is 12 - 6 = 6 pixels wider, its width having 4 more than the two margins, and 10 - 2 =
    // 8 pixels higher.
    EXPECT_EQ(skinned.Width() - plain.Width(), (3 + 5 + 4) - 6);
    EXPECT_EQ(skinned.Height() - plain.Height(), (4 + 6) - 2);
    EXPECT_EQ(plain.Left, 0);
    EXPECT_EQ(plain.Top, 0);
}

TEST_F(HintWindowTest, ALongHintWrapsWithinTheWidthLeftByTheMargins) {
    Package->SetHintWinRgn(true);
    Package->SetHintMarginLeft(10);
    Package->SetHintMarginRight(10);
    Package->SetHintMarginTop(0);
    Package->SetHintMarginBottom(0);
    const String words = "The customer owes this amount by the end of the month named in the invoice";
    const TRect oneLine = NewHint()->CalcHintRect(2000, words, nullptr);
    const TRect wrapped = NewHint()->CalcHintRect(300, words, nullptr);
    // If the words fitted into 300 pixels on one line, the checks below would prove nothing about
    // wrapping.
    ASSERT_GT(oneLine.Width(), 300);
    EXPECT_LE(wrapped.Width(), 300);
    EXPECT_GT(wrapped.Height(), oneLine.Height() * 3 / 2) << "at least two lines";
}

TEST_F(HintWindowTest, ASkinlessHintWithARegionIsFilledFromItsBackgroundSet) {
    Package->SetHintWinRgn(true);
    TQzHintWindow* hint = NewHint();
    hint->ActivateHint(TRect{300, 300, 420, 330}, "");
    Settle();
    const TPoint inside = hint->ClientToScreen(TPoint{hint->Width() / 2, hint->Height() / 2});
    const TColor background = Form->App->CfgHints()->SetBackGround()->GetColor();
    // The mask drops the top byte of the pixel, so only the three colour parts are compared.
    EXPECT_EQ(Display->GetScreenPixel(inside.X, inside.Y) & 0xFFFFFF, ColorToRGB(background));
}

}  // namespace
