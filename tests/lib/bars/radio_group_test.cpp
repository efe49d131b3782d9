// The radio group: cells in columns with halves rounded to even, the value
// through the editing protocol with its rollback, keyboard, mouse and
// accelerators, and "xValue" in form files.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "lib/bars/radio_group.h"
#include "lib/groups/control_text_groups.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "tests/lib/bars/bars_fixture.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/support/driver.h"

namespace {

// The first test feeds a table of areas and item counts straight into RadioGroupCell, with no
// control involved. The others build a group on a shown form through NewGroup, act on it by
// setter, key, mouse or message, and then compare the value with the checked and the focused
// index, which can differ. CellCentre takes its points from the group's current layout, so the
// clicks follow the columns a test has chosen.
struct TCellCase {
    TRect Inner;
    Integer Index, Count, Columns;
    TRect Cell;
};

TEST(RadioGroupCells, FillColumnsTopToBottomAndRoundHalvesToEven) {
    const TCellCase cases[] = {
        // Five items in two columns: three rows, the last cell of column 1 empty.
        {{10, 20, 110, 80}, 0, 5, 2, {11, 21, 59, 39}},
        {{10, 20, 110, 80}, 2, 5, 2, {11, 61, 59, 79}},
        {{10, 20, 110, 80}, 3, 5, 2, {61, 21, 109, 39}},
        {{10, 20, 110, 80}, 4, 5, 2, {61, 41, 109, 59}},
        // 2.5 rounds down to 2, 7.5 up to 8, 4.5 down to 4.
        {{0, 0, 5, 7}, 0, 2, 2, {1, 1, 1, 6}},
        {{0, 0, 5, 7}, 1, 2, 2, {3, 1, 4, 6}},
        {{0, 0, 15, 9}, 1, 4, 2, {1, 5, 7, 8}},
        {{0, 0, 15, 9}, 2, 4, 2, {9, 1, 14, 3}},
        // No columns count as one.
        {{0, 0, 30, 30}, 2, 3, 0, {1, 21, 29, 29}},
    };
    for (const TCellCase& c : cases) {
        // Five items in two columns of a 100 by 60 area make cells of 50 by 20. Item 4 is in
        // column 1, row 1, so its cell is {60, 40, 110, 60}, and taking one pixel off each side
        // gives {61, 41, 109, 59}. Rounding applies to the cell borders before that pixel is taken
        // off.
        const TRect cell = RadioGroupCell(c.Inner, c.Index, c.Count, c.Columns);
        EXPECT_EQ(cell, c.Cell) << "item " << c.Index << " of " << c.Count << " in " << c.Columns;
    }
}

class RadioGroupTest : public BarsTest {
protected:
    using TItemTexts = std::initializer_list<std::pair<const char*, const char*>>;

    // Returns a group that is laid out and settled, so a test can ask for item rectangles at once.
    // The items are added as one update, and UpdateState then brings the shown items up to date.
    TQzRadioGroup* NewGroup(TItemTexts items, Integer columns = 1, int width = 200, int height = 140) {
        TForm* form = NamedForm();
        auto* group = new TQzRadioGroup(form);
        group->SetName("Group");
        group->SetParent(form);
        group->SetBounds(20, 20, width, height);
        // The test for a required value looks for this title in the error message.
        group->Title()->SetCaption("Choice");
        group->SetColumns(columns);
        group->Items()->BeginUpdate();
        for (const auto& [value, description] : items) {
            TQzRadioGroupItem* item = group->Items()->Add();
            item->SetValue(value);
            item->SetDescription(description);
        }
        group->Items()->EndUpdate();
        group->UpdateState();
        Settle();
        return group;
    }

