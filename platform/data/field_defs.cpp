/*
 * Keeps the lists of field and index definitions of a dataset and makes field objects from them.
 * Each list is filled on demand by asking the dataset, and a flag remembers that it is current; a
 * change reported by the collection clears the flag, so the next Update asks again. Names are
 * looked up without regard to letter case, and Add refuses a name already in the list.
 */
#include "platform/data/field_defs.h"

#include "platform/data/dataset.h"
#include "platform/data/db_errors.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

// ---- TFieldDef ----

TFieldDef::TFieldDef(TCollection* collection) : TCollectionItem(collection) {}

// An equal value returns early, so it does not mark the list as out of date; a real change is
// reported through Changed.
void TFieldDef::SetName(const String& value) {
    if (value == FName) return;
    FName = value;
    Changed(false);
}

void TFieldDef::SetDataType(TFieldType value) {
    if (value == FDataType) return;
    FDataType = value;
    Changed(false);
}

void TFieldDef::SetSize(Integer value) {
    if (value == FSize) return;
    if (value < 0) DatabaseError(SInvalidFieldSize);
    FSize = value;
    Changed(false);
}

// Builds the field detached and attaches it last. While it has no dataset, its setters skip the
// check for an open one, and SetDataSet needs the name in place to check it against the dataset's
// other fields.
TField* TFieldDef::CreateField(TComponent* owner, TDataSet* dataSet) const {
    const TClass fieldClass = DefaultFieldClass(FDataType);
    if (!fieldClass) DatabaseErrorFmt(SUnknownFieldType, {FName});
    TField* field = static_cast<TField*>(CreateComponent(fieldClass, owner));
    {
        // A setter or SetDataSet may raise, for instance when the dataset is open; the half-built
        // field is then deleted instead of staying with its owner.
        TScopeFail undo([&] { delete field; });
        field->SetFieldName(FName);
        // Set directly because one class serves several types: a TStringField may stand for
        // ftString or ftGuid.
        field->FDataType = FDataType;
        if (FDataType == ftString || FDataType == ftFixedChar || FDataType == ftWideString || FDataType == ftBCD ||
            FDataType == ftFMTBcd || FDataType == ftGuid)
            field->SetSize(FSize);
        field->SetRequired(FRequired);
        if (FInternalCalcField) field->SetFieldKind(fkInternalCalc);
        // A precision of 0 means unstated, so a float field keeps its default of 15. A BCD field
        // takes the 0 as it is, since there it has a meaning of its own.
        if (auto* floatField = As<TFloatField>(field); floatField && FPrecision > 0)
            floatField->SetPrecision(FPrecision);
        if (auto* bcdField = As<TBCDField>(field)) bcdField->SetPrecision(FPrecision);
        field->SetDataSet(dataSet);
    }
    return field;
}

// ---- TFieldDefs ----

TFieldDefs::TFieldDefs(TDataSet* dataSet) : TOwnedCollection(dataSet, TFieldDef::StaticClass()), FDataSet(dataSet) {}

TFieldDef* TFieldDefs::Items(Integer index) const { return static_cast<TFieldDef*>(TCollection::Items(index)); }

TFieldDef* TFieldDefs::AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }

// All arguments are checked before anything is added, so a refused call leaves the list as it was.
TFieldDef* TFieldDefs::Add(const String& name, TFieldType dataType, Integer size, bool required) {
    if (name.empty()) DatabaseErrorFmt(SFieldNotFound, {name}, FDataSet);
    if (IndexOf(name) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {name}, FDataSet);
    if (size < 0) DatabaseError(SInvalidFieldSize, FDataSet);
    BeginUpdate();
    TFieldDef* def = nullptr;
    // Runs on every way out, so BeginUpdate is matched even when a setter raises.
    TScopeExit endUpdate([&] { EndUpdate(); });
    def = AddFieldDef();
    def->SetName(name);
    def->SetDataType(dataType);
    def->SetSize(size);
    def->SetRequired(required);
    return def;
}

Integer TFieldDefs::IndexOf(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), name)) return i;
    return -1;
}

// The quiet lookup, for callers that can do without the definition; Find raises instead.
TFieldDef* TFieldDefs::FindDef(const String& name) const {
    const Integer index = IndexOf(name);
    return index < 0 ? nullptr : Items(index);
}

TFieldDef* TFieldDefs::Find(const String& name) const {
    TFieldDef* def = FindDef(name);
    if (!def) DatabaseErrorFmt(SFieldNotFound, {name}, FDataSet);
    return def;
}

// The flag is set last: definitions added during the fill clear it through the other Update, and
// if the fill raises it stays false, so the next call tries again.
void TFieldDefs::Update() {
    if (FUpdated) return;
    FDataSet->InternalInitFieldDefs();
    FUpdated = true;
}

// The collection's change hook. It ignores which item changed, as one change makes the whole list
// out of date.
void TFieldDefs::Update(TCollectionItem*) { FUpdated = false; }

// ---- TIndexDef ----

TIndexDef::TIndexDef(TCollection* collection) : TCollectionItem(collection) {}

void TIndexDef::SetName(const String& value) {
    if (value == FName) return;
    FName = value;
    Changed(false);
}

// ---- TIndexDefs ----

TIndexDefs::TIndexDefs(TDataSet* dataSet) : TOwnedCollection(dataSet, TIndexDef::StaticClass()), FDataSet(dataSet) {}

TIndexDef* TIndexDefs::Items(Integer index) const { return static_cast<TIndexDef*>(TCollection::Items(index)); }

TIndexDef* TIndexDefs::AddIndexDef() { return static_cast<TIndexDef*>(TCollection::Add()); }

// Only a name already taken is refused; the field list is not checked here against the dataset's
// fields.
TIndexDef* TIndexDefs::Add(const String& name, const String& fields, TIndexOptions options) {
    if (IndexOf(name) >= 0) DatabaseErrorFmt(SDuplicateIndexName, {name}, FDataSet);
    TIndexDef* def = AddIndexDef();
    def->SetName(name);
    def->SetFields(fields);
    def->SetOptions(options);
    return def;
}

Integer TIndexDefs::IndexOf(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), name)) return i;
    return -1;
}

TIndexDef* TIndexDefs::Find(const String& name) const {
    const Integer index = IndexOf(name);
    if (index < 0) DatabaseErrorFmt(SIndexNotFound, {name}, FDataSet);
    return Items(index);
}

// Follows the same order as TFieldDefs::Update: fill first, then set the flag, so that a failed
// fill is repeated.
void TIndexDefs::Update() {
    if (FUpdated) return;
    FDataSet->UpdateIndexDefs();
    FUpdated = true;
}

void TIndexDefs::Update(TCollectionItem*) { FUpdated = false; }
