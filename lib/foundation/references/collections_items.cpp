/*
 * Implements list items and the collection that makes and searches them. An item's setters store a
 * new value and then call NotifyChange, while its image and label objects report through OnChange
 * handlers that lead to the same call. The text shown is worked out on reading, from the label,
 * the item's own text or its value. Whether an item frees its data object is asked of its
 * collection each time, so the order of destruction matters.
 */
#include "lib/foundation/references/collections_items.h"

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_PUBLISHED(TQzItem, TQzCollectionItem) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("Value", &T::Value, &T::SetValue);
    prop("Description", &T::Description, &T::SetDescription);
    prop("DescriptionId", &T::DescriptionId, &T::SetDescriptionId);
    prop("Image", &T::Image, &T::SetImage);
}

QZ_DEFINE_CLASS(TQzItems)

namespace {
// Items are numbered only when a component's program makes them, not when
// they are read from its form.
bool NumbersItems(const TQzCollection& collection) {
    // An owner that is not a component also means no numbering.
    const auto* owner = As<TComponent>(collection.Owner());
    return owner && !owner->ComponentState().Contains(csLoading);
}
}  // namespace

// ---- TQzItem ----

TQzItem::TQzItem(TCollection* collection)
    : TQzCollectionItem(collection),
      FImage(std::make_unique<TQzMemoryImage>("", false, -1)),
      FDescriptionId(std::make_unique<TQzMemoryLabel>("", false, -1)) {
    FImage->OnChange = [this](TObject*) { NotifyChange(qckImageChanged); };
    FDescriptionId->OnChange = [this](TObject*) { NotifyChange(qckDescriptionChanged); };
}

TQzItem::~TQzItem() {
    // Announced while the item still stands, so that the owner's handler may
    // read any of it; the references then go without a word.
    NotifyDestroying();
    FImage->OnChange = nullptr;
    FDescriptionId->OnChange = nullptr;
    // Frees an owned data object, which needs Collection() to still answer a TQzItems.
    SetData(nullptr);
}

bool TQzItem::OwnsData() const {
    const auto* items = As<TQzItems>(Collection());
    return items && items->OwnsData();
}

void TQzItem::SetData(void* value) {
    // Setting the same pointer again must not delete it, or FData would dangle. With ownership on,
    // the pointer has to have been stored as a TObject*, because the cast from void* cannot check
    // or adjust it.
    if (FData && FData != value && OwnsData()) delete static_cast<TObject*>(FData);
    FData = value;
}

bool TQzItem::OwnerReady() const {
    const auto* collection = As<TQzCollection>(Collection());
    const auto* owner = collection ? As<TComponent>(collection->Owner()) : nullptr;
    return owner && !owner->ComponentState().Contains(csReading);
}

void TQzItem::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    NotifyChange(qckVisibleChanged);
}

void TQzItem::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    NotifyChange(qckEnabledChanged);
}

void TQzItem::SetValue(const String& value) {
    if (value == FValue) return;
    // Compared before FValue changes, as the old value is needed. With "A" in both fields, setting
    // "B" changes both. While the owner is being read, the description is left as it was.
    if (OwnerReady() && !FDescription.empty() && FDescription == FValue) FDescription = value;
    FValue = value;
    NotifyChange(qckValueChanged);
    // Description() falls back to the value, so a new value also changes the text shown when there
    // is no separate one.
    if (FDescription.empty() || FDescription == value) NotifyChange(qckDescriptionChanged);
}

TQzMultiLine TQzItem::Description() const {
    // A label hides the item's own text but does not erase it; that text shows again once the
    // label's Id is negative.
    if (FDescriptionId->Id() >= 0) return FDescriptionId->GetCaption();
    return FDescription.empty() ? FValue : FDescription;
}

void TQzItem::SetDescription(const TQzMultiLine& value) {
    if (value == FDescription) return;
    // With Value "A", setting "A" stores an empty text, so a later Value "B" is also what
    // Description() returns.
    FDescription = value == FValue ? String() : value;
    NotifyChange(qckDescriptionChanged);
}

