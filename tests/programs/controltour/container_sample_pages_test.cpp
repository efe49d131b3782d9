// The pages without options open on their own, packages or not, with their
// sample controls, and the up-downs step the edits they are attached to.
#include "container_page_fixture.h"
#include "lib/bars/outlook_bar.h"
#include "lib/bars/up_down.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/panels/shape.h"
#include "programs/controltour/pages/wd_label1.h"
#include "programs/controltour/pages/wd_outlook_bar2.h"

namespace {

TEST_F(ContainerPageTest, SamplePagesOpenWithTheirControls) {
    // Pairs a control with the way to open its page. The page type is a template argument of
    // OpenPage, so each case wraps its own call in a function, which lets different pages share
    // one array.
    struct TCase {
        const char* Path;
        std::function<void()> Open;
    };
    const TCase cases[] = {
        {"FrLabel1/QzLabel4", [this] { OpenPage<TFrLabel1>(); }},
        {"FrPkgImage1/QzPkgImage8", [this] { OpenPage<TFrPkgImage1>(); }},
        {"FrShape1/QzShape8", [this] { OpenPage<TFrShape1>(); }},
        {"FrUpDown1/QzUpDown3", [this] { OpenPage<TFrUpDown1>(); }},
        {"FrOutLookBar1/QzOutLookBar1", [this] { OpenPage<TFrOutLookBar1>(); }},
    };
    for (const TCase& c : cases) {
        c.Open();
        // A missing control is reported with its path, and the loop still goes on to the remaining
        // pages.
        EXPECT_NO_THROW(Driver->FindControl(c.Path)) << c.Path;
    }
    // This relies on the outlook bar page being the last case, because the driver is still on it.
    // A case added after it would break this line.
    EXPECT_EQ(Driver->Find<TQzOutLookBar>("FrOutLookBar1/QzOutLookBar1").PageCount(), 8);
}

TEST_F(ContainerPageTest, TheUpDownStepsItsEdit) {
    OpenPage<TFrUpDown1>();
    auto& upDown = Driver->Find<TQzUpDown>("FrUpDown1/QzUpDown1");
    auto& edit = Driver->Find<TQzEdit>("FrUpDown1/QzEdit1");
    // The clicks below are judged by this edit's value, so the up-down must really be attached to
    // it.
    ASSERT_EQ(upDown.Associate(), &edit);
    // Three pixels below the top edge lies the part that steps up; three above the bottom edge
    // lies the part that steps down. The edit goes from 0 to 1, then with two clicks to -1.
    Driver->Click("FrUpDown1/QzUpDown1", {upDown.Width() / 2, 3});
    EXPECT_EQ(edit.Value().AsInteger(), 1);
    Driver->Click("FrUpDown1/QzUpDown1", {upDown.Width() / 2, upDown.Height() - 3});
    // Lets the first step down finish before the same spot is clicked again.
    TDriver::Settle();
    Driver->Click("FrUpDown1/QzUpDown1", {upDown.Width() / 2, upDown.Height() - 3});
    EXPECT_EQ(edit.Value().AsInteger(), -1);
}

// Each outlook bar opens on its first page, whose controls show.
TEST_F(ContainerPageTest, TheOutlookBarsOpenOnTheirFirstPageWithItsControlsShown) {
    struct TCase {
        const char* Bar;
        const char* Control;
        std::function<void()> Open;
    };
    const TCase cases[] = {
        {"FrOutLookBar1/QzOutLookBar1", "FrOutLookBar1/QzLabelPage1", [this] { OpenPage<TFrOutLookBar1>(); }},
        {"FrOutLookBar2/OutLookBar1", "FrOutLookBar2/SBOption1", [this] { OpenPage<TFrOutLookBar2>(); }},
    };
    for (const TCase& c : cases) {
        c.Open();
        auto& bar = Driver->Find<TQzOutLookBar>(c.Bar);
        // The lines below read from the active page, so a bar without one ends the test here.
        ASSERT_NE(bar.ActivePage(), nullptr) << c.Bar;
        EXPECT_EQ(bar.ActivePage()->PageIndex(), 0) << c.Bar;
        const TControl& control = Driver->FindControl(c.Control);
        // Visible alone would also hold for a control squeezed to nothing, so its size is checked
        // as well.
        EXPECT_TRUE(control.Visible() && control.Width() > 0 && control.Height() > 0) << c.Control;
        EXPECT_TRUE(bar.ActivePage()->Visible() && bar.ActivePage()->Height() > 40) << c.Bar << " page is collapsed";
    }
}

// A check box says what it is in the caption beside it.
TEST_F(ContainerPageTest, TheOutlookPagesCheckBoxesSayWhoseTheyAre) {
    OpenPage<TFrOutLookBar1>();
    auto& check = Driver->Find<TQzCheckBox>("FrOutLookBar1/QzCheckBoxPage1");
    auto* caption = dynamic_cast<TQzCustomILabel*>(check.ILabel());
    // The cast gives null both when the check box has no label and when the label is of another
    // type; either way the caption can't be read.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption(), "Check box of page 1");
}

}  // namespace
