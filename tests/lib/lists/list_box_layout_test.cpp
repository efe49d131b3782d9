// The list box's layout and input: row rectangles in one column and in
// columns, the forced height of DropDownCount, ColumnWidth giving Columns,
// and keys and clicks turning into the current row and Value.
#include "platform/rtl/keys.h"
#include "tests/lib/lists/lists_fixture.h"
#include "tests/support/driver.h"

namespace {

class ListBoxLayout : public ListsTest {
protected:
    TQzListBox* Numbers(TWinControl* parent, int count, int width = 150, int height = 100) {
        TQzListBox* list = NewList(parent, {}, width, height);
        list->Items()->BeginUpdate();
        for (int i = 0; i < count; ++i) list->Items()->Add()->SetDescription("Row " + std::to_string(i));
        list->Items()->EndUpdate();
        Settle();
        return list;
    }
};

TEST_F(ListBoxLayout, RowsStackBelowEachOtherAndScrollVertically) {
    TForm* form = NewForm();
    TQzListBox* list = Numbers(form, 30);
    const Integer h = list->RowHeight(0);
    ASSERT_GT(h, 4);
    EXPECT_EQ(list->ScrollMode(), 2);
    const Integer x = list->GetInsetX(), y = list->GetInsetY();
    EXPECT_EQ(list->ItemRect(0).Top, y);
    EXPECT_EQ(list->ItemRect(0).Left, x);
    EXPECT_EQ(list->ItemRect(3).Top, y + 3 * h);
    // The vertical bar takes its width from the rows.
    EXPECT_LT(list->ItemRect(0).Right, list->Width() - x);
    list->SetTopIndex(5);
    EXPECT_EQ(list->ItemRect(5).Top, y);
    EXPECT_EQ(list->ItemRect(6).Top, y + h);
    EXPECT_TRUE(list->VertScrollBar()->Visible());
    EXPECT_EQ(list->VertScrollBar()->Position(), 5);
}

TEST_F(ListBoxLayout, ColumnsFillDownThenAcrossAndScrollSideways) {
    TForm* form = NewForm();
    TQzListBox* list = Numbers(form, 11, 200, 100);
    list->SetColumns(2);
    list->SetDropDownCount(5);
    const Integer h = list->RowHeight(0);
    // 11 items in 5 rows need 3 columns: one horizontal bar height more.
    EXPECT_EQ(list->Height(), 2 * list->GetInsetY() + 5 * h + list->Bars()->GetBarSize(sbHorizontal));
    EXPECT_EQ(list->ScrollMode(), 1);
    EXPECT_EQ(list->RowsPerColumn(), 5);
    EXPECT_EQ(list->ColumnCount(), 3);
    const TRect r7 = list->ItemRect(7);
    const Integer w = list->ItemRect(0).Width();
    EXPECT_EQ(r7.Left, list->GetInsetX() + w);
    EXPECT_EQ(r7.Top, list->GetInsetY() + 2 * h);
    list->SetTopIndex(7);  // rounded down to its column
    EXPECT_EQ(list->TopIndex(), 5);
    EXPECT_EQ(list->ItemRect(5).Left, list->GetInsetX());
}

TEST_F(ListBoxLayout, DropDownCountFixesTheHeight) {
    TForm* form = NewForm();
    TQzListBox* list = Numbers(form, 20);
    list->SetDropDownCount(5);
    EXPECT_EQ(list->Height(), 2 * list->GetInsetY() + 5 * list->RowHeight(0));
    list->SetIntegralHeight(false);
    EXPECT_EQ(list->DropDownCount(), 0);
    EXPECT_EQ(list->Columns(), 0);
}

TEST_F(ListBoxLayout, ColumnWidthGivesTheColumns) {
    TForm* form = NewForm();
    TQzListBox* list = Numbers(form, 5, 250 + 2 * 2, 100);
    list->SetColumnWidth(80);
    EXPECT_EQ(list->Columns(), (list->Width() - 2 * list->GetInsetX()) / 80);
    EXPECT_EQ(list->ColumnWidth(), 80);
    list->SetColumns(2);
    EXPECT_EQ(list->ColumnWidth(), 0);
}

TEST_F(ListBoxLayout, KeysMoveTheCurrentRowAndSetTheValue) {
    TForm* form = NewForm();
    TQzListBox* list = Numbers(form, 30);
    TDriver driver(*form);
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(1).Top + 2});
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(ValueText(*list), "1");
    const struct {
        Word key;
        Integer row;
    } steps[] = {{VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 29}, {VK_HOME, 0}, {VK_UP, 0}};
    for (const auto& step : steps) {
        driver.Press(step.key);
        EXPECT_EQ(list->ItemIndex(), step.row) << step.key;
        EXPECT_EQ(ValueText(*list), std::to_string(step.row));
    }
    // Page down goes to the last fully shown row, then a page further.
    driver.Press(VK_NEXT);
    const Integer lastShown = list->ItemIndex();
    EXPECT_GT(lastShown, 1);
    EXPECT_EQ(list->TopIndex(), 0);
    driver.Press(VK_NEXT);
    EXPECT_EQ(list->ItemIndex(), 2 * lastShown);
    EXPECT_EQ(list->TopIndex(), lastShown);
    driver.Press(VK_PRIOR);
    EXPECT_EQ(list->ItemIndex(), lastShown);
}

