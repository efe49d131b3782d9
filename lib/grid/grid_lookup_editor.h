#pragma once
// What a lookup column needs of the lookup combo box that edits it: the
// key fields it carries (each naming a column of the grid by its Id in
// decimal) and its list. The data-aware lookup combo box implements it.
#include "platform/rtl/types.h"
#include "platform/rtl/variant.h"

class TDataSet;

class TQzGridLookupEditor {
public:
    virtual ~TQzGridLookupEditor() = default;

    // The items of DataFields: their FieldName and the value each holds.
    virtual Integer LookupKeyCount() const = 0;
    virtual String LookupKeyName(Integer index) const = 0;
    virtual Variant LookupKeyValue(Integer index) const = 0;
    virtual void SetLookupKeyValue(Integer index, const Variant& value) = 0;
    // The list data set, nil without one, with its key fields and the
    // field whose text is shown.
    virtual TDataSet* LookupListDataSet() const = 0;
    virtual String LookupListKeyFields() const = 0;
    virtual String LookupListDisplayField() const = 0;
    // No border, no caption label, side buttons that are not flat.
    virtual void RemoveLookupChrome() = 0;
};
