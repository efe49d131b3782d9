// Gestures on the grid's titles and edges through the test driver: columns
// and bands dragged to another place, edges dragged to new widths, the
// picture and the locator a drag shows, the hot filter button and cell
// hints while the pointer only passes.
#include <gtest/gtest.h>

#include <memory>

#include "lib/entry/edit.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_filter_settings.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_locator.h"
#include "lib/grid/grid_settings.h"
#include "lib/groups/control_text_groups.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"
#include "tests/lib/grid/grid_geometry_fixture.h"
#include "tests/support/driver.h"

namespace {

TPoint MouseCentre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }

// Drives a shown grid with simulated mouse input and reads the outcome from the grid's geometry.
// DrivenGrid comes first in a test, because MoveTo, Drag and Path need the named form and the
// driver it sets up.
class GridMouseDragTest : public GridGeometryTest {
protected:
    void TearDown() override {
        // The driver was built on the form, so it goes before the base class takes its things
        // down.
        Driver.reset();
        GridGeometryTest::TearDown();
    }
    // May be called repeatedly in one test: each call shows another grid on the same form and puts
    // a new driver in place of the old one. The form's name must agree with the one in Path.
    TQzGrid* DrivenGrid(Integer columns = 3, Integer rows = 3) {
        Form->SetName("Form1");
        TQzGrid* grid = ShownGrid(500, 240, columns, rows, 80);
        Driver = std::make_unique<TDriver>(*Form);
        return grid;
    }
    String Path(TQzGrid* grid) const { return "Form1/" + grid->Name(); }
    void Drag(TQzGrid* grid, TPoint from, TPoint to) { Driver->Drag(Path(grid), from, to); }
    // The pointer moved to a client point of the grid, no button held.
    void MoveTo(TQzGrid* grid, TPoint at) {
        const TPoint screen = Driver->ScreenPoint(Path(grid), at);
        Driver->Display().MouseMove(screen.X, screen.Y);
        // Settles before returning, so that a caller can check hints, hot buttons or the drag
        // picture at once.
        TDriver::Settle();
    }
    static String ColumnOrder(TQzGrid* grid) {
        String order;
        for (Integer i = 0; i < grid->Columns()->Count(); ++i) order += Column(grid, i)->Caption();
        return order;
    }
    // Six pixels inside the title's left or right edge, which is well within the half that decides
    // between dropping before and after. For a title from 80 to 160 that is x 86 or 154.
    static TPoint TitlePoint(TQzGrid* grid, Integer col, bool rightHalf) {
        const TRect title = Column(grid, col)->GetTitleRect();
        return {rightHalf ? title.Right - 6 : title.Left + 6, MouseCentre(title).Y};
    }
    // The first point of `rect`, left to right along its middle, that the
    // hit test answers with `area`.
    static TPoint FindArea(TQzGrid* grid, const TRect& rect, TQzGridHitArea area) {
        // The grid's own hit test finds the point, so the tests need not know where a button or an
        // expand box is placed.
        const Integer y = MouseCentre(rect).Y;
        for (Integer x = rect.Left; x < rect.Right; ++x) {
            Integer col = -1, row = -1;
            if (grid->GetCellAt(x, y, col, row) == area) return {x, y};
        }
        // This failure does not stop the test: the caller goes on with the point (0, 0), and later
        // failures may only follow from this one.
        ADD_FAILURE() << "no point of the area";
        return {};
    }

    // Filter buttons shown, the pointer on column 1's.
    TQzGrid* GridWithPointerOnFilterButton() {
        TQzGrid* grid = DrivenGrid();
        grid->Filter()->SetVisible(true);
        // The rebuild lets the titles take up their filter buttons before FindArea looks for one.
        grid->Rebuild();
        MoveTo(grid, FindArea(grid, Column(grid, 1)->GetTitleRect(), ghaFilterButton));
        return grid;
    }

    std::unique_ptr<TDriver> Driver;
};

