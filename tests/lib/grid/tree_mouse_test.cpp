// The mouse on a tree: a click on a row's check box checks the node and its
// branch, a double click on a cell reaches the application with its cell,
// opening a branch near the bottom scrolls its last child into view, and a
// cell the application draws through OnDrawCell shows what it drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/grid/tree_fixture.h"
#include "tests/support/driver.h"

namespace {

class TreeMouseTest : public TreeTest {
protected:
    // The driver is built on *Form, so it is released before the base teardown runs.
    void TearDown() override {
        Driver.reset();
        TreeTest::TearDown();
    }
    // Puts a tree of the given height on a borderless form that is 20 pixels larger each way. The
    // form's name must stay "Form1", because Path spells it out. The driver is made last, when the
    // tree already has its parent and bounds.
    TQzTree* ShownTree(Integer height) {
        Form->SetName("Form1");
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(40, 40, 320, height + 20);
        TQzTree* tree = NewTree();
        tree->SetParent(Form.get());
        tree->SetBounds(0, 0, 300, height);
        Driver = std::make_unique<TDriver>(*Form);
        return tree;
    }
    String Path(TQzTree* tree) const { return "Form1/" + tree->Name(); }
    static TPoint Centre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }

    std::unique_ptr<TDriver> Driver;
};

TEST_F(TreeMouseTest, AClickOnACheckBoxChecksTheBranch) {
    TQzTree* tree = ShownTree(200);
    tree->CheckStates()->SetVisible(true);
    TQzTreeNode* fruit = AddNode(tree->Root(), "Fruit");
    AddNode(fruit, "Apple");
    AddNode(fruit, "Pear");
    fruit->SetExpanded(true);
    // Apple is checked and Pear is not, so Fruit starts grayed, and the click has to turn a grayed
    // branch into a checked one.
    fruit->GetItem(0)->SetCheckState(cksChecked);
    ASSERT_EQ(fruit->GetCheckState(), cksGrayed);
    Integer clicks = 0;
    tree->OnCheckClick = [&](TObject*, TQzTreeNode* node) {
        EXPECT_EQ(node, fruit);
        ++clicks;
    };
    const TRect line = fruit->LineRect();
    TPoint box{-1, -1};
    // Walks along the middle of the row one pixel at a time until the hit test reports the check
    // box. The loop stops at the first hit because box.X is then no longer negative; if there is
    // none it stays -1 and the assert below fails. The 2 added to x moves the click off the box's
    // left edge.
    for (Integer x = line.Left; x < line.Right && box.X < 0; ++x) {
        Integer col = -1, row = -1;
        if (tree->GetCellAt(x, Centre(line).Y, col, row) == ghaNodeCheckBox) box = TPoint{x + 2, Centre(line).Y};
    }
    ASSERT_GE(box.X, 0) << "the row shows a check box";

    Driver->Click(Path(tree), box);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fruit->GetCheckState(), cksChecked);
    // Pear was the unchecked child, so its state shows that the click passed down the branch.
    EXPECT_EQ(fruit->GetItem(1)->GetCheckState(), cksChecked);
}

TEST_F(TreeMouseTest, ADoubleClickReachesTheApplicationAndOnTheFirstCellFoldsTheBranch) {
    TQzTree* tree = ShownTree(200);
    AddNode(tree->Root(), "One");
    TQzTreeNode* two = AddNode(tree->Root(), "Two");
    AddNode(two, "Leaf");
    two->SetExpanded(true);
    Integer clickedCol = -1, clickedRow = -1;
    tree->OnCellDblClick = [&](TObject*, Integer col, Integer row) {
        clickedCol = col;
        clickedRow = row;
    };
    Driver->DoubleClick(Path(tree), Centre(tree->Columns()->Items(1)->GetCellRect(two)));
    EXPECT_EQ(clickedCol, 1);
    EXPECT_EQ(clickedRow, two->RowIndex());
    EXPECT_TRUE(two->Expanded()) << "only the first cell folds";

    // On the first cell the same double click does two things: the handler still gets its column,
    // and the branch folds.
    Driver->DoubleClick(Path(tree), Centre(tree->Columns()->Items(0)->GetContentRect(two)));
    EXPECT_EQ(clickedCol, 0);
    EXPECT_FALSE(two->Expanded());
}

TEST_F(TreeMouseTest, OpeningABranchShowsItsLastChildAndKeepsItsOwnRow) {
    TQzTree* tree = ShownTree(150);
    tree->BeginGridUpdate();
    for (Integer i = 0; i < 4; ++i) AddNode(tree->Root(), "Top" + std::to_string(i));
    TQzTreeNode* branch = AddNode(tree->Root(), "Branch");
    for (Integer i = 0; i < 4; ++i) AddNode(branch, "Leaf" + std::to_string(i));
    tree->EndGridUpdate();
    // Clicks Top0's Rank cell. The asserts that follow fix the starting point: nothing is scrolled
    // and Branch's row, the fifth, is fully visible. A TopRow above 0 later on therefore comes
    // from opening the branch.
    Driver->Click(Path(tree), Centre(tree->Columns()->Items(1)->GetCellRect(tree->Root()->GetItem(0))));
    ASSERT_EQ(tree->Geometry().TopRow, 0);
    const Integer rowsBottom = tree->Geometry().RowsRect.Bottom;
    ASSERT_LE(branch->LineRect().Bottom, rowsBottom) << "the branch starts on screen";

    branch->SetExpanded(true);

    TQzTreeNode* last = branch->GetItem(3);
    // The three checks bound the scroll from both sides: far enough that Leaf3's bottom edge fits,
    // but not so far that Branch's own row leaves the top.
    EXPECT_GT(tree->Geometry().TopRow, 0);
    EXPECT_LE(last->LineRect().Bottom, rowsBottom);
    EXPECT_GE(branch->RowIndex(), tree->Geometry().TopRow);
}

TEST_F(TreeMouseTest, ACellTheApplicationDrawsShowsWhatItDrew) {
    TQzTree* tree = ShownTree(200);
    TQzTreeNode* apple = AddNode(tree->Root(), "Apple", 3);
    std::vector<Integer> asked;
    tree->OnDrawCell = [&](TObject*, TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState) {
        // Packs column and row into one number: the name cell of row 0 gives 0 and the rank cell
        // gives 10. This is unambiguous as long as there are fewer than ten rows.
        asked.push_back(col * 10 + row);
        if (col != 1) return;
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
    };
    // The handler was attached after the tree was set up, so a repaint is requested before the
    // picture is taken.
    tree->Invalidate();
    const auto picture = Driver->Capture(Path(tree));
    const TRect drawn = tree->Columns()->Items(1)->GetCellRect(apple);
    EXPECT_EQ(picture->Canvas()->Pixels(Centre(drawn).X, Centre(drawn).Y), clRed);
    EXPECT_NE(std::find(asked.begin(), asked.end(), 0), asked.end()) << "asked for the name cell too";
    EXPECT_NE(std::find(asked.begin(), asked.end(), 10), asked.end());
}

}  // namespace
