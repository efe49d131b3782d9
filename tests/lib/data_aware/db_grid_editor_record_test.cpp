// An in-place editor of the direct-mode grid belongs to the record it was
// opened on: when the data set moves under it, an untouched editor goes
// without writing and a typed one writes into its own record only.
#include "db_grid_fixture.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/windows/scroll_bars.h"

namespace {

class DbGridEditorRecordTest : public DbGridTest {
protected:
    void WheelDownOver(TQzDbGrid* grid) {
        const TPoint over = grid->ClientToScreen(TPoint{100, 80});
        Driver->Display().MouseMove(over.X, over.Y);
        TDriver::Settle();
        Driver->Display().Wheel(-WHEEL_DELTA);
        TDriver::Settle();
    }
    void AddNewcomer(bool insert) {
        if (insert) Customers->Insert();
        else Customers->Append();
        TDriver::Settle();
        Customers->FieldByName("Name")->SetAsString("Newcomer");
        Customers->Post();
        TDriver::Settle();
    }
};

struct TCase {
    const char* Name;
    Integer Col;  // 1 Name, 2 City
    Integer Row;
    const char* Typed;  // empty: the editor is left untouched
    std::function<void(TQzDbGrid*)> Move;
    // The stored records that differ from the 30 written first, by index.
    std::vector<std::pair<size_t, String>> Changed;
};

TEST_F(DbGridEditorRecordTest, AMoveOfTheDataSetWritesAnEditorOnlyIntoItsOwnRecord) {
    auto next = [this](TQzDbGrid*) {
        Customers->Next();
        TDriver::Settle();
    };
    auto wheel = [this](TQzDbGrid* grid) { WheelDownOver(grid); };
    auto line = [](TQzDbGrid* grid) { grid->DoScroll(sbVertical, SB_LINEDOWN, 0); };
    auto insert = [this](TQzDbGrid*) { AddNewcomer(true); };
    auto append = [this](TQzDbGrid*) { AddNewcomer(false); };
    const std::vector<TCase> cases = {
        {"next at the last row shown", 2, 9, "", next, {}},
        {"wheel notch", 2, 9, "", wheel, {}},
        {"scroll bar line", 1, 9, "", line, {}},
        {"insert above", 2, 2, "", insert, {{30, "Newcomer/"}}},
        {"append", 2, 2, "", append, {{30, "Newcomer/"}}},
        {"typed, then next", 2, 9, "Brest", next, {{9, "Customer 10/Brest"}}},
        {"typed, then insert", 2, 2, "Brest", insert, {{2, "Customer 03/Brest"}, {30, "Newcomer/"}}},
    };
    bool first = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!first) StartAfresh();
        first = false;
        AddCustomers(30);
        const std::vector<String> before = StoredRows();
        TQzDbGrid* grid = ShownGrid();
        ASSERT_EQ(grid->Root()->Count(), 10);
        ClickCell(grid, c.Col, c.Row);
        Press(VK_F2);
        ASSERT_TRUE(grid->IsEditorOpen());
        if (*c.Typed) Type(c.Typed);
        c.Move(grid);
        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? String() : Errors.front());
        EXPECT_EQ(Customers->State(), dsBrowse);
        // Whatever the editor shows now is its row's own value.
        if (grid->IsEditorOpen()) {
            auto* edit = As<TCustomEdit>(grid->EditorControl());
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->Text(), CellText(grid, grid->FocusedColumnIndex(), grid->FocusedRowIndex()));
        }
        std::vector<String> expected = before;
        for (const auto& [index, row] : c.Changed) {
            if (index >= expected.size()) expected.resize(index + 1);
            expected[index] = row;
        }
        EXPECT_EQ(StoredRows(), expected);
    }
}

// A name the application refuses goes back out of the record at once: the
// data set's own Post, as a navigator's Post does it, stores the old name,
// and the editor keeps what was typed.
TEST_F(DbGridEditorRecordTest, ARefusedValueIsNeverStoredByALaterPost) {
    AddCustomers(3);
    TQzDbGrid* grid = ShownGrid();
    grid->OnInpValidate = [this](TObject*) {
        if (Customers->FieldByName("Name")->AsString() == "Bad") throw Exception("Not this name");
    };
    ClickCell(grid, 1, 0);
    Type("Bad");
    Press(VK_TAB);
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.front(), "Not this name");
    EXPECT_TRUE(grid->IsEditorOpen());
    EXPECT_EQ(As<TCustomEdit>(grid->EditorControl())->Text(), "Bad");
    EXPECT_EQ(CurrentName(), "Customer 01");
    if (Customers->State() == dsEdit) Customers->Post();
    TDriver::Settle();
    EXPECT_EQ(StoredNames()[0], "Customer 01");
}

}  // namespace
