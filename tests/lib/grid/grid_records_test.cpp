// Record operations on the rows in memory: states, Before and After events,
// required values, Cancel giving the row back exactly, and Locate.
#include <vector>

#include "grid_fixture.h"
#include "lib/foundation/values/variant_utils.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

namespace {

// Drives a grid through its record operations and checks the state, the focus, the rows and the
// log of events each one leaves. PeopleGrid builds the grid, fills it inside one update and only
// then hooks the event handlers, so Events holds nothing from the filling. Name and Age point to
// the columns of the grid built last, so a test calls PeopleGrid before it uses them or NameAt.
class GridRecordsTest : public GridTest {
protected:
    // Ages count up from 20 in the order of the names: "Ann", "Bobby", "bob" get 20, 21 and 22. An
    // empty list gives a grid with columns but no rows.
    TQzGrid* PeopleGrid(std::initializer_list<const char*> names) {
        TQzGrid* grid = NewGrid();
        Name = grid->Columns()->Add();
        Name->SetCaption("Name");
        Age = grid->Columns()->Add();
        Age->SetDataType(dtyInteger);
        Age->SetCaption("Age");
        grid->Rebuild();
        grid->BeginGridUpdate();
        Integer age = 20;
        for (const char* name : names) {
            TQzGridNode* node = grid->Root()->AddChild();
            node->SetValue(Name->Id(), String(name));
            node->SetValue(Age->Id(), age++);
        }
        grid->EndGridUpdate();
        // The inner lambda copies the pointer, since the outer parameter is gone once note
        // returns; the string literals it points to live on. It also holds this, so the handlers
        // may run only while the fixture exists.
        auto note = [this](const char* event) { return [this, event](TObject*) { Events.push_back(event); }; };
        grid->BeforeInsert = note("BeforeInsert");
        grid->AfterInsert = note("AfterInsert");
        grid->BeforePost = note("BeforePost");
        grid->AfterPost = note("AfterPost");
        grid->BeforeCancel = note("BeforeCancel");
        grid->AfterCancel = note("AfterCancel");
        grid->BeforeEdit = note("BeforeEdit");
        grid->AfterEdit = note("AfterEdit");
        return grid;
    }
    String NameAt(TQzGrid* grid, Integer index) { return grid->Root()->Items(index)->GetValue(Name->Id()).AsString(); }

