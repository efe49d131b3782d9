// The font picker pages change the font of the sample label's font set, a
// set the whole program shares.
#include "edit_page_fixture.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "platform/graphics/graphics_objects.h"
#include "programs/controltour/pages/wd_font_pickers.h"

namespace {

TEST_F(EditPageTest, ChoosingAFontRenamesTheSharedFontSet) {
    TQzPkgDisplay& display = *StartApplication().PkgDisplay();
    TQzPkgDisplaySetFont& comboSet = *display.SetsFont().Add("sf0030");
    TQzPkgDisplaySetFont& listSet = *display.SetsFont().Add("sf0006");
    // No font should have this name, so whatever name is found after the page opens was put there
    // by the page.
    comboSet.Font().SetName("Nothing Like It");

    auto& combo = OpenPage<TFrFontComboBox1>();
    ASSERT_GT(combo.Picker->Items()->Count(), 1);
    EXPECT_EQ(comboSet.Font().Name(), combo.Picker->Items()->Items(0)->Value());
    const String second = combo.Picker->Items()->Items(1)->Value();
    combo.Picker->SetValue(Variant(second));
    EXPECT_EQ(comboSet.Font().Name(), second);
    // The combo page writes to sf0030 and the list page to sf0006; a choice on one must not reach
    // the set of the other.
    EXPECT_NE(listSet.Font().Name(), second);

    auto& list = OpenPage<TFrFontListBox1>();
    // Opening the list page names its own set after its first font and leaves the combo's choice
    // standing.
    EXPECT_EQ(listSet.Font().Name(), list.Picker->Items()->Items(0)->Value());
    EXPECT_EQ(comboSet.Font().Name(), second);
}

TEST_F(EditPageTest, FontPageOptionsReachThePicker) {
    auto& page = OpenPage<TFrFontListBox1>();
    EXPECT_EQ(page.RGDevice->Value().AsInteger(), 1);
    EXPECT_EQ(page.CBDrawFonts->Checked(), page.Picker->DrawFonts());
    page.RGDevice->SetValue(Variant(Integer(0)));
    EXPECT_EQ(page.Picker->Device(), fcdPrinter);
    Driver->Click(Path("CBDrawFonts"));
    EXPECT_EQ(page.Picker->DrawFonts(), page.CBDrawFonts->Checked());
    // Agreement with the check box alone would also hold if the click did nothing, so the value is
    // checked too: drawing starts on and is now off.
    EXPECT_FALSE(page.Picker->DrawFonts());
}

}  // namespace
