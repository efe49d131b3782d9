// Starting to type in a cell opens the in-place editor over it: the text
// must not jump, so the editor's line stands as high as the cell drew it,
// at every row height.
#include <gtest/gtest.h>

#include <memory>

#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridEditorTextPlaceTest = GridKeysTest;

// The top row of the dark pixels of a glyph at the left of `area`, away
// from where the editor's caret follows it; -1 when there are none.
Integer InkTop(TBitmap& picture, const TRect& area) {
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Left + 7; ++x) {
            const auto color = static_cast<COLORREF>(picture.Canvas()->Pixels(x, y));
            if (GetRValue(color) + GetGValue(color) + GetBValue(color) < 384) return y;
        }
    return -1;
}

// The leftmost column of dark pixels in `area`; -1 when there are none.
Integer InkLeft(TBitmap& picture, const TRect& area) {
    for (int x = area.Left; x < area.Right; ++x)
        for (int y = area.Top; y < area.Bottom; ++y) {
            const auto color = static_cast<COLORREF>(picture.Canvas()->Pixels(x, y));
            if (GetRValue(color) + GetGValue(color) + GetBValue(color) < 384) return x;
        }
    return -1;
}

TEST_F(GridEditorTextPlaceTest, TheTypedTextStartsWhereTheCellDrewIt) {
    for (Integer col : {0, 1}) {
        SCOPED_TRACE("column " + std::to_string(col));
        TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"W", "W"}, {"W", "W"}});
        grid->FocusCell(col, 1);
        TDriver::Settle();
        const String path = "Form1/" + grid->Name();
        TRect cell = grid->Columns()->Items(col)->GetInnerRect(grid->NodeAtRowIndex(0));
        // Inside the grid lines, which are dark too.
        cell.Top += 1;
        cell.Bottom -= 1;
        const Integer drawn = InkLeft(*Driver->Capture(path), cell);
        ASSERT_GE(drawn, 0) << "the cell shows its text";

        grid->FocusCell(col, 0);
        Type("W");
        ASSERT_TRUE(grid->IsEditorOpen());
        EXPECT_EQ(InkLeft(*Driver->Capture(path), cell), drawn);
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
}

TEST_F(GridEditorTextPlaceTest, TheTypedTextStandsWhereTheCellDrewIt) {
    for (Integer height : {0, 24}) {
        SCOPED_TRACE("row height " + std::to_string(height));
        TQzGrid* grid = ShownGrid({dtyString}, {{"W"}, {"W"}});
        if (height) grid->RowsCfg()->SetMinHeight(height);
        grid->FocusCell(0, 1);
        TDriver::Settle();
        const String path = "Form1/" + grid->Name();
        const TRect cell = grid->Columns()->Items(0)->GetInnerRect(grid->NodeAtRowIndex(0));
        const Integer drawn = InkTop(*Driver->Capture(path), cell);
        ASSERT_GE(drawn, 0) << "the cell shows its text";

        grid->FocusCell(0, 0);
        Type("W");
        ASSERT_TRUE(grid->IsEditorOpen());
        EXPECT_EQ(InkTop(*Driver->Capture(path), cell), drawn);
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
}

}  // namespace
