// The grouping panel: its boxes, their order arrows, its prompt and its look.
#include "grid_geometry_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Drives a shown grid with its grouping panel and checks box rectangles, panel height, prompt, hit
// codes and a drawn picture. Tests that need boxes start from ThreeGroups, which registers the two
// arrow images before the order settings refer to them and then groups three columns within one
// update. The remaining tests build smaller grids of their own. Rectangles are read again after a
// change to widths or groups, because an earlier copy does not follow the grid.
class GridGroupingPanelTest : public GridImagesTest {
protected:
    // Four columns, the first three grouped in order.
    TQzGrid* ThreeGroups() {
        // Ids 1 and 2 are the ones the order settings name below. The arrow test relies on the
        // width of 9.
        AddUserImage(1, 9, 7, RGB(40, 60, 140), true);
        AddUserImage(2, 9, 7, RGB(160, 40, 40), true);
        TQzGrid* grid = ShownGrid(420, 200, 4, 2);
        grid->Order()->ImageAsc()->SetImage("User", 1);
        grid->Order()->ImageDes()->SetImage("User", 2);
        grid->Grouping()->SetVisible(true);
        const std::vector<TQzCustomGridColumn*> columns = ColumnList(grid);
        grid->BeginGridUpdate();
        // Group index and column index are the same here, so box n stands for column n. The tests
        // compare ColumnIndex and the hit column against that.
        for (Integer i = 0; i < 3; ++i) columns[static_cast<size_t>(i)]->SetGroupIndex(i);
        grid->EndGridUpdate();
        return grid;
    }
};

}  // namespace

TEST_F(GridGroupingPanelTest, BoxesFollowEachOtherInGroupOrder) {
    TQzGrid* grid = ThreeGroups();
    const TQzGridGroupingGroups* groups = grid->Grouping()->Groups();
    ASSERT_EQ(groups->Count(), 3);
    const Integer margin = grid->Grouping()->PanelMargin();
    // The first box starts 2 pixels to the left of the panel margin, counted from the content
    // rectangle.
    EXPECT_EQ(groups->Items(0)->Left(), G(grid).ContentRect.Left + margin - 2);
    for (Integer n = 0; n < 3; ++n) {
        EXPECT_EQ(groups->Items(n)->ColumnIndex(), n);
        EXPECT_EQ(groups->Items(n)->Right() - groups->Items(n)->Left(), 68);
        const TRect box = groups->Items(n)->GetBoxRect();
        // The box is inset by the margin at the top and at the bottom, so its height is the panel
        // height less two margins.
        EXPECT_EQ(box.Top, G(grid).GroupingTop + margin);
        EXPECT_EQ(box.Bottom, G(grid).GroupingTop + G(grid).GroupingHeight - margin);
    }
    // The spans touch without a gap: the second Left is the first Left plus 68.
    EXPECT_EQ(groups->Items(1)->Left(), groups->Items(0)->Right());
    // The grouped columns left the header.
    EXPECT_FALSE(Column(grid, 0)->IsShown());
    EXPECT_TRUE(Column(grid, 3)->IsShown());
}

TEST_F(GridGroupingPanelTest, APanelWithoutGroupsIsAsHighAsItsPrompt) {
    TQzGrid* grid = ShownGrid(420, 200, 2, 1);
    grid->Grouping()->SetVisible(true);
    TQzGridGrouping* grouping = grid->Grouping();
    EXPECT_EQ(G(grid).GroupingHeight, grouping->GetPanelHeight(G(grid).ContentRect.Width()));
    // A prompt that wraps makes the panel taller in a narrower grid.
    grouping->TextId()->SetId(-1);
    // The id is cleared first, as a text set while the id names a message does not show.
    grouping->SetText("Drag a column header here to group the rows by that column");
    // The height is asked for two widths directly, so the grid need not be resized.
    EXPECT_GT(grouping->GetPanelHeight(120), grouping->GetPanelHeight(420));
    // An empty caption still gives a box one text line.
    Column(grid, 0)->SetCaption("");
    Column(grid, 0)->SetGroupIndex(0);
    // More than two margins means that room is left between them for a line.
    EXPECT_GT(G(grid).GroupingHeight, 2 * grouping->PanelMargin());
}

TEST_F(GridGeometryTest, TheGroupingTextFollowsItsMessageWhileItNamesOne) {
    // The prompt is a "System" message, which an active application resolves.
    std::unique_ptr<TForm> appForm(CreateNewForm<TForm>(nullptr));
    auto* application = new TQzCApplication(appForm.get());
    application->PkgLanguage()->LoadFromFile(QZ_ENGLISH_LANGUAGE);
    TQzGrid* grid = NewGrid();
    TQzGridGrouping* grouping = grid->Grouping();
    // If the id named no message, the ignored text below would prove nothing.
    ASSERT_TRUE(grouping->TextId()->IsDefined());
    const String prompt = grouping->Text();
    EXPECT_FALSE(prompt.empty());
    grouping->SetText("mine");
    EXPECT_EQ(grouping->Text(), prompt);
    grouping->TextId()->SetId(-1);
    // Set a second time because the first call came while the id still named a message. The test
    // does not ask whether that first value was kept.
    grouping->SetText("mine");
    EXPECT_EQ(grouping->Text(), "mine");
}

