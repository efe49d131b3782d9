// The tree grid: its check states with their propagation, the node images,
// and what it publishes.
#include "lib/grid/tree.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_published.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"

// Stores each node's check state and images in memory fields of the node's record: a method makes
// that record current, then reads or writes the field. CreateFields adds the four fields; before
// that, states read as unchecked, and the first changed state or requested image adds them.
// Setting a state writes the descendants, then the node, then the ancestors whose state changes,
// and calls StateChanged at the end. Image changes invalidate the rows that show them, while
// changes to the check-state set go through Changed for the whole tree. Nodes delegate to the tree
// and only add its indent steps to their own.
QZ_DEFINE_CLASS_EX(TQzCustomTreeNode, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzTreeNode, nullptr, nullptr)
QZ_DEFINE_CLASS(TQzCustomTreeColumn)
QZ_PUBLISHED(TQzTreeColumn, TQzCustomTreeColumn) { PublishGridColumnProperties(*this); }
QZ_DEFINE_CLASS_EX(TQzTreeColumns, nullptr, nullptr)
QZ_DEFINE_CLASS_EX(TQzCustomTree, nullptr, nullptr)

QZ_PUBLISHED(TQzTreeCheckStates, TPersistent) {
    prop("ImageChecked", &T::ImageChecked, &T::SetImageChecked);
    prop("ImageUnChecked", &T::ImageUnChecked, &T::SetImageUnChecked);
    prop("ImageGrayed", &T::ImageGrayed, &T::SetImageGrayed);
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
}

QZ_PUBLISHED(TQzTree, TQzCustomTree) {
    PublishGridProperties<false>(*this);
    prop("ShowRoot", &T::ShowRoot, &T::SetShowRoot).def(true);
    prop("CheckStates", &T::CheckStates, &T::SetCheckStates);
    prop("OnStateChanged", &T::OnStateChanged);
    prop("OnCheckClick", &T::OnCheckClick);
}

namespace {

// TQzTree hands this and MakeTreeColumns to the grid's constructor; its static_casts to
// TQzTreeNode and TQzTreeColumns depend on these factories.
TQzCustomGridNode* MakeTreeNode(TQzCustomGrid* grid, Byte flags) { return new TQzTreeNode(grid, flags); }

std::unique_ptr<TQzCustomGridColumns> MakeTreeColumns(TQzCustomGrid* grid, TClass columnClass) {
    return std::make_unique<TQzTreeColumns>(grid, columnClass);
}

// The state a parent takes from its children.
TQzCheckState StateOfChildren(const TQzCustomTree& tree, TQzCustomGridNode* parent) {
    // Needs at least one child. SetCheckState asks only for ancestors of a node, which have one by
    // definition.
    const TQzCheckState first = tree.GetCheckState(parent->Items(0));
    // A shortcut: the loop would also end in cksGrayed, whether the other children match or
    // differ.
    if (first == cksGrayed) return cksGrayed;
    for (Integer i = 1; i < parent->Count(); ++i)
        if (tree.GetCheckState(parent->Items(i)) != first) return cksGrayed;
    return first;
}

// Every node below `node`, each after its own descendants.
std::vector<TQzCustomGridNode*> DescendantsChildrenFirst(TQzCustomGridNode* node) {
    // An explicit stack keeps deep trees off the call stack. With children A (holding A1, A2) and
    // B, nodes are popped as B, A, A2, A1, and reversing gives A1, A2, A, B.
    std::vector<TQzCustomGridNode*> order;
    std::vector<TQzCustomGridNode*> pending{node};
    while (!pending.empty()) {
        TQzCustomGridNode* next = pending.back();
        pending.pop_back();
        if (next != node) order.push_back(next);
        for (Integer i = 0; i < next->Count(); ++i) pending.push_back(next->Items(i));
    }
    return {order.rbegin(), order.rend()};
}

}  // namespace

// ---- check states ----

TQzTreeCheckStates::TQzTreeCheckStates(TQzCustomTree* tree) : FTree(tree) {
    // One handler serves all three images. It captures this object, which owns the images, so it
    // cannot outlive what it captures.
    const TNotifyEvent changed([this](TObject*) { FTree->CheckStatesChanged(); });
    FImageChecked = NewGroupImage(150, changed);
    FImageUnChecked = NewGroupImage(148, changed);
    FImageGrayed = NewGroupImage(149, changed);
}

