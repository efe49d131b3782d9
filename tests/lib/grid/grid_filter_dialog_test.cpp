// The custom filter dialog: filled from the column, its operators and
// operands set by keys as a person would, confirmed into the column's filter
// or cancelled, and the enabled states that follow the operators.
#include "grid_filter_fixture.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/entry/edit.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_dialog.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/lists/combo_box.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/keys.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Each test registers a callback for the moment the dialog appears and then opens it with
// ShowCustomFilter, so the callback must be in place first. Inside it the driver works the
// controls by clicks and keys, and a click on OK or Cancel ends the dialog. The column's filter
// and the row count are checked after ShowCustomFilter has returned, when the outcome is settled.
// Operators are read as the text of the combo box values: "0" is equal, "2" less, "4" greater, "5"
// greater or equal, "6" blanks and "8" contains.
class GridFilterDialogTest : public GridFilterTest {
protected:
    // Drops the combo box down by a click, moves through its list by the key
    // and closes it by a click on the column's caption.
    static void PressIn(TDriver& driver, const String& combo, Word key, int times) {
        driver.Click("FrGridFilter/" + combo);
        for (int i = 0; i < times; ++i) driver.Press(key);
        driver.Click("FrGridFilter/LaColumn");
    }
    // A Null choice gets a text of its own, so a combo box with nothing chosen cannot be mistaken
    // for one that holds an empty string.
    static String ComboValue(const TQzComboBox& combo) {
        return VarIsNull(combo.Value()) ? String("<null>") : VarToStr(combo.Value());
    }
};

TEST_F(GridFilterDialogTest, ARangeOfTwoConditionsTypedAndConfirmedBecomesTheColumnsFilter) {
    TQzGrid* grid = ShownGrid(dtyInteger, {1, 2, 3, 4, 5});
    TQzGridColumn* column = grid->Columns()->Items(0);
    TDriver driver(*Form);
    // The values are gathered in the order they appear and compared once after the dialog has
    // closed, so one failure shows the whole course of the choices.
    std::vector<String> seen;
    WhenShown<TFrGridFilter>([&](TFrGridFilter& dialog) {
        seen.push_back(dialog.LaColumn()->Value().AsString());
        seen.push_back(ComboValue(*dialog.CbOperator1()));
        seen.push_back(ComboValue(*dialog.CbOperator2()));
        EXPECT_FALSE(dialog.CbOperator2()->Enabled()) << "equality asks for no second condition";
        EXPECT_FALSE(dialog.RgJoiner()->Enabled());
        // The item is still found by its value: an operator that does not suit the type is hidden,
        // not removed from the list.
        EXPECT_EQ(dialog.CbOperator1()->Items()->FindByValue("8")->Visible(), false) << "no contains on numbers";
        // Four steps down from "0" reach "4", greater. The second combo box opens on "6", and four
        // steps up from there reach "2", less.
        PressIn(driver, "CbOperator1", VK_DOWN, 4);
        seen.push_back(ComboValue(*dialog.CbOperator1()));
        EXPECT_TRUE(dialog.CbOperator2()->Enabled()) << "a range comparison may take a second";
        EXPECT_FALSE(dialog.EdOperand2()->Enabled()) << "until the second operator is chosen";
        driver.TypeInto("FrGridFilter/EdOperand1", "1");
        PressIn(driver, "CbOperator2", VK_UP, 4);
        seen.push_back(ComboValue(*dialog.CbOperator2()));
        EXPECT_TRUE(dialog.EdOperand2()->Enabled());
        EXPECT_TRUE(dialog.RgJoiner()->Enabled());
        driver.TypeInto("FrGridFilter/EdOperand2", "4");
        driver.Click("FrGridFilter/BtOk");
    });
    grid->ShowCustomFilter(column);
    EXPECT_EQ(seen, (std::vector<String>{"Amount", "0", "6", "4", "2"}));
    EXPECT_TRUE(column->FilterAct());
    EXPECT_EQ(column->FilterOperator(), gfxAnd);
    EXPECT_EQ(column->FilterOperator1(), gfoGreater);
    EXPECT_EQ(column->FilterOperand1().AsInteger(), 1);
    EXPECT_EQ(column->FilterOperator2(), gfoLess);
    EXPECT_EQ(column->FilterOperand2().AsInteger(), 4);
    // Both comparisons are strict, so of 1 to 5 just 2 and 3 lie between 1 and 4.
    EXPECT_EQ(grid->Root()->Count(), 2);
    EXPECT_EQ(grid->GetDisplayFilter(), "((Amount > 1) AND (Amount < 4))");
}

