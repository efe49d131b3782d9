// Bands (identities, the fixed-band rule, deleting a band) and nodes (the
// tree, records, values by Id, expanding).
#include <functional>
#include <vector>

#include "grid_fixture.h"
#include "lib/application/application.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/record_store/memory_field.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

TEST_F(GridTest, BandsWithoutIdentityGetOnesAboveAllInUse) {
    TQzGrid* grid = NewGrid();
    grid->BeginGridUpdate();
    for (Integer id : {0, 5, -1}) grid->Bands()->Add()->SetBandId(id);
    // The counter is put at 3, below the 5 already in use, so the new identity cannot simply be
    // taken from it. The band with -1 gets 5 + 1 = 6, and the counter moves on to 7.
    grid->SetBandsIdUnique(3);
    grid->Bands()->EnsureBandIds();
    EXPECT_EQ(grid->Bands()->Items(2)->BandId(), 6);
    EXPECT_EQ(grid->BandsIdUnique(), 7);
    grid->EndGridUpdate();
}

TEST_F(GridTest, FixedBandsFormARunAtEachEdgeOnly) {
    TQzGrid* grid = NewGrid();
    // The bands start as fixed, free, fixed, free. The first stays the run at the left edge; the
    // third is fixed after a free one, so it opens the run at the right edge, and the fourth
    // becomes fixed to carry that run to the end.
    for (bool fixed : {true, false, true, false}) grid->Bands()->Add()->SetFixed(fixed);
    grid->Bands()->NormalizeBands();
    std::vector<bool> fixedBands;
    for (Integer i = 0; i < 4; ++i) fixedBands.push_back(grid->Bands()->Items(i)->Fixed());
    EXPECT_EQ(fixedBands, (std::vector<bool>{true, false, true, true}));
}

TEST_F(GridTest, ABandsOwnLookGoesWithItAndChangesTheGrid) {
    TQzGrid* grid = NewGrid();
    TQzGridBand* source = grid->Bands()->Add();
    TQzGridBand* copy = grid->Bands()->Add();
    Integer changes = 0;
    TNotifyEvent own = grid->Link().OnChange;
    // The new handler counts and then passes the call on to the one it replaced, so the grid still
    // reacts to the change as usual.
    grid->Link().OnChange = TNotifyEvent([&changes, own](TObject* sender) {
        ++changes;
        if (own) own(sender);
    });
    source->SetBackGround()->SetName("Dft_BGSelect");
    EXPECT_GT(changes, 0) << "the band's own set reaches the grid";
    source->SetColText()->SetName("Dft_ColLight");
    for (auto change : {std::function<void()>([source] { source->Image()->SetImage("User", 3); }),
                        std::function<void()>([source] { source->CaptionId()->SetLabel("User", 7); })}) {
        // The count is taken again before each change, so a notification from an earlier step
        // cannot stand in for a missing one.
        const Integer before = changes;
        change();
        EXPECT_GT(changes, before) << "the band's image and caption label reach the grid";
    }
    copy->Assign(source);
    EXPECT_EQ(copy->SetBackGround()->Name(), "Dft_BGSelect");
    EXPECT_EQ(copy->SetColText()->Name(), "Dft_ColLight");
    EXPECT_EQ(copy->Image()->Id(), 3);
    EXPECT_EQ(copy->CaptionId()->Id(), 7);
}

TEST_F(GridTest, DeletingABandDeletesItsColumnsAndTheOthersFollowTheirBand) {
    TQzGrid* grid = NewGrid();
    grid->Bands()->Add();
    grid->Bands()->Add();
    grid->Bands()->Add();
    // Band 1 holds two of the four columns. Deleting it leaves two columns, so the last one moves
    // from index 3 to 1 and its band index drops from 2 to 1. The pointer kept in last shows that
    // it is the same column and not a new one.
    for (Integer band : {0, 1, 1, 2}) grid->Columns()->Add()->SetBandIndex(band);
    grid->Rebuild();
    TQzGridColumn* last = grid->Columns()->Items(3);
    ASSERT_EQ(last->BandIndex(), 2);
    delete grid->Bands()->Items(1);
    EXPECT_EQ(grid->Columns()->Count(), 2);
    EXPECT_EQ(grid->Columns()->Items(1), last);
    EXPECT_EQ(last->BandIndex(), 1);
}

