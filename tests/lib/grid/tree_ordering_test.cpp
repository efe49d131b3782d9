// A tree is ordered level by level by its first ordered column: subtrees
// move whole, and no group rows appear.
#include "tree_fixture.h"

namespace {

// The tree starts as b(y,x(q,p)),c(z),a. The ranks are chosen so that name and rank, each
// ascending and descending, give four different outlines; name ascending and rank descending
// differ only in the order of p and q.
class TreeOrdering : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        FTree = NewTree();
        FTree->Order()->SetVisible(true);
        TQzTreeNode* b = AddNode(FTree->Root(), "b", 2);
        AddNode(b, "y", 1);
        TQzTreeNode* x = AddNode(b, "x", 3);
        AddNode(x, "q", 2);
        AddNode(x, "p", 1);
        TQzTreeNode* c = AddNode(FTree->Root(), "c", 1);
        AddNode(c, "z", 2);
        AddNode(FTree->Root(), "a", 3);
    }
    TQzTreeColumn* Column(Integer id) { return FTree->Columns()->ColumnById(id); }

    TQzTree* FTree = nullptr;
};

TEST_F(TreeOrdering, EachLevelIsSortedOnItsOwn) {
    struct TCase {
        Integer ColumnId;
        TQzGridOrderType Type;
        const char* Expected;
    };
    const TCase cases[] = {
        {NameId, gotAscending, "a,b(x(p,q),y),c(z)"},
        {NameId, gotDescending, "c(z),b(y,x(q,p)),a"},
        {RankId, gotAscending, "c(z),b(y,x(p,q)),a"},
        {RankId, gotDescending, "a,b(x(q,p),y),c(z)"},
    };
    // The cases share one tree, so each starts from the order the last one left. In the third,
    // Rank has to sort although Name, ordered just before, comes first in the collection.
    for (const TCase& c : cases) {
        Column(c.ColumnId)->SetOrderType(c.Type);
        Column(c.ColumnId)->SetOrderAct(true);
        EXPECT_EQ(Outline(FTree->Root()), c.Expected) << c.ColumnId << " " << c.Type;
        EXPECT_EQ(FTree->GroupCount(), 0);
    }
}

TEST_F(TreeOrdering, WithoutAnOrderedColumnTheOrderStays) {
    FTree->Regroup();
    EXPECT_EQ(Outline(FTree->Root()), "b(y,x(q,p)),c(z),a");
}

TEST_F(TreeOrdering, OnlyTheFirstOrderedColumnInCollectionOrderSorts) {
    // Two ordered columns can only come from a form being read.
    FTree->BeginUpdate();
    // Rank is switched on first, yet Name must win. Rank alone would give c(z),b(y,x(p,q)),a.
    Column(RankId)->SetOrderAct(true);
    Column(NameId)->SetOrderAct(true);
    FTree->EndUpdate();
    FTree->Regroup();
    EXPECT_EQ(Outline(FTree->Root()), "a,b(x(p,q),y),c(z)");
}

TEST_F(TreeOrdering, NodesKeepTheirExpansionAndTheFocusStaysOnItsRow) {
    TQzTreeNode* x = Find(FTree->Root(), "x");
    // Focusing q opens the branches above it, so x is expanded before the sort while c stays
    // closed.
    FTree->FocusNode(Find(FTree->Root(), "q"));
    ASSERT_TRUE(x->Expanded());
    Column(NameId)->SetOrderAct(true);
    ASSERT_EQ(Outline(FTree->Root()), "a,b(x(p,q),y),c(z)");
    EXPECT_TRUE(Find(FTree->Root(), "x")->Expanded());
    EXPECT_FALSE(Find(FTree->Root(), "c")->Expanded());
    // q was the first child of x and is now the second, so the focus has to follow the node and
    // not the row number.
    EXPECT_EQ(FTree->GetFocusedNode()->GetValue(NameId).AsString(), "q");
}

}  // namespace
