// A memo cell whose text wraps shows the lines its row holds whole: in a
// row one line high the second line must not peek out under the first.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

class GridMemoLines : public GridKeysTest {
protected:
    // The points of the second row's memo cell that differ from its ground.
    std::set<std::pair<Integer, Integer>> Ink(TQzGrid* grid, TQzGridColumn* column) {
        grid->Rebuild();
        grid->Invalidate();
        const TRect cell = column->GetInnerRect(grid->NodeAtRowIndex(1));
        const std::unique_ptr<TBitmap> picture = Driver->Capture("Form1/" + grid->Name());
        const TColor ground = picture->Canvas()->Pixels(cell.Right - 2, cell.Top + 1);
        std::set<std::pair<Integer, Integer>> ink;
        for (Integer y = cell.Top; y < cell.Bottom; ++y)
            for (Integer x = cell.Left; x < cell.Right; ++x)
                if (picture->Canvas()->Pixels(x, y) != ground) ink.insert({x - cell.Left, y - cell.Top});
        return ink;
    }
};

TEST_F(GridMemoLines, AOneLineRowShowsTheFirstLineOfAWrappedMemoAlone) {
    TQzGrid* grid = ShownGrid({dtyString, dtyMemo}, {{"a", "x"}, {"b", "x"}});
    grid->SetAdjustGrid(false);
    TQzGridColumn* memo = grid->Columns()->Items(1);
    memo->SetInplaceType(gitMemo);
    memo->InpMemo()->SetAutoDisplay(true);
    memo->InpMemo()->SetWordWrap(true);
    memo->InpMemo()->SetAlignment(aliLeft);
    TBitmap measure;
    measure.Canvas()->Font()->Assign(grid->RowsCfg()->SetFont()->GetFont());
    const Integer firstLine = measure.Canvas()->TextWidth("Closed for");
    // Room for the first two words and the margins, not for the third.
    ASSERT_LT(firstLine + 20, measure.Canvas()->TextWidth("Closed for holidays"));
    memo->SetWidth(firstLine + 20);
    ASSERT_LT(memo->GetInnerRect(grid->NodeAtRowIndex(1)).Height(), 2 * measure.Canvas()->TextHeight("Xg"));

    TQzCustomGridNode* node = grid->Root()->Items(1);
    node->SetValue(memo->Id(), Variant("Closed for"));
    const auto oneLine = Ink(grid, memo);
    ASSERT_FALSE(oneLine.empty()) << "the first line is drawn";
    node->SetValue(memo->Id(), Variant("Closed for holidays"));
    EXPECT_EQ(Ink(grid, memo), oneLine);
}

}  // namespace
