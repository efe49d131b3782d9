// The filter drop-down list: opened under a column, moved through and chosen
// by keys and by the mouse, the choice applied after the list's own
// handling, a press outside closing it without a choice, and the column's
// filter button drawn down while its list is open.
#include "grid_filter_fixture.h"
#include "lib/controls/check_box.h"
#include "lib/grid/grid_column.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/paint_control_to.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/keys.h"
#include "platform/windows/windows.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Opens a grid's filter list with ShowFilterList, drives it with simulated keys and clicks, and
// reads the outcome from the column's filter fields and the count of rows under Root. The tests
// share no state beyond the fixture's form, and each builds its own grid on it. The list lives
// only while it is open: FilterListBox is null before and after, so a list pointer must be fetched
// again after each opening. A choice takes effect during TDriver::Settle, so checks on its result
// come after that call. RowPoint and Descriptions translate between list rows and what a test can
// click or compare.
class GridFilterDropDownTest : public GridFilterTest {
protected:
    // The grid client point at the middle of the list's row.
    static TPoint RowPoint(TQzGrid& grid, TxListBox& list, Integer row) {
        // The clicks are aimed at the grid, which holds the mouse capture while the list is open,
        // so the row's point goes from list to screen and back into grid coordinates.
        const TRect rect = list.ItemRect(row);
        return grid.ScreenToClient(list.ClientToScreen(TPoint{rect.Left + 5, (rect.Top + rect.Bottom) / 2}));
    }
    static std::vector<String> Descriptions(TxListBox& list) {
        std::vector<String> texts;
        // Read in row order, so a position in the result is the same number that ItemIndex and
        // RowPoint use.
        for (Integer row = 0; row < list.Count(); ++row) texts.push_back(list.ShownItem(row)->Description());
        return texts;
    }
};

// The values 5, 7, 5 give two value rows after the two fixed ones, and choosing 5 must leave the
// two grid rows that hold it.
TEST_F(GridFilterDropDownTest, KeysMoveThroughTheListWithoutChoosingAndEnterApplies) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7, 5});
    TDriver driver(*Form);
    grid->SetFocus();
    TQzGridColumn* column = grid->Columns()->Items(0);
    grid->ShowFilterList(column);
    TxListBox* list = grid->FilterListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(grid->FilterListColumn(), column);
    EXPECT_TRUE(IsWindowVisible(list->Handle()));
    EXPECT_EQ(Descriptions(*list), (std::vector<String>{"(All)", "(Custom...)", "5", "7"}));
    EXPECT_EQ(list->DropDownCount(), 4);
    EXPECT_GE(list->Width(), GetSystemMetrics(SM_CXHSCROLL) + 102);

    // The list opens with no current row, so four presses go 0, 1, 2, 3 and end on "7".
    for (int i = 0; i < 4; ++i) driver.Press(VK_DOWN);
    TDriver::Settle();
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_FALSE(column->FilterAct()) << "moving is no choice";
    // Back up to row 2, the "5", so that Enter applies a row other than the last one reached by
    // moving down.
    driver.Press(VK_UP);
    driver.Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(grid->FilterListBox(), nullptr);
    EXPECT_TRUE(column->FilterAct());
    EXPECT_EQ(column->FilterOperator1(), gfoEqual);
    EXPECT_EQ(column->FilterOperand1().AsInteger(), 5);
    EXPECT_EQ(grid->Root()->Count(), 2);
    // The capture taken at opening must be given up again, or later mouse input would still go to
    // the grid.
    EXPECT_NE(GetCapture(), grid->Handle());
}

