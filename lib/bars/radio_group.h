#pragma once
// TQzCustomRadioGroup: a framed group box whose items are radio choices laid
// out in columns; its typed Value is the Value text of the chosen item. Each
// shown item is a windowless element of the box. Every change goes through
// one routine that rolls back when an event raises. TQzRadioGroup publishes it.
#include <memory>
#include <vector>

#include "lib/controls/check_box.h"
#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/values/data_type.h"
#include "lib/panels/group_box.h"
#include "platform/rtl/variant.h"

class TQzGroupImages;
class TQzGroupRadios;
class TQzRadioGroupTexts;
class TQzCustomRadioGroup;

class TQzRadioGroupItem : public TQzItem {
    QZ_OBJECT(TQzRadioGroupItem, TQzItem)
public:
    explicit TQzRadioGroupItem(TCollection* collection) : TQzItem(collection) {}

    // The hint of DescriptionId while that names a label, else the item's own.
    TQzMultiLine Hint() const;
    void SetHint(const TQzMultiLine& value) { FHint = value; }

    void Assign(const TPersistent* source) override;

private:
    TQzMultiLine FHint;
};

// The items of one radio group; every change rebuilds it.
class TQzRadioGroupItems : public TQzItems {
    QZ_OBJECT(TQzRadioGroupItems, TQzItems)
public:
    explicit TQzRadioGroupItems(TQzCustomRadioGroup* owner);

    TQzRadioGroupItem* Add() { return static_cast<TQzRadioGroupItem*>(TQzItems::Add()); }
    TQzRadioGroupItem* Items(Integer index) const { return static_cast<TQzRadioGroupItem*>(TQzItems::Items(index)); }
    String GetItemBaseName() const override { return "TQzRadioGroupItems"; }
    TCollectionItem* AddItem() override { return Add(); }

protected:
    void DoNotifyChange(Integer kind, TQzCollectionItem* item) override;

private:
    TQzCustomRadioGroup* FGroup;
};

// The cell of shown item `index` of `count` in `columns` columns inside
// `inner`: items fill a column top to bottom, then the next; cell edges are
// rounded to the nearest pixel (halves to even) and shrunk by 1.
TRect RadioGroupCell(const TRect& inner, Integer index, Integer count, Integer columns);

class TQzCustomRadioGroup : public TQzCustomGroupBox {
    QZ_OBJECT(TQzCustomRadioGroup, TQzCustomGroupBox)
public:
    explicit TQzCustomRadioGroup(TComponent* owner);
    ~TQzCustomRadioGroup() override;

    // ---- items and look ----
    TQzRadioGroupItems* Items() const { return FItems.get(); }
    void SetItems(TQzRadioGroupItems* value);
    Integer Columns() const { return FColumns; }
    // 0 or less is taken as 1.
    void SetColumns(Integer value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool AlwaysSelected() const { return FAlwaysSelected; }
    void SetAlwaysSelected(bool value);
    bool PaintFocus() const { return FPaintFocus; }
    void SetPaintFocus(bool value);
    TQzGroupRadios* Radios() const { return FRadios.get(); }
    void SetRadios(TQzGroupRadios* value);
    TQzGroupImages* Images() const { return FImages.get(); }
    void SetImages(TQzGroupImages* value);
    TQzRadioGroupTexts* Texts() const { return FTexts.get(); }
    void SetTexts(TQzRadioGroupTexts* value);

    // ---- value ----
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value);
    // Value with Null given as the empty value of DataType.
    Variant GetTypedValue() const;
    bool IsEmpty() const { return VarIsNull(FValue); }
    TQzDataType DataType() const { return FDataType; }
    void SetDataType(TQzDataType value);
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool Modified() const { return FModified; }

    // ---- the shown items ----
    Integer VisibleCount() const { return Integer(FVisibleItems.size()); }
    TQzRadioGroupItem* VisibleItem(Integer index) const { return FVisibleItems[size_t(index)]; }
    // The cell of a shown item in the box's client coordinates.
    TRect ItemRect(Integer index) const;
    // -1 when no item is checked or focused.
    Integer CheckedIndex() const { return FCheckedIndex; }
    Integer FocusIndex() const { return FFocusIndex; }
    void SetFocusIndex(Integer value);
    // -1 outside the cells.
    Integer ItemAt(TPoint point) const;
    bool IsItemFocusable(Integer index);
    bool IsItemChecked(Integer index) const;

    // ---- editing protocol ----
    virtual Integer IndexOfValue(const Variant& value) const;
    virtual bool CanModify();
    virtual void Validate();

    void UpdateState() override;

    TQzNotifyCanModify OnCanModify;
    TNotifyEvent OnStartEdit;
    TNotifyEvent OnValidate;

protected:
    virtual void ValueChanged() {}
    virtual void StartEdit();

    bool NeedsHotTrack() override;
    void SizeChanged(int width, int height) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Click() override;
    void DefineProperties(TFiler& filer) override;

private:
    friend class TQzRadioGroupItems;
    class TElement;

    void RebuildItems();
    void LayoutItems();
    void SelectValue();
    // Stores the value converted to DataType, without events.
    void StoreValue(const Variant& value);
    void ShowChecked(Integer index);
    void UpdateHint(Integer index);
    Integer NextFocusable(Integer from, Integer step);
    bool HandleDialogChar(TMessage& message);

    std::unique_ptr<TQzRadioGroupItems> FItems;
    std::unique_ptr<TQzGroupRadios> FRadios;
    std::unique_ptr<TQzGroupImages> FImages;
    std::unique_ptr<TQzRadioGroupTexts> FTexts;
    std::vector<TQzRadioGroupItem*> FVisibleItems;
    std::vector<std::unique_ptr<TElement>> FElements;
    Integer FColumns = 1;
    bool FSorted = false;
    bool FAlwaysSelected = false;
    bool FPaintFocus = true;
    Variant FValue = Null();
    TQzDataType FDataType = dtyString;
    bool FRequired = false;

    Integer FCheckedIndex = -1;
    Integer FFocusIndex = -1;
    Integer FPressedIndex = -1;
    Integer FCheckedBeforePress = -1;
    bool FPressed = false;
    bool FFocused = false;
    bool FEditing = false;
    bool FModified = false;
    bool FSettingValue = false;
    Integer FHintIndex = -1;
    String FGroupHint;
};

class TQzRadioGroup : public TQzCustomRadioGroup {
    QZ_OBJECT(TQzRadioGroup, TQzCustomRadioGroup)
public:
    explicit TQzRadioGroup(TComponent* owner) : TQzCustomRadioGroup(owner) {}
};
