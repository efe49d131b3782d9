// The edit, list, choice and multi-line pages: their options change the
// demonstrated controls, read back from the controls themselves.
#include <algorithm>
#include <vector>

#include "edit_page_fixture.h"
#include "lib/bars/memo_bar.h"
#include "lib/bars/radio_group.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/radio_button.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/config_scroll_bars.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/panels/navigator_groups.h"
#include "lib/text_controls/memo.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/datetime.h"
#include "programs/common/system_pictures.h"
#include "programs/controltour/pages/wd_check_boxes.h"
#include "programs/controltour/pages/wd_edit1.h"
#include "programs/controltour/pages/wd_list_boxes.h"
#include "programs/controltour/pages/wd_memos.h"
#include "programs/controltour/pages/wd_radio_groups.h"
#include "programs/controltour/pages/wd_text_bars.h"

namespace {

// Reads the shadow flag from the caption of a check box. The cast is not checked at run time, so
// it holds only while ILabel() hands back a TQzCustomILabel.
bool CaptionShadow(TQzCustomCheckBox& check) { return static_cast<TQzCustomILabel*>(check.ILabel())->Shadow(); }

TEST_F(EditPageTest, EditPageStartsOnTodayAndTakesTypedText) {
    // Taken before the page opens. Together with the Now() read after it, this brackets the moment
    // the page picked for its time edit.
    const TDateTime before = Now();
    OpenPage<TFrEdit1>();
    auto& page = static_cast<TFrEdit1&>(*Page);
    EXPECT_EQ(page.EdDate->Value().AsDateTime(), Date());
    const TDateTime shownTime = page.EdTime->Value().AsDateTime();
    // Subtracting Date() leaves the time of day as a fraction of a day. 1.0 / SecsPerDay is one
    // second of slack, so a time cut to whole seconds still passes: 10:00:00 is accepted for a
    // start at 10:00:00.4.
    EXPECT_GE(shownTime, before - Date() - 1.0 / SecsPerDay);
    EXPECT_LE(shownTime, Now() - Date() + 1.0 / SecsPerDay);
    // The \r sends Enter after the digits. The value is then read as an integer, so the converted
    // number is compared and not the text.
    Driver->TypeInto(Path("EdInteger"), "1234\r");
    EXPECT_EQ(Find<TQzEdit>("EdInteger").Value().AsInteger(), 1234);
}

// The currency and floating-point edits keep what is typed after the
// decimal point.
TEST_F(EditPageTest, EditPageNumbersKeepTheirDecimals) {
    OpenPage<TFrEdit1>();
    struct TCase {
        const char* Edit;
        const char* Typed;
        double Value;
    };
    const TCase cases[] = {{"EdCurrency", "1234.5\r", 1234.5}, {"EdDouble", "3.14\r", 3.14}};
    for (const TCase& c : cases) {
        Driver->TypeInto(Path(c.Edit), c.Typed);
        // EXPECT_DOUBLE_EQ allows a difference of four units in the last place, which matters for
        // 3.14, as it has no exact binary form; 1234.5 has one.
        EXPECT_DOUBLE_EQ(Find<TQzEdit>(c.Edit).Value().AsDouble(), c.Value) << c.Edit;
    }
}

// The text edits take letters, digits, blanks and symbols as typed; the
// upper-case one raises the letters.
TEST_F(EditPageTest, EditPageTextEditsTakeWhatIsTyped) {
    OpenPage<TFrEdit1>();
    struct TCase {
        const char* Edit;
        const char* Typed;
        const char* Value;
    };
    const TCase cases[] = {{"EdString", "Hello world 42!\r", "Hello world 42!"},
                           {"EdUpper", "Hello world 42!\r", "HELLO WORLD 42!"}};
    for (const TCase& c : cases) {
        Driver->TypeInto(Path(c.Edit), c.Typed);
        // The Enter that ends the typing must not end up in the value, and in EdUpper the digits,
        // the blanks and the "!" must come through unchanged.
        EXPECT_EQ(Find<TQzEdit>(c.Edit).Value().AsString(), c.Value) << c.Edit;
    }
}

// The style is the application's: every list and combo page shows the one
// the last page set.
TEST_F(EditPageTest, CustomScrollBarsFollowTheApplicationOnEveryListPage) {
    // The bar belongs to the application, which AppHolder keeps until TearDown, so this reference
    // stays good while pages are exchanged below.
    TQzCfgHorzScrollBar& bar = *StartApplication().CfgScrollBars()->HorzScrollBar();
    // Set before the page opens, because the check box is expected to show the style from the
    // start.
    bar.SetStyle(sbsCustom);
    OpenPage<TFrListBox1>();
    TQzCheckBox& custom = Find<TQzCheckBox>("CBCustomSB");
    EXPECT_TRUE(custom.Checked());
    Driver->Click(Path("CBCustomSB"));
    EXPECT_FALSE(custom.Checked());
    EXPECT_EQ(bar.Style(), sbsWindows);

    // Exchanges the open page and reads the check box of the new one. The old driver goes first,
    // since it was built on the page about to be freed, and the new one must exist before Find,
    // which works through Driver.
    const auto shown = [this](auto* page) {
        Driver.reset();
        Page.reset(page);
        Driver = std::make_unique<TDriver>(*page);
        return Find<TQzCheckBox>("CBCustomSB").Checked();
    };
    // Neither of these new forms has been clicked, so their boxes must take the unchecked state
    // from the style that the first page set.
    EXPECT_FALSE(shown(CreateNewForm<TFrListBox3>(nullptr)));
    EXPECT_FALSE(shown(CreateNewForm<TFrComboBox2>(nullptr)));
    // This click lands on the TFrComboBox2 page, the last one shown, so the way back to sbsCustom
    // starts from a combo page and is then read on a list page and on the other combo page.
    Driver->Click(Path("CBCustomSB"));
    EXPECT_EQ(bar.Style(), sbsCustom);
    EXPECT_TRUE(shown(CreateNewForm<TFrListBox5>(nullptr)));
    EXPECT_TRUE(shown(CreateNewForm<TFrComboBox1>(nullptr)));
}

// StartApplication is not called here, so AppHolder stays empty. The check box must still toggle
// and the list must still be filled.
TEST_F(EditPageTest, ListPagesOpenWithoutAnApplication) {
    OpenPage<TFrListBox2>();
    Driver->Click(Path("CBCustomSB"));
    EXPECT_TRUE(Find<TQzCheckBox>("CBCustomSB").Checked());
    TQzListBox& list = Find<TQzListBox>("QzListBox2");
    EXPECT_EQ(list.Items()->Count(), 20);
}

// Neither combo page opens on an empty box.
TEST_F(EditPageTest, EveryComboOfTheComboPagesOpensOnAnItem) {
    const auto expectChosen = [this] {
        for (Integer i = 1; i <= 5; ++i) {
            // The names run from QzComboBox1 to QzComboBox5, so both pages must have all five.
            const auto& combo = Find<TQzComboBox>("QzComboBox" + std::to_string(i));
            // Looks up the row of the combo's own value. Row 0 is a proper choice, so only a
            // negative row fails.
            EXPECT_GE(combo.ShownRowOfValue(combo.Value()), 0) << Page->Name() << " " << combo.Name();
        }
    };
    OpenPage<TFrComboBox1>();
    expectChosen();
    OpenPage<TFrComboBox2>();
    expectChosen();
}

// Typing a description picks the item it names, not the next one with its
// first letter.
TEST_F(EditPageTest, TypingADescriptionIntoASampleComboPicksThatItem) {
    OpenPage<TFrComboBox1>();
    auto& combo = Find<TQzComboBox>("QzComboBox3");
    // The \t leaves the combo after the typing. Values count from 0 while the descriptions count
    // from 1, so "Sample item 15" has the value 14.
    Driver->TypeInto(Path("QzComboBox3"), "Sample item 15\t");
    EXPECT_EQ(combo.Value().AsInteger(), 14);
    EXPECT_EQ(combo.Text(), "Sample item 15");
}

TEST_F(EditPageTest, SelectBorderReachesEveryDropDownList) {
    auto& page = OpenPage<TFrComboBox2>();
    Driver->Click(Path("CBSelectBorder"));
    for (TQzComboBox* combo :
         {page.QzComboBox1, page.QzComboBox2, page.QzComboBox3, page.QzComboBox4, page.QzComboBox5})
        EXPECT_TRUE(combo->DownList()->SelectBorder()) << combo->Name();
    // The second click takes the option back, which shows that clearing the box is passed on as
    // well as setting it.
    Driver->Click(Path("CBSelectBorder"));
    EXPECT_FALSE(page.QzComboBox5->DownList()->SelectBorder());
}

TEST_F(EditPageTest, RadioGroupBorderStyleStartsAtTheFourthAndFollowsTheChoice) {
    auto& page = OpenPage<TFrRadioGroup2>();
    EXPECT_EQ(page.CBBorderStyle->Value().AsInteger(), 4);
    EXPECT_EQ(page.CBBorderStyle->Items()->Count(), 6);
    // The value is set in code, without the mouse, so the change of value alone must make the page
    // pass the style on to the group. The combo holds the style as a number, hence the cast.
    page.CBBorderStyle->SetValue(Variant(Integer(bbsSingle)));
    EXPECT_EQ(page.QzRadioGroup1->BorderStyle(), bbsSingle);
}

TEST_F(EditPageTest, RadioImagesTextAngleAndSelectedBackground) {
    auto& page = OpenPage<TFrRadioGroup3>();
    TQzRadioImage& image = *page.QzRadioGroup1->Radios()->Image();
    struct TCase {
        const char* Button;
        // Size is the side of a square image; the ids name the pictures for the checked and the
        // unchecked state.
        Integer Size, CheckedId, UncheckedId;
    };
    // The first button comes round again at the end. Its first pass could succeed on what the page
    // opened with; the last one succeeds only if the click replaces the 15, 176 and 175 of the
    // second button.
    for (const TCase& c : {TCase{"QzRadioButton1", 38, 102, 103}, TCase{"QzRadioButton2", 15, 176, 175},
                           TCase{"QzRadioButton1", 38, 102, 103}}) {
        SCOPED_TRACE(c.Button);
        Driver->Click(Path(c.Button));
        EXPECT_EQ(image.Width(), c.Size);
        EXPECT_EQ(image.Height(), c.Size);
        EXPECT_EQ(image.Checked()->Id(), c.CheckedId);
        EXPECT_EQ(image.UnChecked()->Id(), c.UncheckedId);
    }
    Driver->Click(Path("CBTextAngle"));
    EXPECT_EQ(page.QzRadioGroup1->Texts()->Angle(), 10);
    // Clearing the box must put the angle back to 0 and not leave the 10 in place.
    Driver->Click(Path("CBTextAngle"));
    EXPECT_EQ(page.QzRadioGroup1->Texts()->Angle(), 0);
    Driver->Click(Path("CBSelectBG"));
    EXPECT_EQ(page.QzRadioGroup1->Texts()->SetBGSelected()->Name(), "sb0004");
    Driver->Click(Path("CBSelectBG"));
    EXPECT_EQ(page.QzRadioGroup1->Texts()->SetBGSelected()->Name(), "");
}

TEST_F(EditPageTest, CheckBoxOptionsReachOnlyTheirCheckBoxes) {
    auto& page = OpenPage<TFrCheckBox1>();
    Driver->Click(Path("CBAllowGrayed"));
    Driver->Click(Path("CBShadow"));
    for (Integer i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        // The index counts from 0: check boxes 1 to 5 allow the grayed state, and only 4 and 5 get
        // the shadow. The sixth must be left alone by both options.
        EXPECT_EQ(page.QzCheckBox[i]->AllowGrayed(), i < 5);
        EXPECT_EQ(CaptionShadow(*page.QzCheckBox[i]), i == 3 || i == 4);
    }
}

// A disabled check box, as a user without the right to change it sees it,
// still shows its box, and its state.
TEST_F(EditPageTest, ADisabledCheckBoxShowsItsBoxAndState) {
    TQzCApplication& application = StartApplication();
    // The packages are loaded and the system pictures added before the page opens, so that the
    // pictures are there when the check box is drawn.
    application.LoadPackages();
    AddSystemPictures(application.PkgDisplay()->SystemImages());
    auto& page = OpenPage<TFrCheckBox1>();
    TQzCheckBox& check = *page.QzCheckBox[0];
    check.SetEnabled(false);
    // The pixels of the mark's column.
    const auto markPixels = [&] {
        // Lets pending work finish first, so that the capture shows the state that was just set.
        TDriver::Settle();
        const std::unique_ptr<TBitmap> shot = Driver->Capture(Path(check.Name()));
        std::vector<TColor> pixels;
        // Keeps the leftmost 16 pixels of each row, top to bottom. The fixed order is what lets
        // two captures be compared element by element.
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < 16; ++x) pixels.push_back(shot->Canvas()->Pixels(x, y));
        return pixels;
    };
    // The state is set in code, as a disabled control takes no click.
    check.SetChecked(true);
    const std::vector<TColor> checked = markPixels();
    check.SetChecked(false);
    const std::vector<TColor> unchecked = markPixels();
    // The top right corner lies away from the mark, so its colour serves as the background.
    const TColor behind = Driver->Capture(Path(check.Name()))->Canvas()->Pixels(check.Width() - 1, 0);
    // Counts the pixels that differ from the background while the box is unchecked. For scale, the
    // outline of a 13 by 13 square has 48 pixels, which would pass the limit of 40.
    EXPECT_GT(std::count_if(unchecked.begin(), unchecked.end(), [&](TColor pixel) { return pixel != behind; }), 40)
        << "the box";
    EXPECT_NE(checked, unchecked) << "and the check mark within it";
}