TEST_F(GridFilterDropDownTest, AClickOnARowAppliesItAndAPressOutsideClosesWithoutChoosing) {
    TQzGrid* grid = ShownGrid(dtyString, {"Smith", "Jones", Null()});
    TDriver driver(*Form);
    TQzGridColumn* column = grid->Columns()->Items(0);
    grid->ShowFilterList(column);
    TxListBox* list = grid->FilterListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Descriptions(*list),
              (std::vector<String>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "Jones", "Smith"}));
    EXPECT_EQ(GetCapture(), grid->Handle()) << "the grid keeps the mouse while the list is open";
    // A point near the grid's lower right corner. The assertion after it compares in screen
    // coordinates, as the list's bounds are, and stops the test if the list ever grows over that
    // point.
    const TPoint outside{grid->ClientWidth() - 10, grid->ClientHeight() - 10};
    ASSERT_FALSE(PtInRect(list->BoundsRect(), grid->ClientToScreen(outside)));
    driver.Click("FilterForm/Grid1", outside);
    EXPECT_EQ(grid->FilterListBox(), nullptr);
    EXPECT_FALSE(column->FilterAct());

    // Opened afresh because the press outside closed the first list; the old pointer must not be
    // used any more.
    grid->ShowFilterList(column);
    list = grid->FilterListBox();
    ASSERT_NE(list, nullptr);
    // Row 3 is "(NonBlanks)", which drops the Null row and keeps Smith and Jones.
    driver.Click("FilterForm/Grid1", RowPoint(*grid, *list, 3));
    TDriver::Settle();
    EXPECT_EQ(grid->FilterListBox(), nullptr);
    EXPECT_EQ(column->FilterOperator1(), gfoNonBlanks);
    EXPECT_EQ(grid->Root()->Count(), 2);

    grid->ShowFilterList(column);
    list = grid->FilterListBox();
    ASSERT_NE(list, nullptr);
    // Row 0 is "(All)": it clears the filter, and the Null row comes back as the third.
    driver.Click("FilterForm/Grid1", RowPoint(*grid, *list, 0));
    TDriver::Settle();
    EXPECT_FALSE(column->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 3);
}

// Here 25 distinct values and the two fixed entries make 27 rows, of which 10 show; the four-row
// list of the first test shows all 4.
TEST_F(GridFilterDropDownTest, ALongListShowsTenRowsAndAShortOneItsOwnCount) {
    std::vector<Variant> values;
    for (int i = 0; i < 25; ++i) values.push_back(i);
    TQzGrid* grid = ShownGrid(dtyInteger, values);
    TDriver driver(*Form);
    grid->ShowFilterList(grid->Columns()->Items(0));
    ASSERT_NE(grid->FilterListBox(), nullptr);
    EXPECT_EQ(grid->FilterListBox()->Count(), 27);
    EXPECT_EQ(grid->FilterListBox()->DropDownCount(), 10);
    // The call is repeated without closing first, and the entries must not be added a second time.
    grid->ShowFilterList(grid->Columns()->Items(0));
    EXPECT_EQ(grid->FilterListBox()->Count(), 27) << "a second opening while open does nothing";
    grid->CloseFilterList();
    EXPECT_EQ(grid->FilterListBox(), nullptr);
    // With no column there is nothing to list, so a null argument must leave the list closed.
    grid->ShowFilterList(nullptr);
    EXPECT_EQ(grid->FilterListBox(), nullptr);
}

// The list names a check-box column's states as its cells do: by the texts
// of the check box that edits the column, where it has its own.
TEST_F(GridFilterDropDownTest, ACheckBoxColumnListsTheStatesByItsCheckBoxsTexts) {
    TQzGrid* grid = ShownGrid(dtyString, {"1", "0", "1"});
    TQzGridColumn* column = grid->Columns()->Items(0);
    auto* box = new TQzCheckBox(Form.get());
    TQzCheckText* texts = box->Check()->Text();
    texts->CheckedId()->SetId(-1);
    texts->SetChecked("Paid");
    texts->UnCheckedId()->SetId(-1);
    texts->SetUnChecked("Open");
    column->SetInplaceEdit(box);
    ASSERT_EQ(column->InplaceType(), gitCheckBox);
    TDriver driver(*Form);
    grid->SetFocus();
    grid->ShowFilterList(column);
    TxListBox* list = grid->FilterListBox();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Descriptions(*list), (std::vector<String>{"(All)", "(Custom...)", "Open", "Paid"}));
    // Four presses reach row 3, "Paid". The filter must then hold the raw cell value "1" and not
    // the text shown, or it would match neither of the two rows with "1".
    for (int i = 0; i < 4; ++i) driver.Press(VK_DOWN);
    driver.Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(column->FilterOperand1().AsString(), "1");
    EXPECT_EQ(grid->Root()->Count(), 2);
}

