// The grid's notifications fire once each, in their order, and stay silent
// while scroll events are disabled.
#include <vector>

#include "grid_fixture.h"

namespace {

// Handlers on a one-column grid append their names to one shared list, and each test compares that
// whole list after changing the tree, so a missing, repeated or misplaced event fails alike.
// Building the tree may record events too, which is why the list is cleared before the step under
// test.
class GridEventsTest : public GridTest {
protected:
    TQzGrid* RecordingGrid() {
        TQzGrid* grid = GridWithColumns({dtyString});
        auto note = [this](const char* name) { return [this, name](TObject*) { Events.push_back(name); }; };
        grid->BeforeScroll = note("BeforeScroll");
        grid->OnRowChanged = note("RowChanged");
        grid->OnSelectedRows = note("SelectedRows");
        grid->AfterScroll = note("AfterScroll");
        grid->OnSelectChanged = note("SelectChanged");
        grid->OnExpanded = [this](TObject*, TQzCustomGridNode*) { Events.push_back("Expanded"); };
        // The name is recorded before the answer is given, so a refused expansion still leaves its
        // "Expanding" in the list.
        grid->OnExpanding = [this](TObject*, TQzCustomGridNode*, bool& allow) {
            Events.push_back("Expanding");
            allow = AllowExpanding;
        };
        return grid;
    }
    std::vector<String> Events;
    bool AllowExpanding = true;
};

TEST_F(GridEventsTest, DeletingARowFiresTheScrollEventsOnceInOrder) {
    TQzGrid* grid = RecordingGrid();
    grid->Root()->SetCount(2);
    Events.clear();
    grid->Root()->DeleteChild(1);
    EXPECT_EQ(Events, (std::vector<String>{"BeforeScroll", "RowChanged", "AfterScroll", "SelectChanged"}));

    Events.clear();
    TQzGridOptions options = grid->Options();
    grid->SetOptions(options.Include(gopSelectRowSelected));
    // The list is not cleared after the option change and this added row, so both must record
    // nothing for the single round below to match.
    grid->Root()->AddChild();
    grid->Root()->DeleteChild(1);
    EXPECT_EQ(Events,
              (std::vector<String>{"BeforeScroll", "RowChanged", "SelectedRows", "AfterScroll", "SelectChanged"}));
}

TEST_F(GridEventsTest, NoRowEventsWhileScrollEventsAreDisabled) {
    TQzGrid* grid = RecordingGrid();
    grid->Root()->SetCount(3);
    Events.clear();
    grid->DisableScrollEvents();
    grid->Root()->DeleteChild(0);
    grid->EnableScrollEvents();
    EXPECT_TRUE(Events.empty());
    Events.clear();
    // Two rows are left here. Clearing them expects one round rather than one for each row, and no
    // SelectChanged.
    grid->Root()->Clear();
    EXPECT_EQ(Events, (std::vector<String>{"BeforeScroll", "RowChanged", "AfterScroll"}))
        << "once, after the rows went";
}

TEST_F(GridEventsTest, ARefusedExpansionFiresNoExpanded) {
    TQzGrid* grid = RecordingGrid();
    TQzGridNode* node = grid->Root()->AddChild();
    node->AddChild();
    AllowExpanding = false;
    Events.clear();
    node->SetExpanded(true);
    EXPECT_EQ(Events, (std::vector<String>{"Expanding"}));
    EXPECT_FALSE(node->Expanded());
}

}  // namespace
