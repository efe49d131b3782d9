// A program that makes no data-aware control still edits its grids' lookup
// columns with the lookup combo box: the library's start-up gives the grid
// its maker, whichever of the library's files the program names. This test
// program names nothing of the data-aware controls, so a statically linked
// build shows whether start-up brings them in.
#include <gtest/gtest.h>

#include <memory>

#include "grid_fixture.h"
#include "lib/grid/grid_lookup_editor.h"

TEST_F(GridTest, StartUpGivesGridsTheLookupComboBoxAsLookupEditor) {
    const TQzGridLookupEditorMaker& maker = GridLookupEditorMaker();
    ASSERT_TRUE(maker);
    TQzGrid* grid = NewGrid();
    const std::unique_ptr<TWinControl> editor(maker(grid));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ClassName(), "TQzDbLookupComboBox");
}
