// What a changed column filter does to the rows a user sees: a choice from
// the drop-down filters once and tells the application after the rows
// changed, a filter set from code brings the focused row into view, and a
// column whose filtering is switched off gives its rows back, as does one
// whose new data type cannot read its operand or takes no filter at all.
// The focused column stays the same column when the columns are reordered.
#include "grid_filter_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/lists/combo_box.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"

namespace {

using GridFilterChangesTest = GridFilterTest;

// Filters are changed through the drop-down, through column calls and by retyping a column, and
// each time the number of child rows under the root tells which rows survived. A handler on the
// grid's filter event counts the notifications, or notes the row count at that moment, which
// proves the rows had changed before the application heard of it. Counters are reset or attached
// after the preparing filter, so they cover the step under test alone. Two tests run a table of
// cases with a new grid for each.
TEST_F(GridFilterChangesTest, AChoiceFromTheDropDownTellsTheApplicationOnceWithTheRowsFiltered) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7, 5, 9});
    std::vector<Integer> rowsSeen;
    grid->OnFilterChanged = [&](TObject*) { rowsSeen.push_back(grid->Root()->Count()); };
    TDriver driver(*Form);
    grid->SetFocus();
    grid->ShowFilterList(grid->Columns()->Items(0));
    ASSERT_NE(grid->FilterListBox(), nullptr);
    for (int i = 0; i < 3; ++i) driver.Press(VK_DOWN);
    driver.Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(rowsSeen, (std::vector<Integer>{2}));

    rowsSeen.clear();
    grid->ShowFilterList(grid->Columns()->Items(0));
    ASSERT_NE(grid->FilterListBox(), nullptr);
    for (int i = 0; i < 5; ++i) driver.Press(VK_UP);
    driver.Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(rowsSeen, (std::vector<Integer>{4})) << "(All) gives every row back in one step";
}

TEST_F(GridFilterChangesTest, AFilterSetFromCodeBringsTheFocusedRowIntoView) {
    std::vector<Variant> values;
    for (int i = 0; i < 60; ++i) values.push_back(i);
    TQzGrid* grid = ShownGrid(dtyInteger, values);
    TDriver driver(*Form);
    // The focus stays on row 0 while the view scrolls to the end, so the focused row starts out of
    // sight; the assertion on TopRow makes sure of that.
    grid->FocusCell(0, 0);
    grid->MakeRowVisible(59);
    ASSERT_GT(grid->Geometry().TopRow, 30);
    // The values run from 0 to 59, so "less than 55" keeps 55 rows, row 0 among them. The focused
    // row keeps its index, and the scroll position is what has to change.
    grid->Columns()->Items(0)->ChangeFilter(gfxAnd, gfoLess, 55, gfoNone, Null(), true);
    ASSERT_EQ(grid->Root()->Count(), 55);
    EXPECT_EQ(grid->FocusedRowIndex(), 0);
    EXPECT_EQ(grid->Geometry().TopRow, 0);
}

TEST_F(GridFilterChangesTest, SwitchingAColumnsFilteringOffGivesItsRowsBack) {
    TQzGrid* grid = ShownGrid(dtyInteger, {1, 2, 3, 4});
    TQzGridColumn* column = grid->Columns()->Items(0);
    int changes = 0;
    grid->OnFilterChanged = [&](TObject*) { ++changes; };
    column->ChangeFilter(gfxAnd, gfoGreater, 2, gfoNone, Null(), true);
    ASSERT_EQ(grid->Root()->Count(), 2);
    changes = 0;
    // SetFilter(false) takes away the column's ability to filter, which is a different switch from
    // FilterAct; the active filter has to fall with it.
    column->SetFilter(false);
    EXPECT_FALSE(column->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 4);
    EXPECT_EQ(changes, 1);
}

TEST_F(GridFilterChangesTest, TheFocusedColumnStaysTheSameColumnWhenTheColumnsAreReordered) {
    TQzGrid* grid = GridWithColumns({dtyInteger, dtyString, dtyDouble});
    grid->BeginGridUpdate();
    grid->Root()->AddChild();
    grid->EndGridUpdate();
    grid->FocusCell(2, 0);
    TQzGridColumn* focused = grid->Columns()->Items(2);
    // The focused column moves from index 2 to 0, so a focus kept as a bare index would now point
    // at another column.
    focused->SetColIndex(0);
    ASSERT_EQ(focused->Index(), 0);
    EXPECT_EQ(grid->GetFocusedColumn(), focused);

    grid->BeginGridUpdate();
    // Now the string column is last; moving it to the front pushes the focused one from 0 to 1
    // without touching it. Doing so inside an update checks that the focus also follows a deferred
    // reorder.
    grid->Columns()->Items(2)->SetColIndex(0);
    grid->EndGridUpdate();
    ASSERT_EQ(focused->Index(), 1);
    EXPECT_EQ(grid->GetFocusedColumn(), focused);
}

