// The tree's rows in the form file: every node with its label, images and
// cells, read back by the types they were written with.
#include "init_rows_streams.h"
#include "lib/foundation/packages/image_references.h"
#include "platform/rtl/exceptions.h"
#include "tree_fixture.h"

namespace {

// A(A1(A1a)),B with a label, images of every kind, a Null cell and a value
// out of the 16-bit range.
TQzTree* FilledTree(TQzTree* tree) {
    TQzTreeNode* a = TreeTest::AddNode(tree->Root(), "A", 1);
    a->SetLabelId("User", 12);
    a->GetImage()->SetImage("Pics", 3);
    a->GetFocusedImage()->SetImage("Pics", 4);
    TQzTreeNode* a1 = TreeTest::AddNode(a, "A1", 2);
    a1->ClearValue(TreeTest::RankId);
    a1->GetStateImage()->SetImage("System", 151);
    TreeTest::AddNode(a1, "A1a", -70000);
    TreeTest::AddNode(tree->Root(), "B", 4);
    return tree;
}

// A stream of version 1 or 2 of one row named "x" ranked 5, the name stored
// under `nameId`.
std::vector<Byte> OlderStream(uint16_t version, Integer nameId) {
    return StreamOf(version, [=](TWriter& w) {
        if (version >= 2) {
            w.WriteInteger(2);  // two columns: a text and an integer
            w.WriteInteger(dtyString);
            w.WriteInteger(dtyInteger);
        }
        w.WriteInteger(1);  // one row
        w.WriteString("");  // no label
        w.WriteInteger(-1);
        for (int image = 0; image < 3; ++image) {
            w.WriteString("");
            w.WriteInteger(-1);
        }
        w.WriteInteger(nameId);
        w.WriteString("x");
        w.WriteInteger(TreeTest::RankId);
        w.WriteInteger(5);
        if (version < 2) w.WriteInteger(-1);  // end of the pairs
        w.WriteBoolean(false);                // no children
    });
}

TEST_F(TreeTest, AnEmptyTreeWritesTheColumnTypesAndNoRows) {
    const std::vector<Byte> bytes = WriteRows(NewTree());
    ASSERT_EQ(bytes.size(), 34u + 8u);
    EXPECT_EQ(bytes[32], 3);
    const std::vector<Byte> body(bytes.begin() + 34, bytes.end());
    // Two columns: a text, then an integer; then no rows.
    EXPECT_EQ(body, (std::vector<Byte>{0x02, 2, 0x02, dtyString, 0x02, dtyInteger, 0x02, 0}));
}

TEST_F(TreeTest, TreeRowsRoundTripByteForByte) {
    const std::vector<Byte> written = WriteRows(FilledTree(NewTree()));
    TQzTree* copy = NewTree();
    AddNode(copy->Root(), "left over");
    ReadRows(copy, written);
    EXPECT_EQ(WriteRows(copy), written);

    EXPECT_EQ(Outline(copy->Root()), "A(A1(A1a)),B");
    TQzTreeNode* a = copy->Root()->GetItem(0);
    EXPECT_EQ(a->GetLabelPkgName(), "User");
    EXPECT_EQ(a->GetLabelId(), 12);
    EXPECT_EQ(a->GetImage()->PkgName(), "Pics");
    EXPECT_EQ(a->GetFocusedImage()->Id(), 4);
    EXPECT_EQ(a->GetStateImage()->Id(), -1);
    TQzTreeNode* a1 = a->GetItem(0);
    EXPECT_EQ(a1->GetLabelId(), -1) << "no label";
    EXPECT_TRUE(VarIsNull(a1->GetValue(RankId)));
    EXPECT_EQ(a1->GetStateImage()->Id(), 151);
    EXPECT_EQ(a1->GetItem(0)->GetValue(RankId).AsInteger(), -70000);
    EXPECT_EQ(copy->GridUpdateCount(), 0);
}

TEST_F(TreeTest, OlderTreeRowsAreReadAndWrittenAsVersionThree) {
    for (uint16_t version : {1, 2}) {
        TQzTree* tree = NewTree();
        ReadRows(tree, OlderStream(version, NameId));
        ASSERT_EQ(tree->Root()->Count(), 1) << version;
        EXPECT_EQ(tree->Root()->GetItem(0)->GetValue(NameId).AsString(), "x") << version;
        EXPECT_EQ(tree->Root()->GetItem(0)->GetValue(RankId).AsInteger(), 5) << version;
        EXPECT_EQ(WriteRows(tree)[32], 3) << version;
    }
}

TEST_F(TreeTest, CellsOfColumnsRemovedOrRetypedAreDropped) {
    // Stored under an Id no column has: read by its stored type, then dropped.
    TQzTree* tree = NewTree();
    ReadRows(tree, OlderStream(2, 9));
    ASSERT_EQ(tree->Root()->Count(), 1);
    EXPECT_TRUE(VarIsNull(tree->Root()->GetItem(0)->GetValue(NameId)));
    EXPECT_EQ(tree->Root()->GetItem(0)->GetValue(RankId).AsInteger(), 5);

    const std::vector<Byte> written = WriteRows(FilledTree(NewTree()));
    TQzTree* retyped = NewTree();
    retyped->Columns()->ColumnById(RankId)->SetDataType(dtyDouble);
    ReadRows(retyped, written);
    ASSERT_EQ(Outline(retyped->Root()), "A(A1(A1a)),B");
    for (const char* name : {"A", "A1a", "B"})
        EXPECT_TRUE(VarIsNull(Find(retyped->Root(), name)->GetValue(RankId))) << name;
}

TEST_F(TreeTest, AVersionOneCellOfAMissingColumnIsRefusedAndLeavesNoRows) {
    TQzTree* tree = NewTree();
    try {
        ReadRows(tree, OlderStream(1, 9));
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(String(e.Message()), "(Tree1) Column Id not found.");
    }
    EXPECT_EQ(tree->Root()->Count(), 0);
    EXPECT_EQ(tree->GridUpdateCount(), 0);
}

TEST_F(TreeTest, AWrongDescriptorOrANewerVersionChangesNothing) {
    TQzTree* tree = FilledTree(NewTree());
    const std::vector<Byte> newer = StreamOf(4, [](TWriter& w) { w.WriteInteger(0); });
    EXPECT_THROW(ReadRows(tree, newer), Exception);
    const std::vector<Byte> other = StreamOf(
        3, [](TWriter& w) { w.WriteInteger(0); }, "\x01QzInitTree");
    EXPECT_THROW(ReadRows(tree, other), Exception);
    EXPECT_EQ(Outline(tree->Root()), "A(A1(A1a)),B");
}

}  // namespace
