#include "platform/data/field_defs.h"

#include "platform/data/dataset.h"
#include "platform/data/db_errors.h"
#include "platform/rtl/text.h"

namespace {
// The names of "A;B", blanks around each name removed.
std::vector<String> SplitNames(const String& names) {
    std::vector<String> result;
    size_t start = 0;
    while (start <= names.size()) {
        const size_t end = names.find(';', start);
        const String name = Trim(names.substr(start, end == String::npos ? String::npos : end - start));
        if (!name.empty()) result.push_back(name);
        if (end == String::npos) break;
        start = end + 1;
    }
    return result;
}
}  // namespace

// ---- TFieldDef ----

TFieldDef::TFieldDef(TCollection* collection) : TCollectionItem(collection) {}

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

TField* TFieldDef::CreateField(TComponent* owner, TDataSet* dataSet) const {
    const TClass fieldClass = DefaultFieldClass(FDataType);
    if (!fieldClass) DatabaseErrorFmt(SUnknownFieldType, {FName});
    TField* field = static_cast<TField*>(CreateComponent(fieldClass, owner));
    try {
        field->SetFieldName(FName);
        field->FDataType = FDataType;
        if (FDataType == ftString || FDataType == ftFixedChar || FDataType == ftWideString || FDataType == ftBCD ||
            FDataType == ftFMTBcd || FDataType == ftGuid)
            field->SetSize(FSize);
        field->SetRequired(FRequired);
        if (FInternalCalcField) field->SetFieldKind(fkInternalCalc);
        if (auto* floatField = As<TFloatField>(field); floatField && FPrecision > 0) floatField->SetPrecision(FPrecision);
        if (auto* bcdField = As<TBCDField>(field)) bcdField->SetPrecision(FPrecision);
        field->SetDataSet(dataSet);
    } catch (...) {
        delete field;
        throw;
    }
    return field;
}

// ---- TFieldDefs ----

TFieldDefs::TFieldDefs(TDataSet* dataSet) : TOwnedCollection(dataSet, TFieldDef::StaticClass()), FDataSet(dataSet) {}

TFieldDef* TFieldDefs::Items(Integer index) const { return static_cast<TFieldDef*>(TCollection::Items(index)); }

TFieldDef* TFieldDefs::AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }

TFieldDef* TFieldDefs::Add(const String& name, TFieldType dataType, Integer size, bool required) {
    if (name.empty()) DatabaseErrorFmt(SFieldNotFound, {name}, FDataSet);
    if (IndexOf(name) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {name}, FDataSet);
    if (size < 0) DatabaseError(SInvalidFieldSize, FDataSet);
    BeginUpdate();
    TFieldDef* def = nullptr;
    try {
        def = AddFieldDef();
        def->SetName(name);
        def->SetDataType(dataType);
        def->SetSize(size);
        def->SetRequired(required);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return def;
}

Integer TFieldDefs::IndexOf(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), name)) return i;
    return -1;
}

TFieldDef* TFieldDefs::FindDef(const String& name) const {
    const Integer index = IndexOf(name);
    return index < 0 ? nullptr : Items(index);
}

TFieldDef* TFieldDefs::Find(const String& name) const {
    TFieldDef* def = FindDef(name);
    if (!def) DatabaseErrorFmt(SFieldNotFound, {name}, FDataSet);
    return def;
}

void TFieldDefs::Update() {
    if (FUpdated) return;
    FDataSet->InternalInitFieldDefs();
    FUpdated = true;
}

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

TIndexDef* TIndexDefs::GetIndexForFields(const String& fields, bool caseInsensitive) const {
    const std::vector<String> wanted = SplitNames(fields);
    if (wanted.empty()) return nullptr;
    for (Integer i = 0; i < Count(); ++i) {
        TIndexDef* def = Items(i);
        if (def->Options().Contains(ixExpression)) continue;
        if (def->Options().Contains(ixCaseInsensitive) != caseInsensitive) continue;
        const std::vector<String> indexed = SplitNames(def->Fields());
        if (indexed.size() < wanted.size()) continue;
        bool leading = true;
        for (size_t k = 0; k < wanted.size() && leading; ++k) leading = AnsiSameText(indexed[k], wanted[k]);
        if (leading) return def;
    }
    return nullptr;
}

TIndexDef* TIndexDefs::FindIndexForFields(const String& fields) const {
    TIndexDef* def = GetIndexForFields(fields, false);
    if (!def) def = GetIndexForFields(fields, true);
    if (!def) DatabaseErrorFmt(SNoIndexForFields, {fields}, FDataSet);
    return def;
}

void TIndexDefs::Update() {
    if (FUpdated) return;
    FDataSet->UpdateIndexDefs();
    FUpdated = true;
}

void TIndexDefs::Update(TCollectionItem*) { FUpdated = false; }