TEST_F(GridFilterChangesTest, AnOperandTheColumnCannotReadIsRefusedAndTheRowsStay) {
    struct TCase {
        TQzDataType Type;
        const char* Message;
        const char* Eight;
    };
    // Each last entry is the number 8 in a spelling that type can read, some with spaces around
    // it. Dates count days from 30 December 1899, so 7 January 1900 is day 8.
    const TCase cases[] = {
        {dtyInteger, "'three' is not a valid floating point value", " 8 "},
        {dtyDouble, "'three' is not a valid floating point value", "8.0"},
        {dtyCurrency, "'three' is not a valid floating point value", " 8"},
        {dtyDateTime, "'three' is not a valid date and time", "01/07/1900"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        TQzGrid* grid = ShownGrid(c.Type, {5, 7, 5, 9});
        TQzGridColumn* column = grid->Columns()->Items(0);
        column->ChangeFilter(gfxAnd, gfoGreater, 6, gfoNone, Null(), true);
        // Of 5, 7, 5 and 9, "greater than 6" keeps 7 and 9. With the operand 8 below, 9 alone
        // remains.
        ASSERT_EQ(grid->Root()->Count(), 2);
        try {
            column->SetFilterOperand1(String("three"));
            ADD_FAILURE() << "the operand was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(grid->Root()->Count(), 2) << "the filter before stays in force";
        EXPECT_EQ(column->FilterOperand1().AsDouble(), 6);
        column->SetFilterOperand1(String(c.Eight));
        EXPECT_EQ(grid->Root()->Count(), 1) << "a value the column reads still filters";
        delete grid;
    }
}

TEST_F(GridFilterChangesTest, ARetypedColumnFiltersByItsNewTypeOrDropsAFilterItCannotApply) {
    struct TCase {
        const char* Operand;
        TQzDataType NewType;
        Integer RowsAsText;
        Integer RowsAfter;
        bool StillActive;
    };
    // As text, "5" and "10" sort before "6", giving 2 rows; as integers 5 alone is less, giving 1.
    // Digits sort before letters, so "six" keeps all 3 as text, and it cannot be read as a number,
    // so the filter is dropped. A memo column takes no filter, so the 2 rows become 3 again.
    const TCase cases[] = {
        {"6", dtyInteger, 2, 1, true},
        {"six", dtyInteger, 3, 3, false},
        {"6", dtyMemo, 2, 3, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Operand << " " << static_cast<int>(c.NewType));
        TQzGrid* grid = ShownGrid(dtyString, {String("5"), String("10"), String("7")});
        TQzGridColumn* column = grid->Columns()->Items(0);
        column->ChangeFilter(gfxAnd, gfoLess, String(c.Operand), gfoNone, Null(), true);
        ASSERT_EQ(grid->Root()->Count(), c.RowsAsText);
        int changes = 0;
        grid->OnFilterChanged = [&](TObject*) { ++changes; };
        column->SetDataType(c.NewType);
        EXPECT_EQ(grid->Root()->Count(), c.RowsAfter);
        EXPECT_EQ(column->FilterAct(), c.StillActive);
        EXPECT_EQ(grid->GetDisplayFilter().empty(), !c.StillActive) << grid->GetDisplayFilter();
        // One notification is due in every case, even for "six", where 3 rows show before and
        // after.
        EXPECT_EQ(changes, 1);
        delete grid;
    }
}

TEST_F(GridFilterChangesTest, AFilterThatCannotBePutBackLeavesTheGridUnfilteredAndTellsWhy) {
    TQzGrid* grid = GridWithColumns({dtyInteger, dtyInteger});
    grid->BeginGridUpdate();
    // The second column is left without values, so the blanks filter put on it below would match
    // every row.
    for (int i = 1; i <= 4; ++i) grid->Root()->AddChild()->SetValue(grid->Columns()->Items(0)->Id(), i);
    grid->EndGridUpdate();
    TQzGridColumn* first = grid->Columns()->Items(0);
    first->ChangeFilter(gfxAnd, gfoGreater, 2, gfoNone, Null(), true);
    ASSERT_EQ(grid->Root()->Count(), 2);
    // The handler throws as long as a column has an active filter. It refuses the new filter and
    // would refuse the old one being put back as well; a grid with no filter at all is the one
    // state it accepts.
    grid->OnFilterChanged = [&](TObject*) {
        for (Integer i = 0; i < grid->Columns()->Count(); ++i)
            if (grid->Columns()->Items(i)->IsFilterActive()) throw Exception("filters refused");
    };
    try {
        grid->Columns()->Items(1)->ChangeFilter(gfxAnd, gfoBlanks, Null(), gfoNone, Null(), true);
        ADD_FAILURE() << "the refusal was not reported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "filters refused");
    }
    // This filter was in force before the handler was attached, yet it is gone too, and all four
    // rows are back.
    EXPECT_FALSE(first->FilterAct());
    EXPECT_FALSE(grid->Columns()->Items(1)->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 4);
}

}  // namespace
