// The named colour pages change the colour sets their sample labels share
// with the program, the text's or the shadow's as RGColor says.
#include "edit_page_fixture.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/lists/colour_pickers.h"
#include "platform/graphics/colors.h"
#include "programs/controltour/pages/wd_colour_pickers.h"

namespace {

TEST_F(EditPageTest, ChosenColoursGoIntoTheSharedTextAndShadowSets) {
    TQzPkgDisplay& display = *StartApplication().PkgDisplay();
    TQzPkgDisplaySetColor& text = *display.SetsColor().Add("sc0102");
    TQzPkgDisplaySetColor& shadow = *display.SetsColor().Add("sc0103");
    text.SetColor(RGB(1, 2, 3));
    shadow.SetColor(RGB(4, 5, 6));

    auto& combo = OpenPage<TFrCBColors1>();
    ASSERT_GT(combo.Picker->Items()->Count(), 3);
    const auto colourOf = [&combo](Integer index) {
        return StringToColor(combo.Picker->Items()->Items(index)->Value());
    };
    // Opening the page leaves the shared colour as it was: no item names it.
    EXPECT_EQ(text.Color(), RGB(1, 2, 3));
    EXPECT_TRUE(VarIsNull(combo.Picker->Value()));
    combo.Picker->SetValue(Variant(combo.Picker->Items()->Items(2)->Value()));
    EXPECT_EQ(text.Color(), colourOf(2));
    combo.RGColor->SetValue(Variant(Integer(1)));
    combo.Picker->SetValue(Variant(combo.Picker->Items()->Items(3)->Value()));
    EXPECT_EQ(shadow.Color(), colourOf(3));
    EXPECT_EQ(text.Color(), colourOf(2));
    const TColor chosenText = colourOf(2);
    const TColor chosenShadow = colourOf(3);

    // The list page's label draws with the same sets and shows both colours
    // chosen on the combo page; its list opens on the text's colour.
    auto& list = OpenPage<TFrLBColors1>();
    EXPECT_EQ(list.QzLabel1->Text()->SetColShadow()->GetColor(), chosenShadow);
    EXPECT_EQ(list.QzLabel1->Text()->SetColText()->GetColor(), chosenText);
    EXPECT_EQ(text.Color(), chosenText);
    ASSERT_FALSE(VarIsNull(list.Picker->Value()));
    EXPECT_EQ(StringToColor(list.Picker->Value().AsString()), chosenText);
}

// The list's last item is "[Custom]" until the colour dialog gave it a
// colour: picking it then (a click, End) leaves the shared colour alone, and
// a colour chosen for it colours the label.
TEST_F(EditPageTest, TheCustomItemColoursOnlyOnceItHoldsAColour) {
    TQzPkgDisplay& display = *StartApplication().PkgDisplay();
    TQzPkgDisplaySetColor& text = *display.SetsColor().Add("sc0102");
    text.SetColor(RGB(1, 2, 3));
    auto& page = OpenPage<TFrLBColors1>();
    TQzStateItem* custom = page.Picker->Items()->Items(page.Picker->Items()->Count() - 1);
    ASSERT_EQ(custom->Value(), "[Custom]");

    EXPECT_NO_THROW(page.Picker->SetValue(Variant(custom->Value())));
    EXPECT_EQ(text.Color(), RGB(1, 2, 3));

    page.Picker->SetValue(Variant(String("clBlack")));
    custom->SetValue(CustomColourValue(RGB(10, 20, 30)));
    page.Picker->SetValue(Variant(custom->Value()));
    EXPECT_EQ(text.Color(), RGB(10, 20, 30));
}

TEST_F(EditPageTest, ColourListOptionsReachThePicker) {
    auto& page = OpenPage<TFrLBColors1>();
    Driver->Click(Path("CBVCLDescriptions"));
    EXPECT_TRUE(page.Picker->ShowValues());
    Driver->Click(Path("CBVisibleNames"));
    EXPECT_EQ(page.Picker->VisibleNames(), page.CBVisibleNames->Checked());
    Driver->Click(Path("CBAutoColumns"));
    EXPECT_EQ(page.Picker->ColumnWidth(), 200);
    page.Picker->SetColumns(3);
    Driver->Click(Path("CBAutoColumns"));
    EXPECT_EQ(page.Picker->ColumnWidth(), 0);
    EXPECT_EQ(page.Picker->Columns(), 0);
}

TEST_F(EditPageTest, ColourComboDescriptionsShowOnTheDropDownAndTheBox) {
    auto& page = OpenPage<TFrCBColors1>();
    Driver->Click(Path("CBVCLDescriptions"));
    EXPECT_TRUE(page.Picker->ShowValues());
    EXPECT_TRUE(page.Picker->DownList()->ShowValues());
}

}  // namespace
