// A grid the user may only read: ReadOnly set, or a privilege that grants
// reading only. Typing, Space on a check box and Down past the last row
// change nothing there, while the same keys edit a writable grid.
#include "grid_keys_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/grid/grid_column.h"

namespace {

// Checks that the keys which edit a writable grid leave one alone that may only be read. One test
// runs the same keys over a writable grid, a grid with ReadOnly set and a grid whose privilege has
// the lower level, and compares cell texts, row count and state. Another checks that the arrow
// keys still scroll a read-only grid that selects whole rows.
class GridReadOnlyTest : public GridKeysTest {
protected:
    // A text column and a check-box column over two rows.
    TQzGrid* TwoRowGrid() {
        TQzGrid* grid = ShownGrid({dtyString, dtyInteger}, {{"ant", 0}, {"bee", 0}});
        grid->Columns()->Items(1)->SetInplaceType(gitCheckBox);
        return grid;
    }
};

TEST_F(GridReadOnlyTest, AUserWhoMayOnlyReadCannotTypeToggleOrAppend) {
    struct TCase {
        const char* what;
        bool readOnly;
        Byte level;
        bool editable;
    };
    const TCase cases[] = {
        {"writable", false, 2, true},
        {"ReadOnly", true, 2, false},
        {"read privilege", false, 1, false},
    };
    // Each case builds its own application, grid and driver and removes them at the end, so no
    // edit or privilege reaches the next case.
    for (const TCase& c : cases) {
        auto* application = new TQzCApplication(Form.get());
        application->Privileges()->AddItem(7);
        // Read access leaves the grid to browse in, not disabled.
        application->Privileges()->SetReadStateDisableControl(false);
        TQzGrid* grid = TwoRowGrid();
        grid->SetReadOnly(c.readOnly);
        // The grid is tied to item 7, the one added above, and the level set on that item decides:
        // 2 lets the user edit, 1 does not.
        grid->Privilege()->SetId(7);
        application->Privileges()->FindById(7)->SetLevel(c.level);
        TDriver::Settle();
        EXPECT_EQ(grid->GetCanEdit(), c.editable) << c.what;

        grid->FocusCell(0, 0);
        Type("x");
        Press(VK_RETURN);
        // In the writable grid the typed "x" replaces "ant" as a whole; it is not added to it.
        EXPECT_EQ(CellText(grid, 0, 0), c.editable ? "x" : "ant") << c.what;
        grid->CheckBrowseMode();
        // The empty text types nothing. The check box below needs the grid itself to have the
        // focus, which is asserted before Space is pressed.
        Driver->TypeInto("Form1/" + grid->Name(), "");

        grid->FocusCell(1, 1);
        ASSERT_TRUE(grid->Focused()) << c.what;
        Press(VK_SPACE);
        // The cell starts at 0, so any other text means that Space changed it.
        EXPECT_EQ(CellText(grid, 1, 1) != "0", c.editable) << c.what << ": the check box toggled";
        if (grid->IsEditing()) grid->Post();

        // Row 1 is the last one, so Down has no row to go to: a writable grid appends a third and
        // enters the insert state, the others stay at two rows in browse.
        grid->FocusCell(0, 1);
        Press(VK_DOWN);
        EXPECT_EQ(grid->Root()->Count(), c.editable ? 3 : 2) << c.what;
        EXPECT_EQ(grid->GetState(), c.editable ? gesInsert : gesBrowse) << c.what;
        grid->Cancel();
        Driver.reset();
        // The grid refers to a privilege of this application, so it is deleted before the
        // application.
        delete grid;
        delete application;
    }
}

}  // namespace

namespace {

TEST_F(GridReadOnlyTest, ArrowsScrollAReadOnlyRowSelectGridByOneColumn) {
    TQzGrid* grid = ShownGrid({dtyString, dtyString, dtyString, dtyString, dtyString, dtyString},
                              {{"a", "b", "c", "d", "e", "f"}, {"g", "h", "i", "j", "k", "l"}});
    // Six columns of 150 pixels make 900, to leave columns to scroll to on the right.
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->Items(i)->SetWidth(150);
    grid->SetOptions(TQzGridOptions(grid->Options()).Include(gopRowSelect));
    grid->SetReadOnly(true);
    grid->FocusCell(0, 0);
    ASSERT_EQ(grid->Geometry().LeftColumn, 0);
    Press(VK_RIGHT);
    EXPECT_EQ(grid->Geometry().LeftColumn, 1) << "the columns moved by one";
    // The focused column goes along with the leftmost one, so the two stay equal while scrolling.
    EXPECT_EQ(grid->FocusedColumnIndex(), grid->Geometry().LeftColumn);
    Press(VK_RIGHT);
    EXPECT_EQ(grid->Geometry().LeftColumn, 2);
    EXPECT_EQ(grid->FocusedColumnIndex(), 2);
    // Two presses lead from column 2 back to 0; the third finds nothing further left and must
    // change nothing.
    for (int i = 0; i < 3; ++i) Press(VK_LEFT);
    EXPECT_EQ(grid->Geometry().LeftColumn, 0);
    EXPECT_EQ(grid->FocusedColumnIndex(), 0);
}

}  // namespace