// Defined here because the header only forward-declares TQzMemoryImage, and the unique_ptr members
// need the complete type to delete it.
TQzTreeCheckStates::~TQzTreeCheckStates() = default;

// Assigns into the owned image instead of adopting the pointer, so the caller keeps ownership of
// value.
void TQzTreeCheckStates::SetImageChecked(TQzMemoryImage* value) { FImageChecked->Assign(value); }

void TQzTreeCheckStates::SetImageUnChecked(TQzMemoryImage* value) { FImageUnChecked->Assign(value); }

void TQzTreeCheckStates::SetImageGrayed(TQzMemoryImage* value) { FImageGrayed->Assign(value); }

TQzMemoryImage* TQzTreeCheckStates::ImageOf(TQzCheckState state) const {
    switch (state) {
        case cksChecked: return FImageChecked.get();
        case cksGrayed: return FImageGrayed.get();
        default: return FImageUnChecked.get();
    }
}

// Visibility also counts as a step in NodeIndentSteps, so switching it moves the cells as well as
// the boxes.
void TQzTreeCheckStates::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    FTree->CheckStatesChanged();
}

// ---- the tree ----

TQzCustomTree::TQzCustomTree(TComponent* owner, TQzGridNodeClass nodeClass, TClass columnClass,
                             TQzGridColumnsClass columnsClass)
    : TQzCustomGrid(owner, nodeClass, columnClass, columnsClass),
      FCheckStates(std::make_unique<TQzTreeCheckStates>(this)) {}

TQzCustomTree::~TQzCustomTree() = default;

void TQzCustomTree::SetShowRoot(bool value) {
    if (value == FShowRoot) return;
    FShowRoot = value;
    Changed();
}

void TQzCustomTree::SetCheckStates(TQzTreeCheckStates* value) {
    if (!value) return;
    // Copies piece by piece and keeps the tree's own object, whose handlers are bound to this
    // tree.
    FCheckStates->SetImageChecked(value->ImageChecked());
    FCheckStates->SetImageUnChecked(value->ImageUnChecked());
    FCheckStates->SetImageGrayed(value->ImageGrayed());
    FCheckStates->SetVisible(value->Visible());
}

void TQzCustomTree::CheckStatesChanged() { Changed(); }

bool TQzCustomTree::HasCheckStates() { return FCheckStates->Visible(); }

void TQzCustomTree::CreateFields() {
    TQzCustomGrid::CreateFields();
    // FCheckStateField is assigned last and stands for all four fields. Without this test a second
    // call would add another set and lose the pointers to the first.
    if (FCheckStateField) return;
    TQzMemoryFields& fields = RowData().Fields();
    for (TQzMemoryField*& field : FImageFields) {
        field = fields.AddObject();
        // Makes the field the owner of the images that NodeImage releases into it.
        field->SetOwnsObject(true);
    }
    FCheckStateField = fields.Add(dtyInteger);
}

TQzCheckState TQzCustomTree::GetCheckState(TQzCustomGridNode* node) const {
    if (!FCheckStateField || !node->Record()) return cksUnChecked;
    RowData().SetCurrentRecord(node->Record());
    const Int64 state = FCheckStateField->AsLargeInt();
    // Any stored number other than the two named states reads as unchecked, so callers get only
    // the three valid values.
    return state == cksGrayed || state == cksChecked ? static_cast<TQzCheckState>(state) : cksUnChecked;
}

void TQzCustomTree::WriteCheckState(TQzCustomGridNode* node, TQzCheckState state) {
    // Skips rows that already have the state, so they are not repainted. The field must exist by
    // now if the state differs; SetCheckState sees to that.
    if (GetCheckState(node) == state) return;
    RowData().SetCurrentRecord(node->Record());
    FCheckStateField->SetAsLargeInt(state);
    if (GridUpdateCount() == 0) InvalidateRow(node);
}