    // The centre of a shown item's cell.
    static TPoint CellCentre(TQzRadioGroup& group, Integer index) {
        const TRect cell = group.ItemRect(index);
        return TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    }
    void ClickItem(TQzRadioGroup& group, Integer index) {
        const TPoint at = CellCentre(group, index);
        ClickAt(group, at.X, at.Y);
    }
};

TEST_F(RadioGroupTest, FiveItemsInTwoColumnsFillTheFirstColumnFirst) {
    TQzRadioGroup* group = NewGroup({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}}, 2);
    ASSERT_EQ(group->VisibleCount(), 5);
    // Three rows to a column: items 0 to 2 stand on the left, and items 3 and 4 start again at the
    // top on the right.
    EXPECT_EQ(group->ItemRect(3).Top, group->ItemRect(0).Top);
    EXPECT_EQ(group->ItemRect(4).Top, group->ItemRect(1).Top);
    EXPECT_GT(group->ItemRect(3).Left, group->ItemRect(2).Right);
    EXPECT_GT(group->ItemRect(2).Top, group->ItemRect(1).Bottom);
    EXPECT_EQ(group->ItemAt(CellCentre(*group, 4)), 4);
    // Zero and negative column counts are stored as 1, not merely drawn so.
    group->SetColumns(0);
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(-3);
    EXPECT_EQ(group->Columns(), 1);
    EXPECT_EQ(group->ItemRect(3).Left, group->ItemRect(0).Left);
}

TEST_F(RadioGroupTest, ValueChecksTheFirstItemOfItInAnyLetterCase) {
    TQzRadioGroup* group = NewGroup({{"x", "First"}, {"X", "Second"}, {"y", "Third"}});
    // "X" equals the second item's value exactly, yet the first is checked: letter case is ignored
    // and the earlier item wins.
    group->SetValue(Variant(String("X")));
    EXPECT_EQ(group->CheckedIndex(), 0);
    EXPECT_TRUE(group->IsItemChecked(0));
    EXPECT_FALSE(group->IsItemChecked(1));
    // A value that no item has is kept as it is, with nothing checked.
    group->SetValue(Variant(String("nowhere")));
    EXPECT_EQ(group->CheckedIndex(), -1);
    EXPECT_EQ(VarToStr(group->Value()), "nowhere");
    group->SetValue(Null());
    EXPECT_EQ(group->CheckedIndex(), -1);
    EXPECT_TRUE(group->IsEmpty());
}

TEST_F(RadioGroupTest, RequiredRefusesNullWithTheTitleAsContext) {
    TQzRadioGroup* group = NewGroup({{"1", "One"}});
    group->SetRequired(true);
    try {
        group->Validate();
        FAIL() << "a required Null passed";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Required value."), String::npos) << e.Message();
        EXPECT_NE(e.Message().find("Choice"), String::npos) << e.Message();
    }
    // The same check passes once there is a value, so it was the Null that was refused.
    group->SetValue(Variant(String("1")));
    EXPECT_NO_THROW(group->Validate());
}

TEST_F(RadioGroupTest, AValidationThatRaisesRestoresTheOldValue) {
    TQzRadioGroup* group = NewGroup({{"1", "One"}, {"2", "Two"}});
    group->SetValue(Variant(String("1")));
    int starts = 0;
    // Set after the first value, so it counts only the attempt that fails. The edit starts once,
    // the validation throws, the caller gets the exception, and both value and checked item are
    // back at "1".
    group->OnStartEdit = [&](TObject*) { ++starts; };
    group->OnValidate = [](TObject*) { throw Exception("no"); };
    EXPECT_THROW(group->SetValue(Variant(String("2"))), Exception);
    EXPECT_EQ(VarToStr(group->Value()), "1");
    EXPECT_EQ(group->CheckedIndex(), 0);
    EXPECT_EQ(starts, 1);
}

TEST_F(RadioGroupTest, ABlobDataTypeIsRefusedAndAnIntegerOneConvertsTheValue) {
    TQzRadioGroup* group = NewGroup({{"7", "Seven"}});
    EXPECT_THROW(group->SetDataType(dtyMemo), Exception);
    // The refused type leaves the data type as it was.
    EXPECT_EQ(group->DataType(), dtyString);
    group->SetValue(Variant(String("7")));
    group->SetDataType(dtyInteger);
    EXPECT_EQ(VarToStr(group->Value()), "7");
    // The value is now an integer, and it still finds the item whose value was given as the text
    // "7".
    EXPECT_EQ(group->CheckedIndex(), 0);
    // Back to text first, since the integer type could not take "abc".
    group->SetDataType(dtyString);
    group->SetValue(Variant(String("abc")));
    group->SetDataType(dtyDouble);
    EXPECT_TRUE(group->IsEmpty()) << "a value the new type cannot hold becomes Null";
}

