/*
 * Shows a privileges package as a tree and carries edits both ways. A change in the package
 * arrives as a master message, passes through UpdateItem and ends in nodes being inserted,
 * refilled, removed or rebuilt. A check box or level edited in the tree goes through StateChanged
 * or DoCalcFields into the definition. Two flags keep these paths from feeding each other:
 * FFilling is set while a node is filled from its definition, FWriting while an edit is written to
 * the package. Nodes and definitions find each other by the Id kept in a hidden column.
 */
#include "lib/grid/tree_privileges.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_operation.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/lists/combo_box.h"
#include "platform/classes/properties.h"
#include "platform/data/data_link.h"
#include "platform/data/dataset.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/messages.h"

QZ_PUBLISHED(TQzTreePrivileges, TQzTree) { prop("PkgPrivileges", &T::PkgPrivileges, &T::SetPkgPrivileges); }

namespace {

enum : Integer { PrivilegeIdColumn = 0, PrivilegeCaptionColumn = 1, PrivilegeLevelColumn = 2, LevelImageColumn = 3 };

// The "System" image that shows a level.
Integer LevelImageId(Integer level) { return 151 + level; }

// An empty id cell gives -1, which DefinitionOf takes to mean that the node stands for no
// definition.
Integer NodeDefinitionId(TQzCustomGridNode* node) {
    const Variant value = node->GetValue(PrivilegeIdColumn);
    return VarIsNull(value) ? -1 : value.AsInteger();
}

// A column of the tree with the "System" label as its caption.
TQzCustomGridColumn* AddPrivilegesColumn(TQzCustomGrid& tree, Integer id, Integer captionId) {
    TQzCustomGridColumn* column = tree.Columns()->Add();
    column->SetId(id);
    column->CaptionId()->SetLabel("System", captionId);
    return column;
}

}  // namespace

// The columns are made once here; RebuildNodes later shows or hides the level and image columns to
// suit the kind of package.
TQzTreePrivileges::TQzTreePrivileges(TComponent* owner) : TQzTree(owner) {
    SetAdjustGrid(true);
    SetWidth(300);
    TQzCustomGridColumn* id = AddPrivilegesColumn(*this, PrivilegeIdColumn, 139);
    id->SetDataType(dtyInteger);
    // Hidden, but its values must stay filled in, since NodeOfId and DefinitionOf match through
    // them.
    id->SetVisible(false);
    AddPrivilegesColumn(*this, PrivilegeCaptionColumn, 140)->SetReadOnly(true);
    TQzCustomGridColumn* level = AddPrivilegesColumn(*this, PrivilegeLevelColumn, 141);
    level->SetDataType(dtyInteger);
    level->SetFixed(true);
    level->SetWidth(100);
    level->SetTitleAlign(aliCenter);
    level->SetInplaceType(gitComboBox);
    TQzCustomGridColumn* image = Columns()->Add();
    image->SetId(LevelImageColumn);
    image->SetDataType(dtyInteger);
    image->SetInplaceType(gitPkgImage);
    image->InpPkgImage()->SetPkgName("System");
    image->InpPkgImage()->SetTransparent(true);
    image->SetFixed(true);
    image->SetWidth(25);

    FLevelComboBox = new TQzComboBox(this);
}

// A package still set is handed to SwitchPrivilegesViewer as the old one; with none set the call
// returns at its first test.
TQzTreePrivileges::~TQzTreePrivileges() { SetPkgPrivileges(nullptr); }

void TQzTreePrivileges::CreateWnd() {
    TQzTree::CreateWnd();
    // Placed only now: a combo box needs its parent's window.
    FLevelComboBox->SetParent(this);
    FLevelComboBox->SetVisible(false);
    FLevelComboBox->SetBounds(-100, -100, 0, 0);
    // The window can be created more than once in the life of the control, and the items must not
    // be added a second time.
    if (FLevelComboBox->Items()->Count() > 0) return;
    // Item values "0", "1", "2" are the levels none, read, read and write.
    for (const Integer captionId : {105, 104, 103}) {
        TQzStateItem* item = FLevelComboBox->Items()->Add();
        // The item just added is already counted, so the value is its index: caption 105 gets 1 -
        // 1 = 0, caption 104 gets 1 and caption 103 gets 2.
        item->SetValueAsInteger(FLevelComboBox->Items()->Count() - 1);
        item->DescriptionId()->SetLabel("System", captionId);
    }
}

