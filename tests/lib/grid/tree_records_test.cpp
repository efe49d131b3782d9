// Rows are added beside the focused node and deleted with their subtree;
// only the top level enters the insert state.
#include "tree_fixture.h"

namespace {

// Each test starts from the same five-node tree and an empty event string, so an expected outline
// or event list can be written out in full without regard to the tests before it.
class TreeRecords : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        BuildTree();
    }
    // A(A1(A1a),A2),B, with its record events written into FEvents.
    void BuildTree() {
        // Tests that rebuild the tree in a loop depend on this clearing. Without it the second
        // case would still hold the first case's events and the exact string comparison would
        // fail.
        FEvents.clear();
        FTree = NewTree();
        TQzTreeNode* a = AddNode(FTree->Root(), "A");
        AddNode(AddNode(a, "A1"), "A1a");
        AddNode(a, "A2");
        AddNode(FTree->Root(), "B");
        // The handlers are attached after the nodes are added, so building the tree writes nothing
        // through them. Each one appends its own name, which lets a single string comparison check
        // the order and the number of events.
        FTree->BeforeInsert = [this](TObject*) { FEvents += "BeforeInsert;"; };
        FTree->AfterInsert = [this](TObject*) { FEvents += "AfterInsert;"; };
        FTree->BeforeDelete = [this](TObject*) { FEvents += "BeforeDelete;"; };
        FTree->AfterDelete = [this](TObject*) { FEvents += "AfterDelete;"; };
    }
    void Focus(const char* name) { FTree->FocusNode(Find(FTree->Root(), name)); }
    // Append and Insert must have moved the focus to the row they added. If the focus had stayed
    // behind, the old node would be renamed and the outline would show it.
    void NameFocused() { FTree->GetFocusedNode()->SetValue(NameId, "new"); }

    TQzTree* FTree = nullptr;
    String FEvents;
};

TEST_F(TreeRecords, AppendAndInsertAddASiblingOfTheFocusedNode) {
    struct TCase {
        const char* Focused;
        bool Insert;
        const char* Expected;
        Byte State;
    };
    // Append goes to the end of the focused node's siblings, not directly behind it: from A1 the
    // result is A1,A2,new. Insert goes directly before the focused node: from A2 it is A1,new,A2.
    const TCase cases[] = {
        {"A1", false, "A(A1(A1a),A2,new),B", gesBrowse},  {"A2", true, "A(A1(A1a),new,A2),B", gesBrowse},
        {"A1a", false, "A(A1(A1a,new),A2),B", gesBrowse}, {"A", false, "A(A1(A1a),A2),B,new", gesInsert},
        {"B", true, "A(A1(A1a),A2),new,B", gesInsert},
    };
    for (const TCase& c : cases) {
        BuildTree();
        Focus(c.Focused);
        if (c.Insert) FTree->Insert();
        else FTree->Append();
        NameFocused();
        EXPECT_EQ(Outline(FTree->Root()), c.Expected) << c.Focused;
        EXPECT_EQ(FTree->GetState(), c.State) << c.Focused;
        EXPECT_EQ(FEvents, "BeforeInsert;AfterInsert;") << c.Focused;
        FTree->CheckBrowseMode();
    }
}

TEST_F(TreeRecords, AnEmptyTreeAppendsAtTheTopLevel) {
    // A separate tree without nodes has no focused node to take a parent from, so the new row must
    // land under the root and receive the focus.
    TQzTree* tree = NewTree();
    tree->Append();
    ASSERT_EQ(tree->Root()->Count(), 1);
    EXPECT_EQ(tree->GetFocusedNode(), tree->Root()->GetItem(0));
    EXPECT_EQ(tree->GetState(), gesInsert);
}

TEST_F(TreeRecords, DeletingADeeperNodeTakesItsSubtree) {
    Focus("A1");
    FTree->Delete();
    EXPECT_EQ(Outline(FTree->Root()), "A(A2),B");
    // A1 has the child A1a, yet one pair of events is expected for the whole subtree.
    EXPECT_EQ(FEvents, "BeforeDelete;AfterDelete;");
}

TEST_F(TreeRecords, DeletingAnEditedDeeperRowCancelsTheEditFirst) {
    Focus("A1");
    FTree->Insert();
    NameFocused();
    // A row inserted below the top level is already in gesBrowse, so the edit state has to be
    // entered explicitly before Delete can be tested against it.
    FTree->Edit();
    ASSERT_EQ(FTree->GetState(), gesEdit);
    FTree->Delete();
    EXPECT_EQ(Outline(FTree->Root()), "A(A1(A1a),A2),B");
    EXPECT_EQ(FTree->GetState(), gesBrowse);
}

TEST_F(TreeRecords, DeletingAnInsertedTopLevelRowDropsIt) {
    Focus("B");
    // At the top level Append alone leaves the tree in gesInsert. Delete must then both remove the
    // pending row and return to gesBrowse.
    FTree->Append();
    ASSERT_EQ(FTree->GetState(), gesInsert);
    FTree->Delete();
    EXPECT_EQ(Outline(FTree->Root()), "A(A1(A1a),A2),B");
    EXPECT_EQ(FTree->GetState(), gesBrowse);
}

}  // namespace
