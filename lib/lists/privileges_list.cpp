/*
 * Keeps a check list in step with a privileges package, in both directions. The package's changes
 * arrive as messages in WndProc and go to UpdateItem, which inserts, refreshes, deletes or
 * rebuilds rows; a validated row state goes back through ValidateState into the definition's
 * level. FWriting makes UpdateItem ignore changes while such a write is running. Row and
 * definition are tied by the Id alone, stored as the row's value.
 */
#include "lib/lists/privileges_list.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_operation.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/lists/picker_published.h"
#include "platform/classes/class_registry.h"
#include "platform/data/data_link.h"
#include "platform/data/dataset.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/windows/messages.h"

QZ_PUBLISHED(TQzLBPrivileges, TQzCustomListBox) {
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    // The check mode, the grayed state and the 4-byte values repeat what the constructor sets;
    // change them in both places.
    prop("ModeSelection", &T::ModeSelection, &T::SetModeSelection).def(lmsCheck);
    prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(true);
    prop("AlignValues", &T::AlignValues, &T::SetAlignValues).def(alv4Byte);
    prop("SelectBorder", &T::SelectBorder, &T::SetSelectBorder).def(false);
    PublishListPickerProperties(*this);
    prop("OnLabelClick", &T::OnLabelClick);
    prop("OnLabelDblClick", &T::OnLabelDblClick);
    prop("PkgPrivileges", &T::PkgPrivileges, &T::SetPkgPrivileges);
}

namespace {

const bool privilegesListRegistered = [] {
    RegisterClass(TQzLBPrivileges::StaticClass());
    return true;
}();

// The inverse of PrivilegeLevelState for levels 0 to 2; both must follow the same numbering.
Byte LevelOfState(TQzCheckState state) {
    switch (state) {
        case cksGrayed: return 1;
        case cksChecked: return 2;
        default: return 0;
    }
}

}  // namespace

// A level outside 0 to 2 leaves the state as it was: level 3 on a checked row keeps it checked.
TQzCheckState PrivilegeLevelState(Integer level, TQzCheckState state) {
    switch (level) {
        case 0: return cksUnChecked;
        case 1: return cksGrayed;
        case 2: return cksChecked;
        default: return state;
    }
}

TQzLBPrivileges::TQzLBPrivileges(TComponent* owner) : TQzCustomListBox(owner) {
    BeginUpdate();
    const TScopeExit endUpdate([this] { EndUpdate(); });
    // Three levels need three states, so check mode goes together with the grayed state.
    SetModeSelection(lmsCheck);
    SetAllowGrayed(true);
    // The rows' values are Ids up to four digits; narrower pieces could not
    // hold the checked rows.
    SetAlignValues(alv4Byte);
}

// Signs the list off from its package, so that no viewer reference to a destroyed control remains
// there.
TQzLBPrivileges::~TQzLBPrivileges() { SetPkgPrivileges(nullptr); }

void TQzLBPrivileges::SetPkgPrivileges(TQzPkgPrivileges* value) {
    if (value == FPkgPrivileges) return;
    TQzPkgPrivileges* old = FPkgPrivileges;
    // Stored before the switch, because messages sent during the handshake already count on the
    // new reference.
    FPkgPrivileges = value;
    SwitchPrivilegesViewer(this, old, value);
    // During an update or destruction the rows are left alone; LinkLoaded rebuilds them for a
    // package that was set earlier.
    if (IsUpdating() || ComponentState().Contains(csDestroying)) return;
    if (FPkgPrivileges) UpdateItem(nullptr, opeRebuild);
    else Items()->Clear();
}

void TQzLBPrivileges::Notification(TComponent* component, TOperation operation) {
    TQzCustomListBox::Notification(component, operation);
    if (operation != opRemove || component != FPkgPrivileges) return;
    // The package is going: it is forgotten without being spoken to.
    FPkgPrivileges = nullptr;
    if (!ComponentState().Contains(csDestroying)) Items()->Clear();
}

void TQzLBPrivileges::LinkLoaded() {
    TQzCustomListBox::LinkLoaded();
    if (FPkgPrivileges) UpdateItem(nullptr, opeRebuild);
}

void TQzLBPrivileges::WndProc(TMessage& message) {
    // The package's attach handshake (mmcAttachPrivilegesEditor) needs
    // nothing here: the setter has kept the reference already.
    if (message.Msg == CM_GETDATALINK) {
        // Answers with the package's data link, so the list appears bound to the package's field;
        // null without a package.
        message.Result = reinterpret_cast<LRESULT>(FPkgPrivileges ? FPkgPrivileges->FieldDataLink() : nullptr);
        return;
    }
    if (message.Msg == MasterMessage() && message.WParam == mmcPrivilegeItemChanged) {
        // The record belongs to the sender and is read during the message alone. The message still
        // goes on to the base afterwards.
        const auto* change = reinterpret_cast<const TQzPrivilegesViewerChange*>(message.LParam);
        UpdateItem(change->Item, change->Operation);
    }
    TQzCustomListBox::WndProc(message);
}

