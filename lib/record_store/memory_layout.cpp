// The layout of records: the field list, and adding, removing and retyping a
// field over every record the store's holder reports.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "lib/record_store/memory_data.h"
#include "lib/record_store/memory_slot.h"
#include "lib/record_store/memory_text.h"
#include "platform/rtl/format.h"
#include "platform/rtl/scope_exit.h"

using namespace qz_memory_detail;

// Keeps the field list and the record buffers in step. A record is one heap block with FieldSize
// bytes per field, so adding, removing or retyping a field has to rewrite the buffers that
// GetRecordCells reports. A cell is the address of the holder's own record pointer, which lets a
// reallocated buffer be written back where the holder keeps it. Clearing a field acts on
// FCurrentRecord, so the code here selects a record before clearing it. FRecordSize and the
// offsets change only after the buffers have changed, and AllocRecord sizes new records from them.
QZ_DEFINE_CLASS(TQzMemoryFields)
QZ_DEFINE_CLASS(TQzMemoryData)

namespace {

// Field i starts at i * 9 with its flag at byte 8 of that stretch: the third field has its slot at
// 18 and its flag at 26, and a record of three fields takes 27 bytes.
constexpr int FieldSize = SlotSize + 1;  // the slot and its null flag

void CheckDataType(TQzDataType dataType) {
    if (dataType < dtyInteger || dataType > dtyMemo) throw Exception("Invalid DataType");
}

// Values of these kinds do not survive a change of type.
bool DropsValueOnRetype(TQzDataType dataType, bool isObject) {
    return isObject || dataType == dtyBinary || dataType == dtyMemo;
}

// One free-standing slot of a given type, to convert a value into before any
// record changes.
class TScratchField final : public TQzCustomMemoryField {
public:
    explicit TScratchField(TQzDataType dataType) { FDataType = dataType; }
    TQzRecordBuffer GetRecord() const override { return const_cast<Byte*>(FSlot); }
    Int64 SlotBits() const { return ReadSlot<Int64>(FSlot, 0); }
    // Does not free a text the slot points to: Retype has copied that pointer into its own list,
    // which owns it from then on.
    void Reset() { std::memset(FSlot, 0, sizeof FSlot); }

private:
    Byte FSlot[FieldSize] = {};
};

// Writes the value of a field of another type into the scratch slot; a value
// that does not convert leaves it zero.
void ConvertInto(TScratchField& target, const TQzCustomMemoryField& source) {
    target.Reset();
    try {
        // Each value is read in its own natural type, and the setter for that type leaves the
        // conversion to the target.
        switch (source.DataType()) {
            case dtyInteger: target.SetAsLargeInt(source.AsLargeInt()); break;
            case dtyCurrency: target.SetAsCurrency(source.AsCurrency()); break;
            case dtyDouble: target.SetAsFloat(source.AsFloat()); break;
            case dtyDateTime: target.SetAsDateTime(source.AsDateTime()); break;
            case dtyString: target.SetAsString(source.AsString()); break;
            case dtyBinary:
            case dtyMemo: break;
        }
    } catch (const EOutOfMemory&) {
        // Lack of memory must stop the whole retype and not pass for a value that does not
        // convert, so this handler stands before the general one.
        throw;
    } catch (const Exception&) {
        // Retype still flags this slot as holding a value, so a text that cannot become an Integer
        // ends as 0, not as Null.
        target.Reset();
    }
}

}  // namespace

// ---- TQzMemoryFields -----------------------------------------------------------

TQzMemoryFields::TQzMemoryFields(TQzMemoryData* data) : FData(data) {}

TQzMemoryFields::~TQzMemoryFields() { Clear(); }

TQzMemoryField* TQzMemoryFields::Items(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
    return FItems[static_cast<size_t>(index)];
}

TQzMemoryField* TQzMemoryFields::Add(TQzDataType dataType) {
    CheckDataType(dataType);
    return AddField(dataType, false);
}

