// A row of the grid's tree: its record, its children, its place, and its
// cells by column Id.
#include "lib/grid/grid_node.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_rows_repaint.h"
#include "lib/grid/grid_settings.h"
#include "lib/record_store/memory_data.h"
#include "platform/data/blob_stream.h"
#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/streams.h"

// Keeps the grid's rows as a tree whose nodes own their children, and ties changes of that tree to
// the grid's focus, selection count, summaries and repaint. Nodes enter through Attach; Detach
// takes one out with the grid told, while FreeChildren drops whole branches without rebuild or
// repaint. A visible change outside a grid update keeps one order: remember the focus, start the
// repaint, change the tree, rebuild, finish the repaint. Two flag bits tell Detach and the
// destructor who is already removing what. Cell, blob and label calls go through a column found by
// Id or through the node's record made current.
QZ_DEFINE_CLASS_EX(TQzCustomGridNode, nullptr, nullptr)

namespace {

// A grid update for the life of the guard.
class TGridUpdateScope {
public:
    explicit TGridUpdateScope(TQzCustomGrid* grid) : FGrid(grid) { FGrid->BeginGridUpdate(); }
    ~TGridUpdateScope() { FGrid->EndGridUpdate(); }
    TGridUpdateScope(const TGridUpdateScope&) = delete;
    TGridUpdateScope& operator=(const TGridUpdateScope&) = delete;

private:
    TQzCustomGrid* FGrid;
};

}  // namespace

// Marks a node as deleting its own children: an emptied group row then stays
// until the caller is done with it.
class TQzCustomGridNode::TDeletingChildren {
public:
    explicit TDeletingChildren(TQzCustomGridNode& node) : FNode(node), FOld(node.FFlags) {
        FNode.FFlags |= gnfDeletingChildren;
    }
    // Puts back only its own bit, so guards can nest and other flags changed meanwhile survive. A
    // group node with flags 8 runs as 9; if it is selected meanwhile (25), it ends as 24.
    ~TDeletingChildren() {
        FNode.FFlags = static_cast<Byte>((FNode.FFlags & ~gnfDeletingChildren) | (FOld & gnfDeletingChildren));
    }
    TDeletingChildren(const TDeletingChildren&) = delete;
    TDeletingChildren& operator=(const TDeletingChildren&) = delete;

private:
    TQzCustomGridNode& FNode;
    Byte FOld;
};

// While the grid regroups, a data node starts with a null record and the destructor leaves its
// record alone, so data nodes can be dropped and rebuilt without touching the row store. Group
// nodes take theirs from the summary store unless gnfNoRecord is set.
TQzCustomGridNode::TQzCustomGridNode(TQzCustomGrid* grid, Byte flags) : FGrid(grid), FFlags(flags) {
    if (IsGroupNode()) {
        if (!(flags & gnfNoRecord)) FRecord = grid->SummaryData().AllocRecord();
    } else if (!grid->Regrouping()) {
        FRecord = grid->RowData().AllocRecord();
    }
}

TQzCustomGridNode::~TQzCustomGridNode() {
    FGrid->ForgetNode(this);
    // A node deleted directly must unlink itself, and Detach frees its children on the way. One
    // deleted by its parent is already out of the list and only has its children left to free.
    if (FParent && !(FFlags & gnfDeletedByParent)) FParent->Detach(Index());
    else FreeChildren();
    if (IsGroupNode()) FGrid->SummaryData().FreeRecord(FRecord);
    else if (!FGrid->Regrouping()) FGrid->RowData().FreeRecord(FRecord);
    FRecord = nullptr;
}

// ---- tree ----

void TQzCustomGridNode::CheckIndex(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
}