TEST_F(GridMouseDragTest, ATitleDroppedBeforeOrAfterAnotherTakesThatPlace) {
    struct TCase {
        Integer Dragged;
        Integer Target;
        bool RightHalf;
        const char* Expected;
        Integer Moves;
    };
    // The half of the target decides the side: C0 dropped on the right half of C2 goes after it,
    // giving C1C2C0, and C2 on the left half of C0 goes before it, giving C2C0C1.
    const TCase cases[] = {
        {0, 2, true, "C1C2C0", 1},
        {2, 0, false, "C2C0C1", 1},
        {0, 1, true, "C1C0C2", 1},
        // Its own place again: nothing moves.
        {1, 1, false, "C0C1C2", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dragged) + " to " + std::to_string(c.Target));
        TQzGrid* grid = DrivenGrid();
        // The focus is put on the dragged column, whose index changes with the move: in the first
        // case from 0 to 2.
        grid->FocusCell(c.Dragged, 0);
        // Kept as a pointer, since after the drop the index c.Dragged may belong to another
        // column.
        TQzCustomGridColumn* dragged = Column(grid, c.Dragged);
        Integer moves = 0;
        grid->OnColumnMoved = TNotifyEvent([&moves](TObject*) { ++moves; });

        Drag(grid, MouseCentre(dragged->GetTitleRect()), TitlePoint(grid, c.Target, c.RightHalf));

        EXPECT_EQ(ColumnOrder(grid), c.Expected);
        EXPECT_EQ(moves, c.Moves);
        EXPECT_EQ(grid->GetFocusedColumn(), dragged) << "the focus went with its column";
        // Picture and locator must be gone after each drop, also after the one that moves nothing.
        EXPECT_FALSE(grid->DragImageShown());
        EXPECT_EQ(grid->Locator(), nullptr);
    }
}

TEST_F(GridMouseDragTest, ATitleStaysInItsBand) {
    TQzGrid* grid = DrivenGrid();
    // With a band for each column, the title of C2 lies in a foreign band and is no place for C0.
    BandPerColumn(grid);
    Integer moves = 0;
    grid->OnColumnMoved = TNotifyEvent([&moves](TObject*) { ++moves; });
    const TRect title0 = Column(grid, 0)->GetTitleRect();
    Drag(grid, MouseCentre(title0), TitlePoint(grid, 2, true));
    EXPECT_EQ(Column(grid, 0)->BandIndex(), 0);
    EXPECT_EQ(Column(grid, 0)->GetTitleRect().Left, title0.Left);
    EXPECT_EQ(moves, 0);
}

TEST_F(GridMouseDragTest, ABandDroppedBeforeOrAfterAnotherTakesItsColumnsAlong) {
    struct TCase {
        Integer Dragged;
        Integer Target;
        bool RightHalf;
        const char* Expected;
    };
    // As with the titles, the half decides: B2 on the left half of B1 goes before it and gives
    // B0B2B1.
    const TCase cases[] = {{0, 2, true, "B1B2B0"}, {2, 0, false, "B2B0B1"}, {2, 1, false, "B0B2B1"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dragged) + " to " + std::to_string(c.Target));
        TQzGrid* grid = DrivenGrid();
        BandPerColumn(grid);
        // Bands and columns get matching numbers, so that a column can be paired with its band
        // after the bands have changed places.
        for (Integer b = 0; b < 3; ++b) grid->Bands()->Items(b)->SetCaption("B" + std::to_string(b));
        Integer moves = 0;
        grid->OnBandMoved = TNotifyEvent([&moves](TObject*) { ++moves; });
        const TRect target = grid->Bands()->Items(c.Target)->HeaderRect();
        const TPoint to{c.RightHalf ? target.Right - 6 : target.Left + 6, MouseCentre(target).Y};

        Drag(grid, MouseCentre(grid->Bands()->Items(c.Dragged)->HeaderRect()), to);

        String order;
        for (Integer b = 0; b < 3; ++b) order += grid->Bands()->Items(b)->Caption();
        EXPECT_EQ(order, c.Expected);
        EXPECT_EQ(moves, 1);
        // Each column still stands under the band it belonged to.
        for (Integer i = 0; i < 3; ++i) {
            TQzCustomGridColumn* column = Column(grid, i);
            const TRect band = grid->Bands()->Items(column->BandIndex())->HeaderRect();
            // Without its first letter "C2" leaves "2", and "B2" must then be the caption of the
            // band that the column's index now leads to. The band index has to follow the moved
            // band for this to hold.
            EXPECT_EQ("B" + column->Caption().substr(1), grid->Bands()->Items(column->BandIndex())->Caption());
            EXPECT_EQ(column->GetTitleRect().Left, band.Left);
        }
    }
}

