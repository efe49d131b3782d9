// The filter bar's text, height, close button and picture; the settings of
// the Filter group, the buttons and the progress-bar cells; the locator
// window as a picture that the mouse passes through.
#include "grid_filter_fixture.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_filter_list.h"
#include "lib/grid/grid_locator.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

// Checks the filter settings of a grid mostly without the user: a filter is put on the first
// column, the bar's text is rebuilt, and the text, height, hit areas and painting are then asked
// of the filter object directly. Pictures are painted or captured and compared with stored
// references. The settings tests count change notifications through a handler, so they catch a
// doubled notification as well as a lost one. The locator test alone goes through the driver,
// because it needs a real window and a real click.
class GridFilterBarTest : public GridFilterTest {
protected:
    // Gives the first column a single condition: the second operator is gfoNone with a Null
    // operand, so the joiner gfxAnd has nothing to join. The text is rebuilt afterwards because
    // the tests read it, and the bar's height depends on its length.
    void FilterBy(TQzGrid& grid, TQzGridFilterOperator op, const Variant& operand) {
        TQzGridColumn* column = grid.Columns()->Items(0);
        SetColumnFilter(grid, *column, {gfxAnd, op, operand, gfoNone, Null(), true});
        grid.Filter()->UpdateFilterText();
    }
    // A "System" image: an arrow of `colour` on a fuchsia ground, pointing
    // down (horizontal) or right.
    static void AddArrowImage(Integer id, bool down, TColor colour) {
        TBitmap bitmap;
        bitmap.SetSize(11, 11);
        bitmap.Canvas()->Brush()->SetColor(clFuchsia);
        bitmap.Canvas()->FillRect(TRect{0, 0, 11, 11});
        bitmap.Canvas()->Brush()->SetColor(colour);
        // Six strips, each one pixel thick, shrink by a pixel at both ends: strip 0 covers 0 to
        // 11, strip 5 covers just 5 to 6 and forms the tip. The same strips lie as rows for the
        // arrow down and as columns for the arrow right.
        for (int i = 0; i < 6; ++i)
            bitmap.Canvas()->FillRect(down ? TRect{i, i, 11 - i, i + 1} : TRect{i, i, i + 1, 11 - i});
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // Saving leaves the position at the end of the stream; without the rewind the load would
        // find nothing to read.
        stream.SetPosition(0);
        GetCApplication()->PkgDisplay()->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream,
                                                                                                TBitmap::StaticClass());
    }
};

TEST_F(GridFilterBarTest, TheBarShowsTheActiveFiltersOnlyWhileVisible) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7});
    TQzGridFilter* filter = grid->Filter();
    filter->UpdateFilterText();
    EXPECT_EQ(filter->FilterText(), "");
    EXPECT_FALSE(filter->IsFilterBarShown()) << "no active filter";
    EXPECT_EQ(grid->ActiveFilterButtonBackGround(FilterButtonCode, 0), nullptr);
    FilterBy(*grid, gfoEqual, 5);
    EXPECT_EQ(filter->FilterText(), "(Amount = 5)");
    EXPECT_TRUE(filter->IsFilterBarShown());
    // Despite its name, SetBGActive() is read here: the grid must hand out the very object the
    // filter button holds, compared by pointer.
    EXPECT_EQ(grid->ActiveFilterButtonBackGround(FilterButtonCode, 0), filter->FilterButton()->SetBGActive());
    // The close button gets no active background even though a filter is active; the code passed
    // in decides which button is meant.
    EXPECT_EQ(grid->ActiveFilterButtonBackGround(CloseButtonCode, 0), nullptr);
    filter->SetVisible(false);
    EXPECT_FALSE(filter->IsFilterBarShown());
    EXPECT_FALSE(grid->Columns()->Items(0)->CanFilter()) << "the titles lose their filter buttons too";
}

