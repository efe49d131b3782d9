// A column changed in code rebuilds the grid, which measures and parses
// again only what changed: the heights kept for titles, the masks parsed
// earlier and the Ids and places left as they were give what a grid built
// from scratch shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "lib/application/application.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_masks.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/format_settings.h"
#include "platform/windows/windows.h"
#include "tests/lib/grid/grid_fixture.h"
#include "tests/support/driver.h"

namespace {

using GridColumnChanges = GridTest;

// Holds what a grid works out step by step against what it works out in one go. The first test
// compares kept caption heights with a direct measure. The GridChangedInCode tests make the same
// changes to two grids, one following them as they come and the other inside BeginGridUpdate and
// EndGridUpdate, and compare geometry, masks or pixels. The rest change one grid and then look at
// its header height, masks, groups or window, often with no Rebuild between, since the read itself
// must see the change.
TEST_F(GridColumnChanges, AKeptCaptionHeightIsTheMeasureOfEveryWidth) {
    TFont face;
    TQzDefaultSetFont set("Measured", &face);
    TQzSetFont* font = &set;
    struct TCase {
        const char* Caption;
        bool WordWrap;
        Integer Angle;
    };
    const TCase cases[] = {
        {"Column 12", true, 0},
        {"A caption of several words to wrap", true, 0},
        {"Two\nlines, the second wrapping", true, 0},
        {"Tabbed\twords  with  spaces ", true, 0},
        {"Unbreakable", true, 0},
        {"A caption of several words to wrap", false, 0},
        {"Turned caption", false, 90},
    };
    // Down, up, back to widths met before, past the caption's whole width,
    // and narrower than anything.
    const Integer widths[] = {300, 40, 55, 41, 120, 55, 18, 90, 40, 200, 1, -4, 64, 33, 300};
    for (const TCase& c : cases) {
        // One keeper serves both sizes and all widths of a caption, 30 calls, so later answers can
        // rest on earlier ones. Made afresh inside the loops it would have nothing kept to get
        // wrong.
        TQzGridKeptCaptionHeight kept;
        for (int size : {8, 14}) {
            // The font pointer handed to Height stays the same when the size changes, so the
            // pointer alone cannot tell that a kept height is out of date.
            face.SetSize(size);
            for (Integer width : widths)
                EXPECT_EQ(kept.Height(c.Caption, font, width, c.WordWrap, c.Angle),
                          GridCaptionHeight(c.Caption, font, width, c.WordWrap, c.Angle))
                    << c.Caption << " in " << width << " at size " << size;
        }
    }
}

// Each column added, captioned, typed and sized in code, and changed again
// later, as a program builds its grid; beside it the same grid made inside
// one update.
class GridChangedInCode : public GridTest {
protected:
    struct TColumnCase {
        const char* Caption;
        TQzDataType Type;
        Integer Width;
        const char* Mask;
    };
    // The tests refer to these columns by position, so a new one belongs at the end: ChangeAgain
    // changes items 0, 1, 2, 4 and 6, and the read test starts from the first three.
    static constexpr TColumnCase Columns[] = {
        {"Customer name", dtyString, 110, ""},
        {"Paid", dtyCurrency, 60, ""},
        {"Invoice date", dtyDateTime, 70, ""},
        {"Lines", dtyInteger, 40, ">"},
        {"Two\nlines", dtyDouble, 50, ""},
        {"Due", dtyDateTime, 90, "dmy"},
        {"A long caption that wraps", dtyString, 45, ""},
    };