// Goes straight to the scroll box, so whatever the list box itself would add to the stream is left
// out.
void TQzLBPrivileges::DefineProperties(TFiler& filer) { TQzCustomScrollbox::DefineProperties(filer); }

TQzStateItem* TQzLBPrivileges::RowOfId(Integer id) const {
    const String text = std::to_string(id);
    for (Integer i = 0; i < Items()->Count(); ++i)
        if (SameText(Items()->Items(i)->Value(), text)) return Items()->Items(i);
    return nullptr;
}

void TQzLBPrivileges::FillRow(TQzStateItem* row, TQzPkgPrivilegesItem* definition) {
    row->SetValue(std::to_string(definition->Id()));
    row->SetDescription(definition->Caption());
    row->DescriptionId()->Assign(&definition->CaptionId());
    row->SetState(PrivilegeLevelState(definition->Level(), row->State()));
}

void TQzLBPrivileges::InsertRow(TQzPkgPrivilegesItem* definition) {
    // Counts on rows in ascending Id order: among 10, 20 and 40, Id 30 lands at index 2, and an
    // equal Id goes behind the existing one.
    Integer index = 0;
    while (index < Items()->Count() && Items()->Items(index)->ValueAsInteger() <= definition->Id()) ++index;
    FillRow(Items()->Insert(index), definition);
}

void TQzLBPrivileges::Rebuild() {
    // When just the values changed, the rows stay and take over new states; definitions without a
    // row are passed over.
    if (FPkgPrivileges->ValuesOnly()) {
        // The earlier value is restored, not simply false, so a rebuild inside another write does
        // not end that write's protection.
        const bool writing = FWriting;
        FWriting = true;
        const TScopeExit restore([&] { FWriting = writing; });
        for (Integer i = 0; i < FPkgPrivileges->Count(); ++i) {
            TQzPkgPrivilegesItem* definition = FPkgPrivileges->Items(i);
            if (TQzStateItem* row = RowOfId(definition->Id()))
                row->SetState(PrivilegeLevelState(definition->Level(), row->State()));
        }
        return;
    }
    Items()->Clear();
    for (Integer i = 0; i < FPkgPrivileges->Count(); ++i) {
        TQzPkgPrivilegesItem* definition = FPkgPrivileges->Items(i);
        if (definition->Visible()) FillRow(Items()->Add(), definition);
    }
}

void TQzLBPrivileges::UpdateItem(TQzPkgPrivilegesItem* item, Integer operation) {
    if (FWriting || !FPkgPrivileges) return;
    Items()->BeginUpdate();
    const TScopeExit endUpdate([this] { Items()->EndUpdate(); });
    switch (operation) {
        case opeInsert:
            if (item && item->Visible()) InsertRow(item);
            break;
        case opeModify:
            if (!item) break;
            if (!item->Visible()) {
                // A definition that became invisible loses its row; if it had none, deleting null
                // does nothing.
                delete RowOfId(item->Id());
            } else if (TQzStateItem* row = RowOfId(item->Id())) {
                FillRow(row, item);
            } else {
                // Reached when a definition has become visible and has no row yet.
                InsertRow(item);
            }
            break;
        case opeRemove:
            if (item) delete RowOfId(item->Id());
            break;
        case opeRebuild: Rebuild(); break;
        default: break;
    }
}

void TQzLBPrivileges::ValidateState(TQzStateItem* item) {
    if (FPkgPrivileges) {
        FWriting = true;
        const TScopeExit restore([this] { FWriting = false; });
        TFieldDataLink* link = FPkgPrivileges->FieldDataLink();
        // The dataset must be in edit mode before the level changes; without a bound field there
        // is nothing to edit.
        if (link->Field()) link->DataSet()->Edit();
        // Raises an exception for a value that is no number; FillRow writes the Id here, so rows
        // made by this class convert.
        const Integer id = StrToInt(item->Value());
        if (TQzPkgPrivilegesItem* definition = FPkgPrivileges->FindById(id))
            definition->SetLevel(LevelOfState(item->State()));
    }
    // Runs after the level is stored and FWriting is cleared, so changes reported from here on are
    // handled again.
    TQzCustomListBox::ValidateState(item);
}
