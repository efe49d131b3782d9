#pragma once
// Raw access to one field's slot and null flag inside a record buffer. Slots
// follow each other without gaps, so they are rarely aligned: every access
// goes through memcpy, which compilers turn into a plain unaligned load.
#include <cstring>

#include "platform/rtl/types.h"

namespace qz_memory_detail {

// Every kind of value fits the same slot: 64-bit numbers and pointers alike.
inline constexpr int SlotSize = 8;
static_assert(sizeof(void*) == SlotSize, "a record slot holds a pointer");

inline constexpr Byte FlagNull = 0;
inline constexpr Byte FlagHasValue = 1;

inline bool SlotIsNull(const Byte* record, int offset) { return record[offset + SlotSize] == FlagNull; }
inline void SetSlotFlag(Byte* record, int offset, bool hasValue) {
    record[offset + SlotSize] = hasValue ? FlagHasValue : FlagNull;
}

template <class T>
T ReadSlot(const Byte* record, int offset) {
    static_assert(sizeof(T) == SlotSize);
    T value;
    std::memcpy(&value, record + offset, SlotSize);
    return value;
}

template <class T>
void WriteSlot(Byte* record, int offset, T value) {
    static_assert(sizeof(T) == SlotSize);
    std::memcpy(record + offset, &value, SlotSize);
}

template <class T>
T* ReadSlotPointer(const Byte* record, int offset) {
    return ReadSlot<T*>(record, offset);
}

}  // namespace qz_memory_detail
