// The caption buttons of a skinned form, clicked as a person clicks them:
// minimise, maximise, restore and close act on the form.
#include "lib/controls/speed_button.h"
#include "skinned_form_fixture.h"

namespace {

class CaptionButtonsTest : public SkinnedFormTest {
protected:
    void SetUp() override {
        SkinnedFormTest::SetUp();
        // Other tests of this program clear the frame's partners.
        InstallSpeedButtonPartners();
    }
    TSkinnedForm* ShownForm() {
        TSkinnedForm* form = MakeSkinnedForm();
        form->Show();
        Settle();
        return form;
    }
    // Clicks the middle of the title-bar place of `kind`.
    void ClickTitle(TSkinnedForm* form, int kind) {
        TRect place;
        form->Frame->GetHeaderRect(kind, place);
        ASSERT_FALSE(IsRectEmpty(place)) << kind;
        const TPoint p =
            form->Frame->ClientToScreen(TPoint{(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2});
        Display->Click(p.X, p.Y);
        Settle();
    }
};

TEST_F(CaptionButtonsTest, TheFrameShowsCloseMaximizeAndMinimizeAtTheirPlaces) {
    TSkinnedForm* form = ShownForm();
    struct TCase {
        TQzCaptionButtonKind button;
        int place;
    };
    for (const TCase c :
         {TCase{cbkClose, hrkClose}, TCase{cbkMaximize, hrkMaximize}, TCase{cbkMinimize, hrkMinimize}}) {
        auto* button = dynamic_cast<TQzCustomSpeedButton*>(form->Frame->CaptionButton(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        TRect place;
        form->Frame->GetHeaderRect(c.place, place);
        EXPECT_EQ(button->Parent(), form->Frame) << c.button;
        EXPECT_EQ(button->BoundsRect(), place) << c.button;
        EXPECT_TRUE(button->Visible()) << c.button;
    }
    EXPECT_FALSE(form->Frame->CaptionButton(cbkRestore)->Visible()) << "a normal form shows maximize, not restore";
}

TEST_F(CaptionButtonsTest, MinimizeButtonMinimizesTheForm) {
    TSkinnedForm* form = ShownForm();
    ClickTitle(form, hrkMinimize);
    EXPECT_TRUE(IsIconic(form->Handle()));
}

TEST_F(CaptionButtonsTest, MaximizeSwapsForRestoreAndRestoreGivesTheSizeBack) {
    TSkinnedForm* form = ShownForm();
    const TRect normal = form->BoundsRect();
    ClickTitle(form, hrkMaximize);
    EXPECT_TRUE(IsZoomed(form->Handle()));
    EXPECT_GT(form->Width(), normal.Width());
    EXPECT_TRUE(form->Frame->CaptionButton(cbkRestore)->Visible());
    EXPECT_FALSE(form->Frame->CaptionButton(cbkMaximize)->Visible());
    ClickTitle(form, hrkMaximize);  // the restore button sits where maximize was
    EXPECT_FALSE(IsZoomed(form->Handle()));
    EXPECT_EQ(form->BoundsRect(), normal);
    EXPECT_TRUE(form->Frame->CaptionButton(cbkMaximize)->Visible());
    EXPECT_FALSE(form->Frame->CaptionButton(cbkRestore)->Visible());
}

TEST_F(CaptionButtonsTest, CloseButtonClosesTheForm) {
    // Another form is the program's main form: closing the skinned one hides it.
    TForm* main = nullptr;
    Application->CreateForm(main);
    std::unique_ptr<TForm> owned(main);
    TSkinnedForm* form = ShownForm();
    ASSERT_NE(Application->MainForm(), form);
    int closing = 0;
    form->OnCloseQuery = [&closing](TObject*, bool& canClose) {
        ++closing;
        canClose = true;
    };
    ClickTitle(form, hrkClose);
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

}  // namespace