void TQzTreePrivileges::SetPkgPrivileges(TQzPkgPrivileges* value) {
    if (value == FPkgPrivileges) return;
    TQzPkgPrivileges* old = FPkgPrivileges;
    // Set before the switch, so that a message arriving in the course of it already finds the new
    // package.
    FPkgPrivileges = value;
    SwitchPrivilegesViewer(this, old, value);
    if (IsUpdating() || IsDestroying()) return;
    // No item is needed, because a rebuild walks the whole package.
    if (FPkgPrivileges) UpdateItem(nullptr, opeRebuild);
    else Root()->Clear();
}

void TQzTreePrivileges::Notification(TComponent* component, TOperation operation) {
    TQzTree::Notification(component, operation);
    if (operation != opRemove || component != FPkgPrivileges) return;
    // The package is going: it is forgotten without being spoken to.
    FPkgPrivileges = nullptr;
    if (!IsDestroying()) Root()->Clear();
}

void TQzTreePrivileges::WndProc(TMessage& message) {
    if (message.Msg == CM_GETDATALINK) {
        // The data link belongs to the package, so the tree answers with that one, or with 0 when
        // it has no package.
        message.Result = reinterpret_cast<LRESULT>(FPkgPrivileges ? FPkgPrivileges->FieldDataLink() : nullptr);
        return;
    }
    if (message.Msg == MasterMessage() && message.WParam == mmcAttachPrivilegesEditor) {
        // Only the pointer is stored. Going through SetPkgPrivileges would also run
        // SwitchPrivilegesViewer and rebuild the nodes.
        FPkgPrivileges = reinterpret_cast<TQzPkgPrivileges*>(message.LParam);
        return;
    }
    if (message.Msg == MasterMessage() && message.WParam == mmcPrivilegeItemChanged) {
        const auto* change = reinterpret_cast<const TQzPrivilegesViewerChange*>(message.LParam);
        UpdateItem(change->Item, change->Operation);
        return;
    }
    TQzTree::WndProc(message);
}

void TQzTreePrivileges::DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column,
                                      TQzGridInplaceType& inplaceType, TComponent*& inplaceEdit) {
    TQzTree::DoInplaceType(row, column, inplaceType, inplaceEdit);
    // The base class and its event choose first; the combo box steps in only where they left no
    // editor.
    if (!inplaceEdit && column->Id() == PrivilegeLevelColumn) inplaceEdit = FLevelComboBox;
}

// ---- from the package to the nodes ----

bool TQzTreePrivileges::ShowsAll() const { return CheckStates()->Visible(); }

TQzCustomGridNode* TQzTreePrivileges::NodeOfId(Integer id) const {
    std::vector<TQzCustomGridNode*> pending{Root()};
    while (!pending.empty()) {
        TQzCustomGridNode* node = pending.back();
        pending.pop_back();
        if (node != Root() && NodeDefinitionId(node) == id) return node;
        // Children are pushed last to first, so the first is popped first and the walk runs in
        // display order: with children A and B, A and its whole subtree are searched before B.
        for (Integer i = node->Count() - 1; i >= 0; --i) pending.push_back(node->Items(i));
    }
    return nullptr;
}

TQzCustomGridNode* TQzTreePrivileges::ParentNodeOf(TQzPkgPrivilegesItem* definition) const {
    // A definition without a parent and one whose parent has no node both end up under the root.
    TQzCustomGridNode* parent = definition->Parent() ? NodeOfId(definition->Parent()->Id()) : nullptr;
    return parent ? parent : Root();
}