    TQzGridColumn* Name = nullptr;
    TQzGridColumn* Age = nullptr;
    std::vector<String> Events;
};

TEST_F(GridRecordsTest, AppendOnAnEmptyGridAddsAFocusedRowThatCancelRemoves) {
    TQzGrid* grid = PeopleGrid({});
    grid->Append();
    ASSERT_EQ(grid->Root()->Count(), 1);
    EXPECT_EQ(grid->FocusedNode(), grid->Root()->Items(0));
    EXPECT_EQ(grid->GetState(), gesInsert);
    grid->Cancel();
    EXPECT_EQ(grid->Root()->Count(), 0);
    EXPECT_EQ(grid->GetState(), gesBrowse);
    // The whole log is compared, so an extra, missing or reordered event fails too.
    EXPECT_EQ(Events, (std::vector<String>{"BeforeInsert", "AfterInsert", "BeforeCancel", "AfterCancel"}));
}

TEST_F(GridRecordsTest, InsertGoesBeforeTheFocusedRow) {
    TQzGrid* grid = PeopleGrid({"Ann", "Bob", "Cid"});
    grid->SetFocusedRowIndex(2);
    grid->Insert();
    ASSERT_EQ(grid->Root()->Count(), 4);
    // The new row takes index 2 and the focus, which pushes "Cid" from 2 to 3.
    EXPECT_EQ(grid->FocusedNode(), grid->Root()->Items(2));
    EXPECT_EQ(NameAt(grid, 3), "Cid");
}

TEST_F(GridRecordsTest, InternalEditOnAGridWithoutRowsInserts) {
    TQzGrid* grid = PeopleGrid({});
    grid->InternalEdit();
    EXPECT_EQ(grid->GetState(), gesInsert);
    EXPECT_EQ(grid->Root()->Count(), 1);
}

TEST_F(GridRecordsTest, ARequiredColumnLeftNullStopsThePost) {
    TQzGrid* grid = PeopleGrid({"Ann"});
    Age->SetRequired(true);
    grid->Append();
    // Drops the two insert events, so that the log compared at the end holds only what the posts
    // raised.
    Events.clear();
    try {
        grid->Post();
        FAIL() << "posted a row without its required value";
    } catch (const Exception& e) {
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the column's caption.
        EXPECT_EQ(String(e.what()).rfind("(Age) ", 0), 0u) << e.what();
    }
    EXPECT_EQ(grid->GetState(), gesInsert);
    grid->FocusedNode()->SetValue(Age->Id(), 30);
    grid->Post();
    EXPECT_EQ(grid->GetState(), gesBrowse);
    // Had the refused Post raised BeforePost, the log would hold it twice.
    EXPECT_EQ(Events, (std::vector<String>{"BeforePost", "AfterPost"})) << "the check comes before BeforePost";
}

TEST_F(GridRecordsTest, LeavingAnUntouchedInsertedRowCancelsIt) {
    TQzGrid* grid = PeopleGrid({"Ann"});
    grid->Append();
    // Nothing was set in the new row, so it is dropped and the count returns to 1.
    grid->CheckBrowseMode();
    EXPECT_EQ(grid->Root()->Count(), 1);
    grid->Append();
    grid->FocusedNode()->SetValue(Name->Id(), "Eve");
    grid->CheckBrowseMode();
    EXPECT_EQ(grid->Root()->Count(), 2) << "a row that took a value is posted";
}

TEST_F(GridRecordsTest, CancelGivesTheEditedRowBackWithItsNullsAndValues) {
    TQzGrid* grid = PeopleGrid({"Ann"});
    grid->SetFocusedRowIndex(0);
    TQzGridNode* row = grid->Root()->Items(0);
    // Set before Edit, so the null is part of the row that Cancel has to bring back.
    row->SetValue(Age->Id(), Null());
    grid->Edit();
    ASSERT_EQ(grid->GetState(), gesEdit);
    // Zero and the empty string are the values a null or a lost text could be mistaken for, so the
    // checks after Cancel can tell them apart.
    row->SetValue(Age->Id(), 0);
    row->SetValue(Name->Id(), "");
    grid->Cancel();
    EXPECT_TRUE(VarIsNull(row->GetValue(Age->Id()))) << "not 0";
    EXPECT_EQ(row->GetValue(Name->Id()).AsString(), "Ann");
    EXPECT_EQ(grid->GetState(), gesBrowse);
    EXPECT_FALSE(grid->HasSavedRecord());
}

TEST_F(GridRecordsTest, LocateFindsRowsByColumnIdsWithTheOptions) {
    TQzGrid* grid = PeopleGrid({"Ann", "Bobby", "bob"});
    // The column ids are joined by a semicolon, and the values in the array follow the same order.
    const String keys = IntToStr(Name->Id()) + ";" + IntToStr(Age->Id());
    // By name alone both "Bobby" and "bob" would match; the age 21 leaves only "Bobby", at index
    // 1.
    EXPECT_TRUE(grid->Locate(keys, MakeVarArray({"BOB", 21}), TLocateOptions{loCaseInsensitive, loPartialKey}));
    EXPECT_EQ(grid->FocusedNode(), grid->Root()->Items(1));
    EXPECT_FALSE(grid->Locate(IntToStr(Name->Id()), "BOB", TLocateOptions{}));
    // Without loPartialKey "Bobby" no longer matches, so the search ends at "bob".
    EXPECT_TRUE(grid->Locate(IntToStr(Name->Id()), "BOB", TLocateOptions{loCaseInsensitive}));
    EXPECT_EQ(grid->FocusedNode(), grid->Root()->Items(2));
    try {
        grid->Locate("x", "Ann", TLocateOptions{});
        FAIL() << "a key that names no column";
    } catch (const Exception& e) {
        EXPECT_NE(String(e.what()).find("Invalid FieldId 'x'"), String::npos) << e.what();
    }
}

TEST_F(GridRecordsTest, FirstNextAndPriorMoveTheFocusAlongTheRows) {
    TQzGrid* grid = PeopleGrid({"Ann", "Bob", "Cid"});
    grid->SetFocusedRowIndex(1);
    grid->First();
    EXPECT_EQ(grid->FocusedRowIndex(), 0);
    grid->Prior();
    EXPECT_EQ(grid->FocusedRowIndex(), 0) << "nothing before the first";
    grid->Next();
    grid->Next();
    // From row 0 the three calls give 1, 2 and again 2, as the last one has no row to go to.
    grid->Next();
    EXPECT_EQ(grid->FocusedRowIndex(), 2);
}

TEST_F(GridRecordsTest, DeleteOfAParentRowTakesItsChildrenAndKeepsIt) {
    TQzGrid* grid = PeopleGrid({"Ann"});
    TQzGridNode* parent = grid->Root()->Items(0);
    grid->BeginGridUpdate();
    parent->AddChild();
    parent->AddChild();
    grid->EndGridUpdate();
    grid->SetFocusedRowIndex(0);
    // For a row with children, Delete removes the children and leaves the row itself.
    grid->Delete();
    EXPECT_EQ(grid->Root()->Count(), 1);
    EXPECT_EQ(parent->Count(), 0);
}

}  // namespace