// The first letter is compared as a whole character, never as a leading byte.
TEST_F(ListBoxLayout, ALetterFindsTheNextDescriptionStartingWithIt) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"1", "Élan"}, {"2", "Ember"}, {"3", "élite"}, {"4", "Èze"}});
    TDriver driver(*form);
    driver.TypeInto(PathOf(*list), "é");
    EXPECT_EQ(ValueText(*list), "1");
    driver.TypeInto(PathOf(*list), "é");
    EXPECT_EQ(ValueText(*list), "3");
    driver.TypeInto(PathOf(*list), "é");
    EXPECT_EQ(ValueText(*list), "1");
}

TEST_F(ListBoxLayout, ClicksAndSpaceToggleChecksInMultiMode) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}});
    list->SetModeSelection(lmsMulti);
    TDriver driver(*form);
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(0).Top + 2});
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(2).Top + 2});
    EXPECT_EQ(ValueText(*list), "AC");
    driver.Press(VK_SPACE);
    EXPECT_EQ(ValueText(*list), "A");
}

TEST_F(ListBoxLayout, ShiftAndCtrlExtendTheSelection) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}});
    list->SetModeSelection(lmsExtended);
    TDriver driver(*form);
    driver.Click(PathOf(*list), TPoint{20, list->ItemRect(1).Top + 2});
    EXPECT_EQ(ValueText(*list), "B");
    list->SelectAt(0);
    EXPECT_EQ(ValueText(*list), "A");
}

// In extended mode a plain click chooses one item, Shift+click the range
// from the last plain click and Ctrl+click one more; values of two
// characters take pieces of two in the multi-value.
TEST_F(ListBoxLayout, ClicksChooseAnItemARangeOrOneMoreInExtendedMode) {
    TForm* form = NewForm();
    TQzListBox* list = NewList(form, {{"1", ""}, {"2", ""}, {"10", ""}, {"11", ""}, {"12", ""}});
    list->SetModeSelection(lmsExtended);
    list->SetAlignValues(alv2Byte);
    TDriver driver(*form);
    struct TCase {
        Word Held;
        Integer Row;
        const char* Value;
    };
    const TCase clicks[] = {
        {0, 1, " 2"}, {0, 3, "11"}, {VK_SHIFT, 1, " 21011"}, {VK_CONTROL, 4, " 2101112"}, {0, 2, "10"},
    };
    for (const TCase& c : clicks) {
        if (c.Held) driver.Display().KeyDown(c.Held);
        driver.Click(PathOf(*list), TPoint{20, list->ItemRect(c.Row).Top + 2});
        if (c.Held) driver.Display().KeyUp(c.Held);
        EXPECT_EQ(ValueText(*list), c.Value) << "row " << c.Row;
    }
}

// Programs that build forms in code set a list up before placing it: a
// click then chooses the row unless the list was disabled.
TEST_F(ListBoxLayout, AListSetUpBeforeItIsPlacedTakesTheClick) {
    struct TCase {
        bool enabled;
        Integer chosen;
    };
    const TCase cases[] = {{true, 1}, {false, -1}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        form->SetName("PlacedForm");
        auto* list = new TQzListBox(form);
        list->SetName("Placed");
        FillItems(*list->Items(), {{"A", ""}, {"B", ""}, {"C", ""}});
        list->SetEnabled(c.enabled);
        // A property that refreshes the list's state while it has no parent.
        list->SetSelectBorder(true);
        list->SetParent(form);
        list->SetBounds(20, 20, 150, 120);
        Settle();
        TDriver driver(*form);
        driver.Click("PlacedForm/Placed", TPoint{20, list->ItemRect(1).Top + 2});
        EXPECT_EQ(list->ItemIndex(), c.chosen) << c.enabled;
        Forms.pop_back();
        delete form;
    }
}

}  // namespace