TEST_F(GridFilterBarTest, TheBarsHeightFollowsItsFrameAndWrapsLongTexts) {
    TQzGrid* grid = ShownGrid(dtyString, {"a"});
    TQzGridFilter* filter = grid->Filter();
    FilterBy(*grid, gfoEqual, "a");
    // Inset is what the frame takes at one edge, so it counts twice in the height. No frame takes
    // 2 and a single frame takes 2 plus the box width, so a width of 4 gives 6. The 3D styles take
    // 3 whatever the width, as the bes3DTop case with a width of 4 shows.
    struct TCase {
        TQzBevelStyle Style;
        Integer BoxWidth;
        Integer Inset;
    };
    const TCase cases[] = {
        {besNone, 1, 2}, {besSingle, 1, 3}, {besSingle, 4, 6}, {bes3DTop, 4, 3}, {bes3DBottom, 1, 3}};
    filter->SetStyle(besNone);
    // Taking off the frameless inset at top and bottom leaves the height of the content alone, the
    // base to which each case adds its own inset.
    const Integer plain = filter->GetFilterBarHeight(300) - 2 * 2;
    EXPECT_GE(plain, filter->CloseButton()->Size());
    for (const TCase& c : cases) {
        filter->SetStyle(c.Style);
        filter->SetBoxWidth(c.BoxWidth);
        EXPECT_EQ(filter->GetFilterBarHeight(300), plain + 2 * c.Inset) << GetEnumName(c.Style) << " " << c.BoxWidth;
    }
    // The last case left the style at bes3DBottom with an inset of 3, so a text on one line would
    // give exactly plain + 6; anything more comes from wrapping.
    FilterBy(*grid, gfoEqual, String(120, 'w'));
    EXPECT_GT(filter->GetFilterBarHeight(300), plain + 2 * 3) << "a long filter wraps onto more lines";
}

TEST_F(GridFilterBarTest, TheCloseButtonIsHitAtTheBarsRightEnd) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5});
    TQzGridFilter* filter = grid->Filter();
    FilterBy(*grid, gfoEqual, 5);
    // The bar starts at 100 rather than 0, so a hit test that took y as relative to the bar would
    // miss.
    const TRect bar{0, 100, 300, 100 + filter->GetFilterBarHeight(300)};
    const Integer middle = (bar.Top + bar.Bottom) / 2;
    // With the right end at 300, the first point is x = 291, the middle of a 14-pixel button that
    // ends 2 pixels before the edge. The second is x = 283, one pixel left of where that button
    // begins at 284.
    EXPECT_EQ(filter->FilterBarHitTest(bar, bar.Right - 2 - 7, middle), FilterBarCloseArea);
    EXPECT_EQ(filter->FilterBarHitTest(bar, bar.Right - 2 - 15, middle), 0);
    EXPECT_EQ(filter->FilterBarHitTest(bar, 10, middle), 0);
}

TEST_F(GridFilterBarTest, PictureOfTheFilterBar) {
    TQzGrid* grid = ShownGrid(dtyInteger, {5, 7});
    TQzGridFilter* filter = grid->Filter();
    filter->SetStyle(besSingle);
    TQzGridColumn* column = grid->Columns()->Items(0);
    SetColumnFilter(*grid, *column, {gfxOr, gfoLess, 6, gfoGreaterEqual, 7, true});
    filter->UpdateFilterText();
    ASSERT_EQ(filter->FilterText(), "((Amount < 6) OR (Amount >= 7))");
    TBitmap picture;
    // The height is asked for the same width that is painted, since the width decides how the text
    // wraps.
    picture.SetSize(240, filter->GetFilterBarHeight(240));
    filter->PaintFilterBar(*picture.Canvas(), TRect{0, 0, 240, picture.Height()});
    EXPECT_TRUE(MatchesReferencePicture(picture, "grid_filter_bar"));
}

TEST_F(GridFilterBarTest, ButtonsTakeTheirDefaultImagesAndAnActiveBackground) {
    TQzGridFilter* filter = ShownGrid(dtyInteger, {1})->Filter();
    struct TCase {
        TQzGridButton* Button;
        Integer Up, Over, Down, Size;
    };
    // A cell's button stands alone here, without a grid or column, so its images must come from
    // its own defaults.
    TQzGridInpButton cell;
    // Ids may repeat between states: the filter and cell buttons look the same hovered and
    // pressed, while the close button keeps 114 when hovered and relies on the hover background
    // checked below.
    const TCase cases[] = {{filter->FilterButton(), 112, 113, 113, 13},
                           {filter->CloseButton(), 114, 114, 115, 14},
                           {&cell, 122, 123, 123, 13}};
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Button->ImageUp()->DefaultId(), c.Up);
        EXPECT_EQ(c.Button->ImageOver()->DefaultId(), c.Over);
        EXPECT_EQ(c.Button->ImageDown()->DefaultId(), c.Down);
        EXPECT_EQ(c.Button->ImageUp()->DefaultPkgName(), "System");
        EXPECT_EQ(c.Button->ButtonWidth(), c.Size);
    }
    EXPECT_EQ(filter->FilterButton()->SetBGActive()->DefaultSet()->Name(), "Dft_BGLight");
    EXPECT_EQ(filter->CloseButton()->SetBGOver()->DefaultSet()->Name(), "Dft_BGLight");
}