TEST_F(RadioGroupTest, SortedOrdersTheDescriptionsIgnoringCase) {
    TQzRadioGroup* group = NewGroup({{"1", "b"}, {"2", "A"}, {"3", "C"}});
    // Compared by character code, "b" would come after "C"; ignoring case it belongs between "A"
    // and "C".
    group->SetSorted(true);
    group->UpdateState();
    ASSERT_EQ(group->VisibleCount(), 3);
    EXPECT_EQ(group->VisibleItem(0)->Description(), "A");
    EXPECT_EQ(group->VisibleItem(1)->Description(), "b");
    EXPECT_EQ(group->VisibleItem(2)->Description(), "C");
}

TEST_F(RadioGroupTest, ArrowsSkipDisabledItemsAndSpaceChoosesTheFocusedOne) {
    TQzRadioGroup* group = NewGroup({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}});
    // With item 1 disabled the focus can rest on 0, 2 and 3 only. Down goes from 0 to 2, right to
    // 3, and the next down stays there; up returns to 2 and left to 0, passing over item 1 in this
    // direction too.
    group->Items()->Items(1)->SetEnabled(false);
    group->UpdateState();
    group->SetFocus();
    Settle();
    EXPECT_EQ(group->FocusIndex(), 0);
    PressKey(VK_DOWN);
    EXPECT_EQ(group->FocusIndex(), 2);
    EXPECT_TRUE(group->IsEmpty()) << "arrows move only the focus";
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    EXPECT_EQ(group->FocusIndex(), 3) << "no wrap at the end";
    PressKey(VK_UP);
    PressKey(VK_LEFT);
    EXPECT_EQ(group->FocusIndex(), 0);
    // One more step down puts the focus on item 2, and space then makes its value "c" the group's.
    PressKey(VK_DOWN);
    PressKey(VK_SPACE);
    EXPECT_EQ(VarToStr(group->Value()), "c");
    EXPECT_EQ(group->CheckedIndex(), 2);
}

TEST_F(RadioGroupTest, AReadOnlyGroupIgnoresKeysAndClicks) {
    TQzRadioGroup* group = NewGroup({{"a", "A"}, {"b", "B"}});
    group->SetReadOnly(true);
    group->SetFocus();
    Settle();
    PressKey(VK_DOWN);
    PressKey(VK_SPACE);
    // The keys above and this click are separate ways to a choice, and neither may set a value.
    ClickItem(*group, 1);
    EXPECT_TRUE(group->IsEmpty());
}

TEST_F(RadioGroupTest, AClickChoosesAndAPressDraggedAwayChangesNothing) {
    TQzRadioGroup* group = NewGroup({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}});
    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    ClickItem(*group, 1);
    EXPECT_EQ(VarToStr(group->Value()), "b");
    EXPECT_EQ(clicks, 1);

    const TPoint from = CellCentre(*group, 2), to = CellCentre(*group, 3);
    // The check mark follows the mouse while the button is down, but the value changes only on
    // release over the pressed item. Released over item 3, neither 2 nor 3 is chosen and "b"
    // stays.
    Press(*group, from.X, from.Y);
    EXPECT_TRUE(group->IsItemChecked(2)) << "the pressed item shows checked";
    MoveTo(*group, to.X, to.Y);
    EXPECT_TRUE(group->IsItemChecked(1)) << "away from it the chosen one shows again";
    Release(*group, to.X, to.Y);
    EXPECT_EQ(VarToStr(group->Value()), "b");
    EXPECT_EQ(group->CheckedIndex(), 1);
    EXPECT_TRUE(group->IsItemChecked(1));
    EXPECT_FALSE(group->IsItemChecked(2));
}

