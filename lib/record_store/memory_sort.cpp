// Sorting records by key fields. Every record's keys are turned once into one
// byte string whose plain byte order is the order the keys define; the sort
// then compares those strings only, starting with their first eight bytes
// held as a number beside each entry.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "lib/record_store/memory_data.h"
#include "lib/record_store/memory_slot.h"
#include "lib/record_store/memory_text.h"
#include "lib/record_store/text_sort_key.h"

using namespace qz_memory_detail;

namespace {

// A value key starts with this byte, a Null key with 0: Null sorts first.
constexpr Byte NullMark = 0;
constexpr Byte ValueMark = 1;

// Signed integers in unsigned order.
UInt64 OrderBits(Int64 value) { return static_cast<UInt64>(value) ^ (UInt64{1} << 63); }

// Doubles in unsigned order. Zero has one key whatever its sign; NaN sorts
// after every number, so that the order stays total.
UInt64 OrderBits(double value) {
    if (value == 0) value = 0;
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    const UInt64 bits = std::bit_cast<UInt64>(value);
    return (bits >> 63) ? ~bits : bits | (UInt64{1} << 63);
}

// The key bytes of all records, one after another. Grows without clearing
// what it adds, since every byte is written before it is read.
class TKeyBytes {
public:
    size_t Size() const { return FSize; }
    // Keeps the bytes had so far for the next sort.
    void Clear() { FSize = 0; }
    const Byte* Data() const { return FBytes.get(); }

    // Room for at least `count` more bytes.
    Byte* Reserve(size_t count) {
        if (FCapacity - FSize < count) {
            const size_t capacity = std::max(FCapacity * 2, FSize + count);
            std::unique_ptr<Byte[]> bytes(new Byte[capacity]);
            if (FSize != 0) std::memcpy(bytes.get(), FBytes.get(), FSize);
            FBytes = std::move(bytes);
            FCapacity = capacity;
        }
        return FBytes.get() + FSize;
    }
    size_t Room() const { return FCapacity - FSize; }
    void Commit(size_t count) { FSize += count; }

    void Append(Byte value) {
        *Reserve(1) = value;
        ++FSize;
    }
    void AppendBigEndian(UInt64 bits) {
        Byte* out = Reserve(8);
        for (int i = 0; i < 8; ++i) out[i] = static_cast<Byte>(bits >> (56 - 8 * i));
        FSize += 8;
    }
    void AppendText(std::string_view text) {
        size_t length = WriteTextSortKey(text, Reserve(1), Room());
        if (length > Room()) length = WriteTextSortKey(text, Reserve(length), Room());
        FSize += length;
    }
    void Invert(size_t from) {
        for (size_t i = from; i < FSize; ++i) FBytes[i] = static_cast<Byte>(~FBytes[i]);
    }

private:
    std::unique_ptr<Byte[]> FBytes;
    size_t FCapacity = 0;
    size_t FSize = 0;
};

// A missing record (a holder's empty cell) has every key Null.
void AppendFieldKey(const TQzMemoryField& field, const Byte* record, TKeyBytes& key) {
    const int offset = field.Offset();
    const size_t start = key.Size();
    if (!record || SlotIsNull(record, offset)) {
        key.Append(NullMark);
    } else {
        key.Append(ValueMark);
        switch (field.DataType()) {
            case dtyInteger:
            case dtyCurrency: key.AppendBigEndian(OrderBits(ReadSlot<Int64>(record, offset))); break;
            case dtyDouble:
            case dtyDateTime: key.AppendBigEndian(OrderBits(ReadSlot<double>(record, offset))); break;
            case dtyString: key.AppendText(TextOf(ReadSlotPointer<void>(record, offset))); break;
            case dtyBinary:
            case dtyMemo: break;
        }
    }
    // Every part of a key is prefix-free, so flipping its bytes reverses its order.
    if (!field.Ascending()) key.Invert(start);
}

struct TSortEntry {
    UInt64 Head;      // the first eight key bytes, big-endian, zero-padded
    size_t KeyStart;  // where the rest of the key lies in the key bytes
    uint32_t KeyLength;
    uint32_t Position;  // the record's position before the sort
};

// The buffers of a sort stay with their thread for the next sort, so that a
// sort does not pay for fresh memory on every call.
struct TSortBuffers {
    TKeyBytes KeyBytes;
    std::vector<TSortEntry> Entries;
    std::vector<uint32_t> Positions;
};

// The positions of the records in sorted order; valid until the next sort on
// this thread.
std::vector<uint32_t>& SortedPositions(std::span<const TQzRecordBuffer> records,
                                       const std::vector<const TQzMemoryField*>& keys) {
    if (records.size() > std::numeric_limits<uint32_t>::max()) throw EOutOfMemory("Out of memory");
    thread_local TSortBuffers buffers;
    TKeyBytes& keyBytes = buffers.KeyBytes;
    keyBytes.Clear();
    // A first guess of the key bytes saves most of the copying as they grow.
    keyBytes.Reserve(records.size() * (keys.size() * 9 + 24) + 16);
    std::vector<TSortEntry>& entries = buffers.Entries;
    entries.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t start = keyBytes.Size();
        for (const TQzMemoryField* field : keys) AppendFieldKey(*field, records[i], keyBytes);
        const size_t length = keyBytes.Size() - start;
        if (length > std::numeric_limits<uint32_t>::max()) throw EOutOfMemory("Out of memory");
        UInt64 head = 0;
        for (size_t j = 0; j < 8; ++j) head = head << 8 | (j < length ? keyBytes.Data()[start + j] : 0);
        entries[i] = {head, start, static_cast<uint32_t>(length), static_cast<uint32_t>(i)};
    }

