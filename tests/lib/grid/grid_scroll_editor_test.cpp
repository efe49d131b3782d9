// Scrolling while a cell is being edited: a click on the scroll bar or a turn
// of the mouse wheel closes the editor with the typed value in its row before
// the rows move, so the editor never floats over another row's cell.
#include <functional>

#include "grid_keys_fixture.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/grid/grid_column.h"

namespace {

using GridScrollEditorTest = GridKeysTest;

TEST_F(GridScrollEditorTest, ScrollingClosesTheEditorWithItsValueBeforeTheRowsMove) {
    struct TCase {
        const char* Name;
        std::function<void(TQzGrid&, TDriver&)> Scroll;
    };
    const TCase cases[] = {
        {"a click on the bar's track below its thumb",
         [](TQzGrid& grid, TDriver& driver) {
             const Integer barWidth = grid.Width() - grid.ClientWidth();
             ASSERT_GT(barWidth, 0);
             driver.Click("Form1/" + grid.Name(), TPoint{grid.ClientWidth() + barWidth / 2, grid.ClientHeight() - 40});
         }},
        {"a notch of the wheel over the rows",
         [](TQzGrid& grid, TDriver& driver) {
             const TPoint over = grid.ClientToScreen(TPoint{grid.ClientWidth() / 2, grid.ClientHeight() - 20});
             driver.Display().MouseMove(over.X, over.Y);
             TDriver::Settle();
             driver.Display().Wheel(-WHEEL_DELTA);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::vector<Variant>> rows;
        for (int i = 0; i < 60; ++i) rows.push_back({Variant("row " + std::to_string(i))});
        TQzGrid* grid = ShownGrid({dtyString}, rows);
        grid->FocusCell(0, 2);
        Type("x");
        ASSERT_TRUE(grid->IsEditorOpen());
        c.Scroll(*grid, *Driver);
        TDriver::Settle();
        EXPECT_FALSE(grid->IsEditorOpen());
        EXPECT_GT(grid->Geometry().TopRow, 0) << "the rows moved";
        EXPECT_EQ(CellText(grid, 0, 2), "x") << "the typed value is in its own row";
        EXPECT_EQ(CellText(grid, 0, 3), "row 3");
        EXPECT_TRUE(grid->Focused());
        delete grid;
    }
}

}  // namespace