TEST_F(GridMouseDragTest, AColumnEdgeDraggedGivesTheColumnItsNewWidth) {
    struct TCase {
        bool Adjust;
        // The widths of C1 and C2 after C0 grew by 20, from theirs before.
        Integer (*Later)(Integer width, Integer both);
    };
    // Later gives the width expected of C1 or C2, where both is the sum of their old widths. With
    // 80 each, a fitted band has 140 left of 160 for the two, so each gets 80 * 140 / 160 = 70;
    // unfitted, each stays at 80.
    const TCase cases[] = {
        // The band grows and the later columns only move.
        {false, [](Integer width, Integer) { return width; }},
        // A fitted band keeps its width: the later columns give the room.
        {true, [](Integer width, Integer both) { return width * (both - 20) / both; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Adjust ? "fitted" : "not fitted");
        TQzGrid* grid = DrivenGrid();
        grid->SetAdjustGrid(c.Adjust);
        // Switched on before the drag, so that the title edges can be taken hold of.
        grid->HeaderCfg()->SetResizables(true);
        Integer changes = 0;
        grid->OnColumnWidthsChanged = TNotifyEvent([&changes](TObject*) { ++changes; });
        const TRect t0 = Column(grid, 0)->GetTitleRect(), t1 = Column(grid, 1)->GetTitleRect(),
                    t2 = Column(grid, 2)->GetTitleRect();
        const Integer y = MouseCentre(t0).Y;

        // The edge is grabbed on the last pixel inside the title, Right - 1, and moved by exactly
        // 20.
        Drag(grid, TPoint{t0.Right - 1, y}, TPoint{t0.Right + 19, y});

        EXPECT_EQ(changes, 1);
        EXPECT_EQ(Column(grid, 0)->GetTitleRect().Width(), t0.Width() + 20);
        const Integer both = t1.Width() + t2.Width();
        // The shares are whole pixels, so rounding may put a column one pixel off.
        EXPECT_NEAR(Column(grid, 1)->GetTitleRect().Width(), c.Later(t1.Width(), both), 1);
        EXPECT_NEAR(Column(grid, 2)->GetTitleRect().Width(), c.Later(t2.Width(), both), 1);
        // C1 starts 20 further right in both cases; whether it also became narrower is what
        // differs.
        EXPECT_EQ(Column(grid, 1)->GetTitleRect().Left, t1.Left + 20);
    }
}

// However far an edge is dragged, the column it shrinks and the columns that
// give it room keep enough width to be seen and grabbed again.
TEST_F(GridMouseDragTest, AColumnEdgeDraggedFarLeavesEveryColumnInSight) {
    struct TCase {
        bool Adjust;
        Integer Col;  // whose right edge is dragged
        Integer Dx;
    };
    // The distances ask for more than there is to give. In a grid 500 wide, 420 more for C0 would
    // leave the three others nothing, and 200 or 300 to the left would take the edge past the
    // start of the column it belongs to.
    const TCase cases[] = {{true, 1, -200}, {false, 1, -200}, {true, 0, 420}, {true, 2, -300}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Col) + (c.Adjust ? " fitted by " : " by ") + std::to_string(c.Dx));
        TQzGrid* grid = DrivenGrid(4);
        grid->SetAdjustGrid(c.Adjust);
        grid->HeaderCfg()->SetResizables(true);
        const TRect title = Column(grid, c.Col)->GetTitleRect();
        const Integer y = MouseCentre(title).Y;
        // The right end of the last column stands for the width of the whole row; it is compared
        // only for a fitted grid, because otherwise the row may shrink or grow.
        const Integer before = Column(grid, 3)->GetTitleRect().Right;

        Drag(grid, TPoint{title.Right - 1, y}, TPoint{title.Right - 1 + c.Dx, y});

        // Sixteen pixels is the least width the test accepts, for the dragged column as well as
        // for those that give room.
        for (Integer i = 0; i < 4; ++i) EXPECT_GE(Column(grid, i)->GetTitleRect().Width(), 16) << "C" << i;
        if (c.Adjust) {
            EXPECT_EQ(Column(grid, 3)->GetTitleRect().Right, before) << "the row keeps its width";
        }
    }
}