void TQzTreePrivileges::FillNode(TQzCustomGridNode* node, TQzPkgPrivilegesItem* definition) {
    // The old value is put back instead of False, so a fill nested in another one does not lift
    // the guard early. Without the guard, the check state and values set below could be taken for
    // user edits and written back to the package.
    const bool filling = FFilling;
    FFilling = true;
    const TScopeExit restore([&] { FFilling = filling; });
    SetCheckState(node, definition->Visible() ? cksChecked : cksUnChecked);
    node->SetValue(PrivilegeIdColumn, definition->Id());
    node->SetValue(PrivilegeCaptionColumn, definition->Caption());
    node->SetValue(PrivilegeLevelColumn, definition->Level());
    SetStateImage(node, &definition->Image());
    node->SetValue(LevelImageColumn, LevelImageId(definition->Level()));
}

void TQzTreePrivileges::InsertNode(TQzPkgPrivilegesItem* definition) {
    TQzCustomGridNode* parent = ParentNodeOf(definition);
    // Stops at the first sibling with a greater Id; equal Ids are passed. Among siblings 3, 7 and
    // 9 a new 8 gets index 2, before the 9.
    Integer index = 0;
    while (index < parent->Count() && NodeDefinitionId(parent->Items(index)) <= definition->Id()) ++index;
    FillNode(parent->InsertChild(index), definition);
}

void TQzTreePrivileges::RemoveNode(TQzPkgPrivilegesItem* definition) {
    if (TQzCustomGridNode* node = NodeOfId(definition->Id())) node->Parent()->DeleteChild(node->Index());
}

void TQzTreePrivileges::AddDefinitionsUnder(TQzCustomGridNode* node, TQzPkgPrivilegesItem* parent) {
    // The package is a flat list, so each call scans all of it for the definitions with this
    // parent; a null parent picks the top level.
    for (Integer i = 0; i < FPkgPrivileges->Count(); ++i) {
        TQzPkgPrivilegesItem* definition = FPkgPrivileges->Items(i);
        // Children are reached only through their parent's node, so a definition left out here
        // leaves out its whole branch.
        if (definition->Parent() != parent || !(ShowsAll() || definition->Visible())) continue;
        TQzCustomGridNode* child = node->AddChild();
        FillNode(child, definition);
        AddDefinitionsUnder(child, definition);
    }
}

void TQzTreePrivileges::RebuildNodes() {
    // The editor is closed while the node it edits still exists.
    CloseEditorIfOpen();
    Root()->Clear();
    const bool access = FPkgPrivileges->InfoType() == pitAccess;
    // This has to come before the nodes are added: ShowsAll reads the visibility of the check
    // boxes, and by it AddDefinitionsUnder decides whether hidden definitions get a node.
    CheckStates()->SetVisible(!access);
    ColumnById(PrivilegeLevelColumn)->SetVisible(access);
    ColumnById(LevelImageColumn)->SetVisible(access);
    AddDefinitionsUnder(Root(), nullptr);
}

void TQzTreePrivileges::RefillNodes() {
    // Visible check boxes go with pitVisibles. If the two disagree, the package has changed its
    // kind since the nodes were built, and other columns and perhaps other definitions must be
    // shown.
    if (ShowsAll() != (FPkgPrivileges->InfoType() == pitVisibles)) {
        RebuildNodes();
        return;
    }
    for (Integer i = 0; i < FPkgPrivileges->Count(); ++i) {
        TQzPkgPrivilegesItem* definition = FPkgPrivileges->Items(i);
        // The nodes themselves stay in place and only their values are renewed; definitions
        // without a node are passed over.
        if (TQzCustomGridNode* node = NodeOfId(definition->Id())) FillNode(node, definition);
    }
}

// The columns can be changed from outside, and without this one no node could be matched to its
// definition.
void TQzTreePrivileges::EnsureIdColumn() {
    if (ColumnById(PrivilegeIdColumn)) return;
    TQzCustomGridColumn* column = Columns()->Add();
    column->SetId(PrivilegeIdColumn);
    column->SetDataType(dtyInteger);
}