void TQzCustomTree::SetCheckState(TQzCustomGridNode* node, TQzCheckState state) {
    if (state == cksGrayed || !node->Record() || GetCheckState(node) == state) return;
    // Comes after the early return, so unchecking a node in a tree without states adds no fields.
    if (!FCheckStateField) CreateFields();
    for (TQzCustomGridNode* descendant : DescendantsChildrenFirst(node)) WriteCheckState(descendant, state);
    WriteCheckState(node, state);
    // Stops below Root, which takes no state of its own.
    for (TQzCustomGridNode* parent = node->Parent(); parent && parent != Root(); parent = parent->Parent()) {
        const TQzCheckState computed = StateOfChildren(*this, parent);
        // An ancestor's state depends only on its direct children, so once one stays the same,
        // those above it do too. With children checked, unchecked, unchecked the parent is grayed;
        // checking the second leaves it grayed and ends the walk.
        if (computed == GetCheckState(parent)) break;
        WriteCheckState(parent, computed);
    }
    // Called after all writes, so a handler sees descendants and ancestors already updated.
    StateChanged(node);
}

void TQzCustomTree::CheckClick(Integer row) {
    TQzCustomGridNode* focused = FocusedNode();
    if (!focused) return;
    // A grayed node becomes checked, as an unchecked one does; only a checked node is cleared.
    SetCheckState(focused, GetCheckState(focused) == cksChecked ? cksUnChecked : cksChecked);
}

// ---- node images ----

TQzMemoryImage* TQzCustomTree::NodeImage(TQzCustomGridNode* node, TQzTreeImageKind kind) const {
    if (!node->Record()) return nullptr;
    // The getters are const but create on demand, hence the casts here and below.
    if (!FCheckStateField) const_cast<TQzCustomTree*>(this)->CreateFields();
    TQzMemoryField* field = FImageFields[kind];
    RowData().SetCurrentRecord(node->Record());
    if (auto* image = static_cast<TQzMemoryImage*>(field->AsObject())) return image;
    // Id -1 fails the test in HasImage, so merely asking for an image does not indent the node.
    auto made = std::make_unique<TQzMemoryImage>(String(), false, -1);
    TQzMemoryImage* image = made.get();
    auto* tree = const_cast<TQzCustomTree*>(this);
    image->OnChange = [tree, image](TObject*) { tree->NodeImageChanged(image); };
    // SetAsObject writes to the current record, so this node's is selected right before the store.
    RowData().SetCurrentRecord(node->Record());
    field->SetAsObject(made.release());
    return image;
}

TQzMemoryImage* TQzCustomTree::GetImage(TQzCustomGridNode* node) const { return NodeImage(node, tikImage); }

TQzMemoryImage* TQzCustomTree::GetFocusedImage(TQzCustomGridNode* node) const {
    return NodeImage(node, tikFocusedImage);
}

TQzMemoryImage* TQzCustomTree::GetStateImage(TQzCustomGridNode* node) const { return NodeImage(node, tikStateImage); }

void TQzCustomTree::AssignNodeImage(TQzCustomGridNode* node, TQzTreeImageKind kind, const TQzMemoryImage* value) {
    // NodeImage gives null only for a node without a record; the value is then dropped.
    if (TQzMemoryImage* image = NodeImage(node, kind)) image->Assign(value);
}

void TQzCustomTree::SetImage(TQzCustomGridNode* node, const TQzMemoryImage* value) {
    AssignNodeImage(node, tikImage, value);
}

void TQzCustomTree::SetFocusedImage(TQzCustomGridNode* node, const TQzMemoryImage* value) {
    AssignNodeImage(node, tikFocusedImage, value);
}

void TQzCustomTree::SetStateImage(TQzCustomGridNode* node, const TQzMemoryImage* value) {
    AssignNodeImage(node, tikStateImage, value);
}

// Compares identity, not content. The image must not be null, since a kind that was never made is
// null too and would match.
bool TQzCustomTree::HoldsImage(TQzCustomGridNode* node, const TQzMemoryImage* image) const {
    for (const TQzTreeImageKind kind : {tikImage, tikFocusedImage, tikStateImage})
        if (ExistingNodeImage(node, kind) == image) return true;
    return false;
}