TEST_F(GridMouseDragTest, ABandEdgeDraggedGivesTheBandItsNewWidth) {
    struct TCase {
        bool Adjust;
        Integer NextChange;
    };
    // A fitted grid shares the edge with the next band; otherwise the later
    // bands move.
    const TCase cases[] = {{false, 0}, {true, -30}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Adjust ? "fitted" : "not fitted");
        TQzGrid* grid = DrivenGrid();
        BandPerColumn(grid);
        grid->SetAdjustGrid(c.Adjust);
        Integer changes = 0;
        grid->OnBandWidthsChanged = TNotifyEvent([&changes](TObject*) { ++changes; });
        const TRect b0 = grid->Bands()->Items(0)->HeaderRect(), b1 = grid->Bands()->Items(1)->HeaderRect(),
                    b2 = grid->Bands()->Items(2)->HeaderRect();
        const Integer y = MouseCentre(b0).Y;

        Drag(grid, TPoint{b0.Right - 1, y}, TPoint{b0.Right + 29, y});

        EXPECT_EQ(changes, 1);
        EXPECT_EQ(grid->Bands()->Items(0)->HeaderRect().Width(), b0.Width() + 30);
        // The second band starts 30 further right either way. When fitted it loses those 30, so
        // its right edge and the third band stay where they were.
        EXPECT_EQ(grid->Bands()->Items(1)->HeaderRect().Left, b1.Left + 30);
        EXPECT_EQ(grid->Bands()->Items(1)->HeaderRect().Width(), b1.Width() + c.NextChange);
        EXPECT_EQ(grid->Bands()->Items(2)->HeaderRect().Width(), b2.Width());
        EXPECT_EQ(Column(grid, 0)->GetTitleRect().Width(), b0.Width() + 30) << "the band's column follows";
    }
}

TEST_F(GridMouseDragTest, ADragShowsItsPictureAndTheLocatorAtTheDropPlace) {
    TQzGrid* grid = DrivenGrid();
    // The steps are made by hand instead of with Drag, because the button has to stay down while
    // the picture and the locator are checked.
    THeadlessBackend& display = Driver->Display();
    const TPoint from = Driver->ScreenPoint(Path(grid), MouseCentre(Column(grid, 0)->GetTitleRect()));
    display.MouseMove(from.X, from.Y);
    display.MouseDown();
    TDriver::Settle();
    // Two pixels are still a click with an unsteady hand; no drag may begin yet.
    display.MouseMove(from.X + 2, from.Y);
    TDriver::Settle();
    EXPECT_FALSE(grid->DragImageShown()) << "not beyond the threshold yet";

    MoveTo(grid, TitlePoint(grid, 2, true));
    ASSERT_TRUE(grid->DragImageShown());
    ASSERT_NE(grid->Locator(), nullptr);
    const TRect target = Column(grid, 2)->GetTitleRect();
    const TRect locator = grid->Locator()->BoundsRect();
    // The drop would go after C2, so the locator is centred on that title's right edge. Its bounds
    // are compared in screen coordinates, hence the conversion.
    const TPoint edge = grid->ClientToScreen(TPoint{target.Right, MouseCentre(target).Y});
    EXPECT_NEAR((locator.Left + locator.Right) / 2, edge.X, 1);
    EXPECT_NEAR((locator.Top + locator.Bottom) / 2, edge.Y, 1);

    // Back over the dragged title the locator goes, but the picture stays, as the drag itself
    // lasts until the button is released.
    MoveTo(grid, MouseCentre(Column(grid, 0)->GetTitleRect()));
    EXPECT_EQ(grid->Locator(), nullptr) << "its own place is no drop place";
    EXPECT_TRUE(grid->DragImageShown());

    display.MouseUp();
    TDriver::Settle();
    EXPECT_FALSE(grid->DragImageShown());
    EXPECT_EQ(ColumnOrder(grid), "C0C1C2");
}

