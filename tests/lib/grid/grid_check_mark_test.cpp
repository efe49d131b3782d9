// A check-box cell whose column lends the mark of a check box on the form:
// the row is as high as that mark, and a click toggles the cell only on it.
#include <gtest/gtest.h>

#include "lib/controls/check_box.h"
#include "lib/grid/grid_column.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "tests/lib/grid/grid_keys_fixture.h"

namespace {

using GridCheckMarkTest = GridKeysTest;

TEST_F(GridCheckMarkTest, TheRowHoldsTheDrawnMarkAndOnlyAClickOnItToggles) {
    struct TCase {
        const char* name;
        Integer markSize;
        TPoint fromCentre;
        bool toggles;
    };
    const TCase cases[] = {
        {"the edge of a large mark", 30, {13, 13}, true},
        {"beside a small mark", 6, {6, 0}, false},
        {"on a small mark", 6, {1, 1}, true},
    };
    for (const TCase& c : cases) {
        TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "0"}, {"b", "0"}});
        auto* box = new TQzCheckBox(Form.get());
        box->Check()->SetStyle(cksShape);
        box->Check()->Shape()->SetWidth(c.markSize);
        box->Check()->Shape()->SetHeight(c.markSize);
        TQzGridColumn* column = grid->Columns()->Items(1);
        column->SetInplaceType(gitCheckBox);
        column->SetInplaceEdit(box);
        grid->Rebuild();
        TQzCustomGridNode* node = grid->NodeAtRowIndex(1);
        const TRect cell = column->GetInnerRect(node);
        EXPECT_GE(cell.Height(), c.markSize) << c.name;

        const TPoint centre{(cell.Left + cell.Right) / 2 + c.fromCentre.X,
                            (cell.Top + cell.Bottom) / 2 + c.fromCentre.Y};
        Driver->Click("Form1/" + grid->Name(), centre);
        EXPECT_EQ(CellText(grid, 1, 1), c.toggles ? "1" : "0") << c.name;
        EXPECT_EQ(CellText(grid, 1, 0), "0") << c.name;
        grid->CheckBrowseMode();
        delete grid;
        delete box;
    }
}

}  // namespace
