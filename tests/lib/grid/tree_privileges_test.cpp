// The privileges tree follows the definitions' parents, edits visibility
// through its check boxes or levels through its level column, and writes
// every change into the package at once.
#include "lib/grid/tree_privileges.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/lists/combo_box.h"
#include "tree_fixture.h"

namespace {

// The definitions form 10(15,20),30,40, with 30 hidden and an image on 40 only. Definition 10 is
// given no level, and the tests expect 2 for it. The package is attached to the tree last, when
// all of this is in place.
class TreePrivileges : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        FPackage = new TQzPkgPrivileges(Form.get());
        for (Integer id : {10, 15, 20, 30, 40}) FPackage->AddItem(id)->SetCaption("Privilege " + std::to_string(id));
        Item(15)->SetParent(Item(10));
        Item(20)->SetParent(Item(10));
        Item(15)->SetLevel(1);
        Item(20)->SetLevel(0);
        Item(30)->SetVisible(false);
        Item(40)->Image().SetImage("System", 77);
        FTree = new TQzTreePrivileges(Form.get());
        FTree->SetName("TreePrivileges1");
        FTree->SetParent(Form.get());
        FTree->SetPkgPrivileges(FPackage);
    }
    TQzPkgPrivilegesItem* Item(Integer id) const { return FPackage->FindById(id); }
    TQzCustomGridNode* Node(Integer id) const { return FTree->NodeOfId(id); }
    // "10(15,20),40": the nodes' definition Ids in order, children in parentheses.
    static String IdOutline(TQzCustomGridNode* node) {
        // Column 0 holds the definition's Id, which is how a node is matched to its definition
        // here.
        String text;
        for (Integer i = 0; i < node->Count(); ++i) {
            if (i > 0) text += ",";
            text += std::to_string(node->Items(i)->GetValue(0).AsInteger());
            if (node->Items(i)->Count() > 0) text += "(" + IdOutline(node->Items(i)) + ")";
        }
        return text;
    }
    // Takes a column Id: 0 is the definition's Id, 1 its caption, 2 its level and 3 the image for
    // that level.
    bool ColumnShown(Integer id) const { return FTree->ColumnById(id)->Visible(); }

    TQzPkgPrivileges* FPackage = nullptr;
    TQzTreePrivileges* FTree = nullptr;
};

TEST_F(TreePrivileges, AnAccessPackageShowsItsVisibleDefinitionsWithLevelsAndImages) {
    EXPECT_EQ(IdOutline(FTree->Root()), "10(15,20),40");
    EXPECT_FALSE(FTree->CheckStates()->Visible());
    EXPECT_TRUE(ColumnShown(2));
    EXPECT_TRUE(ColumnShown(3));
    EXPECT_FALSE(ColumnShown(0));
    struct TCase {
        Integer Id;
        Integer Level;
        Integer LevelImage;
    };
    // The level image is 151 plus the level, so definition 10 with level 2 shows 153.
    for (const TCase& c : {TCase{10, 2, 153}, TCase{15, 1, 152}, TCase{20, 0, 151}}) {
        EXPECT_EQ(Node(c.Id)->GetValue(1).AsString(), "Privilege " + std::to_string(c.Id));
        EXPECT_EQ(Node(c.Id)->GetValue(2).AsInteger(), c.Level) << c.Id;
        EXPECT_EQ(Node(c.Id)->GetValue(3).AsInteger(), c.LevelImage) << c.Id;
    }
    const TQzMemoryImage* stateImage = FTree->GetStateImage(Node(40));
    EXPECT_EQ(stateImage->PkgName(), "System");
    EXPECT_EQ(stateImage->Id(), 77);
}

TEST_F(TreePrivileges, TheLevelColumnIsEditedThroughTheLevelComboBox) {
    // Creates the window handle without showing the form, before the combo box's items are looked
    // at.
    FTree->HandleNeeded();
    TQzComboBox* combo = FTree->LevelComboBox();
    ASSERT_EQ(combo->Items()->Count(), 3);
    for (Integer level = 0; level < 3; ++level) EXPECT_EQ(combo->Items()->Items(level)->Value(), std::to_string(level));
    EXPECT_EQ(combo->Items()->Items(1)->DescriptionId()->Id(), 104);
    TQzGridInplaceType type = gitComboBox;
    TComponent* editor = nullptr;
    // The editor comes back through the last argument. It is set to null again before the second
    // call, so a null afterwards shows that the caption column was not given the combo box.
    FTree->DoInplaceType(Node(15), FTree->ColumnById(2), type, editor);
    EXPECT_EQ(editor, combo);
    editor = nullptr;
    FTree->DoInplaceType(Node(15), FTree->ColumnById(1), type, editor);
    EXPECT_EQ(editor, nullptr);
}

TEST_F(TreePrivileges, ChoosingALevelWritesItAndShowsItsImage) {
    FTree->FocusNode(Node(20));
    // Setting the level cell alone has to reach two places: the definition in the package, and
    // column 3 of the same node, which becomes 151 + 1 = 152.
    Node(20)->SetValue(2, 1);
    EXPECT_EQ(Item(20)->Level(), 1);
    EXPECT_EQ(Node(20)->GetValue(3).AsInteger(), 152);
    // A level outside 0..2 is not one.
    Node(20)->SetValue(2, 7);
    EXPECT_EQ(Item(20)->Level(), 1);
}

