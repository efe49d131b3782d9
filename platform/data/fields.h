#pragma once
// TField and its kinds: the typed view of one column of a dataset's current
// record. A field holds no value of its own; it reads and writes the record
// buffer that the dataset's state selects (the active record, the record being
// calculated or filtered, the key buffer ...).
#include "platform/classes/alignment.h"
#include "platform/classes/component.h"
#include "platform/classes/type_names.h"
#include "platform/rtl/events.h"
#include "platform/rtl/variant.h"

class TDataSet;
class TStream;

// The order is fixed: code elsewhere maps these by ordinal.
enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd
};
QZ_ENUM_NAMES(TFieldType, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
              ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo,
              ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray,
              ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp,
              ftFMTBcd)

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
QZ_ENUM_NAMES(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)

enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

// Types whose values are byte or text blocks (blob, memo, graphic ...).
bool IsBlobFieldType(TFieldType type);
// The field class made for a field definition of `type`; nullptr for the
// types no field class stands for (cursors, objects, arrays).
TClass DefaultFieldClass(TFieldType type);

class TField;
using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
using TFieldGetTextEvent = TEvent<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = TEvent<void(TField* Sender, const String& Text)>;

class TField : public TComponent {
    QZ_OBJECT(TField, TComponent)
public:
    explicit TField(TComponent* owner);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Moves the field into `value`'s field list. Raises EDatabaseError
    // "Cannot perform this operation on an open dataset" when either dataset
    // is open.
    void SetDataSet(TDataSet* value);

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    // The 1-based position of the field's definition in the open dataset's
    // FieldDefs; 0 for calculated and lookup fields and while closed.
    Integer FieldNo() const { return FFieldNo; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind value);
    bool Calculated() const { return FFieldKind == fkCalculated || FFieldKind == fkInternalCalc; }
    bool Lookup() const { return FFieldKind == fkLookup; }

    // DisplayLabel answers FieldName until a label of its own is set.
    String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const String& value);
    String DisplayName() const { return DisplayLabel(); }
    // Characters the field's text usually needs; each kind has a default.
    Integer DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth(); }
    void SetDisplayWidth(Integer value);
    // Characters of a string field, decimals of a BCD field, 0 for most kinds.
    Integer Size() const { return FSize; }
    void SetSize(Integer value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& value) { FEditMask = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The position in the dataset's field list.
    Integer Index() const;
    void SetIndex(Integer value);

    // Lookup fields: the value is LookupResultField of the LookupDataSet
    // record whose LookupKeyFields equal this dataset's KeyFields. The result
    // is looked up each time (no cache).
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* value);
    const String& LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const String& value);
    const String& LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const String& value);
    const String& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const String& value);
    bool LookupCache() const { return FLookupCache; }
    void SetLookupCache(bool value) { FLookupCache = value; }

    bool IsNull() const;
    virtual bool IsBlob() const { return false; }
    // The dataset can be modified and the field is neither read-only nor a
    // calculated field (lookup fields can, through their key fields).
    bool CanModify() const;

    // Typed access to the value of the current record. Reading a Null value
    // gives 0, "" or False; a conversion the kind does not offer raises
    // EDatabaseError "Cannot access field '%s' as type %s"; text that is no
    // value of the kind raises the runtime's conversion error.
    virtual String AsString() const;
    virtual void SetAsString(const String& value);
    virtual Integer AsInteger() const;
    virtual void SetAsInteger(Integer value);
    virtual Int64 AsLargeInt() const;
    virtual void SetAsLargeInt(Int64 value);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual Currency AsCurrency() const;
    virtual void SetAsCurrency(Currency value);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual TDateTime AsDateTime() const;
    virtual void SetAsDateTime(TDateTime value);
    // Null for a Null value, else the value in the kind's Variant type.
    Variant AsVariant() const;
    void SetAsVariant(const Variant& value);
    Variant Value() const { return AsVariant(); }
    void SetValue(const Variant& value) { SetAsVariant(value); }
    void Clear() { SetAsVariant(Null()); }

    // The text to show (DisplayText) and to edit (Text), through OnGetText
    // when it is assigned. Setting Text goes through OnSetText when assigned.
    String DisplayText() const { return GetTextOf(true); }
    String Text() const { return GetTextOf(false); }
    void SetText(const String& value);

    // The value before the record was changed (the active record's stored
    // value while editing, Null for an inserted record) and the value now.
    Variant OldValue() const;
    Variant NewValue() const { return AsVariant(); }

    // Asks the controls of the dataset to focus the control bound to this field.
    void FocusControl();

    // The raw value of the current record as the dataset's state selects it;
    // false when it is Null.
    bool GetData(Variant& value) const;
    // Stores `value` (already of the kind's type, or Null) into the current
    // record: checks that the dataset is editing and the field may change,
    // runs OnValidate, then tells the dataset (OnChange and the data links).
    void SetData(const Variant& value);

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* value) override;

