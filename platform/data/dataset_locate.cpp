// Locate and Lookup: finding a record by the values of some fields.
#include "platform/data/dataset.h"
#include "platform/data/dataset_state.h"
#include "platform/rtl/text.h"

namespace {
bool IsTextField(const TField* field) { return Is<TStringField>(field) || Is<TMemoField>(field); }

bool FieldMatches(const TField* field, const Variant& key, TLocateOptions options) {
    // A null key finds null fields, and no other key does.
    if (VarIsNull(key) || VarIsEmpty(key)) return field->IsNull();
    if (field->IsNull()) return false;
    if (IsTextField(field)) {
        String value = field->AsString();
        String wanted = VarToStr(key);
        if (options.Contains(loCaseInsensitive)) {
            value = AnsiLowerCase(value);
            wanted = AnsiLowerCase(wanted);
        }
        // Compares only as many characters as the key has: "Smi" finds "Smith", but "Smith"
        // doesn't find "Smi". An empty key matches any text that is not null.
        if (options.Contains(loPartialKey)) return value.compare(0, wanted.size(), wanted) == 0;
        return value == wanted;
    }
    return VarCompareValue(field->AsVariant(), key) == vrEqual;
}

// The key values, one per field; raises when their number is not the fields'.
std::vector<Variant> KeyList(const Variant& keyValues, size_t fieldCount) {
    std::vector<Variant> keys;
    if (VarIsArray(keyValues)) {
        const Integer low = VarArrayLowBound(keyValues, 1);
        const Integer high = VarArrayHighBound(keyValues, 1);
        for (Integer i = low; i <= high; ++i) keys.push_back(VarArrayGet(keyValues, i));
    } else {
        keys.push_back(keyValues);
    }
    if (keys.size() != fieldCount) throw EVariantError("Variant or safe array index out of bounds");
    return keys;
}
}  // namespace

// Scans from the first record and stops at the first match. Records come through FetchRecord, so
// those a filter rejects are not found.
bool TDataSet::LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options,
                            bool syncCursor) {
    CheckBrowseMode();
    std::vector<TField*> fields;
    GetFieldList(fields, keyFields);
    const std::vector<Variant> keys = KeyList(keyValues, fields.size());
    CursorPosChanged();
    InternalFirst();
    bool found = false;
    // Testing found before fetching leaves the cursor on the match, where the exact Resync below
    // reads it.
    while (!found && FetchRecord(FLocateBuffer, gmNext) == grOK) {
        // The fields read from FLocateBuffer while this lives, so the window's buffers are not
        // touched by the scan.
        TStateSaver reading(*this, dsFilter, &FLocateBuffer);
        found = true;
        for (size_t i = 0; i < fields.size() && found; ++i) found = FieldMatches(fields[i], keys[i], options);
    }
    if (found && syncCursor) Resync({rmExact, rmCenter});
    return found;
}

bool TDataSet::FetchLocateRecord() {
    CursorPosChanged();
    return FetchRecord(FLocateBuffer, gmCurrent) == grOK;
}

bool TDataSet::Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
    DoBeforeScroll();
    const bool found = LocateRecord(keyFields, keyValues, options, true);
    // A failed search fires the before-scroll event but not this one.
    if (found) DoAfterScroll();
    return found;
}

Variant TDataSet::Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields) {
    if (!LocateForLookup(keyFields, keyValues, resultFields)) return Null();
    // Relies on a successful LocateForLookup having left the found record in FLocateBuffer; the
    // result is read there and the active record stays the same.
    TStateSaver reading(*this, dsFilter, &FLocateBuffer);
    return FieldValues(resultFields);
}