// An object field has the Integer type and differs only by its flag, so code that depends on the
// kind of value must test IsObject as well.
TQzMemoryField* TQzMemoryFields::AddObject() { return AddField(dtyInteger, true); }

// The loop ends only because deleting a field also takes it out of FItems.
void TQzMemoryFields::Clear() {
    // From the last field, so that no record moves the bytes of later fields.
    while (!FItems.empty()) delete FItems.back();
}

void TQzMemoryFields::ClearValues() {
    for (TQzMemoryField* field : FItems) field->Clear();
}

// The new field goes at the end, so existing offsets stay valid: with two fields the records grow
// from 18 to 27 bytes and the new slot starts at 18.
TQzMemoryField* TQzMemoryFields::AddField(TQzDataType dataType, bool isObject) {
    std::unique_ptr<TQzMemoryField> field(new TQzMemoryField(this, dataType, isObject));
    // Room is made now so that push_back cannot fail once the records have grown.
    FItems.reserve(FItems.size() + 1);
    const size_t oldSize = static_cast<size_t>(FData->FRecordSize);
    const size_t newSize = oldSize + FieldSize;

    // A record that could not grow leaves the others larger than needed, which
    // is harmless; only the records made for empty cells are taken back.
    std::vector<TQzRecordBuffer*> cells = FData->GetRecordCells();
    std::vector<TQzRecordBuffer*> filled;
    for (TQzRecordBuffer* cell : cells) {
        if (!*cell) {
            // All-zero bytes mean Null in every field, so an empty cell gains a complete record of
            // Nulls.
            auto* record = static_cast<Byte*>(std::calloc(newSize, 1));
            if (record) {
                filled.push_back(cell);
                *cell = record;
                continue;
            }
        } else {
            // A current record that moves stays current at its new place.
            const bool current = *cell == FData->FCurrentRecord;
            if (auto* record = static_cast<Byte*>(std::realloc(*cell, newSize))) {
                // realloc leaves the added bytes undefined; zeroed, they read as Null and hold no
                // stray pointer.
                std::memset(record + oldSize, 0, FieldSize);
                *cell = record;
                if (current) FData->FCurrentRecord = record;
                continue;
            }
        }
        for (TQzRecordBuffer* made : filled) {
            std::free(*made);
            *made = nullptr;
        }
        // The throw deletes the field; without its link to the list, that deletion cannot take an
        // uncounted field out of the records.
        field->FFields = nullptr;
        throw EOutOfMemory("Out of memory");
    }

    FItems.push_back(field.get());
    FData->FRecordSize = static_cast<Integer>(newSize);
    Renumber();
    return field.release();
}

void TQzMemoryFields::Remove(TQzMemoryField* field) {
    const size_t offset = static_cast<size_t>(field->Offset());
    const size_t oldSize = static_cast<size_t>(FData->FRecordSize);
    const size_t newSize = oldSize - FieldSize;
    for (TQzRecordBuffer* cell : FData->GetRecordCells()) {
        Byte* record = *cell;
        if (!record) continue;
        FData->FCurrentRecord = record;
        // Must come before the move, which overwrites the slot and with it the only pointer to an
        // owned value.
        field->Clear();
        // Closes the gap: removing the second of three fields (offset 9, size 27) moves the 9
        // bytes at 18 down to 9.
        std::memmove(record + offset, record + offset + FieldSize, oldSize - offset - FieldSize);
        // Shrinking in place cannot fail; a refused shrink keeps the larger buffer.
        if (auto* smaller = static_cast<Byte*>(std::realloc(record, newSize > 0 ? newSize : 1))) *cell = smaller;
    }
    std::erase(FItems, field);
    FData->FRecordSize = static_cast<Integer>(newSize);
    // The buffers may have moved, so an earlier current pointer could dangle; callers have to
    // select a record again.
    FData->FCurrentRecord = nullptr;
    Renumber();
}