TEST_F(GridFilterBarTest, ChangesOfNestedSettingsReachTheGridAndAssignCopiesThem) {
    TQzGrid* grid = ShownGrid(dtyInteger, {1});
    int changes = 0;
    grid->Filter()->OnChange = [&] { ++changes; };
    grid->Filter()->FilterList()->SetBorderStyle(bes3DTop);
    grid->Filter()->FilterDlg()->SetButtonsWidth(90);
    grid->Filter()->FilterButton()->SetSize(15);
    grid->Filter()->CloseButton()->SetSize(16);
    grid->Filter()->FilterDlg()->ButtonsShape()->SetShape(shaRoundRect);
    // Five setters on four nested objects, one of them two levels down in the dialog's button
    // shape, must give one notification each.
    EXPECT_EQ(changes, 5);
    TQzGrid* other = ShownGrid(dtyInteger, {1});
    other->SetFilter(grid->Filter());
    EXPECT_EQ(other->Filter()->FilterList()->BorderStyle(), bes3DTop);
    EXPECT_EQ(other->Filter()->FilterDlg()->ButtonsWidth(), 90);
    EXPECT_EQ(other->Filter()->FilterButton()->Size(), 15);
    EXPECT_EQ(other->Filter()->CloseButton()->Size(), 16);
    EXPECT_EQ(other->Filter()->FilterDlg()->ButtonsShape()->Shape(), shaRoundRect);
}

TEST_F(GridFilterBarTest, AssigningProgressBarSettingsNotifiesOnce) {
    TQzGridInpProgressBar source;
    source.SetMinValue(10);
    source.SetMaxValue(50);
    source.SetShowText(false);
    source.SetBevelOuter(bes3DBottom);
    source.SetInternalMargin(2);
    source.SetDrawFooter(true);
    TQzGridInpProgressBar target;
    int changes = 0;
    target.OnChange = [&] { ++changes; };
    // The handler is attached before the assignment, so six copied properties have to arrive as
    // one change and not six.
    target.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.MinValue(), 10);
    EXPECT_EQ(target.MaxValue(), 50);
    EXPECT_FALSE(target.ShowText());
    EXPECT_EQ(target.BevelOuter(), bes3DBottom);
    EXPECT_EQ(target.InternalMargin(), 2);
    EXPECT_TRUE(target.DrawFooter());
    target.SetMaxValue(50);
    EXPECT_EQ(changes, 1) << "an equal value is no change";
    TQzGrid* grid = ShownGrid(dtyInteger, {1});
    grid->Columns()->Items(0)->SetInpProgressBar(&source);
    // The look is what the grid works out for drawing a column; reading the values from it shows
    // that the column's settings get that far.
    TQzGridProgressLook look;
    ASSERT_TRUE(grid->ProgressLookOf(grid->Columns()->Items(0), look));
    EXPECT_EQ(look.MaxValue, 50);
    EXPECT_EQ(look.BevelOuter, bes3DBottom);
    EXPECT_TRUE(look.DrawFooter);
}

TEST_F(GridFilterBarTest, PictureOfTheLocatorThatTheMousePassesThrough) {
    // The first image points right and the second down, in different colours, so the reference
    // picture would show them swapped.
    AddArrowImage(106, false, clNavy);
    AddArrowImage(107, true, clMaroon);
    TQzGrid* grid = ShownGrid(dtyInteger, {1});
    int presses = 0;
    grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    TDriver driver(*Form);
    auto* locator = new TLocatorWindow(grid);
    // The name makes up the last part of the path by which the driver finds the window.
    locator->SetName("Locator");
    locator->SetHorizontal(true);
    const TPoint centre = grid->ClientToScreen(TPoint{120, 60});
    const Integer width = grid->Locators()->HorzLoc()->GetWidth();
    const Integer height = grid->Locators()->HorzLoc()->GetHeight();
    // The width equals that of the 11-pixel arrows added above, which ties the locator's size to
    // its images.
    ASSERT_EQ(width, 11);
    // The bounds are screen coordinates, hence the conversion above. Halving is whole-number
    // division, so 11 / 2 puts the left edge 5 pixels before the centre.
    locator->SetBounds(centre.X - width / 2, centre.Y - height / 2, width, height);
    locator->SetParent(grid);
    locator->Show();
    TDriver::Settle();
    EXPECT_TRUE(MatchesReferencePicture(*driver.Capture("FilterForm/Grid1/Locator"), "grid_locator_horizontal"));
    driver.Click("FilterForm/Grid1/Locator");
    EXPECT_EQ(presses, 1) << "the press reached the grid below";
    EXPECT_NE(Screen->ActiveControl(), locator);
}

}  // namespace
