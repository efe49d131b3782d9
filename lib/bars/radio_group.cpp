/*
 * Shows items as radio buttons in a grid and keeps one typed value; the checked button is the one
 * whose item matches that value. RebuildItems filters and sorts the items and makes an element for
 * each shown one, LayoutItems places them and SelectValue checks the match. A rebuild leaves
 * nothing checked, so SelectValue has to follow it. SetValue runs the edit and validation events
 * around a change, while StoreValue skips them. Indexes count the shown items, not the collection,
 * and -1 stands for none.
 */
#include "lib/bars/radio_group.h"

#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/bars/radio_group_element.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/stored_value_property.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/panel_skins.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TQzRadioGroupItem, TQzItem) { prop("Hint", &T::Hint, &T::SetHint).def(""); }
QZ_DEFINE_CLASS(TQzRadioGroupItems)
QZ_DEFINE_CLASS(TQzCustomRadioGroup)

QZ_PUBLISHED(TQzRadioGroup, TQzCustomRadioGroup) {
    prop("Items", &T::Items, &T::SetItems);
    prop("Columns", &T::Columns, &T::SetColumns).def(1);
    prop("Sorted", &T::Sorted, &T::SetSorted).def(false);
    prop("DataType", &T::DataType, &T::SetDataType).def(dtyString);
    // Not stored as an ordinary property, because DefineProperties handles the value itself.
    prop("Value", &T::Value, &T::SetValue).stored(false);
    prop("Required", &T::Required, &T::SetRequired).def(false);
    prop("AlwaysSelected", &T::AlwaysSelected, &T::SetAlwaysSelected).def(false);
    prop("PaintFocus", &T::PaintFocus, &T::SetPaintFocus).def(true);
    prop("Radios", &T::Radios, &T::SetRadios);
    prop("Images", &T::Images, &T::SetImages);
    prop("Texts", &T::Texts, &T::SetTexts);
    prop("Title", &T::Title, &T::SetTitle);
    prop("Pen", &T::Pen, &T::SetPen);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bbs3DBottom);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor).def(alhLeft);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer).def(alvTop);
    prop("Align", &T::Align, &T::SetAlign);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnCanModify", &T::OnCanModify);
    prop("OnStartEdit", &T::OnStartEdit);
    prop("OnValidate", &T::OnValidate);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyUp", &T::OnKeyUp);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnStartDrag", &T::OnStartDrag);
}

namespace {

// The constant exists for its initializer, which registers the class at program start so that
// streamed forms can create it by name.
const bool radioGroupRegistered = [] {
    RegisterClasses({TQzRadioGroup::StaticClass()});
    return true;
}();

Integer RadioCellEdge(Integer extent, Integer parts, Integer index) {
    // Every edge is computed from the start of the extent, so rounding errors do not add up and
    // neighbouring cells share an edge. An extent of 100 in 3 parts gives the edges 0, 33, 67 and
    // 100.
    return Integer(Round(Extended(extent) / Extended(parts) * Extended(index)));
}

}  // namespace

// ---------------------------------------------------------------- items

TQzMultiLine TQzRadioGroupItem::Hint() const {
    // A defined DescriptionId takes precedence over the hint stored in the item.
    return DescriptionId()->IsDefined() ? DescriptionId()->GetHint() : FHint;
}

void TQzRadioGroupItem::Assign(const TPersistent* source) {
    // Copies the stored hint and not Hint(), so a text that comes from the source's DescriptionId
    // does not become a fixed one here.
    if (const auto* item = As<TQzRadioGroupItem>(source)) FHint = item->FHint;
    TQzItem::Assign(source);
}

TQzRadioGroupItems::TQzRadioGroupItems(TQzCustomRadioGroup* owner)
    : TQzItems(owner, TQzRadioGroupItem::StaticClass()), FGroup(owner) {}

void TQzRadioGroupItems::DoNotifyChange(Integer kind, TQzCollectionItem* item) {
    TQzItems::DoNotifyChange(kind, item);
    // While the group is updating, changes to the items are not shown one by one; UpdateState
    // rebuilds everything anyway.
    if (FGroup->IsUpdating()) return;
    FGroup->RebuildItems();
    FGroup->SelectValue();
}

