// A memo cell that shows its placeholder until asked: Enter shows its text in
// a grid the user may only read, an editor opened on it leaves its text
// shown, and the next row shows its placeholder again.
#include <functional>

#include "grid_keys_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

using GridRevealTest = GridKeysTest;

// The pixels of a cell's content, row by row.
std::vector<TColor> CellPixels(TDriver& driver, TQzGrid* grid, Integer col, Integer row) {
    const auto picture = driver.Capture("Form1/" + grid->Name());
    const TRect cell = grid->Columns()->Items(col)->GetCellRect(grid->NodeAtRowIndex(row));
    std::vector<TColor> pixels;
    for (Integer y = cell.Top + 1; y < cell.Bottom - 1; ++y)
        for (Integer x = cell.Left + 1; x < cell.Right - 1; ++x) pixels.push_back(picture->Canvas()->Pixels(x, y));
    return pixels;
}

TEST_F(GridRevealTest, AMemoCellShowsItsTextOnceAskedUntilTheUserMovesOn) {
    struct TCase {
        const char* Name;
        bool ReadOnly;
        std::function<void(TQzGrid&)> Ask;
    };
    const TCase cases[] = {
        {"Enter in a grid the user may only read", true, [this](TQzGrid&) { Press(VK_RETURN); }},
        {"an editor opened on it and closed", false,
         [this](TQzGrid& grid) {
             grid.ShowEditor(0, 0);
             ASSERT_TRUE(grid.IsEditorOpen());
             Press(VK_ESCAPE);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQzGrid* grid = ShownGrid({dtyMemo}, {{"first note"}, {"first note"}});
        TQzGridColumn* column = grid->Columns()->Items(0);
        column->SetInplaceType(gitMemo);
        column->InpMemo()->SetAutoDisplay(false);
        grid->SetReadOnly(c.ReadOnly);
        grid->FocusCell(0, 0);
        const std::vector<TColor> placeholder = CellPixels(*Driver, grid, 0, 0);
        c.Ask(*grid);
        TDriver::Settle();
        EXPECT_FALSE(grid->IsEditorOpen());
        EXPECT_NE(CellPixels(*Driver, grid, 0, 0), placeholder) << "the text shows";
        Press(VK_DOWN);
        EXPECT_EQ(grid->FocusedRowIndex(), 1);
        EXPECT_EQ(CellPixels(*Driver, grid, 0, 1), placeholder) << "the next row shows its placeholder";
        delete grid;
    }
}

}  // namespace
