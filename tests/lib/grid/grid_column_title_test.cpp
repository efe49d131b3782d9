// A column's title: its height for a width, the parts a point falls on,
// and how it is drawn.
#include "grid_geometry_fixture.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid_filter_settings.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/drawing/picture_compare.h"

// Checks the title of a column: how high it gets for a width, which part a point falls on, and
// what is drawn. Heights and margins are compared with sums built from the header's settings, so
// they hold for the font in use. Hit tests start from the title's rectangle and step in by the
// margins, the filter button and the image width. Drawing goes to a bitmap, which is compared with
// a reference picture or searched pixel by pixel.
TEST_F(GridGeometryTest, TitleHeightsFollowTheLineLimits) {
    TQzGrid* grid = ShownGrid(400, 200, 1, 0);
    TQzCustomGridColumn* column = Column(grid, 0);
    TQzGridHeaderCfg* header = grid->HeaderCfg();
    // An expected height is the number of lines times the line height, plus the margin above and
    // below.
    const Integer line = GridLineHeight(header->SetFont()), margins = 2 * column->TitleMarginY();
    column->SetCaption("H");
    const Integer oneLine = column->GetTitleHeight(200);
    column->SetCaption("");
    EXPECT_EQ(column->GetTitleHeight(200), oneLine) << "an empty caption is one line high";
    // The least number of lines wins over the caption: the empty one needs one line but gets two.
    header->SetMinLines(2);
    EXPECT_EQ(column->GetTitleHeight(200), 2 * line + margins);
    column->SetCaption("several words that wrap over more than two lines in a narrow title");
    header->SetMinLines(0);
    // At width 60 the caption needs more than two lines, so the limit cuts the height to exactly
    // two.
    header->SetMaxLines(2);
    EXPECT_EQ(column->GetTitleHeight(60), 2 * line + margins);
    // Zero stands for no upper limit, and the same caption at the same width now grows past two
    // lines.
    header->SetMaxLines(0);
    EXPECT_GT(column->GetTitleHeight(60), 2 * line + margins);
    // Turned, the least number of lines does not count.
    column->SetCaption("A");
    column->SetAngle(90);
    header->SetMinLines(3);
    EXPECT_LT(column->GetTitleHeight(200), 3 * line + margins);
}

TEST_F(GridGeometryTest, TitleMarginsFollowTheHeaderLines) {
    TQzGrid* grid = ShownGrid(400, 200, 1, 0);
    TQzCustomGridColumn* column = Column(grid, 0);
    EXPECT_EQ(column->TitleMarginX(), 2);
    EXPECT_EQ(column->TitleMarginY(), grid->HeaderCfg()->MarginTopBottom() + 1);
    grid->HeaderCfg()->SetVertLines(false);
    EXPECT_EQ(column->TitleMarginX(), 1);
    // The vertical lines are switched on again so that the smaller margins below come from the
    // line style alone.
    grid->HeaderCfg()->SetVertLines(true);
    grid->HeaderCfg()->SetLinesStyle(glsNone);
    EXPECT_EQ(column->TitleMarginX(), 1);
    EXPECT_EQ(column->TitleMarginY(), grid->HeaderCfg()->MarginTopBottom());
}

namespace {

// Adds a ready grid to the image fixture, so that the hit test and the picture test work on the
// same three titles.
class GridTitleTest : public GridImagesTest {
protected:
    // Three titles: one with an image, one ordering the rows downwards, one
    // with a long centred caption.
    TQzGrid* TitledGrid() {
        // Images 1 and 2 serve as order arrows and image 3 as the title image. The arrows are 9
        // pixels wide, a number the hit tests count on.
        AddUserImage(1, 9, 7, RGB(40, 60, 140), true);
        AddUserImage(2, 9, 7, RGB(160, 40, 40), true);
        AddUserImage(3, 12, 12, RGB(30, 120, 30), false);
        TQzGrid* grid = ShownGrid(360, 200, 3, 2, 110);
        grid->BeginGridUpdate();
        grid->Order()->SetVisible(true);
        grid->Filter()->SetVisible(true);
        grid->Order()->ImageAsc()->SetImage("User", 1);
        grid->Order()->ImageDes()->SetImage("User", 2);
        const std::vector<TQzCustomGridColumn*> columns = ColumnList(grid);
        columns[0]->SetCaption("Name");
        columns[0]->TitleImage()->SetImage("User", 3);
        columns[1]->SetCaption("Amount");
        columns[1]->SetOrderType(gotDescending);
        columns[2]->SetCaption("A long title that wraps");
        columns[2]->SetTitleAlign(aliCenter);
        grid->EndGridUpdate();
        // This has to follow Order()->SetVisible(true), because a column refuses to order while
        // the order settings are not visible.
        columns[1]->SetOrderAct(true);
        return grid;
    }
};

}  // namespace