// Fills the grid column by column. With 7 items in 3 columns there are (7 + 2) / 3 = 3 rows, and
// index 4 lands in column 1, row 1. Rounding up can leave columns empty: 4 items in 3 columns make
// 2 rows and use two columns. No items still count as one row, so the divisions hold. The inset of
// 1 on each side leaves a gap of 2 between neighbours.
TRect RadioGroupCell(const TRect& inner, Integer index, Integer count, Integer columns) {
    columns = std::max<Integer>(columns, 1);
    const Integer rows = std::max<Integer>((count + columns - 1) / columns, 1);
    const Integer column = index / rows, row = index % rows;
    const Integer width = inner.Width(), height = inner.Height();
    return TRect{inner.Left + RadioCellEdge(width, columns, column) + 1,
                 inner.Top + RadioCellEdge(height, rows, row) + 1,
                 inner.Left + RadioCellEdge(width, columns, column + 1) - 1,
                 inner.Top + RadioCellEdge(height, rows, row + 1) - 1};
}

// ---------------------------------------------------------------- construction

TQzCustomRadioGroup::TQzCustomRadioGroup(TComponent* owner) : TQzCustomGroupBox(owner) {
    FItems = std::make_unique<TQzRadioGroupItems>(this);
    FRadios = std::make_unique<TQzGroupRadios>(this);
    FImages = std::make_unique<TQzGroupImages>(this);
    FTexts = std::make_unique<TQzRadioGroupTexts>(this);
    const TNotifyEvent changed = [this](TObject* sender) { Link().Changed(sender); };
    FRadios->OnChange = changed;
    FImages->OnChange = changed;
    FTexts->OnChange = changed;
    SetTabStop(true);
    TControlStyle style = ControlStyle();
    style.Exclude(csAcceptsControls);
    SetControlStyle(style);
}

TQzCustomRadioGroup::~TQzCustomRadioGroup() {
    // The elements refer back to the group, so they go first, while its other members still exist.
    FElements.clear();
    FItems.reset();
}

void TQzCustomRadioGroup::SetItems(TQzRadioGroupItems* value) {
    // The group keeps its own collection and takes over just the contents. Null and the collection
    // itself are ignored.
    if (value && value != FItems.get()) FItems->Assign(value);
}

void TQzCustomRadioGroup::SetRadios(TQzGroupRadios* value) {
    if (value && value != FRadios.get()) FRadios->Assign(value);
}

void TQzCustomRadioGroup::SetImages(TQzGroupImages* value) {
    if (value && value != FImages.get()) FImages->Assign(value);
}

void TQzCustomRadioGroup::SetTexts(TQzRadioGroupTexts* value) {
    if (value && value != FTexts.get()) FTexts->Assign(value);
}

void TQzCustomRadioGroup::SetColumns(Integer value) {
    // Limited before the comparison, so 0 or less on a group with one column changes nothing.
    value = std::max<Integer>(value, 1);
    if (value == FColumns) return;
    FColumns = value;
    if (!IsUpdating()) LayoutItems();
}

void TQzCustomRadioGroup::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    Changed();
}

void TQzCustomRadioGroup::SetAlwaysSelected(bool value) {
    if (value == FAlwaysSelected) return;
    FAlwaysSelected = value;
    Invalidate();
}

void TQzCustomRadioGroup::SetPaintFocus(bool value) {
    if (value == FPaintFocus) return;
    FPaintFocus = value;
    Invalidate();
}

// ---------------------------------------------------------------- shown items and cells

void TQzCustomRadioGroup::RebuildItems() {
    // The list holds plain pointers into FItems, so it must be rebuilt whenever items come or go.
    FVisibleItems.clear();
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Visible()) FVisibleItems.push_back(FItems->Items(i));
    if (FSorted)
        std::stable_sort(FVisibleItems.begin(), FVisibleItems.end(), [](TQzRadioGroupItem* a, TQzRadioGroupItem* b) {
            return AnsiCompareText(a->Description(), b->Description()) < 0;
        });
    const Integer focus = FFocusIndex;
    // Both indexes are cleared before the elements go, so nothing that runs during the rebuild can
    // use them on the old elements.
    FFocusIndex = -1;
    FCheckedIndex = -1;
    FElements.clear();
    for (Integer i = 0; i < VisibleCount(); ++i) {
        FElements.push_back(std::make_unique<TElement>(this));
        // The tag tells an element its index among the shown items, which is also its place in
        // FElements.
        FElements.back()->SetTag(i);
        FElements.back()->SetParentPanel(this);
    }
    // The focus returns by position, not by item: focus 4 with 3 items left becomes 2, and with
    // none left -1.
    FFocusIndex = std::min(focus, VisibleCount() - 1);
    LayoutItems();
}