TQzMemoryImage* TQzCustomTree::ExistingNodeImage(TQzCustomGridNode* node, TQzTreeImageKind kind) const {
    // Unlike NodeImage this creates nothing, so measuring indents, searching and saving leave the
    // records as they were.
    if (!FCheckStateField || !node->Record()) return nullptr;
    RowData().SetCurrentRecord(node->Record());
    return static_cast<TQzMemoryImage*>(FImageFields[kind]->AsObject());
}

bool TQzCustomTree::HasImage(TQzCustomGridNode* node, TQzTreeImageKind kind) const {
    // Whether the package can resolve it does not move the cells about.
    const TQzMemoryImage* image = ExistingNodeImage(node, kind);
    return image && !image->PkgName().empty() && image->Id() >= 0;
}

void TQzCustomTree::NodeImageChanged(const TQzMemoryImage* image) {
    // During an update the rows are not walked; one general change is reported through the link
    // instead.
    if (GridUpdateCount() > 0) {
        Link().Change();
        return;
    }
    for (TQzCustomGridNode* node : VisibleRows())
        if (HoldsImage(node, image)) InvalidateRow(node);
}

Integer TQzCustomTree::NodeIndentSteps(TQzCustomGridNode* node) const {
    Integer steps = FShowRoot ? 1 : 0;
    if (FCheckStates->Visible()) ++steps;
    if (HasImage(node, tikStateImage)) ++steps;
    // Both images share one step, since the focused one replaces the other. With the root shown,
    // check boxes visible and both images set, but no state image, the result is 1 + 1 + 1 = 3.
    if (HasImage(node, tikImage) || HasImage(node, tikFocusedImage)) ++steps;
    return steps;
}

// ---- nodes ----

TQzCustomTree* TQzCustomTreeNode::CustomTree() const { return static_cast<TQzCustomTree*>(Grid()); }

TQzCheckState TQzCustomTreeNode::GetCheckState() const {
    return CustomTree()->GetCheckState(const_cast<TQzCustomTreeNode*>(this));
}

void TQzCustomTreeNode::SetCheckState(TQzCheckState state) { CustomTree()->SetCheckState(this, state); }

TQzMemoryImage* TQzCustomTreeNode::GetImage() const {
    return CustomTree()->GetImage(const_cast<TQzCustomTreeNode*>(this));
}

TQzMemoryImage* TQzCustomTreeNode::GetFocusedImage() const {
    return CustomTree()->GetFocusedImage(const_cast<TQzCustomTreeNode*>(this));
}

TQzMemoryImage* TQzCustomTreeNode::GetStateImage() const {
    return CustomTree()->GetStateImage(const_cast<TQzCustomTreeNode*>(this));
}

void TQzCustomTreeNode::SetImage(const TQzMemoryImage* value) { CustomTree()->SetImage(this, value); }

void TQzCustomTreeNode::SetFocusedImage(const TQzMemoryImage* value) { CustomTree()->SetFocusedImage(this, value); }

void TQzCustomTreeNode::SetStateImage(const TQzMemoryImage* value) { CustomTree()->SetStateImage(this, value); }

Integer TQzCustomTreeNode::GetIndent() const {
    // With a tree width of 20 and 3 steps, 60 is added to the grid's own indent.
    TQzCustomTree* tree = CustomTree();
    return TQzCustomGridNode::GetIndent() +
           tree->Tree()->TreeWidth() * tree->NodeIndentSteps(const_cast<TQzCustomTreeNode*>(this));
}

// ---- TQzTree ----

TQzTree::TQzTree(TComponent* owner)
    : TQzCustomTree(owner, MakeTreeNode, TQzTreeColumn::StaticClass(), MakeTreeColumns) {
    SetRowsStored(true);
}

void TQzTree::StateChanged(TQzCustomGridNode* node) {
    if (OnStateChanged) OnStateChanged(this, static_cast<TQzTreeNode*>(node));
}

void TQzTree::CheckClick(Integer row) {
    // Toggles first, so OnStateChanged fires before OnCheckClick and the latter's handler reads
    // the new state. OnCheckClick also fires when no node was focused and nothing toggled.
    TQzCustomTree::CheckClick(row);
    if (OnCheckClick) OnCheckClick(this, static_cast<TQzTreeNode*>(NodeAtRowIndex(row)));
}