TEST_F(EditPageTest, ShapedCheckBoxesTakeEveryShapeOption) {
    auto& page = OpenPage<TFrCheckBox2>();
    page.CBShape->SetValue(Variant(Integer(shaEllipse)));
    // One past the default, so that an orientation left at its default fails the check below.
    page.CBOrientation->SetValue(Variant(Integer(sorDefault + 1)));
    page.CBBorderStyle->SetValue(Variant(Integer(bos3D)));
    page.CBPenStyle->SetValue(Variant(Integer(pesSolid)));
    Driver->TypeInto(Path("EdPenWidth"), "3\r");
    Driver->Click(Path("CBReflection"));
    Driver->Click(Path("CBShadow"));
    for (TQzCheckBox* check : {page.QzCheckBox1, page.QzCheckBox2, page.QzCheckBox5}) {
        SCOPED_TRACE(check->Name());
        const TQzCheckShape& shape = *check->Check()->Shape();
        EXPECT_EQ(shape.Shape(), shaEllipse);
        EXPECT_EQ(shape.Orientation(), TQzShapeOrientation(sorDefault + 1));
        EXPECT_EQ(shape.BorderStyle(), bos3D);
        EXPECT_EQ(shape.Pen()->Style(), pesSolid);
        EXPECT_EQ(shape.Pen()->Width(), 3);
        EXPECT_TRUE(shape.Reflection());
        // The shadow is expected on QzCheckBox2 and QzCheckBox5 but not on QzCheckBox1, although
        // all three take the shape options.
        EXPECT_EQ(CaptionShadow(*check), check != page.QzCheckBox1);
    }
}

