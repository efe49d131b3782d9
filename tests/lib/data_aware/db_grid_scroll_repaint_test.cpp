// A scroll of the record window moves the rows' pixels with their records
// and leaves only the rows it brings in, and the focus, to be painted; with
// alternating backgrounds every row is painted. Either way the grid ends up
// as a complete repaint would draw it.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "lib/foundation/packages/image_package.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/regions.h"
#include "platform/windows/windows.h"
#include "tests/lib/data_aware/db_grid_fixture.h"
#include "tests/lib/drawing/appearance_fixture.h"

namespace {

class DbGridScrollRepaintTest : public DbGridTest {
protected:
    // The middle of a row's first data cell waits for a paint.
    static bool RowInvalid(TQzDbGrid* grid, Integer row) {
        TRegionHandle region(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(grid->Handle(), region.Get(), false);
        const TRect rect = grid->NodeAtRowIndex(row)->RowRect();
        return PtInRegion(region.Get(), grid->Geometry().DataRect.Left + 10, (rect.Top + rect.Bottom) / 2);
    }
    static bool SamePixels(TBitmap& a, TBitmap& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
        return true;
    }
};

TEST_F(DbGridScrollRepaintTest, OnlyNewRowsAndTheFocusArePaintedAndThePixelsMatchAFullRepaint) {
    struct TCase {
        const char* Name;
        // The window scrolls by Pages windows and Rows rows; down when positive.
        Integer Pages;
        Integer Rows;
        bool Alternate;
    };

    const TCase cases[] = {
        {"one row down", 0, 1, false},
        {"one row up", 0, -1, false},
        {"two rows up", 0, -2, false},
        {"a page down", 1, 0, false},
        {"a page less one up", -1, 1, false},
        {"more than a page down", 1, 3, false},
        {"alternate rows, one row down", 0, 1, true},
    };
    TComponent packages{nullptr};
    TDrawingDisplayHost host(new TQzPkgDisplay(&packages));
    AddCustomers(100);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQzDbGrid* grid = ShownGrid();
        if (c.Alternate) grid->RowsCfg()->SetBGLines2()->SetName("Dft_BGLight");
        const Integer visible = grid->Root()->Count();
        const Integer distance = c.Pages * visible + c.Rows;
        ASSERT_GT(visible, 4);
        // The active record sits at the edge the window scrolls towards, in
        // the middle of the table.
        Customers->First();
        Customers->MoveBy(49);
        if (distance < 0) Customers->MoveBy(-(visible - 1));
        TDriver::Settle();
        UpdateWindow(grid->Handle());
        const String top = CellText(grid, 1, 0);
        Customers->MoveBy(distance);
        const Integer topNumber = std::atoi(top.c_str() + 9) + distance;
        EXPECT_EQ(CellText(grid, 1, 0), CustomerName(topNumber));

        // The rows neither brought in nor touched by the focus keep their pixels.
        const Integer kept = c.Alternate ? 0 : std::max<Integer>(visible - 1 - std::abs(distance), 0);
        const Integer firstKept = distance > 0 ? 0 : visible - kept;
        for (Integer row = 0; row < visible; ++row)
            EXPECT_EQ(RowInvalid(grid, row), row < firstKept || row >= firstKept + kept) << "row " << row;

        std::unique_ptr<TBitmap> scrolled = Driver->Capture("Form1/DbGrid1");
        InvalidateRect(grid->Handle(), nullptr, false);
        std::unique_ptr<TBitmap> repainted = Driver->Capture("Form1/DbGrid1");
        EXPECT_TRUE(SamePixels(*scrolled, *repainted));
        Driver.reset();
        delete grid;
    }
    EXPECT_TRUE(Errors.empty());
}

}  // namespace
