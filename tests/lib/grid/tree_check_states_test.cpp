// Check states pass down to every descendant and are recomputed up to the
// top level; clicking a check box toggles the focused node.
#include <vector>

#include "tree_fixture.h"

namespace {

class TreeCheckStates : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        FTree = NewTree();
        FTree->CheckStates()->SetVisible(true);
        TQzTreeNode* a = AddNode(FTree->Root(), "A");
        TQzTreeNode* a1 = AddNode(a, "A1");
        AddNode(a1, "A1a");
        AddNode(a1, "A1b");
        AddNode(a, "A2");
        AddNode(FTree->Root(), "B");
        FTree->OnStateChanged = [this](TObject*, TQzTreeNode* node) {
            FChanged.push_back(node->GetValue(NameId).AsString());
        };
    }
    // One letter per node in tree order (A, A1, A1a, A1b, A2, B): U, G or C.
    String States() {
        String text;
        for (const char* name : {"A", "A1", "A1a", "A1b", "A2", "B"})
            text += "UGC"[Find(FTree->Root(), name)->GetCheckState()];
        return text;
    }
    TQzTreeNode* Node(const char* name) { return Find(FTree->Root(), name); }

    TQzTree* FTree = nullptr;
    std::vector<String> FChanged;
};

TEST_F(TreeCheckStates, StatesPassDownAndAreRecomputedUpwards) {
    struct TStep {
        const char* Node;
        TQzCheckState State;
        const char* Expected;
    };
    const TStep steps[] = {
        {"A", cksChecked, "CCCCCU"},      // down to every descendant
        {"A1a", cksUnChecked, "GGUCCU"},  // A1's children differ, A follows its grayed child
        {"A1", cksGrayed, "GGUCCU"},      // cannot be set
        {"A1a", cksChecked, "CCCCCU"},    // all checked again, up to the top level
        {"A2", cksUnChecked, "GCCCUU"},  {"A1", cksUnChecked, "UUUUUU"},  // all children unchecked
        {"B", cksChecked, "UUUUUC"},                                      // a top-level node has no parent to tell
    };
    for (const TStep& step : steps) {
        Node(step.Node)->SetCheckState(step.State);
        EXPECT_EQ(States(), step.Expected) << step.Node << " set to " << step.State;
    }
    // One notice per state that was set, for that node alone.
    EXPECT_EQ(FChanged, (std::vector<String>{"A", "A1a", "A1a", "A2", "A1", "B"}));
}

TEST_F(TreeCheckStates, ALeafKeepsTheStateItWasGivenAndSettingItAgainIsNoChange) {
    Node("A2")->SetCheckState(cksChecked);
    Node("A2")->SetCheckState(cksChecked);
    EXPECT_EQ(States(), "GUUUCU");
    EXPECT_EQ(FChanged, (std::vector<String>{"A2"}));
}

TEST_F(TreeCheckStates, ClickingTheCheckOfAGrayedNodeChecksItsSubtree) {
    Node("A1b")->SetCheckState(cksChecked);
    ASSERT_EQ(States(), "GGUCUU");
    std::vector<String> clicked;
    FTree->OnCheckClick = [&](TObject*, TQzTreeNode* node) { clicked.push_back(node->GetValue(NameId).AsString()); };
    FTree->FocusNode(Node("A1"));
    FTree->CheckClick(FTree->FocusedRowIndex());
    EXPECT_EQ(States(), "GCCCUU");
    FTree->CheckClick(FTree->FocusedRowIndex());
    EXPECT_EQ(States(), "UUUUUU");
    EXPECT_EQ(clicked, (std::vector<String>{"A1", "A1"}));
}

TEST_F(TreeCheckStates, StatesMoveWithTheirNodesWhenTheLevelsAreSorted) {
    Node("A1b")->SetCheckState(cksChecked);
    FTree->Order()->SetVisible(true);
    TQzTreeColumn* name = FTree->Columns()->ColumnById(NameId);
    name->SetOrderType(gotDescending);
    name->SetOrderAct(true);
    ASSERT_EQ(Outline(FTree->Root()), "B,A(A2,A1(A1b,A1a))");
    EXPECT_EQ(States(), "GGUCUU");
}

TEST_F(TreeCheckStates, TheIndentGrowsByATreeWidthForEachThingDrawnBeforeTheCell) {
    TQzTreeNode* b = Node("B");
    // The expand button and the check box.
    EXPECT_EQ(FTree->NodeIndentSteps(b), 2);
    b->GetStateImage()->SetImage("System", 151);
    b->GetFocusedImage()->SetImage("System", 152);
    FTree->SetShowRoot(false);
    FTree->CheckStates()->SetVisible(false);
    // The state image, and the image drawn while focused.
    EXPECT_EQ(FTree->NodeIndentSteps(b), 2);
}

}  // namespace