protected:
    // The value GetData reads, without copying it; nullptr when it is Null.
    // It stands until the record buffers change.
    const Variant* Data() const;
    // The same slot while it holds a value of Variant type `type`, the one
    // the kind stores, which a typed read gives back as it is; nullptr for
    // any other (Null, a reference, a type to convert).
    const Variant* StoredAs(TVarType type) const;
    // For the kinds' constructors.
    void SetDataType(TFieldType value) { FDataType = value; }
    // The text of the value without OnGetText; AsString unless a kind knows better.
    virtual String GetText(bool displayText) const;
    // `value` in the Variant type the kind stores; raises on values that do
    // not fit. Null stays Null.
    virtual Variant ConvertValue(const Variant& value) const;
    virtual Integer DefaultDisplayWidth() const { return 10; }
    // Tells the dataset's controls that something they show of the field changed.
    void PropertyChanged(bool layoutAffected);
    [[noreturn]] void AccessError(const char* typeName) const;
    // Raises EDatabaseError "%s is not a valid value for field '%s'. The
    // allowed range is %s to %s".
    [[noreturn]] void RangeError(const String& value, const String& min, const String& max) const;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDataSet;
    friend class TFieldDef;
    String GetTextOf(bool displayText) const;
    bool DisplayLabelStored() const { return !FDisplayLabel.empty(); }
    bool DisplayWidthStored() const { return FDisplayWidth > 0; }
    void CheckInactive() const;

    TDataSet* FDataSet = nullptr;
    String FFieldName;
    Integer FFieldNo = 0;
    // Where the value sits in a record buffer while the dataset is open; -1
    // otherwise.
    Integer FSlot = -1;
    TFieldType FDataType = ftUnknown;
    TFieldKind FFieldKind = fkData;
    String FDisplayLabel;
    Integer FDisplayWidth = 0;
    Integer FSize = 0;
    TAlignment FAlignment = taLeftJustify;
    String FEditMask;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FVisible = true;
    TDataSet* FLookupDataSet = nullptr;
    String FLookupKeyFields;
    String FLookupResultField;
    String FKeyFields;
    bool FLookupCache = false;
    bool FValidating = false;
};

class TStringField : public TField {
    QZ_OBJECT(TStringField, TField)
public:
    // Size 20. An empty text is stored as Null; longer text is cut to Size
    // characters.
    explicit TStringField(TComponent* owner);

    String AsString() const override;
    void SetAsString(const String& value) override;
    Integer AsInteger() const override;
    void SetAsInteger(Integer value) override;
    Int64 AsLargeInt() const override;
    void SetAsLargeInt(Int64 value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;
    TDateTime AsDateTime() const override;
    void SetAsDateTime(TDateTime value) override;

protected:
    Variant ConvertValue(const Variant& value) const override;
    Integer DefaultDisplayWidth() const override { return Size(); }
};

// Numbers: right-aligned, with DisplayFormat and EditFormat in FormatFloat's
// picture language.
class TNumericField : public TField {
    QZ_OBJECT(TNumericField, TField)
public:
    explicit TNumericField(TComponent* owner);

    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& value);
    const String& EditFormat() const { return FEditFormat; }
    void SetEditFormat(const String& value);