TEST_F(RadioGroupTest, ADisabledItemIsChosenNeitherByMouseNorByAccelerator) {
    TQzRadioGroup* group = NewGroup({{"a", "&Apple"}, {"b", "&Banana"}});
    group->Items()->Items(1)->SetEnabled(false);
    group->UpdateState();
    // A click on the disabled item must leave the value Null, so that the accelerator tried next
    // starts from an empty group.
    ClickItem(*group, 1);
    EXPECT_TRUE(group->IsEmpty());
    // A result of 0 means the group did not take the character, which leaves it free for other
    // controls.
    EXPECT_EQ(group->Perform(CM_DIALOGCHAR, 'b', 0), 0);
    EXPECT_TRUE(group->IsEmpty());
    // The lower-case letter matches the "A" marked in "&Apple". The group answers 1, takes the
    // item's value and has the focus on it.
    EXPECT_EQ(group->Perform(CM_DIALOGCHAR, 'a', 0), 1);
    EXPECT_EQ(VarToStr(group->Value()), "a");
    EXPECT_EQ(group->FocusIndex(), 0);
}

TEST_F(RadioGroupTest, TheHintFollowsTheItemUnderTheMouse) {
    TQzRadioGroup* group = NewGroup({{"a", "A"}, {"b", "B"}});
    group->SetHint("The group");
    group->SetShowHint(true);
    group->Items()->Items(1)->SetHint("Second choice");
    const TPoint second = CellCentre(*group, 1), first = CellCentre(*group, 0);
    MoveTo(*group, second.X, second.Y);
    EXPECT_EQ(group->Hint(), "Second choice");
    MoveTo(*group, first.X, first.Y);
    // Item 0 has no hint of its own, and the group's does not stand in for it. Only away from the
    // items, as at (1, 1), does the group's own hint come back.
    EXPECT_EQ(group->Hint(), "");
    MoveTo(*group, 1, 1);
    EXPECT_EQ(group->Hint(), "The group");
}

TEST_F(RadioGroupTest, TheValueTravelsThroughAFormFileAsXValue) {
    TQzRadioGroup* group = NewGroup({{"a", "A"}, {"b", "B"}, {"c", "C"}}, 2);
    group->SetValue(Variant(String("b")));
    const String text = FormText(group);
    EXPECT_NE(text.find("xValue = 'b'"), String::npos) << text;
    EXPECT_NE(text.find("Columns = 2"), String::npos) << text;

    // The copy starts without items or value, so all that is checked below came from the text.
    auto* copy = new TQzRadioGroup(GetParentForm(group));
    copy->SetParent(GetParentForm(group));
    ReadFormText(text, copy);
    copy->UpdateState();
    EXPECT_EQ(VarToStr(copy->Value()), "b");
    EXPECT_EQ(copy->Columns(), 2);
    ASSERT_EQ(copy->VisibleCount(), 3);
    // The value was read together with the items, and it must find its item again in the new
    // group.
    EXPECT_EQ(copy->CheckedIndex(), 1);

    group->SetValue(Null());
    EXPECT_EQ(FormText(group).find("xValue"), String::npos) << "Null is not written";
}

// A stored text the data type cannot take is passed over: the value the group
// had, as an inherited form's, stays.
TEST_F(RadioGroupTest, AnXValueTheTypeCannotTakeLeavesTheValue) {
    TQzRadioGroup* group = NewGroup({{"1", "One"}, {"2", "Two"}});
    // The same name as the object in the text read below.
    group->SetName("Group1");
    group->SetDataType(dtyInteger);
    // A value other than Null, so that keeping it can be told from clearing it when 'two' fails to
    // convert.
    group->SetValue(Variant(Int64(2)));
    ReadFormText("object Group1: TQzRadioGroup\n  xValue = 'two'\nend\n", group);
    EXPECT_EQ(VarToStr(group->Value()), "2");
}

}  // namespace