TEST_F(GridTest, CountAddsAndDeletesChildrenAtTheEnd) {
    TQzGrid* grid = GridWithColumns({dtyInteger});
    TQzGridNode* root = grid->Root();
    root->SetCount(5);
    // Each child stores its own index, so the value 2 in the last one left proves that children 3
    // and 4 were deleted, not the first two.
    for (Integer i = 0; i < 5; ++i) root->Items(i)->SetValue(0, i);
    root->SetCount(3);
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(root->Items(2)->GetValue(0).AsInteger(), 2);
    // A negative count acts as zero and empties the node.
    root->SetCount(-1);
    EXPECT_EQ(root->Count(), 0);
}

TEST_F(GridTest, NodesKnowTheirPlaceInTheTree) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridNode* a = grid->Root()->AddChild();
    TQzGridNode* b = grid->Root()->AddChild();
    TQzGridNode* a1 = a->AddChild();
    EXPECT_EQ(a1->Level(), 2);
    EXPECT_EQ(b->Index(), 1);
    EXPECT_TRUE(a->IsAncestorOf(a1));
    EXPECT_FALSE(b->IsAncestorOf(a1));
    // a1 has no sibling, so the search climbs to its parent a and takes the sibling after that,
    // which is b.
    EXPECT_EQ(a1->NextAfterSubtree(), b);
    EXPECT_EQ(b->NextAfterSubtree(), nullptr);
    EXPECT_FALSE(a1->IsVisible()) << "its parent is collapsed";
    a1->ExpandParents();
    EXPECT_TRUE(a1->IsVisible());
    // With two children, inserting accepts positions 0 to 2 and deleting accepts 0 to 1. So 3 is
    // refused for the one and 2 for the other, while inserting at 2 appends.
    EXPECT_THROW(grid->Root()->InsertChild(3), EListError);
    EXPECT_THROW(grid->Root()->DeleteChild(2), EListError);
    EXPECT_EQ(grid->Root()->InsertChild(2)->Index(), 2) << "Count itself appends";
}

TEST_F(GridTest, RecordsFollowRetypingAndAreGivenBackWithTheirNodes) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzGridNode* a = grid->Root()->AddChild();
    TQzGridNode* a1 = a->AddChild();
    // The value is a text on a row below another row, so the change to integer has to reach the
    // nested levels and convert "12" to 12, not only handle the root's direct children.
    a1->SetValue(0, "12");
    grid->Columns()->Items(0)->SetDataType(dtyInteger);
    grid->Rebuild();
    EXPECT_EQ(a1->GetValue(0).AsInteger(), 12) << "the nested row was retyped";
    grid->Root()->Clear();
    EXPECT_EQ(grid->Root()->Count(), 0);
}

TEST_F(GridTest, AnEmptiedGroupRowGoesAndTheRememberedFocusMoves) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzCustomGridNode* group = grid->Root()->NewChild(gnfGroup);
    TQzCustomGridNode* first = group->AddChild();
    TQzCustomGridNode* second = group->AddChild();
    grid->BeginGridUpdate();
    grid->SetRememberedNode(second);
    // The remembered node is the very one being deleted, so the grid has to choose another before
    // the node is gone.
    group->DeleteChild(1);
    EXPECT_EQ(grid->RememberedNode(), first) << "the previous sibling";
    // Taking the last child also deletes the group row itself, so group must not be used after
    // this call.
    group->DeleteChild(0);
    EXPECT_EQ(grid->Root()->Count(), 0) << "the emptied group row went too";
    grid->SetRememberedNode(nullptr);
    grid->EndGridUpdate();
}

TEST_F(GridTest, GroupRowsHoldNoCellValues) {
    TQzGrid* grid = GridWithColumns({dtyString});
    TQzCustomGridNode* group = grid->Root()->NewChild(gnfGroup);
    // Reading a group row's cell gives Null without complaint, while writing to it raises.
    EXPECT_TRUE(VarIsNull(group->GetValue(0)));
    EXPECT_THROW(group->SetValue(0, "x"), EInvalidOperation);
}