    // Empty text clears the value.
    void SetAsString(const String& value) override;

protected:
    String GetText(bool displayText) const override;
    // The text without a format picture.
    virtual String PlainText(bool displayText) const;
    // Text to a value of the kind.
    virtual void SetNumberText(const String& value) = 0;

private:
    String FDisplayFormat;
    String FEditFormat;
};

class TIntegerField : public TNumericField {
    QZ_OBJECT(TIntegerField, TNumericField)
public:
    explicit TIntegerField(TComponent* owner);

    String AsString() const override;
    Integer AsInteger() const override;
    void SetAsInteger(Integer value) override;
    Int64 AsLargeInt() const override;
    void SetAsLargeInt(Int64 value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    Currency AsCurrency() const override;
    void SetAsCurrency(Currency value) override;

    // The range a value must lie in; the type's range by default.
    Int64 MinValue() const { return FMinValue; }
    Int64 MaxValue() const { return FMaxValue; }

protected:
    // For the smaller integer kinds.
    void SetRange(Int64 minValue, Int64 maxValue) {
        FMinValue = minValue;
        FMaxValue = maxValue;
    }
    Variant ConvertValue(const Variant& value) const override;
    void SetNumberText(const String& value) override;
    Integer DefaultDisplayWidth() const override { return 11; }

private:
    Int64 FMinValue = -2147483647 - 1;
    Int64 FMaxValue = 2147483647;
};

class TSmallintField : public TIntegerField {
    QZ_OBJECT(TSmallintField, TIntegerField)
public:
    explicit TSmallintField(TComponent* owner);

protected:
    Integer DefaultDisplayWidth() const override { return 6; }
};

class TWordField : public TIntegerField {
    QZ_OBJECT(TWordField, TIntegerField)
public:
    explicit TWordField(TComponent* owner);

protected:
    Integer DefaultDisplayWidth() const override { return 5; }
};

class TAutoIncField : public TIntegerField {
    QZ_OBJECT(TAutoIncField, TIntegerField)
public:
    explicit TAutoIncField(TComponent* owner);
};

class TLargeintField : public TNumericField {
    QZ_OBJECT(TLargeintField, TNumericField)
public:
    explicit TLargeintField(TComponent* owner);

    String AsString() const override;
    Integer AsInteger() const override;
    void SetAsInteger(Integer value) override;
    Int64 AsLargeInt() const override;
    void SetAsLargeInt(Int64 value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;

protected:
    Variant ConvertValue(const Variant& value) const override;
    void SetNumberText(const String& value) override;
    Integer DefaultDisplayWidth() const override { return 15; }
};

class TFloatField : public TNumericField {
    QZ_OBJECT(TFloatField, TNumericField)
public:
    explicit TFloatField(TComponent* owner);

    String AsString() const override;
    Integer AsInteger() const override;
    void SetAsInteger(Integer value) override;
    Int64 AsLargeInt() const override;
    void SetAsLargeInt(Int64 value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    Currency AsCurrency() const override;
    void SetAsCurrency(Currency value) override;

    // Significant digits of the text without a format picture (2 to 15).
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer value);
    // Show the value as money (the locale's currency format).
    bool IsCurrency() const { return FCurrency; }
    void SetCurrency(bool value);

protected:
    Variant ConvertValue(const Variant& value) const override;
    String PlainText(bool displayText) const override;
    void SetNumberText(const String& value) override;

private:
    Integer FPrecision = 15;
    bool FCurrency = false;
};

class TCurrencyField : public TFloatField {
    QZ_OBJECT(TCurrencyField, TFloatField)
public:
    explicit TCurrencyField(TComponent* owner);
};

// Fixed-point numbers held as Currency (four decimals).
class TBCDField : public TNumericField {
    QZ_OBJECT(TBCDField, TNumericField)
public:
    // Size (decimals) 4.
    explicit TBCDField(TComponent* owner);