void TQzTreePrivileges::UpdateItem(TQzPkgPrivilegesItem* item, Integer operation) {
    // While FWriting is set the notification is the echo of this tree's own edit, which the node
    // already shows.
    if (FWriting || !FPkgPrivileges) return;
    EnsureIdColumn();
    BeginGridUpdate();
    // Ends the update on every way out of the switch, exceptions included.
    const TScopeExit endUpdate([this] { EndGridUpdate(); });
    switch (operation) {
        case opeInsert:
            // The check boxes of the visibility list are how a hidden one is shown again.
            if (item && (ShowsAll() || item->Visible())) InsertNode(item);
            break;
        case opeModify: {
            if (!item) break;
            if (!ShowsAll() && !item->Visible()) {
                RemoveNode(item);
                break;
            }
            TQzCustomGridNode* node = NodeOfId(item->Id());
            // Under the right parent the node is refilled where it stands; a definition that has
            // changed its parent, or has only now become visible, is inserted afresh.
            if (node && node->Parent() == ParentNodeOf(item)) {
                FillNode(node, item);
                break;
            }
            if (node) RemoveNode(item);
            InsertNode(item);
            break;
        }
        case opeRemove:
            if (item) RemoveNode(item);
            break;
        case opeRebuild:
            // A rebuild clears all nodes, so it must not run in the middle of FillNode, which
            // still holds one of them.
            if (!FFilling) RebuildNodes();
            break;
        case opeFieldRebuild:
            if (!FFilling) RefillNodes();
            break;
        default: break;
    }
}

// ---- from the nodes to the package ----

TQzPkgPrivilegesItem* TQzTreePrivileges::DefinitionOf(TQzCustomGridNode* node) const {
    const Integer id = NodeDefinitionId(node);
    return id < 0 ? nullptr : FPkgPrivileges->FindById(id);
}

void TQzTreePrivileges::EditBoundRecord() {
    TFieldDataLink* link = FPkgPrivileges->FieldDataLink();
    if (link->Field()) link->DataSet()->Edit();
}

void TQzTreePrivileges::StateChanged(TQzCustomGridNode* node) {
    // A check state set by FillNode comes from the package and is not written back to it.
    if (!FFilling && FPkgPrivileges) {
        // Changing the definition makes the package notify its viewers, and this flag lets
        // UpdateItem ignore that call.
        FWriting = true;
        const TScopeExit restore([this] { FWriting = false; });
        EditBoundRecord();
        if (TQzPkgPrivilegesItem* definition = DefinitionOf(node))
            definition->SetVisible(GetCheckState(node) == cksChecked);
    }
    TQzTree::StateChanged(node);
}

// Whichever node is being calculated, the level written to the package is that of the focused
// node.
void TQzTreePrivileges::DoCalcFields(TQzCustomGridNode* node) {
    TQzTree::DoCalcFields(node);
    TQzCustomGridNode* focused = FocusedNode();
    if (FFilling || !FPkgPrivileges || !focused) return;
    FWriting = true;
    const TScopeExit restore([this] { FWriting = false; });
    EditBoundRecord();
    TQzPkgPrivilegesItem* definition = DefinitionOf(focused);
    if (!definition) return;
    const Variant value = focused->GetValue(PrivilegeLevelColumn);
    const Integer level = VarIsNull(value) ? -1 : value.AsInteger();
    // Tested before the cast, since a Byte would turn 256 into a valid-looking 0; an empty cell
    // arrives as -1 and stops here too.
    if (level < 0 || level > HighestPrivilegeLevel) return;
    definition->SetLevel(static_cast<Byte>(level));
    // UpdateItem ignores the package's echo, so the image is renewed here: level 2 shows image 151
    // + 2 = 153.
    focused->SetValue(LevelImageColumn, LevelImageId(level));
}
