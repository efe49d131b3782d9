// Column filters: text patterns, every operator on every value type, Null
// operands, And and Or, and rows coming back when a filter is cleared.
#include <algorithm>
#include <vector>

#include "grid_fixture.h"
#include "platform/rtl/datetime.h"

namespace {

// Sets a filter on a one-column grid and compares the rows left under Root with the expected ones.
// SetFilter writes the whole condition to Column, and Shown reads the remaining cells back as
// sorted texts. Column belongs to the grid that ValuesGrid built last, and both helpers rely on
// it, so they must be used with that grid. Rows that fail a filter are held in RejectedRecords and
// return to Root when it is cleared.
class GridFilterRecordsTest : public GridTest {
protected:
    // Rows of one column of the type with the values.
    TQzGrid* ValuesGrid(TQzDataType type, const std::vector<Variant>& values) {
        TQzGrid* grid = GridWithValues(type, values);
        Column = grid->Columns()->Items(0);
        return grid;
    }
    // Writes both conditions and the joining operator each time, so nothing is left over from an
    // earlier filter on the same column. The update bracket makes the settings count as one
    // change, and the filter is switched on last, when its parts are complete.
    void SetFilter(TQzCustomGrid* grid, TQzGridFilterOperator op1, const Variant& operand1,
                   TQzGridFilterOperator op2 = gfoNone, const Variant& operand2 = Null(),
                   TQzGridFilterOperatorEx op = gfxAnd) {
        grid->BeginGridUpdate();
        Column->SetFilterOperator(op);
        Column->SetFilterOperator1(op1);
        Column->SetFilterOperand1(operand1);
        Column->SetFilterOperator2(op2);
        Column->SetFilterOperand2(operand2);
        Column->SetFilterAct(true);
        grid->EndGridUpdate();
    }
    // The values of the rows shown, sorted: rows that come back from a filter
    // follow the others.
    std::vector<String> Shown(TQzGrid* grid) const {
        std::vector<String> shown;
        for (Integer i = 0; i < grid->Root()->Count(); ++i) {
            const Variant value = grid->Root()->Items(i)->GetValue(Column->Id());
            // Null is written as "-", which sorts before digits and letters, so it comes first in
            // the expected lists.
            shown.push_back(VarIsNull(value) ? String("-") : value.AsString());
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    TQzGridColumn* Column = nullptr;
};

TEST_F(GridFilterRecordsTest, TextPatternsAndOperators) {
    TQzGrid* grid = ValuesGrid(dtyString, {"Jackson", "Sonny", Null(), "Bob"});
    struct TCase {
        TQzGridFilterOperator Op1;
        Variant Operand1;
        TQzGridFilterOperator Op2;
        Variant Operand2;
        TQzGridFilterOperatorEx Op;
        std::vector<String> Kept;
    };
    // Matching ignores case and "*" stands for any run of characters: "*son" keeps Jackson but not
    // Sonny, "son*" the reverse. Equal to Null keeps nothing, so blank rows need gfoBlanks. An
    // absent second condition counts as met: under And the first alone decides, but under Or every
    // row passes, as the last case shows.
    const TCase cases[] = {
        {gfoEqual, "*son", gfoNone, Null(), gfxAnd, {"Jackson"}},
        {gfoEqual, "*on*", gfoNone, Null(), gfxAnd, {"Jackson", "Sonny"}},
        {gfoEqual, "son*", gfoNone, Null(), gfxAnd, {"Sonny"}},
        {gfoContains, "ACK", gfoNone, Null(), gfxAnd, {"Jackson"}},
        {gfoEqual, "JACKSON", gfoNone, Null(), gfxAnd, {"Jackson"}},
        {gfoNotEqual, "*son", gfoNone, Null(), gfxAnd, {"-", "Bob", "Sonny"}},
        {gfoEqual, Null(), gfoNone, Null(), gfxAnd, {}},
        {gfoBlanks, Null(), gfoNone, Null(), gfxAnd, {"-"}},
        {gfoNonBlanks, Null(), gfoNone, Null(), gfxAnd, {"Bob", "Jackson", "Sonny"}},
        {gfoGreaterEqual, "b", gfoLess, "k", gfxAnd, {"Bob", "Jackson"}},
        {gfoEqual, "Bob", gfoEqual, "Sonny", gfxOr, {"Bob", "Sonny"}},
        {gfoEqual, "Bob", gfoNone, Null(), gfxOr, {"-", "Bob", "Jackson", "Sonny"}},
    };
    // One grid serves all cases, so each pass also checks that rows hidden by the previous filter
    // are considered again.
    for (const TCase& c : cases) {
        SetFilter(grid, c.Op1, c.Operand1, c.Op2, c.Operand2, c.Op);
        EXPECT_EQ(Shown(grid), c.Kept) << GetEnumName(c.Op1) << " " << VarToStr(c.Operand1);
    }
    Column->SetFilterAct(false);
    EXPECT_EQ(Shown(grid), (std::vector<String>{"-", "Bob", "Jackson", "Sonny"})) << "every row comes back";
}

TEST_F(GridFilterRecordsTest, NumbersAndDatesCompareAsTheirType) {
    struct TCase {
        TQzDataType Type;
        std::vector<Variant> Values;
        TQzGridFilterOperator Op;
        Variant Operand;
        std::vector<String> Kept;
    };
    const TDateTime day = EncodeDate(2024, 5, 1);
    // Kept is in text order, since Shown sorts strings: "10" comes before "5". The comparison
    // itself is numeric, so with "less than 10" the 5 passes and the 10 does not.
    const TCase cases[] = {
        // A Null cell reads as 0.
        {dtyInteger, {5, 10, Null()}, gfoLess, 10, {"-", "5"}},
        {dtyInteger, {5, 10, Null()}, gfoGreaterEqual, 5, {"10", "5"}},
        {dtyInteger, {5, 10, Null()}, gfoNotEqual, 5, {"-", "10"}},
        {dtyCurrency, {Currency(1.25), Currency(2.5)}, gfoLessEqual, Currency(1.25), {"1.25"}},
        {dtyDouble, {0.5, 1.5}, gfoGreater, 1.0, {"1.5"}},
        {dtyDateTime,
         {VarFromDateTime(day), VarFromDateTime(day + 1)},
         gfoEqual,
         VarFromDateTime(day + 1),
         {VarToStr(VarFromDateTime(day + 1))}},
    };
    // Each case has its own column type and therefore its own grid, deleted before the next one is
    // built.
    for (const TCase& c : cases) {
        TQzGrid* grid = ValuesGrid(c.Type, c.Values);
        SetFilter(grid, c.Op, c.Operand);
        EXPECT_EQ(Shown(grid), c.Kept) << GetEnumName(c.Type) << " " << GetEnumName(c.Op);
        delete grid;
    }
}

TEST_F(GridFilterRecordsTest, AFilteredRowKeepsItsValuesUntilItComesBack) {
    TQzGrid* grid = ValuesGrid(dtyString, {"keep", "drop"});
    SetFilter(grid, gfoEqual, "keep");
    ASSERT_EQ(grid->RejectedRecords().size(), 1u);
    // The column is added while the "drop" row is out of Root, so that row does not take part in
    // the change as a shown row would.
    TQzGridColumn* added = grid->Columns()->Add();
    added->SetDataType(dtyInteger);
    grid->Rebuild();
    Column->SetFilterAct(false);
    ASSERT_EQ(grid->Root()->Count(), 2);
    // Returning rows are placed after those that stayed, which puts "drop" at index 1. Its old
    // value must still be found under the old column's id, and the new column must read as Null.
    EXPECT_EQ(grid->Root()->Items(1)->GetValue(Column->Id()).AsString(), "drop");
    EXPECT_TRUE(VarIsNull(grid->Root()->Items(1)->GetValue(added->Id())));
}

}  // namespace
