// Fields: null flags, clearing, object references, streams and copying
// between records.
#include <memory>

#include "lib/record_store/memory_data.h"
#include "lib/record_store/memory_slot.h"
#include "lib/record_store/memory_text.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/streams.h"

using namespace qz_memory_detail;

// Manages what a slot owns: texts, streams and, if the field says so, objects. Replacing a value
// builds the new content first, then frees the old through FreeSlotValue, writes the slot and sets
// the flag. The base class does this on whatever buffer GetRecord returns: the store's current
// record for a field in a list, a fixed buffer for a view. Copying between records joins the two,
// reading through a view and writing through the field.
QZ_DEFINE_CLASS(TQzCustomMemoryField)
QZ_DEFINE_CLASS(TQzMemoryField)
QZ_DEFINE_CLASS(TQzMemoryFieldB)

Byte* TQzCustomMemoryField::Record() const {
    Byte* record = GetRecord();
    if (!record) throw EInvalidOperation("No current record");
    return record;
}

void TQzCustomMemoryField::CheckValueField() const {
    if (FIsObject) throw Exception("Invalid DataType");
}

void TQzCustomMemoryField::CheckBlobField() const {
    // Object fields are refused first, with "Invalid DataType"; only value fields of another type
    // get "Invalid BlobType".
    CheckValueField();
    if (FDataType != dtyBinary && FDataType != dtyMemo) throw Exception("Invalid BlobType");
}

void TQzCustomMemoryField::FreeSlotValue(Byte* record) const {
    // Tested before the data type, which says nothing about the pointer in an object slot. An
    // object that is not owned is merely forgotten.
    if (FIsObject) {
        if (FOwnsObject) delete ReadSlotPointer<TObject>(record, FOffset);
    } else if (FDataType == dtyString) {
        FreeText(ReadSlotPointer<void>(record, FOffset));
    } else if (FDataType == dtyBinary || FDataType == dtyMemo) {
        delete ReadSlotPointer<TMemoryStream>(record, FOffset);
    }
    // Zeroing keeps a later call from freeing the same pointer again, and makes a cleared number
    // read as 0, since numeric reads ignore the flag.
    WriteSlot<Int64>(record, FOffset, 0);
}

void TQzCustomMemoryField::StoreText(Byte* record, const String& value) {
    // Copied before the old text is freed, so a failing allocation leaves the slot as it was.
    void* text = NewText(value);
    FreeSlotValue(record);
    WriteSlot(record, FOffset, text);
    SetSlotFlag(record, FOffset, true);
}

// The record takes ownership of the stream. A nil stream still sets the flag, so a field can be
// not Null and have no stream.
void TQzCustomMemoryField::StoreStream(Byte* record, TMemoryStream* stream) {
    FreeSlotValue(record);
    WriteSlot(record, FOffset, stream);
    SetSlotFlag(record, FOffset, true);
}

bool TQzCustomMemoryField::IsNull() const { return SlotIsNull(Record(), FOffset); }

void TQzCustomMemoryField::Clear() {
    Byte* record = Record();
    FreeSlotValue(record);
    SetSlotFlag(record, FOffset, false);
}

TObject* TQzCustomMemoryField::AsObject() const {
    if (!FIsObject) throw Exception("Invalid DataType");
    return ReadSlotPointer<TObject>(Record(), FOffset);
}

void TQzCustomMemoryField::SetAsObject(TObject* value) {
    if (!FIsObject) throw Exception("Invalid DataType");
    Byte* record = Record();
    // Storing the object the field already owns must not destroy it.
    if (ReadSlotPointer<TObject>(record, FOffset) != value) {
        // Destroys the previous object only with OwnsObject.
        FreeSlotValue(record);
        WriteSlot(record, FOffset, value);
    }
    SetSlotFlag(record, FOffset, value != nullptr);
}

TMemoryStream* TQzCustomMemoryField::GetBlobStream() const {
    CheckBlobField();
    auto* stream = ReadSlotPointer<TMemoryStream>(Record(), FOffset);
    if (stream) stream->SetPosition(0);
    return stream;
}

TMemoryStream* TQzCustomMemoryField::CreateBlobStream() {
    CheckBlobField();
    Byte* record = Record();
    auto stream = std::make_unique<TMemoryStream>();
    StoreStream(record, stream.get());
    // The record already owns the stream; release keeps the local pointer from destroying it on
    // return.
    return stream.release();
}