TEST_F(TreePrivileges, SwitchingToVisibilityShowsChecksAndEveryDefinition) {
    FPackage->SetInfoType(pitVisibles);
    EXPECT_TRUE(FTree->CheckStates()->Visible());
    EXPECT_FALSE(ColumnShown(2));
    EXPECT_FALSE(ColumnShown(3));
    // 30 now has a node although it is hidden, and its unchecked box stands for that. In the
    // access view it was left out.
    EXPECT_EQ(IdOutline(FTree->Root()), "10(15,20),30,40");
    EXPECT_EQ(FTree->GetCheckState(Node(10)), cksChecked);
    EXPECT_EQ(FTree->GetCheckState(Node(30)), cksUnChecked);
}

// With check boxes shown, a hidden definition the package announces gets its
// node, so that it can be checked visible again.
TEST_F(TreePrivileges, AnAnnouncedHiddenDefinitionGetsANodeInVisibility) {
    FPackage->SetInfoType(pitVisibles);
    // The switch to visibility has already made a node for 30, so it is taken out first; otherwise
    // the insert below would prove nothing. The definition itself stays in the package.
    FTree->UpdateItem(Item(30), opeRemove);
    ASSERT_EQ(IdOutline(FTree->Root()), "10(15,20),40");
    FTree->UpdateItem(Item(30), opeInsert);
    // The node returns between 10 and 40, in Id order, and not at the end.
    EXPECT_EQ(IdOutline(FTree->Root()), "10(15,20),30,40");
    EXPECT_EQ(FTree->GetCheckState(Node(30)), cksUnChecked);
    // Without them a hidden definition stays out.
    FPackage->SetInfoType(pitAccess);
    FTree->UpdateItem(Item(30), opeInsert);
    EXPECT_EQ(IdOutline(FTree->Root()), "10(15,20),40");
}

TEST_F(TreePrivileges, UncheckingAParentHidesItsSubtreeWithoutRebuildingTheTree) {
    FPackage->SetInfoType(pitVisibles);
    TQzCustomGridNode* child = Node(15);
    // The stamp is compared as well as the pointer, because a rebuilt node could happen to be
    // allocated at the same address.
    const Integer stamp = child->Stamp();
    FTree->SetCheckState(Node(10), cksUnChecked);
    for (Integer id : {10, 15, 20}) EXPECT_FALSE(Item(id)->Visible()) << id;
    EXPECT_TRUE(Item(40)->Visible());
    EXPECT_EQ(Node(15), child);
    EXPECT_EQ(child->Stamp(), stamp);
    EXPECT_EQ(FTree->GetCheckState(child), cksUnChecked);
}

TEST_F(TreePrivileges, DefinitionsFollowTheirParentsInIdOrder) {
    // Each change to the package must show in the tree at once: nothing here asks the tree to
    // refresh between a step and its check.
    Item(20)->SetParent(Item(40));
    EXPECT_EQ(IdOutline(FTree->Root()), "10(15),40(20)");
    Item(15)->SetParent(Item(40));
    // 10 lost its last visible child, and with it its own visibility.
    ASSERT_FALSE(Item(10)->Visible());
    EXPECT_EQ(IdOutline(FTree->Root()), "40(15,20)");
    Item(30)->SetVisible(true);
    EXPECT_EQ(IdOutline(FTree->Root()), "30,40(15,20)");
    // Deleting 40 also takes 15 and 20 out of the tree, as their nodes stood under it.
    FPackage->DeleteItem(Item(40));
    EXPECT_EQ(IdOutline(FTree->Root()), "30");
}

TEST_F(TreePrivileges, AFreedPackageLeavesAnEmptyTree) {
    delete FPackage;
    // Cleared so that the fixture holds no dangling pointer. The tree is not told to let go of the
    // package; it has to notice the deletion itself.
    FPackage = nullptr;
    EXPECT_EQ(FTree->PkgPrivileges(), nullptr);
    EXPECT_EQ(FTree->Root()->Count(), 0);
}

// The editor that opens on a level cell is the level combo box, with its
// three levels, not a bare combo box that shows the level's number.
TEST_F(TreePrivileges, ALevelCellOpensTheLevelComboBox) {
    FTree->SetBounds(0, 0, 400, 200);
    Form->Show();
    FTree->FocusNode(Node(15));
    // Focusing a cell and opening its editor take the column's position, so the Id 2 is first
    // turned into an index.
    const Integer level = FTree->ColumnById(2)->Index();
    FTree->FocusCell(level, FTree->FocusedRowIndex());
    FTree->ShowEditor(level, FTree->FocusedRowIndex());
    ASSERT_TRUE(FTree->IsEditorOpen());
    ASSERT_EQ(FTree->EditorControl(), FTree->LevelComboBox());
    EXPECT_EQ(FTree->LevelComboBox()->Items()->Count(), 3);
    // 1 is the level SetUp gave definition 15, so the editor opened with the cell's own value.
    EXPECT_EQ(FTree->LevelComboBox()->Value().AsInteger(), 1);
}

}  // namespace
