// Pictures of the grid as a user sees it: a grid grouped by two columns with
// group footers, the totals footer, the indicator and tree lines; and one
// row of every kind of cell. Compared with the reviewed references.
#include <memory>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/memory_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/grid/grid_picture_fixture.h"
#include "tests/support/driver.h"

namespace {

TEST_F(GridPicture, GroupedGridWithFootersIndicatorAndTreeLines) {
    TForm* form = NewForm(420, 330);
    form->SetName("Form1");
    TQzGrid* grid = NewGrid(form, TRect{0, 0, 420, 330});
    TQzGridColumn* region = AddColumn(grid, "Region", dtyString, 90);
    TQzGridColumn* kind = AddColumn(grid, "Kind", dtyString, 90);
    TQzGridColumn* name = AddColumn(grid, "Name", dtyString, 110);
    // The one integer column, and the one that is summed: North has 12 + 7 + 3 = 22, South 20 + 5
    // + 9 = 34, and the total is 56.
    TQzGridColumn* amount = AddColumn(grid, "Amount", dtyInteger, 80);
    TQzGridColumn* done = AddColumn(grid, "Done", dtyString, 50);
    done->SetInplaceType(gitCheckBox);
    amount->SetSummaryType(gstSum);
    amount->SetGroupSummary(true);
    amount->SetTotalSummary(true);
    grid->GroupSummary()->SetVisible(true);
    grid->TotalSummary()->SetVisible(true);
    grid->Grouping()->SetVisible(true);
    // The rows and both grouping levels are set within one update, closed before the grid is
    // expanded and focused.
    grid->BeginGridUpdate();
    const char* rows[][4] = {{"North", "Tools", "Hammer", "12"}, {"North", "Tools", "Saw", "7"},
                             {"North", "Paint", "Blue", "3"},    {"South", "Tools", "Drill", "20"},
                             {"South", "Paint", "Red", "5"},     {"South", "Paint", "White", "9"}};
    for (const auto& row : rows) {
        TQzCustomGridNode* node = grid->Root()->AddChild();
        // Values are stored under the column's Id, not its position.
        node->SetValue(region->Id(), Variant(String(row[0])));
        node->SetValue(kind->Id(), Variant(String(row[1])));
        node->SetValue(name->Id(), Variant(String(row[2])));
        // Converted to a number, as the column is of integer type and its values are summed.
        node->SetValue(amount->Id(), Variant(std::stoi(row[3])));
        // Ticks the box when the amount's text begins with '1'. Of these rows only Hammer, with
        // 12, does, so the picture has both states of the check box.
        node->SetValue(done->Id(), Variant(String(row[3][0] == '1' ? "1" : "0")));
    }
    region->SetGroupIndex(0);
    kind->SetGroupIndex(1);
    grid->EndGridUpdate();
    // Expanding comes before the focus is set by row index, so that index 2 is taken in the fully
    // open grid.
    grid->FullExpand();
    grid->SetFocusedRowIndex(2);
    // Asks the column for its index instead of writing a number, so the focus stays on Name if
    // columns are added before it.
    grid->SetFocusedColumnIndex(name->Index());
    std::unique_ptr<TBitmap> picture = Capture(form);
    EXPECT_TRUE(MatchesReferencePicture(*picture, "grid_grouped"));
}

}  // namespace