void TQzCustomMemoryField::LoadFromStream(TStream* source) {
    CheckBlobField();
    Byte* record = Record();
    // The copy is taken before the old stream goes, which may be the source itself.
    std::unique_ptr<TMemoryStream> copy;
    if (source) {
        copy = std::make_unique<TMemoryStream>();
        copy->LoadFromStream(*source);
    }
    StoreStream(record, copy.release());
}

void TQzCustomMemoryField::SaveToStream(TStream* dest) const {
    CheckBlobField();
    auto* stream = ReadSlotPointer<TMemoryStream>(Record(), FOffset);
    // A field's own stream as the target is skipped, since it already holds the content.
    if (!stream || !dest || dest == stream) return;
    // A count of 0 asks for the whole source from its start, wherever the stream stood.
    dest->CopyFrom(*stream, 0);
}

void TQzCustomMemoryField::LoadFromStrings(TStrings* source) {
    CheckBlobField();
    Byte* record = Record();
    std::unique_ptr<TMemoryStream> copy;
    if (source) {
        copy = std::make_unique<TMemoryStream>();
        source->SaveToStream(*copy);
        // Saving leaves the position at the end, so the copy is rewound before it is stored.
        copy->SetPosition(0);
    }
    StoreStream(record, copy.release());
}

void TQzCustomMemoryField::SaveToStrings(TStrings* dest) const {
    CheckBlobField();
    auto* stream = ReadSlotPointer<TMemoryStream>(Record(), FOffset);
    if (!stream || !dest) return;
    // Loading strings starts at the current position, so an earlier reader's position would cut
    // off the beginning.
    stream->SetPosition(0);
    dest->LoadFromStream(*stream);
}

// ---- TQzMemoryField ----------------------------------------------------------

TQzMemoryField::TQzMemoryField(TQzMemoryFields* fields, TQzDataType dataType, bool isObject) : FFields(fields) {
    FDataType = dataType;
    FIsObject = isObject;
}

TQzMemoryField::~TQzMemoryField() {
    // Remove takes the slot out of the records, so the field must still be intact here; without a
    // list there is nothing to leave.
    if (FFields) FFields->Remove(this);
}

TQzRecordBuffer TQzMemoryField::GetRecord() const { return FFields->Data()->CurrentRecord(); }

void TQzMemoryField::CopyFrom(TQzRecordBuffer record) {
    CheckValueField();
    // The view reads the other record while the current record stays the target, so both are
    // reachable at once.
    const TQzMemoryFieldB source(*this, record);
    if (source.IsNull()) {
        Clear();
        return;
    }
    switch (FDataType) {
        case dtyInteger: SetAsLargeInt(source.AsLargeInt()); break;
        case dtyCurrency: SetAsCurrency(source.AsCurrency()); break;
        case dtyDouble: SetAsFloat(source.AsFloat()); break;
        case dtyDateTime: SetAsDateTime(source.AsDateTime()); break;
        case dtyString: SetAsString(source.AsString()); break;
        case dtyBinary:
        case dtyMemo:
            // A source that is not Null but has no stream gives an empty stream here, which keeps
            // the target not Null.
            if (TMemoryStream* stream = source.GetBlobStream()) LoadFromStream(stream);
            else CreateBlobStream();
            break;
    }
}

void TQzMemoryField::SetDataType(TQzDataType value) {
    if (value != FDataType) ChangeType(value, FIsObject);
}

void TQzMemoryField::ChangeType(TQzDataType dataType, bool isObject) { FFields->Retype(this, dataType, isObject); }

// ---- TQzMemoryFieldB ---------------------------------------------------------

TQzMemoryFieldB::TQzMemoryFieldB(const TQzCustomMemoryField& field, TQzRecordBuffer buffer) : FBuffer(buffer) {
    // The layout is copied once, so a view must not outlive a change to the field list or to the
    // field's type, nor the buffer it points to.
    FOffset = field.Offset();
    FDataType = field.DataType();
    FIsObject = field.IsObject();
    FIndex = field.Index();
    FAscending = field.Ascending();
}

TQzRecordBuffer TQzMemoryFieldB::GetRecord() const { return FBuffer; }