TEST_F(GridMouseDragTest, TheFilterButtonUnderThePointerIsHot) {
    TQzGrid* grid = GridWithPointerOnFilterButton();
    // The row argument of -1 goes with a button in a title, which belongs to no data row.
    EXPECT_TRUE(grid->IsGridButtonHot(ghaFilterButton, 1, -1));
    EXPECT_FALSE(grid->IsGridButtonHot(ghaFilterButton, 0, -1));

    EXPECT_FALSE(grid->HotTrackingTimerRunning()) << "at run time the pointer's leaving is told";

    // Here the pointer leaves the button but not the grid, for a cell of the same column.
    MoveTo(grid, MouseCentre(Column(grid, 1)->GetCellRect(grid->NodeAtRowIndex(0))));
    EXPECT_FALSE(grid->IsGridButtonHot(ghaFilterButton, 1, -1));
}

// The form designer does not tell a grid that the pointer left: a hot button
// is looked at again every 100 ms until the pointer is off every button.
TEST_F(GridMouseDragTest, AtDesignTimeAHotButtonIsLookedAtAgainUntilThePointerLeavesIt) {
    UInt64 now = 1'000'000;
    SetTickCountSource([&now] { return now; });
    // The clock source refers to the local variable now. This guard is declared after it and so
    // runs before it is gone, giving the real clock back on each way out of the test.
    TScopeExit realClock([] { SetTickCountSource(nullptr); });
    // Time goes on by one millisecond per step and messages are handled after each, so a timer
    // fires when it is due and not late after one big jump.
    auto advance = [&now](UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            ++now;
            ProcessPendingMessages();
        }
    };
    // The form is in design mode before the grid is made and the pointer reaches the button, since
    // this state decides whether the timer is started.
    Form->SetDesigning(true);
    TQzGrid* grid = GridWithPointerOnFilterButton();
    EXPECT_TRUE(grid->IsGridButtonHot(ghaFilterButton, 1, -1));
    EXPECT_TRUE(grid->HotTrackingTimerRunning());
    // 150 ms covers one look at 100 ms and ends before a second at 200. That look finds the
    // pointer still on the button, so the timer must go on.
    advance(150);
    EXPECT_TRUE(grid->IsGridButtonHot(ghaFilterButton, 1, -1));
    EXPECT_TRUE(grid->HotTrackingTimerRunning()) << "still over the button";

    // Ten pixels beyond the grid's right edge. The pointer is moved without MoveTo, so the
    // messages are handled in advance, along with the clock.
    const TPoint outside = Driver->ScreenPoint(Path(grid), TPoint{grid->Width() + 10, 10});
    Driver->Display().MouseMove(outside.X, outside.Y);
    advance(150);
    EXPECT_FALSE(grid->IsGridButtonHot(ghaFilterButton, 1, -1));
    EXPECT_FALSE(grid->HotTrackingTimerRunning());
}

TEST_F(GridMouseDragTest, ACutCellTextBecomesTheHintAndTheGridsOwnComesBack) {
    TQzGrid* grid = DrivenGrid(1, 2);
    const Integer id = Column(grid, 0)->Id();
    grid->NodeAtRowIndex(0)->SetValue(id, String("a text far too long for its narrow cell"));
    grid->NodeAtRowIndex(1)->SetValue(id, String("x"));
    Column(grid, 0)->SetHint("Names");
    grid->SetHint("The grid");
    TQzGridOptions options = grid->Options();
    options.Include(gopTrackHints);
    // Options returns a set that is changed here on its own, so it has to be given back to the
    // grid to count.
    grid->SetOptions(options);
    auto cell = [grid](Integer row) { return MouseCentre(Column(grid, 0)->GetCellRect(grid->NodeAtRowIndex(row))); };

    MoveTo(grid, cell(0));
    // The grid's own Hint property is what changes. The text set with SetHint must therefore be
    // kept elsewhere meanwhile, to come back once the pointer is off the cells.
    EXPECT_EQ(grid->Hint(), "a text far too long for its narrow cell");
    MoveTo(grid, cell(1));
    EXPECT_EQ(grid->Hint(), "Names") << "a text that fits leaves the column's hint";
    // Close to the bottom right corner, where this grid of one narrow column and two rows has no
    // cell.
    MoveTo(grid, TPoint{grid->ClientWidth() - 5, grid->ClientHeight() - 5});
    EXPECT_EQ(grid->Hint(), "The grid");
}