// There is no range check, so the index must be that of a shown item.
TRect TQzCustomRadioGroup::ItemRect(Integer index) const { return FElements[size_t(index)]->BoundsRect(); }

void TQzCustomRadioGroup::LayoutItems() {
    if (ComponentState().Contains(csDestroying)) return;
    TRect inner = ClientRect();
    AdjustInnerRect(inner);
    bool anyFocusable = false;
    for (Integer i = 0; i < VisibleCount(); ++i) {
        const TRect cell = RadioGroupCell(inner, i, VisibleCount(), FColumns);
        FElements[size_t(i)]->SetBounds(cell.Left, cell.Top, cell.Width(), cell.Height());
        anyFocusable = anyFocusable || IsItemFocusable(i);
    }
    // Set directly and not through SetFocusIndex, since the whole group is invalidated next.
    if (!anyFocusable) FFocusIndex = -1;
    Invalidate();
}

void TQzCustomRadioGroup::SizeChanged(int width, int height) {
    TQzCustomGroupBox::SizeChanged(width, height);
    if (!IsUpdating()) LayoutItems();
}

// Points in the gaps between cells belong to no item and give -1, as do those outside the grid.
Integer TQzCustomRadioGroup::ItemAt(TPoint point) const {
    for (Integer i = 0; i < VisibleCount(); ++i)
        if (PtInRect(ItemRect(i), point)) return i;
    return -1;
}

bool TQzCustomRadioGroup::IsItemFocusable(Integer index) {
    // The range is tested first, so the item is looked up only for a valid index.
    return index >= 0 && index < VisibleCount() && CanFocus() && IsAllowed() && VisibleItem(index)->Enabled();
}

bool TQzCustomRadioGroup::IsItemChecked(Integer index) const {
    return index >= 0 && index < VisibleCount() && FElements[size_t(index)]->Checked();
}

void TQzCustomRadioGroup::ShowChecked(Integer index) {
    // Every element is set, so at most one ends up checked; -1 matches none and clears them all.
    for (Integer i = 0; i < VisibleCount(); ++i) FElements[size_t(i)]->SetChecked(i == index);
}

void TQzCustomRadioGroup::SelectValue() {
    FCheckedIndex = IndexOfValue(FValue);
    ShowChecked(FCheckedIndex);
}

void TQzCustomRadioGroup::SetFocusIndex(Integer value) {
    // Only the upper end is limited, so -1 passes through and takes the focus mark away.
    value = std::min(value, VisibleCount() - 1);
    if (value == FFocusIndex) return;
    // The element losing the focus and the one getting it are repainted, not the whole group.
    if (FFocusIndex >= 0) FElements[size_t(FFocusIndex)]->Invalidate(true);
    FFocusIndex = value;
    if (FFocusIndex >= 0) FElements[size_t(FFocusIndex)]->Invalidate(true);
}

void TQzCustomRadioGroup::UpdateState() {
    // The order matters: SelectValue can check only the elements that RebuildItems has just made.
    RebuildItems();
    SelectValue();
    TQzCustomGroupBox::UpdateState();
}

bool TQzCustomRadioGroup::NeedsHotTrack() {
    const TQzFontStyle style = FTexts->FontStyle();
    // Only these font styles look different under the mouse; with the others, tracking it would
    // repaint for nothing.
    return style == fosLight || style == fos3DLight || style == fos3DLight1;
}

// ---------------------------------------------------------------- value

Integer TQzCustomRadioGroup::IndexOfValue(const Variant& value) const {
    // Null selects nothing, not even an item whose value is empty.
    if (VarIsNull(value)) return -1;
    const String text = VarToStrInvariant(value);
    for (Integer i = 0; i < VisibleCount(); ++i)
        if (TextEquals(VisibleItem(i)->Value(), text)) return i;
    return -1;
}

