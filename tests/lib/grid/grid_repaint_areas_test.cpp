// Repainting by index: a column's title, a box of the grouping panel and the
// filter bar are invalidated exactly, an index out of range invalidates
// nothing; the scroll bars are needed only while shown and short of room;
// the lines' colour is the one the rows are painted with.
#include <functional>
#include <set>
#include <utility>

#include "grid_filter_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_grouping_panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/windows/windows.h"

namespace {

class GridRepaintAreasTest : public GridFilterTest {
protected:
    // A shown grid of two columns and forty rows, more than it shows.
    TQzGrid* ShownGridOfFortyRows() {
        std::vector<Variant> many;
        for (int i = 0; i < 40; ++i) many.push_back(i);
        TQzGrid* grid = ShownGrid(dtyInteger, many);
        grid->Columns()->Add()->SetWidth(90);
        Form->Show();
        TDriver::Settle();
        return grid;
    }
};

// The rectangle the call left to repaint; empty when it left none.
TRect DirtyAfter(TQzGrid* grid, const std::function<void()>& invalidate) {
    TDriver::Settle();
    ValidateRect(grid->Handle(), nullptr);
    invalidate();
    TRect dirty{0, 0, 0, 0};
    if (!GetUpdateRect(grid->Handle(), &dirty, false)) return TRect{0, 0, 0, 0};
    return dirty;
}

TEST_F(GridRepaintAreasTest, TitlesGroupBoxesAndTheFilterBarAreRepaintedByIndex) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7, 5});
    TQzGridColumn* grouped = grid->Columns()->Add();
    grouped->SetCaption("Kind");
    grid->Grouping()->SetVisible(true);
    grouped->SetGroupIndex(0);
    grid->Columns()->Items(0)->ChangeFilter(gfxAnd, gfoEqual, 5, gfoNone, Null(), true);
    Form->Show();
    TDriver::Settle();
    const TQzGridGeometry& g = grid->Geometry();
    ASSERT_GT(g.FilterBarHeight, 0);
    const TRect box = grid->Grouping()->Groups()->Items(0)->GetBoxRect();
    ASSERT_GT(box.Width(), 0);
    const TRect empty{0, 0, 0, 0};
    struct TCase {
        const char* Name;
        std::function<void()> Invalidate;
        TRect Expected;
    };
    const TCase cases[] = {
        {"title", [&] { grid->InvalidateColumnTitle(0); }, grid->Columns()->Items(0)->GetTitleRect()},
        {"group box", [&] { grid->InvalidateGroupBox(0); }, box},
        {"filter bar", [&] { grid->InvalidateFilterBar(); },
         TRect{g.ContentRect.Left, g.FilterBarTop, g.ContentRect.Right, g.FilterBarTop + g.FilterBarHeight}},
        {"title -1", [&] { grid->InvalidateColumnTitle(-1); }, empty},
        {"title past the last", [&] { grid->InvalidateColumnTitle(2); }, empty},
        {"group box -1", [&] { grid->InvalidateGroupBox(-1); }, empty},
        {"group box past the last", [&] { grid->InvalidateGroupBox(1); }, empty},
    };
    for (const TCase& c : cases) EXPECT_EQ(DirtyAfter(grid, c.Invalidate), c.Expected) << c.Name;
}