    String AsString() const override;
    Integer AsInteger() const override;
    void SetAsInteger(Integer value) override;
    Int64 AsLargeInt() const override;
    void SetAsLargeInt(Int64 value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    Currency AsCurrency() const override;
    void SetAsCurrency(Currency value) override;

    // Total digits; 0 leaves it to the dataset's definition.
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer value);
    bool IsCurrency() const { return FCurrency; }
    void SetCurrency(bool value);

protected:
    Variant ConvertValue(const Variant& value) const override;
    String PlainText(bool displayText) const override;
    void SetNumberText(const String& value) override;

private:
    Integer FPrecision = 0;
    bool FCurrency = false;
};

class TBooleanField : public TField {
    QZ_OBJECT(TBooleanField, TField)
public:
    explicit TBooleanField(TComponent* owner);

    String AsString() const override;
    // Accepts any leading part of the true or false text, in any letter
    // case; empty text clears. Raises EDatabaseError "'%s' is not a valid
    // boolean value for field '%s'".
    void SetAsString(const String& value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;

    // "TrueText;FalseText"; empty means "True;False".
    const String& DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const String& value);

protected:
    Variant ConvertValue(const Variant& value) const override;
    Integer DefaultDisplayWidth() const override;

private:
    String FDisplayValues;
    String FTrueText = "True";
    String FFalseText = "False";
};

// Dates and times held as TDateTime.
class TDateTimeField : public TField {
    QZ_OBJECT(TDateTimeField, TField)
public:
    explicit TDateTimeField(TComponent* owner);

    String AsString() const override;
    void SetAsString(const String& value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    TDateTime AsDateTime() const override;
    void SetAsDateTime(TDateTime value) override;

    // A FormatDateTime picture for the display text; empty shows the
    // locale's default form of the kind.
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& value);

protected:
    Variant ConvertValue(const Variant& value) const override;
    String GetText(bool displayText) const override;
    // The FormatDateTime picture of the kind's default text.
    virtual String DefaultFormat() const;
    // Text to a date-time value of the kind.
    virtual TDateTime TextToValue(const String& text) const;
    // The value as the kind stores it (dates without time, times without date).
    virtual TDateTime Normalize(TDateTime value) const { return value; }
    Integer DefaultDisplayWidth() const override { return 18; }

private:
    String FDisplayFormat;
};

class TDateField : public TDateTimeField {
    QZ_OBJECT(TDateField, TDateTimeField)
public:
    explicit TDateField(TComponent* owner);

protected:
    String DefaultFormat() const override;
    TDateTime TextToValue(const String& text) const override;
    TDateTime Normalize(TDateTime value) const override;
    Integer DefaultDisplayWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField {
    QZ_OBJECT(TTimeField, TDateTimeField)
public:
    explicit TTimeField(TComponent* owner);

protected:
    String DefaultFormat() const override;
    TDateTime TextToValue(const String& text) const override;
    TDateTime Normalize(TDateTime value) const override;
    Integer DefaultDisplayWidth() const override { return 10; }
};

// Byte blocks (the value is a string of bytes). The display text names the
// kind: "(BLOB)" with data, "(Blob)" without.
class TBlobField : public TField {
    QZ_OBJECT(TBlobField, TField)
public:
    explicit TBlobField(TComponent* owner);

    bool IsBlob() const override { return true; }
    String AsString() const override;
    void SetAsString(const String& value) override;

    // One of the blob types (ftBlob, ftMemo, ftGraphic, ftFmtMemo, ...).
    TFieldType BlobType() const { return DataType(); }
    void SetBlobType(TFieldType value);

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName) const;

protected:
    Variant ConvertValue(const Variant& value) const override;
    String GetText(bool displayText) const override;
    // The display-text name of the kind, "BLOB" for this one.
    virtual String KindName() const;
};

class TMemoField : public TBlobField {
    QZ_OBJECT(TMemoField, TBlobField)
public:
    explicit TMemoField(TComponent* owner);

protected:
    String KindName() const override { return "MEMO"; }
};

class TGraphicField : public TBlobField {
    QZ_OBJECT(TGraphicField, TBlobField)
public:
    explicit TGraphicField(TComponent* owner);

protected:
    String KindName() const override { return "GRAPHIC"; }
};