TEST_F(GridFilterDialogTest, TheDialogOpensOnTheColumnsFilterAndCancelKeepsIt) {
    TQzGrid* grid = ShownGrid(dtyString, {"Smith", "Jones"}, "Name");
    TQzGridColumn* column = grid->Columns()->Items(0);
    // The filter is set piece by piece and switched on last, when both conditions are complete.
    // "Smith" sorts after "K" and "Jones" before it, and no name is blank, so one row passes.
    column->SetFilterOperator(gfxOr);
    column->SetFilterOperator1(gfoGreaterEqual);
    column->SetFilterOperand1("K");
    column->SetFilterOperator2(gfoBlanks);
    column->SetFilterAct(true);
    TDriver driver(*Form);
    WhenShown<TFrGridFilter>([&](TFrGridFilter& dialog) {
        EXPECT_EQ(ComboValue(*dialog.CbOperator1()), "5");
        EXPECT_EQ(dialog.EdOperand1()->Value().AsString(), "K");
        EXPECT_EQ(ComboValue(*dialog.CbOperator2()), "<null>") << "blanks is no second operator";
        // "1" is the joiner's value for gfxOr, so the radio group has followed the column.
        EXPECT_EQ(VarToStr(dialog.RgJoiner()->Value()), "1");
        EXPECT_TRUE(dialog.CbOperator1()->Items()->FindByValue("8")->Visible()) << "contains on texts in memory";
        // The operand is changed before cancelling on purpose: had "A" reached the column, both
        // names would pass and the row count below would be 2.
        driver.TypeInto("FrGridFilter/EdOperand1", "A");
        driver.Click("FrGridFilter/BtCancel");
    });
    grid->ShowCustomFilter(column);
    EXPECT_EQ(column->FilterOperator1(), gfoGreaterEqual);
    EXPECT_EQ(column->FilterOperand1().AsString(), "K");
    EXPECT_EQ(grid->Root()->Count(), 1);
}

TEST_F(GridFilterDialogTest, BlanksApplyWithoutAnOperandAndAnotherOperatorWithoutOneAppliesNothing) {
    TQzGrid* grid = ShownGrid(dtyInteger, {1, Null(), 3});
    TQzGridColumn* column = grid->Columns()->Items(0);
    TDriver driver(*Form);
    WhenShown<TFrGridFilter>([&](TFrGridFilter& dialog) {
        // OK is pressed with the dialog as it opened, that is with equality chosen and no operand
        // entered.
        driver.Click("FrGridFilter/BtOk");
        EXPECT_EQ(ComboValue(*dialog.CbOperator1()), "0");
    });
    grid->ShowCustomFilter(column);
    EXPECT_FALSE(column->FilterAct()) << "equality with nothing would hide every row";

    WhenShown<TFrGridFilter>([&](TFrGridFilter& dialog) {
        // Blanks is the item after contains, which numbers do not offer.
        PressIn(driver, "CbOperator1", VK_DOWN, 6);
        // Five steps go through "1" to "5", and the sixth passes over the hidden "8" and lands on
        // "6".
        EXPECT_EQ(ComboValue(*dialog.CbOperator1()), "6");
        EXPECT_FALSE(dialog.EdOperand1()->Enabled());
        driver.Click("FrGridFilter/BtOk");
    });
    grid->ShowCustomFilter(column);
    EXPECT_TRUE(column->FilterAct());
    EXPECT_EQ(column->FilterOperator1(), gfoBlanks);
    // Confirming blanks leaves no second condition behind, and the one Null among the three values
    // is the row that stays.
    EXPECT_EQ(column->FilterOperator2(), gfoNone);
    EXPECT_EQ(grid->Root()->Count(), 1);
}

