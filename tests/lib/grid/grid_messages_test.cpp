// The grid's window procedure and the in-memory grid's typed events.
#include "grid_fixture.h"
#include "lib/entry/edit.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/sets_group.h"
#include "platform/controls/core/controls_messages.h"
#include "platform/windows/windows.h"

namespace {

// One message number serves all these notices: wParam carries the code that tells them apart, and
// lParam the object concerned. The tests check the effect right after the call, so the grid must
// act before Perform returns.
LRESULT SendMaster(TQzGrid* grid, WPARAM code, const void* param) {
    return grid->Perform(MasterMessage(), code, reinterpret_cast<LPARAM>(param));
}

TEST_F(GridTest, TheLibrarysMessagesReachTheGridByCode) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    TQzSetsGroup group(nullptr);
    SendMaster(grid, mmcSetsGroupAttached, &group);
    EXPECT_EQ(grid->SetsGroup(), &group);
    // The same code with a null pointer detaches the group.
    SendMaster(grid, mmcSetsGroupAttached, nullptr);
    EXPECT_EQ(grid->SetsGroup(), nullptr);

    auto* edit = new TQzEdit(Form.get());
    edit->SetParent(Form.get());
    // Both columns share one editor, so the notice has to clear each column that refers to it and
    // not stop at the first. The editor itself stays alive here; the message alone does the work.
    grid->Columns()->Items(0)->SetInplaceEdit(edit);
    grid->Columns()->Items(1)->SetInplaceEdit(edit);
    SendMaster(grid, mmcDesignControlDestroyed, edit);
    EXPECT_EQ(grid->Columns()->Items(0)->InplaceEdit(), nullptr);
    EXPECT_EQ(grid->Columns()->Items(1)->InplaceEdit(), nullptr);
}

TEST_F(GridTest, TheGridWantsCharactersAndADropDownGridIsAQuietPopup) {
    TQzGrid* grid = NewGrid();
    grid->SetParent(Form.get());
    // The whole answer is compared, so an additional flag such as DLGC_WANTARROWS would fail the
    // test too.
    EXPECT_EQ(grid->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTCHARS));
    EXPECT_EQ(grid->Perform(WM_CONTEXTMENU), 0);

    TQzGrid* dropDown = NewGrid();
    dropDown->SetDropDown(true);
    EXPECT_EQ(dropDown->Perform(WM_CONTEXTMENU), 1);
    EXPECT_EQ(dropDown->Perform(CM_HINTSHOW), 1);
    const auto style = DWORD(GetWindowLongPtr(dropDown->Handle(), GWL_STYLE));
    // WS_CHILD is in the mask but not in the expected value, which checks that it is absent: a
    // drop-down grid is a disabled popup and no child window. Other style bits are not looked at.
    EXPECT_EQ(style & (WS_POPUP | WS_DISABLED | WS_CHILD), DWORD(WS_POPUP | WS_DISABLED));
}

TEST_F(GridTest, ASetsGroupThatGoesIsDropped) {
    TQzGrid* grid = NewGrid();
    auto group = std::make_unique<TQzSetsGroup>(nullptr);
    grid->SetSetsGroup(group.get());
    EXPECT_EQ(grid->SetsGroup(), group.get());
    // The group dies while the grid still refers to it. The grid has to clear its pointer at that
    // moment, or SetsGroup would return a dangling one.
    group.reset();
    EXPECT_EQ(grid->SetsGroup(), nullptr);
}

