// Layouts saved and restored: names, order and content of the values, the
// ParamsVersion gate, version 0 data, broken texts and the reorder.
#include <vector>

#include "grid_fixture.h"
#include "layout_store.h"

namespace {

// A grid with two bands and three columns A, B (band 0) and C (band 1).
TQzGrid* TwoBandGrid(TQzGrid* grid) {
    // A new column starts in band 0, so C alone is moved, and that needs the second band to exist
    // already.
    grid->BeginGridUpdate();
    grid->Bands()->Add();
    grid->Bands()->Add();
    for (const char* name : {"A", "B", "C"}) grid->Columns()->Add()->SetCaption(name);
    grid->Columns()->Items(2)->SetBandIndex(1);
    grid->EndGridUpdate();
    return grid;
}

// Reads the captions by collection index, so a restored order shows here without any painting or
// layout.
std::vector<String> CaptionOrder(TQzGrid* grid) {
    std::vector<String> names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) names.push_back(grid->Columns()->Items(i)->Caption());
    return names;
}

TEST_F(GridTest, ALayoutIsSavedUnderTheGridsNameInItsOrder) {
    TQzGrid* grid = TwoBandGrid(NewGrid());
    // The grid's name is the prefix of each key, so "G" gives "GBands", "GColumns" and so on.
    grid->SetName("G");
    grid->Columns()->Items(1)->SetWidth(2);
    grid->Columns()->Items(0)->SetVisible(false);
    TMemoryLayoutStore store;
    grid->SaveLayout(store);
    EXPECT_EQ(store.Written, (std::vector<String>{"GBands", "GColumns", "GRowMinHeight", "GParamsVersion",
                                                  "GAdjustGrid", "GVersion"}));
    EXPECT_EQ(store.Values["GVersion"], "1");
    // Every new column widened the first band; the hidden A leaves B first in its line.
    EXPECT_EQ(store.Values["GBands"], "0,256,1,1,64,1");
    // Six items describe a column: the first tells which column, the second its band, the fourth
    // its place, the fifth its width and the sixth whether it is visible. A is 0,0,0,0,64,0 and B
    // is 1,0,0,0,4,1; both have place 0 because the hidden A takes none.
    EXPECT_EQ(store.Values["GColumns"], "0,0,0,0,64,0,1,0,0,0,4,1,2,1,0,0,64,1") << "a width of 2 is saved as 4";
}

TEST_F(GridTest, ALayoutComesBackAcrossAReorder) {
    TQzGrid* grid = TwoBandGrid(NewGrid());
    TMemoryLayoutStore store;
    grid->SaveLayout(store);
    // The user's arrangement: C moved before A in band 0, B narrower and hidden.
    store.Values["Grid1Columns"] = "0,0,0,1,70,1,1,0,0,2,30,0,2,0,0,0,90,1";
    // The keys must start with the name the grid already has, here Grid1, or the restore would not
    // find the edited values.
    store.Values["Grid1RowMinHeight"] = "20";
    store.Values["Grid1AdjustGrid"] = "1";
    // Taken before the restore, which moves C to another band and changes the order of the
    // columns.
    const Integer version = grid->ParamsVersion();
    grid->RestoreLayout(store);
    EXPECT_EQ(CaptionOrder(grid), (std::vector<String>{"C", "A", "B"}));
    EXPECT_EQ(grid->Columns()->Items(0)->BandIndex(), 0);
    EXPECT_EQ(grid->Columns()->Items(0)->Width(), 90);
    EXPECT_FALSE(grid->Columns()->Items(2)->Visible());
    EXPECT_EQ(grid->RowsCfg()->MinHeight(), 20);
    EXPECT_TRUE(grid->AdjustGrid());
    EXPECT_EQ(grid->ParamsVersion(), version) << "restoring is no change of the arrangement";
}

TEST_F(GridTest, ALayoutOfAnotherParamsVersionRestoresNothing) {
    TQzGrid* grid = TwoBandGrid(NewGrid());
    TMemoryLayoutStore store;
    grid->SaveLayout(store);
    store.Values["Grid1RowMinHeight"] = "30";
    // The new Id comes after the save, so the stored ParamsVersion no longer fits the grid. The 30
    // in the store is then not taken and the height stays 0.
    grid->Columns()->Items(1)->SetId(9);
    grid->RestoreLayout(store);
    EXPECT_EQ(grid->RowsCfg()->MinHeight(), 0);
}

TEST_F(GridTest, VersionZeroDataLeavesVisibilityAndBrokenGroupsAreSkipped) {
    struct TCase {
        const char* what;
        const char* version;
        const char* columns;
        Integer widthOfB;
        bool visibleA;
    };
    // Version 0 groups have five items and no visibility: 1,0,0,1,60 gives B width 60, and A stays
    // hidden. Version 1 groups have six, so the same five items at the end are incomplete and B
    // keeps 64. The x stops the reading in B's group, after A's was already applied.
    const TCase cases[] = {
        {"version 0, five items each", "0", "0,0,0,0,50,1,0,0,1,60", 60, false},
        {"an incomplete last group", "1", "0,0,0,0,50,1,1,0,0,1,60", 64, true},
        {"a bad item ends the step", "1", "0,0,0,0,50,1,1,0,0,x,60,1", 64, true},
    };
    for (const TCase& c : cases) {
        TQzGrid* grid = TwoBandGrid(NewGrid());
        // A starts hidden, so it can become visible only through the sixth item of its group.
        grid->Columns()->Items(0)->SetVisible(false);
        TMemoryLayoutStore store;
        // The save supplies a fitting ParamsVersion; without it the restore would refuse the
        // values before it came to the columns.
        grid->SaveLayout(store);
        // Each pass makes another grid, so the key prefix is asked for instead of written out.
        const String name = grid->Name();
        store.Values[name + "Version"] = c.version;
        store.Values[name + "Columns"] = c.columns;
        grid->RestoreLayout(store);
        EXPECT_EQ(grid->Columns()->Items(0)->Width(), 50) << c.what;
        EXPECT_EQ(grid->Columns()->Items(1)->Width(), c.widthOfB) << c.what;
        EXPECT_EQ(grid->Columns()->Items(0)->Visible(), c.visibleA) << c.what;
    }
}

TEST_F(GridTest, OnlyTheRowHeightWithItsOption) {
    TQzGrid* grid = TwoBandGrid(NewGrid());
    TQzGridOptions options = grid->Options();
    grid->SetOptions(options.Include(gopSROnlyRowMinHeight));
    TMemoryLayoutStore store;
    grid->SaveLayout(store);
    EXPECT_EQ(store.Written,
              (std::vector<String>{"Grid1RowMinHeight", "Grid1ParamsVersion", "Grid1AdjustGrid", "Grid1Version"}));
    // The save wrote no columns, so they are put in by hand: the width of 50 must be ignored while
    // the height of 12 is taken.
    store.Values["Grid1Columns"] = "0,0,0,0,50,1";
    store.Values["Grid1RowMinHeight"] = "12";
    grid->RestoreLayout(store);
    EXPECT_EQ(grid->Columns()->Items(0)->Width(), 64);
    EXPECT_EQ(grid->RowsCfg()->MinHeight(), 12);
}

}  // namespace