// A linear search through the siblings, so calling it for each child of a wide node costs
// quadratic time.
Integer TQzCustomGridNode::Index() const {
    if (!FParent) return -1;
    const auto& siblings = FParent->FChildren;
    return static_cast<Integer>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool TQzCustomGridNode::IsLastChild() const { return !FParent || FParent->FChildren.back() == this; }

// The walk starts at the node passed in, so a node counts as its own ancestor; null gives false.
bool TQzCustomGridNode::IsAncestorOf(const TQzCustomGridNode* node) const {
    for (; node; node = node->FParent)
        if (node == this) return true;
    return false;
}

// Tests the ancestors only: a collapsed node can itself be visible. Callers that ask whether its
// children show add Expanded().
bool TQzCustomGridNode::IsVisible() const {
    for (const TQzCustomGridNode* node = FParent; node; node = node->FParent)
        if (!node->Expanded()) return false;
    return true;
}

bool TQzCustomGridNode::IsFocusedRow() const {
    // The test for a negative index keeps a node that is not laid out (-1) from matching, whatever
    // the grid returns as its focused row.
    return FParent && FRowIndex >= 0 && FRowIndex == FGrid->FocusedRowIndex();
}

// Climbs until a node has a later sibling. With top rows A and B, and a2 the last child of A, a2
// leads to A and so to B; from B the climb reaches the root and gives null.
TQzCustomGridNode* TQzCustomGridNode::NextAfterSubtree() const {
    for (const TQzCustomGridNode* node = this; node->FParent; node = node->FParent)
        if (!node->IsLastChild()) return node->FParent->FChildren[static_cast<size_t>(node->Index() + 1)];
    return nullptr;
}

// Sets the level of this one node, not of nodes already below it, so a branch has to be attached
// from the top down for its levels to be right. The root is level 0, its children level 1.
void TQzCustomGridNode::Attach(TQzCustomGridNode* node, Integer index) {
    FChildren.insert(FChildren.begin() + index, node);
    node->FStamp = FGrid->NodeCounter();
    node->FParent = this;
    node->FLevel = FLevel + 1;
}

void TQzCustomGridNode::AttachChild(TQzCustomGridNode* node) { Attach(node, Count()); }

void TQzCustomGridNode::InsertExisting(Integer index, TQzCustomGridNode* node) { Attach(node, index); }

TQzCustomGridNode* TQzCustomGridNode::NewChild(Byte flags) {
    TQzCustomGridNode* node = FGrid->NewNode(flags);
    AttachChild(node);
    return node;
}

TQzCustomGridNode* TQzCustomGridNode::AddChild() { return InsertChild(Count()); }

TQzCustomGridNode* TQzCustomGridNode::InsertChild(Integer index) {
    // With 3 children, index 3 appends and 4 raises.
    if (index != Count()) CheckIndex(index);
    const bool shows = FGrid->GridUpdateCount() == 0 && IsVisible() && Expanded();
    if (shows) FGrid->RememberFocus();
    std::optional<TQzGridRowsRepaint> repaint;
    // Built before the tree changes, because it needs the place where the row will go in as the
    // current layout has it; Finish comes after Rebuild.
    if (shows) repaint.emplace(*FGrid, FGrid->InsertionTop(this, index), true);
    // Both ends are read before the insertion: at index 0 the new node would otherwise be the
    // front and copy the group values from itself.
    TQzCustomGridNode* first = FChildren.empty() ? nullptr : FChildren.front();
    TQzCustomGridNode* previousLast = FChildren.empty() ? nullptr : FChildren.back();
    // Held by the smart pointer until it is in the list, so a failed insertion frees it instead of
    // leaking it.
    std::unique_ptr<TQzCustomGridNode> node(FGrid->NewNode(0));
    Attach(node.get(), index);
    TQzCustomGridNode* added = node.release();
    // A row added to a group belongs to it.
    if (first && !first->IsGroupNode()) FGrid->CopyGroupValues(added->FRecord, first->FRecord);
    if (shows) {
        FGrid->RaiseSummariesDirty();
        FGrid->Rebuild();
        if (repaint->Finish()) {
            // The tree lines and indicators around the new row change too.
            FGrid->InvalidateRow(this);
            FGrid->InvalidateRow(added);
            if (previousLast) FGrid->InvalidateRow(previousLast);
        }
        FGrid->InvalidateSummaries();
    }
    return added;
}

void TQzCustomGridNode::DeleteChild(Integer index) {
    FGrid->CloseEditorOf(nullptr);
    CheckIndex(index);
    if (FGrid->GridUpdateCount() == 0 && IsVisible() && Expanded()) FGrid->RememberFocus();
    TQzCustomGridNode* child = FChildren[static_cast<size_t>(index)];
    // Marked before Detach, so that the child's destructor does not try to unlink it again. Detach
    // may delete this node when a group row runs empty, so only the local pointer is used
    // afterwards.
    child->FFlags |= gnfDeletedByParent;
    Detach(index);
    delete child;
}

void TQzCustomGridNode::FreeChildren() {
    if (FChildren.empty()) return;
    FFlags |= gnfDeletingChildren;
    // Each child is out of the list before it goes, so that nothing it runs
    // while dying finds it there.
    while (!FChildren.empty()) {
        TQzCustomGridNode* child = FChildren.back();
        FChildren.pop_back();
        child->FFlags |= gnfDeletedByParent;
        child->FParent = nullptr;
        delete child;
    }
    FFlags &= static_cast<Byte>(~gnfDeletingChildren);
}

// Unlinks the node but does not delete it; that is left to the caller. May delete this node too,
// so a caller must not touch the parent afterwards unless gnfDeletingChildren is set on it.
void TQzCustomGridNode::Detach(Integer index) {
    TQzCustomGridNode* node = FChildren[static_cast<size_t>(index)];
    if (node->Selected()) {
        node->FFlags &= static_cast<Byte>(~gnfSelected);
        FGrid->AddSelectedCount(-1);
        if (!FGrid->IsDestroying()) FGrid->DoSelectedRows();
    }
    node->FreeChildren();
    // While the grid is being destroyed only the links are cut: no events, focus or layout work.
    if (FGrid->IsDestroying()) {
        FChildren.erase(FChildren.begin() + index);
        node->FParent = nullptr;
        return;
    }
    FGrid->DoBeforeScroll();
    std::optional<TQzGridRowsRepaint> repaint;
    // Kept because Rebuild renumbers the rows. After row 4 goes, the row above the gap is 3 and
    // the one that moved up into it is the new 4.
    const Integer oldRow = node->RowIndex();
    if (FGrid->GridUpdateCount() == 0 && !(FFlags & gnfDeletingChildren) && oldRow >= 0)
        repaint.emplace(*FGrid, node->RowRect().Top, true);
    // The remembered focus must not stay on a node about to go. In a bulk deletion it moves to the
    // parent; otherwise to the next sibling, else the previous one, else the parent. Of A, B, C,
    // removing B gives C and removing C gives B. The node is still in the list here, so a count
    // below 2 means it was the only child.
    if (FFlags & gnfDeletingChildren) {
        if (FGrid->RememberedNode() == node) FGrid->SetRememberedNode(this);
    } else {
        if (FGrid->RememberedNode() == node) {
            TQzCustomGridNode* next = nullptr;
            if (index + 1 < Count()) next = FChildren[static_cast<size_t>(index + 1)];
            else if (Count() < 2) next = this;
            else next = FChildren[static_cast<size_t>(index - 1)];
            FGrid->SetRememberedNode(next);
        }
        if (FGrid->GridUpdateCount() == 0) FGrid->RememberFocus();
    }
    FChildren.erase(FChildren.begin() + index);
    node->FParent = nullptr;
    if (FChildren.empty() && IsGroupNode() && FParent && FGrid->GridUpdateCount() > 0) FGrid->RaiseRegroup();
    if (FGrid->GridUpdateCount() == 0 && !(FFlags & gnfDeletingChildren)) {
        FGrid->RaiseSummariesDirty();
        FGrid->Rebuild();
        if (repaint && repaint->Finish()) {
            // The indicators of the rows around the gap.
            if (TQzCustomGridNode* above = FGrid->NodeAtRowIndex(oldRow - 1)) FGrid->InvalidateIndicator(above);
            if (TQzCustomGridNode* below = FGrid->NodeAtRowIndex(oldRow)) FGrid->InvalidateIndicator(below);
        }
        FGrid->InvalidateSummaries();
    }
    // An emptied group row has nothing left to stand for.
    if (FChildren.empty() && IsGroupNode() && FParent && !(FFlags & gnfDeletingChildren)) {
        // The destructor detaches this group from its own parent, so a chain of groups left empty
        // goes level by level up to the root, which the FParent test keeps. No member may be read
        // after this, hence the return.
        delete this;
        return;
    }
    if (!FGrid->Rebuilding() && !FGrid->ScrollEventsDisabled()) {
        TQzCustomGridNode* focused = FGrid->FocusedNode();
        FGrid->RowChanged(focused ? focused->Index() : -1);
        FGrid->SelectChanged();
    }
}

// On leaving, the guards unwind in reverse: first the deleting mark, then the scroll events, and
// the grid update last. Going from 5 children to 3 deletes index 4, then 3.
void TQzCustomGridNode::SetCount(Integer value) {
    if (value < 0) value = 0;
    if (value == Count()) return;
    const bool shows = IsVisible() && Expanded();
    std::unique_ptr<TGridUpdateScope> scope;
    if (shows) scope = std::make_unique<TGridUpdateScope>(FGrid);
    FGrid->DisableScrollEvents();
    struct TEnable {
        TQzCustomGrid* Grid;
        ~TEnable() { Grid->EnableScrollEvents(); }
    } enable{FGrid};
    FGrid->RaiseSummariesDirty();
    while (Count() < value) AddChild();
    TDeletingChildren deleting(*this);
    while (Count() > value) DeleteChild(Count() - 1);
}

void TQzCustomGridNode::Clear() {
    if (FGrid->IsDestroying()) return;
    FGrid->CheckBrowseMode();
    FGrid->DoBeforeScroll();
    const bool hadChildren = !FChildren.empty();
    {
        FGrid->DisableScrollEvents();
        struct TEnable {
            TQzCustomGrid* Grid;
            ~TEnable() { Grid->EnableScrollEvents(); }
        } enable{FGrid};
        std::unique_ptr<TGridUpdateScope> scope;
        if (IsVisible() && Expanded()) scope = std::make_unique<TGridUpdateScope>(FGrid);
        // Keeps an emptied group row alive through the loop, which still reads its list after the
        // last child has gone.
        TDeletingChildren deleting(*this);
        while (!FChildren.empty()) DeleteChild(Count() - 1);
        FGrid->RaiseSummariesDirty();
    }
    // Reported once, after the update has ended and scroll events are enabled again, instead of
    // once for each deleted row.
    if (hadChildren) FGrid->RowChanged(-1);
}

void TQzCustomGridNode::ClearChildren() { FreeChildren(); }

// The grid can refuse through DoExpanding or DoCollapsing, which leaves the node as it was. During
// a grid update, or below a collapsed parent, the state changes without asking, without events and
// without a rebuild. The root cannot be changed.
void TQzCustomGridNode::SetExpanded(bool value) {
    if (!FParent || value == FExpanded) return;
    const bool shows = FGrid->GridUpdateCount() == 0 && IsVisible();
    if (shows) {
        if (!(value ? FGrid->DoExpanding(this) : FGrid->DoCollapsing(this))) return;
        if (!FGrid->RememberedNode()) FGrid->RememberFocus();
    }
    std::optional<TQzGridRowsRepaint> repaint;
    if (shows && FRowIndex >= 0) repaint.emplace(*FGrid, RowBottom(), false);
    FExpanded = value;
    if (!shows) return;
    // A focus remembered inside the closing branch would have no row, so the node itself takes it
    // over.
    if (!value && FGrid->RememberedNode() && IsAncestorOf(FGrid->RememberedNode())) FGrid->SetRememberedNode(this);
    FGrid->Rebuild();
    if (value && FRowIndex >= 0 && Count() > 0) {
        // The opened branch shows down to its last child, as long as the
        // node itself stays on screen.
        const Integer top = FGrid->Geometry().TopRow;
        // Row indexes are read after Rebuild has renumbered them. For a node at row 5, a wanted
        // top of 8 is cut to 5, while 3 stays 3.
        const Integer wanted = std::min(FGrid->GetTopRowFor(top, Items(Count() - 1)->RowIndex()), FRowIndex);
        if (wanted != top) FGrid->ScrollToRow(wanted);
    }
    if (repaint && repaint->Finish()) FGrid->InvalidateRow(this);
    if (value) FGrid->DoExpanded(this);
    else FGrid->DoCollapsed(this);
}

void TQzCustomGridNode::ExpandParents() {
    // Goes from the innermost parent outwards, so parents below a collapsed one open silently and
    // only the outermost collapsed one can ask the grid and rebuild. If the grid refuses that one,
    // the node stays hidden.
    for (TQzCustomGridNode* node = FParent; node; node = node->FParent) node->SetExpanded(true);
}

void TQzCustomGridNode::SetSelected(bool value) {
    // The early return keeps the grid's selected count exact when the same state is set twice.
    if (value == Selected()) return;
    if (value) FFlags |= gnfSelected;
    else FFlags &= static_cast<Byte>(~gnfSelected);
    FGrid->AddSelectedCount(value ? 1 : -1);
}

// ---- values by Id ----

Variant TQzCustomGridNode::GetValue(Integer id) {
    Variant value;
    FGrid->CheckedColumnById(id)->GetValue(this, value);
    return value;
}

void TQzCustomGridNode::SetValue(Integer id, const Variant& value) {
    FGrid->CheckedColumnById(id)->SetValue(this, value);
}

String TQzCustomGridNode::GetDisplayText(Integer id) {
    String text;
    FGrid->CheckedColumnById(id)->GetDisplayText(this, text);
    return text;
}

Variant TQzCustomGridNode::GetSummaryValue(Integer id) {
    Variant value;
    FGrid->CheckedColumnById(id)->GetSummaryValue(this, value);
    return value;
}

void TQzCustomGridNode::ClearValue(Integer id) { FGrid->CheckedColumnById(id)->Clear(this); }

TStream* TQzCustomGridNode::GetBlobStream(Integer id) { return FGrid->CheckedColumnById(id)->GetBlobStream(this); }

TStream* TQzCustomGridNode::CreateBlobStream(Integer id) {
    return FGrid->CheckedColumnById(id)->CreateBlobStream(this);
}

void TQzCustomGridNode::CloseBlobStream(Integer id) { FGrid->CheckedColumnById(id)->CloseBlobStream(); }

void TQzCustomGridNode::LoadBlobFromStream(Integer id, TStream* source) {
    TQzCustomGridColumn* column = FGrid->CheckedColumnById(id);
    // Cleared before the source is looked at, so a null source leaves the cell empty.
    column->Clear(this);
    if (!source) return;
    // Declared before the stream is created, so the column's blob stream is closed on every way
    // out, including an exception from the creation or the copy.
    struct TClose {
        TQzCustomGridColumn* Column;
        ~TClose() { Column->CloseBlobStream(); }
    } close{column};
    TStream* stream = column->CreateBlobStream(this);
    // The copy starts at the beginning, wherever the caller left the source.
    source->SetPosition(0);
    stream->CopyFrom(*source, 0);
}

void TQzCustomGridNode::SaveBlobToStream(Integer id, TStream* dest) {
    TQzCustomGridColumn* column = FGrid->CheckedColumnById(id);
    if (!dest) return;
    struct TClose {
        TQzCustomGridColumn* Column;
        ~TClose() { Column->CloseBlobStream(); }
    } close{column};
    if (TStream* stream = column->GetBlobStream(this)) dest->CopyFrom(*stream, 0);
}

void TQzCustomGridNode::LoadBlobFromField(Integer id, TField* field) {
    FGrid->CheckedColumnById(id);
    const std::unique_ptr<TStream> stream = field->DataSet()->CreateBlobStream(field, bmRead);
    LoadBlobFromStream(id, stream.get());
}

void TQzCustomGridNode::SaveBlobToField(Integer id, TField* field) {
    // A wrong Id raises here, before the field's stream is opened for writing.
    FGrid->CheckedColumnById(id);
    const std::unique_ptr<TStream> stream = field->DataSet()->CreateBlobStream(field, bmWrite);
    SaveBlobToStream(id, stream.get());
    // A refused value raises here rather than being dropped when the stream goes.
    if (stream) FlushFieldStream(*stream);
}

// ---- caption ----

TQzMemoryLabel* TQzCustomGridNode::GetLabel() const {
    TQzMemoryField* field = FGrid->LabelField();
    if (!field || !FRecord || IsGroupNode()) return nullptr;
    // The field reads from the store's current record, so this node's record is made current
    // first, and it stays current after the call. Group nodes are turned away above because their
    // records belong to the summary store.
    FGrid->RowData().SetCurrentRecord(FRecord);
    return static_cast<TQzMemoryLabel*>(field->AsObject());
}

String TQzCustomGridNode::GetLabelCaption() const {
    TQzMemoryLabel* label = GetLabel();
    return label ? label->GetCaption() : String();
}

void TQzCustomGridNode::GetGroupText(String& text) { FGrid->GetGroupText(this, text); }

void TQzCustomGridNode::SetLabelId(const String& pkgName, Integer id) {
    TQzMemoryField* field = FGrid->LabelField();
    if (!field || !FRecord || IsGroupNode()) return;
    FGrid->RowData().SetCurrentRecord(FRecord);
    if (!pkgName.empty() && id >= 0) {
        auto* label = static_cast<TQzMemoryLabel*>(field->AsObject());
        if (!label) {
            auto made = std::make_unique<TQzMemoryLabel>(String(), false, -1);
            // Captures the grid and not the node, and is in place before SetLabel gives the label
            // its text.
            made->OnChange = [grid = FGrid](TObject*) { grid->Link().Change(); };
            label = made.get();
            field->SetAsObject(made.release());
        }
        label->SetLabel(pkgName, id);
    } else {
        field->SetAsObject(nullptr);
    }
    if (FGrid->GridUpdateCount() == 0)
        if (TQzCustomGridColumn* column = FGrid->ColumnById(0)) FGrid->InvalidateCell(this, column);
}

String TQzCustomGridNode::GetLabelPkgName() const {
    const TQzMemoryLabel* label = GetLabel();
    return label ? label->PkgName() : String();
}

Integer TQzCustomGridNode::GetLabelId() const {
    const TQzMemoryLabel* label = GetLabel();
    // Without a label the result is -1, which SetLabelId takes as a removal, so copying name and
    // Id from an unlabelled row clears the target's label.
    return label ? label->Id() : -1;
}
