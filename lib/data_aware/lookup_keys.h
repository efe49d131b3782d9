#pragma once
// The keys of a lookup combo box: one item per name of DataFields, each
// bound to the field of that name in the data set of DataSource. The last key
// is the lookup's Value; the first DataFixed keys stay as they are while the
// user chooses a record of the list.
#include <memory>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"

class TField;
class TQzDbLookupComboBox;
class TQzDbLookupComboBoxDataFields;

class TQzDbLookupComboBoxDataField : public TObject {
    QZ_OBJECT(TQzDbLookupComboBoxDataField, TObject)
public:
    TQzDbLookupComboBoxDataField(TQzDbLookupComboBoxDataFields& owner, const String& fieldName);

    const String& FieldName() const { return FFieldName; }
    TField* Field() const { return FField; }
    // With an active data link, the data set's field of that name (a missing
    // name raises the data set's error); nil otherwise.
    void Bind();

    // The key's value: Value for the last key; for another one the list's
    // field at its place while the lookup applies a value, else its field's
    // value, else the value stored.
    Variant GetValue() const;
    void SetValue(const Variant& value);
    void Clear();

private:
    bool IsLast() const;
    Integer Index() const;

    TQzDbLookupComboBoxDataFields& FOwner;
    String FFieldName;
    TField* FField = nullptr;
    Variant FValue;
};

class TQzDbLookupComboBoxDataFields : public TObject {
    QZ_OBJECT(TQzDbLookupComboBoxDataFields, TObject)
public:
    explicit TQzDbLookupComboBoxDataFields(TQzDbLookupComboBox& lookup);
    ~TQzDbLookupComboBoxDataFields() override;

    TQzDbLookupComboBox& Lookup() const { return FLookup; }
    Integer Count() const { return Integer(FItems.size()); }
    TQzDbLookupComboBoxDataField* Items(Integer index) const { return FItems[size_t(index)].get(); }
    TQzDbLookupComboBoxDataField* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    Integer IndexOf(const TQzDbLookupComboBoxDataField* item) const;

    const String& Text() const { return FText; }
    // A new text (or an empty one) replaces the items, each bound at once;
    // when that raises, the previous text is parsed again and the error passes on.
    void SetText(const String& value);
    // The items of `names`, without changing Text.
    void Parse(const String& names);
    void Clear();
    // One item, "Default", for a lookup without a data source.
    void AddDefault();

    Integer FixedCount() const { return FFixedCount; }
    // Clamped to 0 .. Count - 1 unless the lookup is loading.
    void SetFixedCount(Integer value);
    void ClampFixedCount();

    void Rebind();
    // One key's value, or a Variant array of all of them in order.
    Variant Values() const;
    void ClearValues();
    // Every key is bound to a field that can be modified (no keys counts).
    bool CanModifyAll() const;

private:
    TQzDbLookupComboBox& FLookup;
    std::vector<std::unique_ptr<TQzDbLookupComboBoxDataField>> FItems;
    String FText;
    Integer FFixedCount = 0;
};