    TQzGrid* PlacedGrid(Integer top) {
        TQzGrid* grid = NewGrid();
        grid->SetParent(Form.get());
        // Both grids have the same size, so their pictures can be compared pixel by pixel. Tops of
        // 0 and 170 with a height of 150 keep them apart on the form.
        grid->SetBounds(0, top, 460, 150);
        grid->HeaderCfg()->SetWordWrap(true);
        return grid;
    }
    static void Give(TQzGridColumn* column, const TColumnCase& c) {
        // Outside an update each of these setters is a change of its own, so a column passes
        // through half-made states, such as a caption with the type not yet given.
        column->SetCaption(c.Caption);
        column->SetDataType(c.Type);
        column->SetWidth(c.Width);
        column->Mask()->SetText(c.Mask);
    }
    // What changes after the columns stand: a caption, a type, widths.
    static void ChangeAgain(TQzGrid* grid) {
        // The changes pull both ways: one caption grows to two lines and another shrinks to one,
        // one column widens from 110 to 150 and another narrows from 45 to 30. A height or place
        // kept too long can show in either direction.
        grid->Columns()->Items(1)->SetCaption("Paid in full\nby the customer");
        grid->Columns()->Items(2)->SetDataType(dtyString);
        grid->Columns()->Items(0)->SetWidth(150);
        grid->Columns()->Items(6)->SetWidth(30);
        grid->Columns()->Items(4)->SetCaption("One");
    }
};

TEST_F(GridChangedInCode, ShowsWhatTheGridMadeInOneUpdateShows) {
    Form->SetName("Form1");
    Form->SetBounds(0, 0, 560, 420);
    Form->Show();
    TQzGrid* inCode = PlacedGrid(0);
    for (const TColumnCase& c : Columns) Give(inCode->Columns()->Add(), c);
    ChangeAgain(inCode);
    TQzGrid* inOneUpdate = PlacedGrid(170);
    inOneUpdate->BeginGridUpdate();
    for (const TColumnCase& c : Columns) Give(inOneUpdate->Columns()->Add(), c);
    ChangeAgain(inOneUpdate);
    inOneUpdate->EndGridUpdate();

    const TQzGridGeometry& a = inCode->Geometry();
    const TQzGridGeometry& b = inOneUpdate->Geometry();
    EXPECT_EQ(a.HeaderHeight, b.HeaderHeight);
    EXPECT_EQ(a.ScrollStops, b.ScrollStops);
    for (Integer i = 0; i < inCode->Columns()->Count(); ++i) {
        const TQzGridColumn* x = inCode->Columns()->Items(i);
        const TQzGridColumn* y = inOneUpdate->Columns()->Items(i);
        EXPECT_EQ(x->Id(), y->Id()) << i;
        EXPECT_EQ(x->Geometry().Left, y->Geometry().Left) << i;
        EXPECT_EQ(x->Geometry().Right, y->Geometry().Right) << i;
        EXPECT_EQ(x->Geometry().TitleHeight, y->Geometry().TitleHeight) << i;
        EXPECT_EQ(x->MaskInfo().DataType, y->MaskInfo().DataType) << i;
        EXPECT_EQ(x->MaskInfo().Picture, y->MaskInfo().Picture) << i;
        EXPECT_EQ(x->CellAlignment(), y->CellAlignment()) << i;
    }
    // Agreement alone would also pass if both grids were wrong alike, so these two values are
    // checked on their own.
    EXPECT_EQ(inCode->Columns()->Items(2)->MaskInfo().DataType, dtyString) << "the mask follows the new type";
    EXPECT_EQ(inCode->Columns()->Items(3)->CellAlignment(), aliRight);

    TDriver driver(*Form);
    const std::unique_ptr<TBitmap> first = driver.Capture("Form1/" + inCode->Name());
    const std::unique_ptr<TBitmap> second = driver.Capture("Form1/" + inOneUpdate->Name());
    ASSERT_EQ(first->Width(), second->Width());
    ASSERT_EQ(first->Height(), second->Height());
    // Differing pixels are counted so that a failure gives one number instead of a message for
    // each pixel.
    Integer differing = 0;
    for (Integer y = 0; y < first->Height(); ++y)
        for (Integer x = 0; x < first->Width(); ++x)
            if (first->Canvas()->Pixels(x, y) != second->Canvas()->Pixels(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

// Whatever reads the grid first after a change, before any message reaches
// it, reads it laid out with the change: the same as the grid changed inside
// an update.
TEST_F(GridChangedInCode, AReadRightAfterAChangeSeesTheNewLayout) {
    Form->SetBounds(0, 0, 560, 420);
    Form->Show();
    TQzGrid* inCode = PlacedGrid(0);
    TQzGrid* inOneUpdate = PlacedGrid(170);
    for (TQzGrid* grid : {inCode, inOneUpdate}) {
        grid->BeginGridUpdate();
        for (Integer i = 0; i < 3; ++i) Give(grid->Columns()->Add(), Columns[i]);
        grid->EndGridUpdate();
    }
    // Both grids start with their messages handled. None are processed in the loop below, so a
    // read of inCode has to bring the layout up to date by itself.
    ProcessPendingMessages();
    struct TCase {
        const char* What;
        std::function<void(TQzGrid&)> Change;
        // Reads the grid; the other one is laid out.
        std::function<Integer(TQzGrid&, TQzGrid& laidOut)> Read;
    };
    const TCase cases[] = {
        {"the client height above the bar a wide band calls for",
         [](TQzGrid& grid) { grid.Bands()->Items(0)->SetWidth(800); },
         [](TQzGrid& grid, TQzGrid&) { return grid.ClientHeight(); }},
        {"the horizontal bar's range", [](TQzGrid& grid) { Give(grid.Columns()->Add(), Columns[0]); },
         [](TQzGrid& grid, TQzGrid&) { return grid.HorzScrollBar()->Range(); }},
        {"the header height", [](TQzGrid& grid) { grid.Columns()->Items(1)->SetCaption("Three\nlines\nhigh"); },
         [](TQzGrid& grid, TQzGrid&) { return grid.Geometry().HeaderHeight; }},
        {"the shown columns", [](TQzGrid& grid) { Give(grid.Columns()->Add(), Columns[3]); },
         [](TQzGrid& grid, TQzGrid&) { return grid.Geometry().ShownColumnCount; }},
        {"a column's right edge", [](TQzGrid& grid) { grid.Columns()->Items(2)->SetWidth(200); },
         [](TQzGrid& grid, TQzGrid&) { return grid.ColumnGeometry(2).Right; }},
        {"the column whose title is under a point", [](TQzGrid& grid) { grid.Columns()->Items(0)->SetVisible(false); },
         [](TQzGrid& grid, TQzGrid& laidOut) {
             Integer col = -1, row = -1;
             // The height comes from the other grid because asking this one for its geometry would
             // lay it out before GetCellAt is tried.
             grid.GetCellAt(30, laidOut.Geometry().HeaderTop + 2, col, row);
             return col;
         }},
    };
    // The cases share the two grids, and each starts from what the ones before left: the fourth
    // adds a fifth column to the four that stand after the second.
    for (const TCase& c : cases) {
        // The value before the change is kept to show that the change moves it; otherwise a grid
        // that had not been laid out again would pass too.
        const Integer before = c.Read(*inOneUpdate, *inOneUpdate);
        c.Change(*inCode);
        inOneUpdate->BeginGridUpdate();
        c.Change(*inOneUpdate);
        inOneUpdate->EndGridUpdate();
        const Integer expected = c.Read(*inOneUpdate, *inOneUpdate);
        EXPECT_NE(expected, before) << c.What << " changes";
        EXPECT_EQ(c.Read(*inCode, *inOneUpdate), expected) << c.What;
    }
}

// A column added while a global update holds the grid's refresh back waits
// with the other changes held: the refresh at the end applies them all.
TEST_F(GridColumnChanges, AColumnAddedInAGlobalUpdateLeavesTheHeldRefreshWhole) {
    auto* application = new TQzCApplication(Form.get());
    application->Privileges()->AddItem(7)->SetLevel(0);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
    TQzGrid* grid = GridWithColumns({dtyString});
    grid->SetParent(Form.get());
    grid->SetBounds(0, 0, 300, 200);
    // The window must be up and visible before the update starts, or its being hidden at the end
    // would prove nothing.
    TDriver::Settle();
    ASSERT_TRUE(IsWindowVisible(grid->Handle()));
    QzScreen->BeginUpdate();
    grid->Privilege()->SetId(7);
    // Adding a column calls for a rebuild of its own while the privilege still waits; it must
    // neither apply that change early nor lose it.
    grid->Columns()->Add()->SetWidth(80);
    EXPECT_TRUE(IsWindowVisible(grid->Handle())) << "the privilege waits for the update's end";
    QzScreen->EndUpdate();
    EXPECT_FALSE(IsWindowVisible(grid->Handle())) << "a privilege without access hides the grid";
    EXPECT_EQ(grid->Geometry().ShownColumnCount, 2) << "the grid laid out with its new column";
}

TEST_F(GridColumnChanges, ACaptionOrAWidthChangeLaysTheTitlesOutAgain) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    grid->SetBounds(0, 0, 300, 200);
    grid->HeaderCfg()->SetWordWrap(true);
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->SetCaption("Name");
    const Integer oneLine = grid->Geometry().HeaderHeight;
    struct TCase {
        const char* What;
        const char* Caption;
        Integer Width;
        bool Taller;
    };
    // The last two cases keep the caption of the third and change the width alone, from 200 to 30
    // and back, so a height kept for one width and used for the other would fail.
    const TCase cases[] = {
        {"a caption of two lines", "Name\nof the customer", 64, true},
        {"a short caption again", "Name", 64, false},
        {"a caption that wraps", "The customer's full name", 200, false},
        {"the column made narrow", "The customer's full name", 30, true},
        {"the column made wide again", "The customer's full name", 200, false},
    };
    for (const TCase& c : cases) {
        column->SetCaption(c.Caption);
        column->SetWidth(c.Width);
        // The band keeps its width: both columns share it as their widths say.
        grid->Bands()->Items(0)->SetWidth(c.Width + 64);
        if (c.Taller) EXPECT_GT(grid->Geometry().HeaderHeight, oneLine) << c.What;
        else EXPECT_EQ(grid->Geometry().HeaderHeight, oneLine) << c.What;
    }
}

TEST_F(GridColumnChanges, MasksAreParsedAgainWhenTheLocaleOrTheTypeChanged) {
    TQzGrid* grid = GridWithColumns({dtyDateTime});
    TQzGridColumn* column = grid->Columns()->Items(0);
    column->Mask()->SetText("dmy");
    grid->Rebuild();
    const String picture = column->MaskInfo().Picture;
    // The usual date separator must not be a bar itself, or finding one later would not show a new
    // parse.
    ASSERT_EQ(picture.find('|'), String::npos);
    TFormatSettings bars = FormatSettings();
    bars.DateSeparator = '|';
    {
        // The mask's text stays "dmy" here; the locale alone changes, and the swap ends with the
        // block.
        const TFormatSettingsSwap swap(bars);
        grid->Rebuild();
        EXPECT_NE(column->MaskInfo().Picture.find('|'), String::npos) << column->MaskInfo().Picture;
    }
    grid->Rebuild();
    EXPECT_EQ(column->MaskInfo().Picture, picture);
    // No Rebuild is called after the new type: reading MaskInfo must be enough to see it.
    column->SetDataType(dtyInteger);
    EXPECT_EQ(column->MaskInfo().DataType, dtyInteger);
}

// A grid with rows in groups: a new column, or a caption of the grouped one,
// changes the groups and their panel as a rebuild from scratch would.
TEST_F(GridColumnChanges, AGroupedGridRegroupsAndPlacesItsBoxesAfterAColumnChange) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyInteger});
    grid->SetBounds(0, 0, 400, 300);
    grid->Grouping()->SetVisible(true);
    TQzGridColumn* country = grid->Columns()->Items(0);
    country->SetCaption("Country");
    grid->BeginGridUpdate();
    for (const char* name : {"Spain", "France", "Spain"}) {
        TQzGridNode* row = grid->Root()->AddChild();
        row->SetValue(country->Id(), String(name));
        row->SetValue(grid->Columns()->Items(1)->Id(), 1);
    }
    grid->EndGridUpdate();
    // Spain, France and Spain make two groups, so the root now holds two group nodes instead of
    // three rows.
    country->SetGroupIndex(0);
    ASSERT_EQ(grid->Root()->Count(), 2);
    const Integer boxHeight = grid->Geometry().GroupingHeight;

    TQzGridColumn* added = grid->Columns()->Add();
    added->SetCaption("Notes");
    EXPECT_EQ(grid->GroupCount(), 1);
    ASSERT_EQ(grid->Root()->Count(), 2) << "still grouped by country";
    EXPECT_EQ(grid->Root()->Items(0)->Count() + grid->Root()->Items(1)->Count(), 3);
    // No row was given a value for Notes, so the rows of a country share one Notes group, and the
    // first node under the country is that group instead of a row.
    added->SetGroupIndex(1);
    EXPECT_EQ(grid->GroupCount(), 2);
    EXPECT_TRUE(grid->Root()->Items(0)->Items(0)->IsGroupNode()) << "a second level under each country";

    country->SetCaption("The country of the customer who bought");
    EXPECT_GT(grid->Geometry().GroupingHeight, boxHeight) << "the box's caption wraps";
    // Going back to the short caption must bring back the old height, not the one measured for the
    // long caption.
    country->SetCaption("Country");
    EXPECT_EQ(grid->Geometry().GroupingHeight, boxHeight);
}

}  // namespace
