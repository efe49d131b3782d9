// Calculated and lookup fields, computed for each record fetched.
#include "platform/data/dataset.h"
#include "platform/data/dataset_state.h"

void TDataSet::ClearCalcFields(TRecordBuffer& buffer) {
    const Integer size = static_cast<Integer>(buffer.Values.size());
    for (TField* field : FFields)
        if (field->FFieldKind != fkData && field->FSlot >= 0 && field->FSlot < size)
            buffer.Values[field->FSlot] = Null();
}

void TDataSet::CalculateFields(TRecordBuffer& buffer) {
    TStateSaver calculating(*this, dsCalcFields, &buffer);
    // Clearing first matters because a skipped lookup writes nothing: its field must end up null,
    // not with a value left from an earlier record.
    ClearCalcFields(buffer);
    CalculateLookupFields(buffer);
    if (OnCalcFields) OnCalcFields(this);
}

void TDataSet::CalculateLookupFields(TRecordBuffer& buffer) {
    // Fields are filled in FFields order, so a lookup keyed on another lookup field sees its value
    // only if that field comes earlier.
    for (TField* field : FFields) {
        if (field->FFieldKind != fkLookup || field->FSlot < 0) continue;
        TDataSet* lookupDataSet = field->FLookupDataSet;
        if (!lookupDataSet || !lookupDataSet->Active()) continue;
        const Variant keys = FieldValues(field->FKeyFields);
        // One null part is enough to skip the lookup: with keys {5, Null} the field keeps the null
        // from ClearCalcFields.
        bool anyNull = VarIsNull(keys);
        if (VarIsArray(keys))
            for (Integer i = VarArrayLowBound(keys, 1); i <= VarArrayHighBound(keys, 1); ++i)
                anyNull = anyNull || VarIsNull(VarArrayGet(keys, i));
        if (anyNull) continue;
        const Variant result = lookupDataSet->Lookup(field->FLookupKeyFields, keys, field->FLookupResultField);
        buffer.Values[field->FSlot] = VarIsNull(result) ? Null() : field->ConvertValue(result);
    }
}
