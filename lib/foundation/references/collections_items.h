#pragma once
// TQzItems and TQzItem: the item lists of list boxes, combo boxes and radio
// groups. An item has a value text, a description (its own text or a label
// of a strings package), an image, visibility and an enabled state.
#include <memory>

#include "lib/foundation/runtime/collections.h"

class TQzMemoryImage;
class TQzMemoryLabel;
class TStrings;

// A text that may span several lines.
using TQzMultiLine = String;

class TQzItem : public TQzCollectionItem {
    QZ_OBJECT(TQzItem, TQzCollectionItem)
public:
    explicit TQzItem(TCollection* collection);
    ~TQzItem() override;

    // Attached by the program. When the collection owns data objects the
    // data is a TObject, and the item frees the one it holds when it is
    // given another and when it goes.
    void* Data() const { return FData; }
    void SetData(void* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    const String& Value() const { return FValue; }
    // A description that followed the old value follows the new one too.
    void SetValue(const String& value);
    // The caption of DescriptionId when it names a label (Id >= 0), else the
    // item's own text, else Value.
    TQzMultiLine Description() const;
    // A text equal to Value is kept as no text of its own.
    void SetDescription(const TQzMultiLine& value);
    // 0 when Value is not a number.
    Integer ValueAsInteger() const;
    void SetValueAsInteger(Integer value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    TQzMemoryLabel* DescriptionId() const { return FDescriptionId.get(); }
    void SetDescriptionId(TQzMemoryLabel* value);

    void Assign(const TPersistent* source) override;

protected:
    String GetDisplayName() const override;

private:
    friend class TQzItems;
    // The collection's owner is a component that is not being read.
    bool OwnerReady() const;
    bool OwnsData() const;

    void* FData = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    String FValue;
    String FDescription;
    std::unique_ptr<TQzMemoryImage> FImage;
    std::unique_ptr<TQzMemoryLabel> FDescriptionId;
};

class TQzItems : public TQzCollection {
    QZ_OBJECT(TQzItems, TQzCollection)
public:
    explicit TQzItems(TPersistent* owner, TClass itemClass = TQzItem::StaticClass());
    ~TQzItems() override;

    // When the owner is a component that is not loading, a new item's Value
    // is its index as decimal text.
    // Notifies kind 2 once.
    TQzItem* Add();
    // Raises "List index out of bounds (%d)" unless 0 <= index <= Count.
    // Notifies kind 1 once.
    TQzItem* Insert(Integer index);
    // The first item whose Value equals `text` in any letter case; null when none.
    TQzItem* FindByValue(const String& text) const;
    // The same by Description as read.
    TQzItem* FindByDescription(const String& text) const;
    TQzItem* Items(Integer index) const { return static_cast<TQzItem*>(TQzCollection::Items(index)); }

    // From other items, or one item per line of a TStrings.
    void Assign(const TPersistent* source) override;

    String GetItemBaseName() const override { return "TQzItems"; }
    TCollectionItem* AddItem() override { return Add(); }

    // The items free their data objects (off by default: the data is then
    // any pointer or number of the program's).
    bool OwnsData() const { return FOwnsData; }
    void SetOwnsData(bool value) { FOwnsData = value; }

private:
    // Inside a lock: makes the item (last, or at `index` when inserting) and,
    // when the owner is not loading, numbers it.
    TQzItem* MakeItem(bool insert, Integer index);

    bool FOwnsData = false;
};