// The application draws exactly the cells a repaint reaches, whether the
// repaint is one rectangle or more, and after a scroll by a row only those
// of the strip the scroll uncovered.
TEST_F(GridRepaintAreasTest, TheCellsARepaintReachesAreDrawnAndNoOthers) {
    TQzGrid* grid = ShownGridOfFortyRows();
    std::set<std::pair<Integer, Integer>> drawn;
    grid->OnDrawCell = [&](TObject*, TCanvas*, Integer col, Integer row, const TRect&, TQzGridDrawState) {
        drawn.insert({col, row});
    };
    auto cell = [&](Integer col, Integer row) {
        return grid->Columns()->Items(col)->GetContentRect(grid->VisibleRows()[static_cast<size_t>(row)]);
    };
    auto invalidate = [&](const TRect& r) { InvalidateRect(grid->Handle(), &r, false); };
    struct TCase {
        const char* Name;
        std::function<void()> Invalidate;
    };
    const TCase cases[] = {
        {"one cell", [&] { invalidate(cell(1, 3)); }},
        {"part of a cell",
         [&] {
             TRect r = cell(0, 4);
             r.Right = r.Left + 3;
             invalidate(r);
         }},
        {"two cells apart",
         [&] {
             invalidate(cell(0, 2));
             invalidate(cell(1, 6));
         }},
        {"a row scrolled in", [&] { grid->ScrollToRow(grid->Geometry().TopRow + 1); }},
        {"a row and a cell",
         [&] {
             invalidate(cell(1, 5));
             grid->ScrollToRow(grid->Geometry().TopRow + 1);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDriver::Settle();
        ValidateRect(grid->Handle(), nullptr);
        c.Invalidate();
        const TRegionHandle update(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(grid->Handle(), update.Get(), false);
        const TQzGridGeometry& g = grid->Geometry();
        std::set<std::pair<Integer, Integer>> expected;
        for (Integer row = g.TopRow; row < static_cast<Integer>(grid->VisibleRows().size()); ++row)
            for (Integer col = 0; col < 2; ++col) {
                TRect shown;
                if (IntersectRect(shown, cell(col, row), g.ScrollRect) && IntersectRect(shown, shown, g.DataRect) &&
                    RectInRegion(update.Get(), shown))
                    expected.insert({col, row});
            }
        drawn.clear();
        UpdateWindow(grid->Handle());
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(drawn, expected);
    }
}

// Repaints of the whole grid and of the strip a scroll uncovers give back
// every drawing object they made.
TEST_F(GridRepaintAreasTest, RepaintsGiveBackTheDrawingObjectsTheyMade) {
    TQzGrid* grid = ShownGridOfFortyRows();
    auto paintAndScroll = [&] {
        grid->Invalidate();
        UpdateWindow(grid->Handle());
        grid->ScrollToRow(grid->Geometry().TopRow + 1);
        UpdateWindow(grid->Handle());
    };
    paintAndScroll();  // what is kept for later paints, made once
    const int before = GdiHandleCount();
    for (int i = 0; i < 3; ++i) {
        paintAndScroll();
        EXPECT_EQ(GdiHandleCount(), before) << "round " << i;
    }
}

TEST_F(GridRepaintAreasTest, AScrollBarIsNeededOnlyWhileShownAndShortOfRoom) {
    std::vector<Variant> few{1, 2, 3};
    std::vector<Variant> many;
    for (int i = 0; i < 40; ++i) many.push_back(i);
    TQzGrid* grid = ShownGrid(dtyInteger, few);
    Form->Show();
    TDriver::Settle();
    EXPECT_FALSE(grid->IsVertScrollNeeded()) << "three rows fit";
    EXPECT_FALSE(grid->IsHorzScrollNeeded()) << "one column fits";
    delete grid;

    grid = ShownGrid(dtyInteger, many);
    grid->BeginGridUpdate();
    for (int i = 0; i < 8; ++i) grid->Columns()->Add()->SetWidth(120);
    grid->EndGridUpdate();
    TDriver::Settle();
    EXPECT_TRUE(grid->IsVertScrollNeeded()) << "forty rows do not fit";
    EXPECT_TRUE(grid->IsHorzScrollNeeded()) << "nine columns do not fit";
    grid->SetVertScrollBarVis(false);
    grid->SetHorzScrollBarVis(false);
    TDriver::Settle();
    EXPECT_FALSE(grid->IsVertScrollNeeded()) << "no bar, nothing to scroll by it";
    EXPECT_FALSE(grid->IsHorzScrollNeeded()) << "no bar, nothing to scroll by it";
}

TEST_F(GridRepaintAreasTest, TheLinesColourIsTheRowsBackground) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7});
    Form->Show();
    TDriver driver(*Form);
    // The second row: the first holds the focus and its colours.
    const TRect cell = grid->Columns()->Items(0)->GetInnerRect(grid->NodeAtRowIndex(1));
    const std::unique_ptr<TBitmap> picture = driver.Capture("FilterForm/" + grid->Name());
    EXPECT_EQ(ColorToRGB(grid->GetLinesColor()), ColorToRGB(picture->Canvas()->Pixels(cell.Right - 2, cell.Top + 1)));
}

}  // namespace