TEST_F(GridFilterDropDownTest, TheCustomEntryFiresTheApplicationsDialogInsteadOfTheGrids) {
    TQzGrid* grid = ShownGrid(dtyInteger, {1, 2});
    std::vector<TQzGridColumn*> asked;
    // Records each call, so the comparison below proves both that the event came exactly once and
    // that it carried the right column.
    grid->OnFilterDialog = [&](TObject*, TQzGridColumn* column) { asked.push_back(column); };
    TDriver driver(*Form);
    grid->SetFocus();
    grid->ShowFilterList(grid->Columns()->Items(0));
    // The first press lands on "(All)" and the second on "(Custom...)".
    driver.Press(VK_DOWN);
    driver.Press(VK_DOWN);
    driver.Press(VK_RETURN);
    TDriver::Settle();
    EXPECT_EQ(asked, (std::vector<TQzGridColumn*>{grid->Columns()->Items(0)}));
    EXPECT_EQ(grid->FilterListBox(), nullptr);
    EXPECT_EQ(Screen->ActiveForm(), Form.get()) << "no dialog of the grid's own";
}

TEST_F(GridFilterDropDownTest, AChoiceWhoseColumnWentAwayMeanwhileIsDropped) {
    TQzGrid* grid = ShownGrid(dtyInteger, {1, 2});
    // A second column is needed so that one is left to check after the first is deleted.
    grid->Columns()->Add()->SetDataType(dtyInteger);
    TDriver driver(*Form);
    grid->SetFocus();
    grid->ShowFilterList(grid->Columns()->Items(0));
    driver.Press(VK_DOWN);
    driver.Press(VK_DOWN);
    driver.Press(VK_DOWN);
    // Called directly instead of pressing Enter, so that the choice is still waiting when the next
    // line deletes its column; Settle then delivers it.
    grid->FilterListChoice();
    delete grid->Columns()->Items(0);
    TDriver::Settle();
    EXPECT_EQ(grid->FilterListBox(), nullptr);
    // Items(0) is now the column that was second. It must not inherit the filter meant for the
    // deleted one, and both rows must stay.
    EXPECT_FALSE(grid->Columns()->Items(0)->FilterAct());
    EXPECT_EQ(grid->Root()->Count(), 2);
}

TEST_F(GridFilterDropDownTest, TheFilterButtonStaysDownWhileItsListIsOpen) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7});
    TDriver driver(*Form);
    TQzGridColumn* column = grid->Columns()->Items(0);
    // Only this rectangle is compared, so changes elsewhere in the grid's picture do not count.
    const TRect title = column->GetTitleRect();
    // How many pixels of the column's title differ from the first picture.
    auto titleChanges = [&](TBitmap& before) {
        const std::unique_ptr<TBitmap> now = driver.Capture("FilterForm/Grid1");
        Integer changed = 0;
        for (Integer y = title.Top; y < title.Bottom; ++y)
            for (Integer x = title.Left; x < title.Right; ++x)
                changed += now->Canvas()->Pixels(x, y) != before.Canvas()->Pixels(x, y);
        return changed;
    };
    // Taken before the list opens, as the picture of the button at rest that both later
    // comparisons use.
    const std::unique_ptr<TBitmap> up = driver.Capture("FilterForm/Grid1");
    grid->ShowFilterList(column);
    ASSERT_NE(grid->FilterListBox(), nullptr);
    EXPECT_GT(titleChanges(*up), 0) << "drawn down with its list open";
    driver.Press(VK_ESCAPE);
    TDriver::Settle();
    ASSERT_EQ(grid->FilterListBox(), nullptr);
    EXPECT_EQ(titleChanges(*up), 0) << "up again once the list closed";
}

TEST_F(GridFilterDropDownTest, PictureOfTheOpenDropDownWithItsCurrentRow) {
    TQzGrid* grid = ShownGrid(dtyString, {"Smith", "Jones", Null(), "Brown"});
    TDriver driver(*Form);
    grid->SetFocus();
    grid->ShowFilterList(grid->Columns()->Items(0));
    TxListBox* list = grid->FilterListBox();
    ASSERT_NE(list, nullptr);
    // The rows are the four fixed entries, then Brown, Jones, Smith; five presses make row 4,
    // "Brown", the current one in the picture.
    for (int i = 0; i < 5; ++i) driver.Press(VK_DOWN);
    TDriver::Settle();
    TBitmap picture;
    // The bitmap takes the list's own size, so a change in its width or row count also shows as a
    // difference from the reference.
    picture.SetSize(list->Width(), list->Height());
    PaintControlTo(*list, picture.Canvas()->Handle(), 0, 0);
    EXPECT_TRUE(MatchesReferencePicture(picture, "grid_filter_drop_down"));
}

}  // namespace