TEST_F(GridTest, TypedEventsGetTheGridsOwnNodesAndColumns) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    TQzGridNode* row = grid->Root()->AddChild();
    // The row gets its index by hand, so that the focused row index 0 set further down leads to
    // this node.
    row->SetRowIndex(0);
    TQzGridColumn* seenColumn = nullptr;
    TQzGridNode* seenRow = nullptr;
    // The handler answers through the references it is given; what it writes to type is what the
    // caller of DoInplaceType finds in its own variable.
    grid->OnInplaceType = [&](TObject*, TQzGridNode* node, TQzGridColumn* column, TQzGridInplaceType& type,
                              TComponent*&) {
        seenRow = node;
        seenColumn = column;
        type = gitMemo;
    };
    EXPECT_TRUE(grid->HasInplaceTypeEvent());
    EXPECT_FALSE(grid->HasCellAttributesCEvent());
    TQzGridInplaceType type = gitEdit;
    TComponent* editor = nullptr;
    grid->DoInplaceType(row, grid->Columns()->Items(1), type, editor);
    EXPECT_EQ(seenRow, row);
    EXPECT_EQ(seenColumn, grid->Columns()->Items(1));
    EXPECT_EQ(type, gitMemo);

    // Cleared, so that the column seen by the earlier call cannot be taken for a new one.
    seenColumn = nullptr;
    grid->RefreshInplaceType();
    EXPECT_EQ(seenColumn, nullptr) << "no focused cell";
    grid->SetFocusedRowIndex(0);
    grid->SetFocusedColumnIndex(0);
    grid->RefreshInplaceType();
    EXPECT_EQ(seenColumn, grid->Columns()->Items(0));
    EXPECT_EQ(grid->Columns()->Items(0)->InplaceType(), gitEdit) << "the column keeps its own kind";

    // The result tells whether a handler is assigned, not whether anything was painted; the null
    // canvas does no harm because the handler below ignores it.
    EXPECT_FALSE(grid->DoDrawFooter(nullptr, 0, TRect{}));
    grid->OnDrawFooter = [](TObject*, TCanvas*, Integer, const TRect&) {};
    EXPECT_TRUE(grid->DoDrawFooter(nullptr, 0, TRect{})) << "an assigned handler draws, even drawing nothing";
}

TEST_F(GridTest, SelectingACellAsksOnSelectCellThenOnChangingForAnotherCell) {
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    TQzGridNode* row = grid->Root()->AddChild();
    row->SetRowIndex(0);
    grid->SetFocusedRowIndex(0);
    grid->SetFocusedColumnIndex(0);
    std::vector<String> events;
    grid->OnSelectCell = [&](TObject*, Integer, Integer, bool&) { events.push_back("SelectCell"); };
    // Allows a change to column 0 alone. The SelectCell handler leaves its flag as it came, so a
    // refusal of column 1 comes from here.
    grid->OnChanging = [&](TObject*, TQzGridColumn* column, TQzGridNode* node, bool& allow) {
        events.push_back("Changing");
        EXPECT_EQ(node, row);
        allow = column->Index() == 0;
    };
    // The arguments are column, then row. Cell (0, 0) has the focus, so OnSelectCell is asked and
    // OnChanging is not; (1, 0) passes the first and is refused by the second.
    EXPECT_TRUE(grid->CanSelectCell(0, 0));
    EXPECT_EQ(events, std::vector<String>{"SelectCell"}) << "the focused cell is not changed to";
    EXPECT_FALSE(grid->CanSelectCell(1, 0));
    EXPECT_EQ(events, (std::vector<String>{"SelectCell", "SelectCell", "Changing"}));
    EXPECT_FALSE(grid->CanSelectCell(2, 0)) << "no such column";

    grid->Columns()->Items(0)->SetSelectable(false);
    // Both handlers go, so that the column's own setting is what decides.
    grid->OnChanging = nullptr;
    grid->OnSelectCell = nullptr;
    EXPECT_FALSE(grid->CanSelectCell(0, 0)) << "the column's Selectable is the default answer";
}

TEST_F(GridTest, TheDoubleClickIsWantedOnlyWithAHandlerOrF2Editing) {
    TQzGrid* grid = NewGrid();
    EXPECT_FALSE(grid->WantsDoubleClick());
    grid->OnCellDblClick = [](TObject*, Integer, Integer) {};
    EXPECT_TRUE(grid->WantsDoubleClick());
    // The handler is removed first, so the option has to bring the answer by itself.
    grid->OnCellDblClick = nullptr;
    grid->SetOptions(grid->Options() + TQzGridOptions{gopEditOnlyF2});
    EXPECT_TRUE(grid->WantsDoubleClick());
}

}  // namespace