void TQzMemoryFields::Retype(TQzMemoryField* field, TQzDataType dataType, bool isObject) {
    CheckDataType(dataType);
    const bool dropValues =
        DropsValueOnRetype(field->DataType(), field->IsObject()) || DropsValueOnRetype(dataType, isObject);
    const std::vector<TQzRecordBuffer*> cells = FData->GetRecordCells();

    // Every new slot is worked out first: a failure there leaves all records as they were.
    struct TNewSlot {
        Int64 Bits = 0;
        bool HasValue = false;
    };
    std::vector<TNewSlot> slots(dropValues ? 0 : cells.size());
    // Only String slots hold pointers; in other types the bits are numbers and must not be freed.
    // Cells without a value have zero bits, which free ignores.
    auto freeTexts = [&] {
        if (dataType == dtyString)
            for (const TNewSlot& slot : slots) FreeText(reinterpret_cast<void*>(slot.Bits));
    };
    if (!dropValues) {
        TScratchField target(dataType);
        TScopeFail undoOnError([&] { freeTexts(); });
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!*cells[i]) continue;
            const TQzMemoryFieldB source(*field, *cells[i]);
            // The entry keeps HasValue false, so Null stays Null in the new type.
            if (source.IsNull()) continue;
            ConvertInto(target, source);
            slots[i] = {target.SlotBits(), true};
        }
    }

    TQzRecordBuffer current = FData->FCurrentRecord;
    for (size_t i = 0; i < cells.size(); ++i) {
        Byte* record = *cells[i];
        if (!record) continue;
        FData->FCurrentRecord = record;
        // The field still has its old type here, so the old value is released as what it is;
        // FDataType may change only after this loop.
        field->Clear();
        if (!dropValues) {
            // From here the record owns a converted text, and the list must no longer free it.
            WriteSlot(record, field->Offset(), slots[i].Bits);
            SetSlotFlag(record, field->Offset(), slots[i].HasValue);
        }
    }
    FData->FCurrentRecord = current;
    field->FDataType = dataType;
    field->FIsObject = isObject;
}

void TQzMemoryFields::Renumber() {
    for (size_t i = 0; i < FItems.size(); ++i) {
        FItems[i]->FIndex = static_cast<Integer>(i);
        FItems[i]->FOffset = static_cast<Integer>(i) * FieldSize;
    }
}

// ---- TQzMemoryData -------------------------------------------------------------

TQzMemoryData::TQzMemoryData() : FFields(std::make_unique<TQzMemoryFields>(this)) {}

TQzMemoryData::~TQzMemoryData() = default;

std::unique_ptr<TQzMemoryData> TQzMemoryData::CreateLike(const TQzMemoryData& source) {
    auto data = std::make_unique<TQzMemoryData>();
    for (Integer i = 0; i < source.Fields().Count(); ++i) data->Fields().Add(source.Fields().Items(i)->DataType());
    return data;
}

TQzRecordBuffer TQzMemoryData::AllocRecord() {
    // Asks for at least one byte, since calloc of zero bytes may return null and look like a
    // failure.
    auto* record = static_cast<Byte*>(std::calloc(FRecordSize > 0 ? static_cast<size_t>(FRecordSize) : 1, 1));
    if (!record) throw EOutOfMemory("Out of memory");
    if (OnInitRecord) {
        const TQzRecordBuffer current = FCurrentRecord;
        FCurrentRecord = record;
        {
            TScopeFail undoOnError([&] {
                // The handler may have selected another record, so the new one is selected again
                // before its values are cleared and its block freed.
                FCurrentRecord = record;
                FFields->ClearValues();
                std::free(record);
                FCurrentRecord = current;
            });
            OnInitRecord(this);
        }
        FCurrentRecord = current;
    }
    return record;
}

// Owned values go before the block that points to them. Afterwards no record is current, even if
// another one was before the call.
void TQzMemoryData::FreeRecord(TQzRecordBuffer record) {
    if (!record) return;
    FCurrentRecord = record;
    FFields->ClearValues();
    std::free(record);
    FCurrentRecord = nullptr;
}

std::vector<TQzRecordBuffer*> TQzMemoryData::GetRecordCells() { return {}; }
