// The set picker pages name the chosen set on their samples, starting with
// the first set of the display package.
#include "edit_page_fixture.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "programs/controltour/pages/wd_sets_pickers.h"

namespace {

// Fills the application's display package with two sets of each kind, then opens picker pages and
// checks which set their samples name. A page starts on the first set, so the sets must be in the
// package before a page opens. Picking the second name, or clicking an option box, must then reach
// the sample or the picker.
class SetsPageTest : public EditPageTest {
protected:
    void SetUp() override {
        EditPageTest::SetUp();
        TQzPkgDisplay& display = *StartApplication().PkgDisplay();
        for (const char* name : {"sb0001", "sb0002"}) display.SetsBackGround().Add(name);
        for (const char* name : {"sc0001", "sc0002"}) display.SetsColor().Add(name);
        for (const char* name : {"sf0001", "sf0002"}) display.SetsFont().Add(name);
    }
};

TEST_F(SetsPageTest, BackGroundPagesNameTheChosenSetOnThePanel) {
    auto& combo = OpenPage<TFrCBSetsBackGround1>();
    EXPECT_EQ(combo.PanelSB->SetBackGround()->Name(), "sb0001");
    combo.Picker->SetValue(Variant(String("sb0002")));
    EXPECT_EQ(combo.PanelSB->SetBackGround()->Name(), "sb0002");
    Driver->Click(Path("CBVisibleColors"));
    // Compared with the box rather than a fixed value, so the check holds whichever state the box
    // starts in.
    EXPECT_EQ(combo.Picker->VisibleColors(), combo.CBVisibleColors->Checked());

    auto& list = OpenPage<TFrLBSetsBackGround1>();
    EXPECT_EQ(list.PanelSB->SetBackGround()->Name(), "sb0001");
    Driver->Click(Path("CBAutoColumns"));
    // The first click gives columns a fixed width of 200; the second must take it back to 0 and
    // leave no column count behind.
    EXPECT_EQ(list.Picker->ColumnWidth(), 200);
    Driver->Click(Path("CBAutoColumns"));
    EXPECT_EQ(list.Picker->ColumnWidth(), 0);
    EXPECT_EQ(list.Picker->Columns(), 0);
}

TEST_F(SetsPageTest, ColourSetPagesNameTheTextOrShadowSet) {
    auto& page = OpenPage<TFrLBSetsColor1>();
    TQzLabelText& text = *page.QzLabel1->Text();
    EXPECT_EQ(text.SetColText()->Name(), "sc0001");
    // The radio group decides which set a pick goes to, so it is changed before the picker. The
    // pick then lands on the shadow, and the text must keep sc0001.
    page.RGColor->SetValue(Variant(Integer(1)));
    page.Picker->SetValue(Variant(String("sc0002")));
    EXPECT_EQ(text.SetColShadow()->Name(), "sc0002");
    EXPECT_EQ(text.SetColText()->Name(), "sc0001");
}

TEST_F(SetsPageTest, FontSetComboNarrowsTheStyleBoxWhileBothTextsShow) {
    auto& page = OpenPage<TFrCBSetsFont1>();
    EXPECT_EQ(page.QzLabel1->Text()->SetFont()->Name(), "sf0001");
    // The clicks below toggle, so the widths are right only if both boxes start checked: names off
    // gives 60, names on again 30, descriptions off 60.
    ASSERT_TRUE(page.CBVisibleDescriptions->Checked());
    ASSERT_TRUE(page.CBVisibleNames->Checked());
    Driver->Click(Path("CBVisibleNames"));
    EXPECT_EQ(page.Picker->FontStyleBox()->Width(), 60);
    Driver->Click(Path("CBVisibleNames"));
    EXPECT_EQ(page.Picker->FontStyleBox()->Width(), 30);
    Driver->Click(Path("CBVisibleDescriptions"));
    EXPECT_EQ(page.Picker->FontStyleBox()->Width(), 60);
    Driver->Click(Path("CBFontSampleBox"));
    EXPECT_EQ(page.Picker->FontSampleBox()->Visible(), page.CBFontSampleBox->Checked());
}

TEST_F(SetsPageTest, FontSetListLeavesTheStyleBoxWidthAlone) {
    auto& page = OpenPage<TFrLBSetsFont1>();
    // Read before the click, since this page must keep whatever width the box has, unlike the
    // combo page, which switches between 30 and 60.
    const Integer width = page.Picker->FontStyleBox()->Width();
    Driver->Click(Path("CBVisibleNames"));
    EXPECT_FALSE(page.Picker->VisibleNames());
    EXPECT_EQ(page.Picker->FontStyleBox()->Width(), width);
    page.Picker->SetValue(Variant(String("sf0002")));
    EXPECT_EQ(page.QzLabel1->Text()->SetFont()->Name(), "sf0002");
}

}  // namespace