Variant TQzCustomRadioGroup::GetTypedValue() const {
    Variant result;
    // The conversion goes into a separate result, so a Null in FValue stays Null.
    NullToZero(result, FValue, FDataType);
    return result;
}

void TQzCustomRadioGroup::StoreValue(const Variant& value) {
    // Stores without starting an edit or validating. SetValue comes here when a handler sets the
    // value again in the middle of a change.
    if (VariantsEqual(value, FValue)) return;
    FValue = VarToDataType(value, FDataType);
    if (!IsUpdating()) SelectValue();
}

void TQzCustomRadioGroup::SetValue(const Variant& value) {
    // A value set from within one of the events is only stored, so the events do not start over
    // inside themselves.
    if (FSettingValue || VariantsEqual(value, FValue)) {
        StoreValue(value);
        return;
    }
    FSettingValue = true;
    // Runs on success and on failure alike. The undo below is declared later and so runs first,
    // which means SelectValue already sees the restored value.
    TScopeExit done([&] {
        FSettingValue = false;
        if (!IsUpdating()) SelectValue();
    });
    StartEdit();
    const Variant old = FValue;
    // Covers a failed conversion as well as an exception from OnValidate or ValueChanged.
    TScopeFail undoOnError([&] { FValue = old; });
    FValue = VarToDataType(value, FDataType);
    TCustomForm* form = GetParentForm(this);
    // The handler runs with the new value in place and rejects it by raising an exception. It is
    // skipped while the form's checks are locked.
    if (OnValidate && !(form && ChecksLocked(form))) OnValidate(this);
    ValueChanged();
    // Reached only on success. After a rejected value the edit stays open, so the next attempt
    // does not call OnStartEdit again.
    FEditing = false;
}

void TQzCustomRadioGroup::SetDataType(TQzDataType value) {
    if (value == FDataType) return;
    // During loading or an update only the type is stored; the value is neither checked nor
    // converted.
    if (IsUpdating() || ComponentState().Contains(csLoading)) {
        FDataType = value;
        return;
    }
    // Blob types are refused before anything has changed, so type and value still fit together
    // after the error.
    if (IsBlobDataType(value)) RaiseErrorId(Name(), "System", SystemMessageId::DataTypeIncorrect);
    FDataType = value;
    try {
        FValue = VarToDataType(FValue, FDataType);
    } catch (const Exception&) {
        // A value that has no form in the new type is dropped: "abc" becomes Null under a number
        // type, and no button stays checked.
        FValue = Null();
    }
    SelectValue();
}

void TQzCustomRadioGroup::StartEdit() {
    // The flags are set after the handler, so an exception from OnStartEdit leaves the group
    // neither editing nor modified.
    if (!FEditing) {
        TCustomForm* form = GetParentForm(this);
        if (OnStartEdit && !(form && ChecksLocked(form))) OnStartEdit(this);
    }
    FEditing = true;
    FModified = true;
}

bool TQzCustomRadioGroup::CanModify() {
    bool canModify = true;
    if (OnCanModify) OnCanModify(this, canModify);
    // A handler can forbid a change but cannot allow one on a read-only group.
    return canModify && !IsReadOnly();
}

void TQzCustomRadioGroup::Validate() {
    // Null counts as missing, and the title's caption names the group in the error.
    if (FRequired && VarIsNull(FValue)) RaiseErrorId(Title()->Caption(), "System", SystemMessageId::RequiredValue);
}

// ---------------------------------------------------------------- "xValue"

void TQzCustomRadioGroup::DefineProperties(TFiler& filer) {
    TQzCustomGroupBox::DefineProperties(filer);
    // On an inherited form this is the ancestor's group, whose value serves for comparison;
    // otherwise null is passed.
    const auto* group = As<TQzCustomRadioGroup>(filer.Ancestor());
    // The type is passed as a function, so it is read when needed and not fixed here. The setter
    // writes FValue directly, without events or selection, and UpdateState checks the matching
    // button later.
    DefineStoredValueProperty(
        filer, FValue, group ? &group->FValue : nullptr, [this] { return FDataType; },
        [this](const Variant& value) { FValue = value; });
}