TEST_F(GridFilterDialogTest, ACheckBoxColumnOffersItsStatesAsOperands) {
    TQzGrid* grid = ShownGrid(dtyString, {"1", "0", "1"}, "Paid");
    TQzGridColumn* column = grid->Columns()->Items(0);
    // The in-place type must be set before the dialog opens, because it decides which kind of
    // control stands for the operand.
    column->SetInplaceType(gitCheckBox);
    TDriver driver(*Form);
    std::vector<String> operands;
    WhenShown<TFrGridFilter>([&](TFrGridFilter& dialog) {
        // The accessor is also used for plain edits, so the cast is what proves that this operand
        // is a combo box; its items can then be listed.
        auto* combo = dynamic_cast<TQzComboBox*>(dialog.EdOperand1());
        ASSERT_NE(combo, nullptr);
        for (Integer i = 0; i < combo->Items()->Count(); ++i) operands.push_back(combo->Items()->Items(i)->Value());
        // No operand is chosen at first, so the first step down takes "0" and the second "1",
        // which two of the three rows hold.
        PressIn(driver, "EdOperand1", VK_DOWN, 2);
        driver.Click("FrGridFilter/BtOk");
    });
    grid->ShowCustomFilter(column);
    EXPECT_EQ(operands, (std::vector<String>{"0", "1"}));
    EXPECT_EQ(column->FilterOperand1().AsString(), "1");
    EXPECT_EQ(grid->Root()->Count(), 2);
}

TEST_F(GridFilterDialogTest, PictureOfTheDialogForADateColumn) {
    TQzGrid* grid = ShownGrid(dtyDateTime, {Null()}, "Delivered");
    TQzGridColumn* column = grid->Columns()->Items(0);
    // The operator is set without switching the filter on; less is a range comparison, so the
    // dialog opens in the state where a second condition may be added.
    column->SetFilterOperator1(gfoLess);
    TDriver driver(*Form);
    WhenShown<TFrGridFilter>([&](TFrGridFilter& dialog) {
        // Edit, buttons and the gap between them must add up to 205, so a wider button makes the
        // edit narrower instead of pushing the row outwards.
        EXPECT_EQ(dialog.EdOperand1()->Width() + dialog.EdOperand1()->Buttons()->Width() +
                      dialog.EdOperand1()->Buttons()->Spacing(),
                  205)
            << "the calendar button takes its room from the operand";
        EXPECT_EQ(dialog.EdOperand2()->Width(), dialog.EdOperand1()->Width());
        // Both operands need a calendar button that is visible and begins at or beyond the right
        // edge of its edit, so the two never overlap.
        for (TQzCustomEdit* operand : {dialog.EdOperand1(), dialog.EdOperand2()}) {
            TQzCustomSpeedButton* calendar = operand->SideButton(edbCalendar);
            ASSERT_NE(calendar, nullptr);
            EXPECT_TRUE(calendar->Visible());
            EXPECT_GE(calendar->Left(), operand->Left() + operand->Width());
        }
        EXPECT_TRUE(MatchesReferencePicture(*driver.Capture("FrGridFilter"), "grid_filter_dialog"));
        // Cancelling comes after the capture, and it is what lets ShowCustomFilter return.
        driver.Click("FrGridFilter/BtCancel");
    });
    grid->ShowCustomFilter(column);
}

}  // namespace
