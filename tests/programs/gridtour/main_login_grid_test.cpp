// The login list as a user of the program sees it: a grid of the people of
// the kind chosen, in which a click on a row asks that person's password.
#include "gridtour_program.h"
#include "lib/application/windows_lists.h"
#include "lib/controls/label.h"
#include "lib/controls/radio_button.h"
#include "lib/data_aware/db_grid.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/sets_group.h"
#include "lib/panels/scroll_bar_settings.h"
#include "lib/panels/scroll_box.h"
#include "lib/panels/splitter.h"
#include "platform/graphics/bitmap.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/forms/demo_main.h"
#include "programs/gridtour/forms/password_form.h"

namespace {

// Works on the grid of the login list, reading its codes from the cell values and its look from a
// captured picture. Clicks are aimed through the grid's own row and column geometry, so they
// follow the layout instead of fixed pixels. A click on a row should replace the list with the
// password page in the scroll box, which is why Hosted tells whether somebody was chosen. The grid
// is looked up afresh through Grid, and the radio buttons decide whose rows it holds.
class GridTourLoginGrid : public GridTourProgram {
protected:
    TQzDbGrid& Grid() const { return Driver->Find<TQzDbGrid>("FrUsers1T/dbGrid"); }
    // The codes the grid's rows show, top to bottom.
    std::vector<String> ShownCodes() const {
        std::vector<String> codes;
        TQzDbGrid& grid = Grid();
        // The column is found by its id, 3, which need not be its position in the grid.
        TQzDbGridColumn* code = grid.GetColumns()->ColumnById(3);
        for (Integer row = 0; row < grid.Root()->Count(); ++row) {
            Variant value;
            code->GetValue(grid.NodeAtRowIndex(row), value);
            codes.push_back(value.AsString());
        }
        return codes;
    }
    void ClickRow(Integer row) {
        TQzDbGrid& grid = Grid();
        // The geometry goes by a column's index, unlike ColumnById, which goes by its id.
        const TQzGridColumnGeometry& column = grid.ColumnGeometry(1);
        const TQzGridNodeGeometry& node = grid.RowGeometry(row);
        // Aiming at the middle of the cell keeps the click off the grid lines and column edges.
        Driver->Click("FrUsers1T/dbGrid", TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        TDriver::Settle();
    }
    TCustomForm* Hosted() const { return Main->ScrollBox()->HostedForm(); }
};

TEST_F(GridTourLoginGrid, TheGridListsTheKindOfPeopleChosen) {
    // The lists are compared whole, so an extra person, a missing one or a changed order fails.
    EXPECT_EQ(ShownCodes(), (std::vector<String>{SampleUserCode, "Mary", "Peter"}));
    Driver->Click("FrUsers1T/RBAdmins");
    TDriver::Settle();
    EXPECT_EQ(ShownCodes(), (std::vector<String>{SampleAdminCode, "Boss"}));
    EXPECT_EQ(Driver->Find<TQzLabel>("FrUsers1T/QzLabel2").Value().AsString(), "Select Administrator");
    Driver->Click("FrUsers1T/RBUsers");
    TDriver::Settle();
    EXPECT_EQ(ShownCodes(), (std::vector<String>{SampleUserCode, "Mary", "Peter"}));
    EXPECT_EQ(Driver->Find<TQzLabel>("FrUsers1T/QzLabel2").Value().AsString(), "Select User");
}

// The few people of either kind fit the list: no scroll bar with nothing to
// scroll stands beside them.
TEST_F(GridTourLoginGrid, TheFewPeopleFitWithoutAScrollBar) {
    for (const char* kind : {"FrUsers1T/RBAdmins", "FrUsers1T/RBUsers"}) {
        Driver->Click(kind);
        TDriver::Settle();
        EXPECT_FALSE(Grid().VertScrollBar()->IsScrollable()) << kind;
    }
}

TEST_F(GridTourLoginGrid, APersonWithoutAPictureShowsABlankCellBesideHisCode) {
    TQzDbGrid& grid = Grid();
    const std::unique_ptr<TBitmap> shown = Driver->Capture("FrUsers1T/dbGrid");
    // Whether the cell's inside, away from its lines, holds more than one colour.
    const auto marked = [&](Integer id, Integer row) {
        const TQzGridColumnGeometry& column = grid.ColumnGeometry(grid.GetColumns()->ColumnById(id)->Index());
        const TQzGridNodeGeometry& node = grid.RowGeometry(row);
        // The pixel two in from the top left corner gives the ground colour, and the scan keeps
        // the same distance from the edges: a cell from 10 to 40 is read from 12 to 37. The first
        // pixel of another colour settles the answer.
        const uint32_t ground = shown->ScanLine(node.Top + 2)[column.Left + 2];
        for (Integer y = node.Top + 2; y < node.Bottom - 2; ++y)
            for (Integer x = column.Left + 2; x < column.Right - 2; ++x)
                if (shown->ScanLine(y)[x] != ground) return true;
        return false;
    };
    for (Integer row = 0; row < grid.Root()->Count(); ++row) {
        EXPECT_FALSE(marked(1, row)) << "row " << row << " shows a placeholder for the missing picture";
        // The code column is the counter-check: a picture in which nothing had been painted would
        // otherwise pass as a grid of blank cells.
        EXPECT_TRUE(marked(3, row)) << "row " << row << " lost its code";
    }
}

TEST_F(GridTourLoginGrid, TheCodesStandOutInTheFirstFontOfTheGridsSets) {
    TQzDbGrid& grid = Grid();
    ASSERT_NE(grid.SetsGroup(), nullptr);
    ASSERT_GE(grid.SetsGroup()->SetsFont()->Count(), 1);
    EXPECT_EQ(grid.SetsGroup()->SetsFont()->Items(0)->SetFont()->Name(), "sf08");
    // The handler is called directly below, so it has to be assigned.
    ASSERT_TRUE(static_cast<bool>(grid.OnCellAttributes));
    struct TCase {
        Integer Column;
        Integer Font;
    };
    for (const TCase& entry : {TCase{1, -1}, TCase{3, 0}, TCase{4, -1}, TCase{6, -1}}) {
        // The three values start at -1, and a column without a font of its own must still read -1
        // after the call. Column 3 must read 0, the index of sf08 in the grid's font sets.
        Integer color = -1, background = -1, font = -1;
        grid.OnCellAttributes(&grid, grid.SetsGroup(), static_cast<TQzDbGridNode*>(grid.NodeAtRowIndex(0)),
                              grid.GetColumns()->ColumnById(entry.Column), color, background, font);
        EXPECT_EQ(font, entry.Font) << "column " << entry.Column;
    }
}

TEST_F(GridTourLoginGrid, ASplitterSharesTheWidthBetweenTheChoicesAndTheList) {
    auto& splitter = Driver->Find<TQzSplitter>("FrUsers1T/QzSplitter1");
    EXPECT_EQ(splitter.MinSizeMain(), 170);
    EXPECT_EQ(splitter.MinSizeSlave(), 300);
    const TControl& choices = Driver->FindControl("FrUsers1T/PanelChoices");
    const TControl& list = Grid();
    // Choices, splitter and list lie side by side without a gap, so what one side gains the other
    // has to lose.
    EXPECT_EQ(splitter.Left(), choices.Left() + choices.Width());
    EXPECT_EQ(list.Left(), splitter.Left() + splitter.Width());
    const Integer together = choices.Width() + list.Width();
    // Dragged right, then far to the left: the choices grow, then keep their least width.
    struct TCase {
        Integer By;
        Integer ChoicesWidth;
    };
    // choices refers to the live control, so its first width must be kept before the drags change
    // it.
    const Integer start = choices.Width();
    // The second drag starts where the first one ended. From a width of 200 the first gives 240;
    // the second would leave 40 and is held at the least width of 170.
    for (const TCase& drag : {TCase{40, start + 40}, TCase{-200, 170}}) {
        // The grip is relative to the splitter, so it stays right after the splitter has moved.
        const TPoint grip{splitter.Width() / 2, splitter.Height() / 2};
        Driver->Drag("FrUsers1T/QzSplitter1", grip, {grip.X + drag.By, grip.Y});
        TDriver::Settle();
        EXPECT_EQ(choices.Width(), drag.ChoicesWidth) << drag.By;
        EXPECT_EQ(choices.Width() + list.Width(), together) << "the list takes what the choices leave";
    }
}

TEST_F(GridTourLoginGrid, AClickOnARowAsksThatPersonsPasswordAndLogsHimIn) {
    // The second row, so that the click itself has to move to it.
    ClickRow(1);
    ASSERT_NE(Hosted(), nullptr);
    ASSERT_EQ(Hosted()->ClassType(), TFrPassword1::StaticClass());
    EXPECT_EQ(Driver->Find<TQzLabel>("FrPassword1/LabUser").Value().AsString(), "Mary");
    // Mary has no password: OK alone lets her in.
    GivePassword("");
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Main->LoggedIn);
    EXPECT_EQ(Main->UserCode, "Mary");
}

TEST_F(GridTourLoginGrid, AClickBelowTheLastRowChoosesNobody) {
    TQzDbGrid& grid = Grid();
    const TQzGridNodeGeometry& last = grid.RowGeometry(grid.Root()->Count() - 1);
    // The point ten pixels under the last row must still lie inside the grid, or the click would
    // not test its empty space.
    ASSERT_LT(last.Bottom + 10, grid.ClientHeight());
    Driver->Click("FrUsers1T/dbGrid", TPoint{grid.ClientWidth() / 2, last.Bottom + 10});
    TDriver::Settle();
    ASSERT_NE(Hosted(), nullptr);
    EXPECT_NE(Hosted()->ClassType(), TFrPassword1::StaticClass());
}

}  // namespace