TEST_F(GridGroupingPanelTest, BoxWidthsAreStoredAsEachSettingAllows) {
    TQzGrid* grid = ShownGrid(420, 200, 1, 0);
    grid->Grouping()->Groups()->SetBoxWidth(0);
    grid->Grouping()->SetBoxWidth(0);
    grid->Grouping()->Rows()->SetMinHeight(-4);
    // The groups' width has a floor of 1, so 0 becomes 1. The panel's own width takes 0 as it is,
    // and a minimum height of -4 is raised to 0.
    EXPECT_EQ(grid->Grouping()->Groups()->BoxWidth(), 1);
    EXPECT_EQ(grid->Grouping()->BoxWidth(), 0);
    EXPECT_EQ(grid->Grouping()->Rows()->MinHeight(), 0);
}

TEST_F(GridGroupingPanelTest, TheOrderArrowOfABoxAnswersWithTheGroupedColumn) {
    TQzGrid* grid = ThreeGroups();
    TQzMemoryImage* arrow = grid->Order()->ImageAsc();
    ASSERT_EQ(arrow->GetWidth(), 9);
    const TQzGridGroupingGroup* second = grid->Grouping()->Groups()->Items(1);
    const TRect box = second->GetBoxRect();
    const Integer margin = grid->Grouping()->Groups()->BoxMargin();
    const Integer y = box.Top + box.Height() / 2;
    Integer dx = 0, dy = 0, row = 0, col = 0;
    // Counted back from the exclusive right edge: 2 pixels, the box margin, and 1 more to land on
    // the arrow itself.
    EXPECT_EQ(grid->HitTest(box.Right - 2 - margin - 1, y, dy, dx, row, col), ghaGroupOrderImage);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(grid->HitTest(box.Left + 4, y, dy, dx, row, col), ghaGroupBox);
    EXPECT_EQ(col, 1);
    // Too narrow for its arrow, a box has none.
    grid->Grouping()->SetDefaultWidth(arrow->GetWidth() - 2);
    // Read again, since the width just went down to 9 - 2 = 7 and the rectangle above still has
    // the old one.
    const TRect narrow = second->GetBoxRect();
    // Every pixel column of the box is tried, so an arrow left anywhere along this line would be
    // found.
    for (Integer x = narrow.Left; x < narrow.Right; ++x)
        EXPECT_EQ(grid->HitTest(x, narrow.Top + narrow.Height() / 2, dy, dx, row, col), ghaGroupBox);
}

TEST_F(GridGroupingPanelTest, PictureOfThePanel) {
    TQzGrid* grid = ThreeGroups();
    // With the id cleared, the picture shows the text given here and not that of a message.
    grid->Grouping()->TextId()->SetId(-1);
    grid->Grouping()->SetText("Drag a column title here to group the rows by that column");
    const TQzGridGroupingGroups* groups = grid->Grouping()->Groups();
    groups->Items(0)->Column()->SetCaption("Customer");
    groups->Items(1)->Column()->SetCaption("A caption too long for its box");
    groups->Items(2)->Column()->SetCaption("Year");
    // Only one box is descending, so the picture covers the second arrow image too.
    groups->Items(2)->Column()->SetOrderType(gotDescending);
    const TRect panel = grid->Grouping()->GetPanelRect();
    TBitmap picture;
    // Room for two panels with a gap of 4. With a panel bottom of 40 the bitmap is 84 high and the
    // second panel is shifted down by 44.
    picture.SetSize(panel.Right, panel.Bottom * 2 + 4);
    TCanvas& canvas = *picture.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, picture.Width(), picture.Height()});
    // The panel goes first and the boxes are drawn on top of it.
    grid->Grouping()->DrawPanel(canvas, panel);
    for (Integer n = 0; n < grid->Grouping()->Groups()->Count(); ++n)
        grid->Grouping()->Groups()->Items(n)->DrawBox(canvas, grid->Grouping()->Groups()->Items(n)->GetBoxRect());
    // Below it, the panel without groups, framed, with its prompt.
    grid->BeginGridUpdate();
    // Index -1 takes a column out of the grouping.
    for (TQzCustomGridColumn* column : ColumnList(grid)) column->SetGroupIndex(-1);
    grid->Grouping()->SetStyle(besSingle);
    grid->EndGridUpdate();
    // Asked for again after the update has ended, because without groups the height follows the
    // prompt.
    TRect empty = grid->Grouping()->GetPanelRect();
    empty.Top += panel.Bottom + 4;
    empty.Bottom += panel.Bottom + 4;
    grid->Grouping()->DrawPanel(canvas, empty);
    EXPECT_TRUE(MatchesReferencePicture(picture, "grid_grouping_panel"));
}
