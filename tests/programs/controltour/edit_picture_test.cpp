// A few of the edit group's pages as a person sees them, compared with
// reviewed pictures: shaped check boxes after their options changed, the
// radio group with its big radios, the memo bar with an element hidden and
// the progress bars stepped.
#include "edit_page_fixture.h"
#include "lib/bars/progress_bar.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "platform/graphics/bitmap.h"
#include "programs/controltour/pages/wd_check_boxes.h"
#include "programs/controltour/pages/wd_progress_bar1.h"
#include "programs/controltour/pages/wd_radio_groups.h"
#include "programs/controltour/pages/wd_text_bars.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

TEST_F(EditPageTest, PictureOfTheShapedCheckBoxes) {
    auto& page = OpenPage<TFrCheckBox2>();
    page.CBShape->SetValue(Variant(Integer(shaEllipse)));
    page.CBPenStyle->SetValue(Variant(Integer(pesSolid)));
    Driver->Click(Path("CBShadow"));
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture(Page->Name()), "controltour_check_box2"));
}

TEST_F(EditPageTest, PictureOfTheRadioGroupWithBigRadios) {
    OpenPage<TFrRadioGroup3>();
    Driver->Click(Path("QzRadioButton1"));
    Driver->Click(Path("CBTextAngle"));
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture(Page->Name()), "controltour_radio_group3"));
}

TEST_F(EditPageTest, PictureOfTheMemoBarWithoutItsLoadButton) {
    auto& page = OpenPage<TFrMemoBar1>();
    const TRect loadRow = page.LBEleShow->ItemRect(1);
    Driver->Click(Path("LBEleShow"), TPoint{loadRow.Left + 8, (loadRow.Top + loadRow.Bottom) / 2});
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture(Page->Name()), "controltour_memo_bar"));
}

TEST_F(EditPageTest, PictureOfTheSteppedProgressBars) {
    OpenPage<TFrProgressBar1>();
    // The running band would never draw the same twice.
    Driver->Click(Path("CBIndeterminate"));
    Driver->Click(Path("CB2"));
    for (int i = 0; i < 4; ++i) Driver->Click(Path("SBInc"));
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*Driver->Capture(Page->Name()), "controltour_progress_bar"));
}

}  // namespace