TEST_F(GridMouseDragTest, TheEditorTakesTheGridsTextColourAndFont) {
    TQzGrid* grid = DrivenGrid(1, 1);
    // The sets are named and compared by name, so the test shows which set the editor refers to
    // without depending on actual colours or fonts.
    grid->InplaceEdit()->SetColText()->SetName("EditorText");
    grid->RowsCfg()->SetFont()->SetName("RowsFont");
    grid->FocusCell(0, 0);
    grid->ShowEditor(0, 0);
    auto* edit = dynamic_cast<TQzCustomEdit*>(grid->EditorControl());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->EditText()->SetColText()->Name(), "EditorText");
    // The disabled colour is the grid's text colour too, not one of the editor's own.
    EXPECT_EQ(edit->EditText()->SetColDisabled()->Name(), "EditorText");
    EXPECT_EQ(edit->EditText()->SetFont()->Name(), "RowsFont");
}

TEST_F(GridMouseDragTest, AClickOnAGroupsExpandBoxFoldsAndOpensIt) {
    TQzGrid* grid = DrivenGrid(2, 3);
    // Grouping by the first column puts a group node at row 0, above the rows it holds.
    Column(grid, 0)->SetGroupIndex(0);
    grid->FullExpand();
    TQzCustomGridNode* group = grid->NodeAtRowIndex(0);
    ASSERT_TRUE(group->IsGroupNode());
    // Found once and used for both clicks: the group is the first row, so folding it moves only
    // what is below.
    const TPoint box = FindArea(grid, group->LineRect(), ghaExpandButton);
    Driver->Click(Path(grid), box);
    EXPECT_FALSE(group->Expanded());
    Driver->Click(Path(grid), box);
    EXPECT_TRUE(group->Expanded());
}

}  // namespace

namespace {

TEST_F(GridMouseDragTest, AClickOnAGroupsCaptionFocusesThatGroupRow) {
    TQzGrid* grid = DrivenGrid(2, 3);
    Column(grid, 0)->SetGroupIndex(0);
    grid->FullExpand();
    TQzCustomGridNode* group = nullptr;
    // The loop does not stop at a match, so it ends with the last group among the visible rows.
    // Index 0 is left out, because a click on the first row would prove less about which row was
    // hit.
    for (TQzCustomGridNode* node : grid->VisibleRows())
        if (node->IsGroupNode() && node->RowIndex() > 0) group = node;
    ASSERT_NE(group, nullptr) << "a group row below the first";
    // Row 1 is inside the first, opened group. The focus thus starts away from the group row to be
    // clicked.
    grid->FocusCell(1, 1);
    std::vector<Integer> clicked;
    grid->OnCellClick = [&](TObject*, Integer, Integer row) { clicked.push_back(row); };
    // Aims at the row area of the group line, not at its expand box, which would fold the group.
    Driver->Click(Path(grid), FindArea(grid, group->LineRect(), ghaRow));
    EXPECT_EQ(grid->FocusedRowIndex(), group->RowIndex());
    // Exactly one click is reported, with the group's row index.
    EXPECT_EQ(clicked, (std::vector<Integer>{group->RowIndex()}));
}

}  // namespace

namespace {

TEST_F(GridMouseDragTest, ATextTheGridsEdgeCutsBecomesTheHint) {
    Form->SetName("Form1");
    // The grid must be narrower than its columns, which DrivenGrid does not offer, so the form's
    // name and the driver are set up here.
    TQzGrid* grid = ShownGrid(200, 120, 2, 1, 150);
    Driver = std::make_unique<TDriver>(*Form);
    const Integer id = Column(grid, 1)->Id();
    grid->NodeAtRowIndex(0)->SetValue(id, String("fits its column"));
    TQzGridOptions options = grid->Options();
    options.Include(gopTrackHints);
    grid->SetOptions(options);
    grid->SetHint("The grid");
    const TRect cell = Column(grid, 1)->GetCellRect(grid->NodeAtRowIndex(0));
    ASSERT_GT(cell.Right, grid->ClientWidth()) << "the column runs past the grid's edge";
    // Ten pixels from the cell's left edge is still in view, whereas the middle of a cell that
    // runs past the grid's edge might not be.
    MoveTo(grid, TPoint{cell.Left + 10, (cell.Top + cell.Bottom) / 2});
    EXPECT_EQ(grid->Hint(), "fits its column");
}

}  // namespace
