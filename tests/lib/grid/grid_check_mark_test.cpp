// A check-box cell whose column lends the mark of a check box on the form:
// the row is as high as that mark, and a click toggles the cell only on it.
// A default check-box cell shows the "System" package's marks and toggles by
// a click on them.
#include <gtest/gtest.h>

#include "lib/controls/check_box.h"
#include "lib/grid/grid_column.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/grid/grid_keys_fixture.h"
#include "tests/lib/grid/grid_system_marks.h"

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

TEST_F(GridCheckMarkTest, ADefaultCheckBoxCellShowsThePackagesMarkAndAClickOnItToggles) {
    const TSystemCheckMarks marks;
    TQzGrid* grid = ShownGrid({dtyString, dtyString}, {{"a", "0"}, {"b", "0"}});
    TQzGridColumn* column = grid->Columns()->Items(1);
    column->SetInplaceType(gitCheckBox);
    grid->Rebuild();
    const TRect cell = column->GetInnerRect(grid->NodeAtRowIndex(1));
    ASSERT_GE(cell.Height(), TSystemCheckMarks::MarkSize);
    const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    const auto inkAt = [&](TPoint at) {
        const std::unique_ptr<TBitmap> picture = Driver->Capture("Form1/" + grid->Name());
        return ColorToRGB(picture->Canvas()->Pixels(at.X, at.Y));
    };
    // The frame's top line lies a pixel inside the mark, whichever way the
    // centring rounds.
    const TPoint frame{centre.X, centre.Y - TSystemCheckMarks::MarkSize / 2 + 1};
    EXPECT_TRUE(inkAt(frame) == ColorToRGB(clBlack) || inkAt({frame.X, frame.Y + 1}) == ColorToRGB(clBlack))
        << "the unchecked mark's frame";
    EXPECT_EQ(inkAt(centre), ColorToRGB(clWhite)) << "an empty unchecked mark";

    Driver->Click("Form1/" + grid->Name(), {centre.X + TSystemCheckMarks::MarkSize, centre.Y});
    EXPECT_EQ(CellText(grid, 1, 1), "0") << "beside the mark";
    Driver->Click("Form1/" + grid->Name(), centre);
    EXPECT_EQ(CellText(grid, 1, 1), "1");
    EXPECT_EQ(inkAt(centre), ColorToRGB(clBlack)) << "the checked mark";
    EXPECT_TRUE(Errors.empty());
}

}  // namespace