// Notes expanding and collapsing, and refuses what it is told to.
class TExpandingGrid : public TQzGrid {
public:
    using TQzGrid::TQzGrid;
    // The event is noted before the answer is given, so a refused expansion still leaves one
    // "expanding" in the list, with no "expanded" after it.
    bool DoExpanding(TQzCustomGridNode*) override {
        Events.push_back("expanding");
        return AllowExpand;
    }
    void DoExpanded(TQzCustomGridNode*) override { Events.push_back("expanded"); }
    bool DoCollapsing(TQzCustomGridNode*) override {
        Events.push_back("collapsing");
        return true;
    }
    void DoCollapsed(TQzCustomGridNode*) override { Events.push_back("collapsed"); }
    bool AllowExpand = true;
    std::vector<String> Events;
};

TEST_F(GridTest, ExpandingAsksFirstAndARefusalLeavesTheNodeCollapsed) {
    auto* grid = new TExpandingGrid(Form.get());
    grid->Columns()->Add();
    grid->Rebuild();
    TQzCustomGridNode* node = grid->Root()->AddChild();
    // The child gives the node something to expand.
    node->AddChild();
    grid->AllowExpand = false;
    node->SetExpanded(true);
    EXPECT_FALSE(node->Expanded());
    EXPECT_EQ(grid->Events, (std::vector<String>{"expanding"}));
    grid->AllowExpand = true;
    // Cleared so that the second expectation sees only the allowed round and not the earlier
    // refusal.
    grid->Events.clear();
    node->SetExpanded(true);
    node->SetExpanded(false);
    EXPECT_EQ(grid->Events, (std::vector<String>{"expanding", "expanded", "collapsing", "collapsed"}));
}

TEST_F(GridTest, BlobCellsCopyWholeStreams) {
    TQzGrid* grid = GridWithColumns({dtyBinary});
    TQzGridNode* row = grid->Root()->AddChild();
    TMemoryStream source;
    source.WriteBuffer("abc", 3);
    row->LoadBlobFromStream(0, &source);
    TMemoryStream dest;
    row->SaveBlobToStream(0, &dest);
    EXPECT_EQ(dest.Size(), 3);
    // A null stream empties the cell: it becomes Null again, not a blob of zero bytes.
    row->LoadBlobFromStream(0, nullptr);
    EXPECT_TRUE(grid->Columns()->Items(0)->IsNull(row));
}

}  // namespace

namespace {

// A band the user's privilege does not let show is hidden with its columns,
// and shows again when the privilege lets it.
TEST_F(GridTest, ABandWhosePrivilegeLevelIsNoneHidesWithItsColumns) {
    auto* application = new TQzCApplication(Form.get());
    application->Privileges()->AddItem(4);
    TQzGrid* grid = GridWithColumns({dtyString, dtyString});
    // The grid already has a band at index 0, so this one gets index 1. Column 1 moves into it,
    // and column 0 stays behind to show that the other band is not affected.
    TQzGridBand* second = grid->Bands()->Add();
    TQzGridColumn* moved = grid->Columns()->Items(1);
    moved->SetBandIndex(1);
    second->Privilege()->SetId(4);
    struct TCase {
        Byte Level;
        bool Shown;
    };
    // The hidden level comes first and the grid is kept between the cases, so level 1 also proves
    // that the band and its column come back.
    for (const TCase& c : {TCase{0, false}, TCase{1, true}, TCase{2, true}}) {
        application->Privileges()->FindById(4)->SetLevel(c.Level);
        grid->Rebuild();
        EXPECT_EQ(second->IsShown(), c.Shown) << int(c.Level);
        EXPECT_EQ(moved->Geometry().Placed, c.Shown) << int(c.Level);
        EXPECT_TRUE(grid->Bands()->Items(0)->IsShown()) << int(c.Level);
    }
    // The privilege must also be found by name in the class's property information, not only
    // through its accessor.
    EXPECT_NE(GetPropInfo(TQzGridBand::StaticClass(), "Privilege"), nullptr);
}

}  // namespace