Integer TQzItem::ValueAsInteger() const {
    Integer result = 0;
    // Text such as "abc" gives 0, which callers cannot tell from a real "0".
    return TryStrToInt(FValue, result) ? result : 0;
}

void TQzItem::SetValueAsInteger(Integer value) { SetValue(IntToStr(value)); }

// The item's own image object is kept and takes the content, so the handler from the constructor
// stays attached.
void TQzItem::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

void TQzItem::SetDescriptionId(TQzMemoryLabel* value) { FDescriptionId->Assign(value); }

void TQzItem::Assign(const TPersistent* source) {
    const auto* other = As<TQzItem>(source);
    if (!other) {
        inherited::Assign(source);
        return;
    }
    if (other == this) return;
    TCollection* collection = Collection();
    if (collection) collection->BeginUpdate();
    TScopeExit undo([&] {
        if (collection) collection->EndUpdate();
    });
    // The fields are copied directly, without the setters' notifications and without SetValue
    // adjusting the description on the way.
    FEnabled = other->FEnabled;
    FVisible = other->FVisible;
    FValue = other->FValue;
    FDescription = other->FDescription;
    FImage->Assign(other->FImage.get());
    FDescriptionId->Assign(other->FDescriptionId.get());
    // A data object belongs to one item: an owning collection keeps its own.
    if (!OwnsData()) FData = other->FData;
}

String TQzItem::GetDisplayName() const {
    const String description = Description();
    return description.empty() ? inherited::GetDisplayName() : description;
}

// ---- TQzItems ----

TQzItems::TQzItems(TPersistent* owner, TClass itemClass) : TQzCollection(owner, itemClass) {}

TQzItems::~TQzItems() {
    // The base frees the items once this class no longer says it owns their data.
    if (!FOwnsData) return;
    // Deletes the objects now and leaves null pointers, so the items' own destructors find nothing
    // more to free.
    for (Integer i = 0; i < Count(); ++i) Items(i)->SetData(nullptr);
}

TQzItem* TQzItems::MakeItem(bool insert, Integer index) {
    Lock();
    TQzItem* item = nullptr;
    TScopeExit unlock([&] { Unlock(); });
    item = static_cast<TQzItem*>(insert ? TQzCollection::Insert(index) : TQzCollection::Add());
    // Written straight to the field, so no value change is announced. Existing items are not
    // renumbered: Add and then Insert(0) on an empty list leave two items with the value "0".
    if (NumbersItems(*this)) item->FValue = IntToStr(item->Index());
    return item;
}

TQzItem* TQzItems::Add() {
    TQzItem* item = MakeItem(false, 0);
    // Sent after MakeItem has unlocked, when the item already has its number.
    NotifyChange(qckItemAdded, item);
    return item;
}

TQzItem* TQzItems::Insert(Integer index) {
    TQzItem* item = MakeItem(true, index);
    NotifyChange(qckItemInserted, item);
    return item;
}

TQzItem* TQzItems::FindByValue(const String& text) const {
    for (Integer i = 0; i < Count(); ++i)
        if (CompareText(Items(i)->Value(), text) == 0) return Items(i);
    return nullptr;
}

// An item without a label or own text is found by its Value here.
TQzItem* TQzItems::FindByDescription(const String& text) const {
    for (Integer i = 0; i < Count(); ++i)
        if (CompareText(Items(i)->Description(), text) == 0) return Items(i);
    return nullptr;
}

void TQzItems::Assign(const TPersistent* source) {
    const auto* items = As<TQzItems>(source);
    const auto* strings = As<TStrings>(source);
    if (!items && !strings) {
        inherited::Assign(source);
        return;
    }
    // Must come before Clear, which would otherwise empty the source as well.
    if (source == this) return;
    BeginUpdate();
    TScopeExit endUpdate([&] { EndUpdate(); });
    Clear();
    if (items) {
        // The copied value replaces the number Add gave. If this collection owns data, the new
        // items keep null data, because the item's Assign skips it.
        for (Integer i = 0; i < items->Count(); ++i) Add()->Assign(items->Items(i));
    } else {
        // The new item has no description of its own, so the line serves as both value and
        // description.
        for (Integer i = 0; i < strings->Count(); ++i) Add()->SetValue(strings->Strings(i));
    }
}
