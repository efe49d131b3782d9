#pragma once
// The fields of the in-memory record store. A field is a typed slot of every
// record its store lays out; it reads and writes that slot in one record at a
// time (its store's current record, or a fixed buffer for TQzMemoryFieldB).
// Every slot carries its own null flag.
#include "lib/foundation/values/data_type.h"
#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"

class TStream;
class TMemoryStream;
class TStrings;
class TReader;
class TWriter;
class TQzMemoryFields;

// A record: one zero-initialised buffer laid out by a store's field list. Each
// field's 8-byte slot is followed by its null-flag byte (0 Null, 1 a value).
using TQzRecordBuffer = Byte*;

class TQzCustomMemoryField : public TObject {
    QZ_OBJECT(TQzCustomMemoryField, TObject)
public:
    // Start of the slot in a record.
    Integer Offset() const { return FOffset; }
    TQzDataType DataType() const { return FDataType; }
    // The slot holds an object reference instead of a value.
    bool IsObject() const { return FIsObject; }
    // Position in the field list.
    Integer Index() const { return FIndex; }
    // Direction of this field when it is a sort key.
    bool Ascending() const { return FAscending; }
    void SetAscending(bool value) { FAscending = value; }
    // An object field that destroys the object it loses.
    bool OwnsObject() const { return FOwnsObject; }
    void SetOwnsObject(bool value) { FOwnsObject = value; }

    // The record this field works on; raises EInvalidOperation when there is none.
    virtual TQzRecordBuffer GetRecord() const = 0;

    bool IsNull() const;
    // Frees what the slot owns (text, stream, owned object) and makes it Null.
    void Clear();

    // Numeric reads convert from the field's type without looking at the null
    // flag: a Null slot, like an empty text, reads as 0. Writes convert into the
    // field's type and set the flag; a write that raises leaves the slot as it
    // was. Object fields raise "Invalid DataType"; so do Binary fields, and
    // Memo fields for anything but text.
    Int64 AsLargeInt() const;
    void SetAsLargeInt(Int64 value);
    // The amount times 10000.
    Int64 AsCurrency() const;
    void SetAsCurrency(Int64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    // Empty for Null. Writing an empty text gives a field that is not Null.
    String AsString() const;
    void SetAsString(const String& value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);
    // Null for Null; else an Int64, Currency, Double, String or date Variant.
    // Writing Null clears the field.
    Variant Value() const;
    void SetValue(const Variant& value);

    // Object fields only, else "Invalid DataType". Writing nil makes the field
    // Null; with OwnsObject the previous object is destroyed.
    TObject* AsObject() const;
    void SetAsObject(TObject* value);

    // Binary and Memo fields only ("Invalid BlobType" otherwise). The record
    // owns the stream: callers use it, never free it.
    // The field's stream rewound to 0, or nil when there is none.
    TMemoryStream* GetBlobStream() const;
    // Replaces the stream by a new empty one.
    TMemoryStream* CreateBlobStream();
    // Replaces the stream by a copy of the whole source; a nil source leaves no
    // stream. Either way the field is not Null.
    void LoadFromStream(TStream* source);
    // Copies the whole field stream into dest; nothing when either is missing.
    void SaveToStream(TStream* dest) const;
    // The same through a string list, as its text.
    void LoadFromStrings(TStrings* source);
    void SaveToStrings(TStrings* dest) const;

    // The value in the form-stream value encoding; a value that cannot be read
    // raises and leaves the field as it was.
    void ReadValue(TReader& reader);
    void WriteValue(TWriter& writer) const;

protected:
    TQzCustomMemoryField() = default;
    // Raises "Invalid DataType" on an object field.
    void CheckValueField() const;

    Integer FOffset = 0;
    TQzDataType FDataType = dtyInteger;
    bool FIsObject = false;
    Integer FIndex = 0;
    bool FAscending = true;
    bool FOwnsObject = false;

private:
    Byte* Record() const;
    void CheckBlobField() const;
    // Frees what the slot owns without touching the flag.
    void FreeSlotValue(Byte* record) const;
    void StoreText(Byte* record, const String& value);
    void StoreStream(Byte* record, TMemoryStream* stream);
};

class TQzMemoryField : public TQzCustomMemoryField {
    QZ_OBJECT(TQzMemoryField, TQzCustomMemoryField)
public:
    // Removes the field from every record of its store and from its list.
    ~TQzMemoryField() override;

    TQzMemoryFields* Fields() const { return FFields; }
    // The store's current record.
    TQzRecordBuffer GetRecord() const override;

    // Takes this field's value from the same field of another record of the
    // same layout; a Null source gives a Null field.
    void CopyFrom(TQzRecordBuffer record);

    // Retypes the field over all records when the type differs.
    void SetDataType(TQzDataType value);
    // Retypes the field over all records: values convert to the new type (a
    // value that does not convert becomes 0 or an empty text, not Null); Null
    // stays Null; values of Binary, Memo and object fields are dropped.
    void ChangeType(TQzDataType dataType, bool isObject);

private:
    friend class TQzMemoryFields;
    TQzMemoryField(TQzMemoryFields* fields, TQzDataType dataType, bool isObject);

    TQzMemoryFields* FFields;
};

// A view of one field on a fixed record buffer, to read the same field of
// another record without moving the store's current record.
class TQzMemoryFieldB : public TQzCustomMemoryField {
    QZ_OBJECT(TQzMemoryFieldB, TQzCustomMemoryField)
public:
    TQzMemoryFieldB(const TQzCustomMemoryField& field, TQzRecordBuffer buffer);

    TQzRecordBuffer GetRecord() const override;

private:
    TQzRecordBuffer FBuffer;
};
