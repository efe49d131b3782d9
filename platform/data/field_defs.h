#pragma once
// Field and index definitions: what the engine says a dataset's records and
// indexes are made of, whether or not fields exist for them.
#include "platform/classes/collection.h"
#include "platform/data/fields.h"
#include "platform/rtl/set.h"

class TDataSet;
class TFieldDefs;

class TFieldDef : public TCollectionItem {
    QZ_OBJECT(TFieldDef, TCollectionItem)
public:
    explicit TFieldDef(TCollection* collection);

    const String& Name() const { return FName; }
    void SetName(const String& value);
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value);
    // Characters of a string, decimals of a BCD number, 0 otherwise.
    Integer Size() const { return FSize; }
    void SetSize(Integer value);
    // Total digits of a number; 0 when the definition does not say.
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer value) { FPrecision = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool InternalCalcField() const { return FInternalCalcField; }
    void SetInternalCalcField(bool value) { FInternalCalcField = value; }
    // The 1-based position in the definitions.
    Integer FieldNo() const { return Index() + 1; }

    // A field of the definition's class for `dataSet`, owned by `owner`.
    // Raises EDatabaseError "Field '%s' is of an unknown type" for a type
    // without a field class.
    TField* CreateField(TComponent* owner, TDataSet* dataSet) const;

protected:
    String GetDisplayName() const override { return FName; }

private:
    String FName;
    TFieldType FDataType = ftUnknown;
    Integer FSize = 0;
    Integer FPrecision = 0;
    bool FRequired = false;
    bool FInternalCalcField = false;
};

class TFieldDefs : public TOwnedCollection {
    QZ_OBJECT(TFieldDefs, TOwnedCollection)
public:
    explicit TFieldDefs(TDataSet* dataSet);

    TDataSet* DataSet() const { return FDataSet; }
    TFieldDef* Items(Integer index) const;
    TFieldDef* operator[](Integer index) const { return Items(index); }
    TFieldDef* AddFieldDef();
    // Raises EDatabaseError "Duplicate field name '%s'" when the name is taken
    // and "Invalid field size" for a negative size.
    TFieldDef* Add(const String& name, TFieldType dataType, Integer size = 0, bool required = false);
    // -1 / nullptr when there is no definition of that name (any letter case).
    Integer IndexOf(const String& name) const;
    TFieldDef* FindDef(const String& name) const;
    // Raises EDatabaseError "Field '%s' not found" with the dataset's name.
    TFieldDef* Find(const String& name) const;
    // Fills the definitions from the engine, also while the dataset is closed.
    void Update();
    // The definitions match the engine's (set by Update, cleared by changes).
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool value) { FUpdated = value; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TDataSet* FDataSet;
    bool FUpdated = false;
};

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression };
QZ_ENUM_NAMES(TIndexOption, ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression)
using TIndexOptions = TSet<TIndexOption, 8>;

class TIndexDef : public TCollectionItem {
    QZ_OBJECT(TIndexDef, TCollectionItem)
public:
    explicit TIndexDef(TCollection* collection);

    const String& Name() const { return FName; }
    void SetName(const String& value);
    // The indexed fields, "A;B".
    const String& Fields() const { return FFields; }
    void SetFields(const String& value) { FFields = value; }
    TIndexOptions Options() const { return FOptions; }
    void SetOptions(TIndexOptions value) { FOptions = value; }

protected:
    String GetDisplayName() const override { return FName; }

private:
    String FName;
    String FFields;
    TIndexOptions FOptions;
};

class TIndexDefs : public TOwnedCollection {
    QZ_OBJECT(TIndexDefs, TOwnedCollection)
public:
    explicit TIndexDefs(TDataSet* dataSet);

    TDataSet* DataSet() const { return FDataSet; }
    TIndexDef* Items(Integer index) const;
    TIndexDef* operator[](Integer index) const { return Items(index); }
    TIndexDef* AddIndexDef();
    // Raises EDatabaseError "Duplicate index name '%s'".
    TIndexDef* Add(const String& name, const String& fields, TIndexOptions options);
    Integer IndexOf(const String& name) const;
    // Raises EDatabaseError "Index '%s' not found".
    TIndexDef* Find(const String& name) const;
    // Fills the definitions from the engine (TDataSet::UpdateIndexDefs).
    void Update();
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool value) { FUpdated = value; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TDataSet* FDataSet;
    bool FUpdated = false;
};