    const Byte* bytes = keyBytes.Data();
    // Keys are prefix-free, so two keys with equal heads and one of them no
    // longer than the head are the same key. Equal keys keep their records'
    // order through the positions, which makes the sort stable without the
    // extra memory of a merge.
    std::sort(entries.begin(), entries.end(), [bytes](const TSortEntry& a, const TSortEntry& b) {
        if (a.Head != b.Head) return a.Head < b.Head;
        const size_t common = std::min(a.KeyLength, b.KeyLength);
        if (common > 8) {
            const int order = std::memcmp(bytes + a.KeyStart + 8, bytes + b.KeyStart + 8, common - 8);
            if (order != 0) return order < 0;
        }
        return a.Position < b.Position;
    });

    std::vector<uint32_t>& positions = buffers.Positions;
    positions.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) positions[i] = entries[i].Position;
    return positions;
}

// Moves the item at positions[i] to i, following each cycle of the
// permutation in place; `positions` is used up.
template <class T>
void Reorder(std::span<T> items, std::vector<uint32_t>& positions) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (positions[i] == i) continue;
        T first = std::move(items[i]);
        size_t to = i;
        for (size_t from = positions[to]; from != i; from = positions[to]) {
            items[to] = std::move(items[from]);
            positions[to] = static_cast<uint32_t>(to);
            to = from;
        }
        items[to] = std::move(first);
        positions[to] = static_cast<uint32_t>(to);
    }
}

// The keys that can decide an order; a field of another store would read
// outside the records.
std::vector<const TQzMemoryField*> UsableKeys(const TQzMemoryFields& fields, std::span<TQzMemoryField* const> keys) {
    std::vector<const TQzMemoryField*> usable;
    for (const TQzMemoryField* field : keys) {
        if (!field || field->Fields() != &fields) throw EInvalidOperation("Sort key is no field of this store");
        if (!field->IsObject() && field->DataType() != dtyBinary && field->DataType() != dtyMemo)
            usable.push_back(field);
    }
    return usable;
}

void SortRecords(std::span<TQzRecordBuffer> records, const std::vector<const TQzMemoryField*>& keys) {
    if (records.size() < 2) return;
    Reorder(records, SortedPositions(records, keys));
}

// Level by level from the top: a level is sorted before the levels below it
// are reached, so their places no longer move, and no depth of tree can
// exhaust the stack.
void SortLevels(TQzRecordTree& tree, const std::vector<const TQzMemoryField*>& keys) {
    std::vector<TQzRecordTree*> pending{&tree};
    std::vector<TQzRecordBuffer> records;
    while (!pending.empty()) {
        TQzRecordTree& level = *pending.back();
        pending.pop_back();
        if (level.size() > 1) {
            records.clear();
            for (const TQzRecordTreeEntry& entry : level) records.push_back(entry.Record);
            Reorder(std::span<TQzRecordTreeEntry>(level), SortedPositions(records, keys));
        }
        for (TQzRecordTreeEntry& entry : level)
            if (!entry.Children.empty()) pending.push_back(&entry.Children);
    }
}

}  // namespace

void TQzMemoryData::Sort(std::span<TQzRecordBuffer> records, std::span<TQzMemoryField* const> keys) const {
    const std::vector<const TQzMemoryField*> usable = UsableKeys(*FFields, keys);
    if (!usable.empty()) SortRecords(records, usable);
}

void TQzMemoryData::SortTree(TQzRecordTree& tree, std::span<TQzMemoryField* const> keys) const {
    const std::vector<const TQzMemoryField*> usable = UsableKeys(*FFields, keys);
    if (!usable.empty()) SortLevels(tree, usable);
}