TEST_F(GridTitleTest, TheOrderArrowAndTheTitleImageAreHitWhereTheyShow) {
    TQzGrid* grid = TitledGrid();
    TQzCustomGridColumn* amount = ColumnList(grid)[1];
    TQzCustomGridColumn* name = ColumnList(grid)[0];
    ASSERT_TRUE(amount->CanOrder());
    // The points are taken halfway down the title, so the tests below vary x alone.
    const TRect title = amount->GetTitleRect();
    const Integer middle = title.Top + title.Height() / 2;
    // The arrow stands left of the filter button's place.
    const Integer right =
        title.Right - amount->TitleMarginX() - (amount->CanFilter() ? grid->FilterButtonSize() + 2 : 0);
    // The 9 pixel arrow covers right - 9 to right - 1 with both ends included, so right - 10 is
    // the first point outside it.
    EXPECT_EQ(amount->HitTestTitle(right - 1, middle), ghaOrderImage);
    EXPECT_EQ(amount->HitTestTitle(right - 9, middle), ghaOrderImage);
    EXPECT_EQ(amount->HitTestTitle(right - 10, middle), ghaNone);
    const TRect nameTitle = name->GetTitleRect();
    // The image starts directly after the left margin, so this is its first column of pixels.
    EXPECT_EQ(name->HitTestTitle(nameTitle.Left + name->TitleMarginX(), nameTitle.Top + nameTitle.Height() / 2),
              ghaTitleImage);
    Integer dx = 0, dy = 0, row = 0, col = 0;
    // The grid's own hit test must agree with the column's and also name the column. Its output
    // arguments take dy before dx.
    EXPECT_EQ(grid->HitTest(right - 1, middle, dy, dx, row, col), ghaOrderImage);
    EXPECT_EQ(col, amount->Index());
    // Too narrow for its arrow, a title never answers the arrow.
    grid->Filter()->SetVisible(false);
    grid->SetAdjustGrid(false);
    // Without the filter button, and with adjusting off, the band is narrowed until a title has
    // less than an arrow's width left.
    grid->Bands()->Items(0)->SetWidth(3 * amount->GetMinWidth() + 12);
    const TRect narrow = amount->GetTitleRect();
    // A precondition of the loop: if 9 pixels still fitted between the margins, the arrow could
    // rightly be hit.
    ASSERT_LT(narrow.Width() - 2 * amount->TitleMarginX(), 9);
    for (Integer x = narrow.Left; x < narrow.Right; ++x)
        EXPECT_NE(grid->HitTest(x, narrow.Top + narrow.Height() / 2, dy, dx, row, col), ghaOrderImage);
}

TEST_F(GridTitleTest, PictureOfTitles) {
    TQzGrid* grid = TitledGrid();
    const TQzGridGeometry& g = G(grid);
    TBitmap picture;
    // The bitmap reaches from the grid's origin to the bottom of the header, so the titles can be
    // drawn at their own grid coordinates.
    picture.SetSize(g.ContentRect.Right, g.HeaderTop + g.HeaderHeight);
    TCanvas& canvas = *picture.Canvas();
    canvas.Brush()->SetColor(clWhite);
    // Filled first, so that pixels no title draws on have a known colour in the comparison.
    canvas.FillRect(TRect{0, 0, picture.Width(), picture.Height()});
    for (TQzCustomGridColumn* column : ColumnList(grid)) column->DrawTitle(canvas, column->GetTitleRect());
    EXPECT_TRUE(MatchesReferencePicture(picture, "grid_column_titles"));
}

// A plain title's caption is drawn over the title's background, with no box
// of the colour the canvas filled last behind its letters.
TEST_F(GridGeometryTest, ATitleCaptionShowsTheTitleBackgroundBehindItsLetters) {
    TQzGrid* grid = ShownGrid(400, 200, 1, 0);
    TQzCustomGridColumn* column = Column(grid, 0);
    column->SetCaption("Name");
    const TRect title = column->GetTitleRect();
    TBitmap picture;
    picture.SetSize(title.Width(), title.Height());
    TCanvas& canvas = *picture.Canvas();
    // The brush stays white after the fill, so a box painted behind the letters in the last colour
    // would show up as white pixels.
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, picture.Width(), picture.Height()});
    // The title is moved to the bitmap's origin and keeps its size.
    column->DrawTitle(canvas, TRect{0, 0, title.Width(), title.Height()});
    // Sampled 4 pixels from the right edge, away from the short caption. The mask drops the top
    // byte, leaving the colour alone.
    const uint32_t background = picture.ScanLine(title.Height() / 2)[title.Width() - 4] & 0xFFFFFF;
    ASSERT_NE(background, 0xFFFFFFu) << "the title's own background is not white";
    int white = 0;
    // The margins are left out, so lines along the title's edges do not count.
    for (int y = column->TitleMarginY(); y < title.Height() - column->TitleMarginY(); ++y)
        for (int x = column->TitleMarginX(); x < title.Width() - column->TitleMarginX(); ++x)
            white += (picture.ScanLine(y)[x] & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    EXPECT_EQ(white, 0);
}
