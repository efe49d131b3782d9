// The mouse wheel over a grid whose bars are the window's own: the grid
// under the pointer scrolls its rows, with or without the focus.
#include "grid_geometry_fixture.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/windows/headless_backend.h"

namespace {

using GridWheel = GridGeometryTest;

TEST_F(GridWheel, TheGridUnderThePointerScrollsItsRows) {
    TQzGrid* grid = ShownGrid(300, 150, 3, 60);
    ASSERT_EQ(grid->VertScrollBar()->Style(), sbsWindows);
    ASSERT_TRUE(grid->VertScrollBar()->IsScrollable());
    auto& display = dynamic_cast<THeadlessBackend&>(Backend());
    const TPoint over = grid->ClientToScreen(TPoint{100, 80});
    display.MouseMove(over.X, over.Y);
    ProcessPendingMessages();
    const Integer before = grid->VertScrollBar()->Position();
    display.Wheel(-WHEEL_DELTA);
    ProcessPendingMessages();
    const Integer down = grid->VertScrollBar()->Position();
    EXPECT_GT(down, before) << "a notch towards the user goes down the rows";
    display.Wheel(WHEEL_DELTA);
    ProcessPendingMessages();
    EXPECT_EQ(grid->VertScrollBar()->Position(), before) << "and a notch back returns";
}

}  // namespace