TEST_F(EditPageTest, TextCheckBoxesTakeTheBox) {
    auto& page = OpenPage<TFrCheckBox3>();
    // The starting state is read and not assumed, so the test holds whether the page opens with
    // the box on or off.
    const bool boxed = page.CBBox->Checked();
    Driver->Click(Path("CBBox"));
    for (TQzCheckBox* check : page.QzCheckBox) EXPECT_EQ(check->Check()->Text()->Box(), !boxed);
}

TEST_F(EditPageTest, MemoBorderStyleAndShadow) {
    auto& page = OpenPage<TFrMemo1>();
    EXPECT_EQ(page.CBBorderStyle->Value().AsInteger(), 2);
    page.CBBorderStyle->SetValue(Variant(Integer(bosNone)));
    EXPECT_EQ(page.QzMemo1->BorderStyle(), bosNone);
    Driver->Click(Path("CBShadow"));
    EXPECT_TRUE(page.QzMemo1->Shadow());
}

TEST_F(EditPageTest, MemoBarElementsAndWidthShowWhatTheBarTook) {
    auto& page = OpenPage<TFrMemoBar1>();
    TQzListBox& elements = *page.LBEleShow;
    ASSERT_EQ(elements.Items()->Count(), 4);
    const Integer fullWidth = page.EdSize->Value().AsInteger();
    EXPECT_EQ(fullWidth, page.MemoBar->Width());

    const TRect loadRow = elements.ItemRect(1);
    // Clicks 8 pixels in from the left edge of the second row, at half its height: a row from 16
    // to 32 is hit at 24.
    Driver->Click(Path("LBEleShow"), TPoint{loadRow.Left + 8, (loadRow.Top + loadRow.Bottom) / 2});
    EXPECT_EQ(elements.Items()->Items(1)->State(), cksUnChecked);
    EXPECT_FALSE(page.MemoBar->ElementsShow().Contains(mesLoadText));
    // A neighbouring element must stay, so the click removed one element and did not empty the
    // set.
    EXPECT_TRUE(page.MemoBar->ElementsShow().Contains(mesSaveText));
    EXPECT_EQ(page.EdSize->Value().AsInteger(), page.MemoBar->Width());
    EXPECT_LT(page.MemoBar->Width(), fullWidth);

    // The bar need not accept a width of 5. What counts is that the edit afterwards shows the
    // width the bar really has.
    Driver->TypeInto(Path("EdSize"), "5\r");
    EXPECT_EQ(page.EdSize->Value().AsInteger(), page.MemoBar->Width());

    Driver->Click(Path("CBFlat"));
    EXPECT_EQ(page.MemoBar->Buttons()->Flat(), page.CBFlat->Checked());
}

TEST_F(EditPageTest, RichEditBarElementsFollowTheirItems) {
    auto& page = OpenPage<TFrRichEditBar1>();
    TQzListBox& elements = *page.LBEleShow;
    ASSERT_EQ(elements.Items()->Count(), 5);
    const TRect editRow = elements.ItemRect(3);
    Driver->Click(Path("LBEleShow"), TPoint{editRow.Left + 8, (editRow.Top + editRow.Bottom) / 2});
    EXPECT_FALSE(page.RichEditBar->ElementsShow().Contains(resEdit));
    EXPECT_TRUE(page.RichEditBar->ElementsShow().Contains(resClearText));
    EXPECT_EQ(page.EdSize->Value().AsInteger(), page.RichEditBar->Width());
    // The same spot again: the items have not moved, so the rectangle read earlier still fits, and
    // the second click brings the element back.
    Driver->Click(Path("LBEleShow"), TPoint{editRow.Left + 8, (editRow.Top + editRow.Bottom) / 2});
    EXPECT_TRUE(page.RichEditBar->ElementsShow().Contains(resEdit));
}

}  // namespace
