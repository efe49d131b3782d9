#pragma once
// Every drawing call looks its handles up first, in a table all threads
// share under one lock. Each thread also keeps the handles it made and those
// it has found in a small cache of its own, read without the lock. A handle
// only ever cached by the thread that made it leaves that cache when that
// thread deletes it; deleting any other handle starts a new epoch of the
// table, and a cache from an older epoch is emptied before it is read.
#include <array>
#include <cstddef>
#include <cstdint>

namespace gdi {

template <class TValue>
class THandleCache {
public:
    // Null when the handle is not kept here.
    const TValue* Find(const void* handle, uint64_t epoch) {
        Catch(epoch);
        const TSlot& slot = FSlots[SlotOf(handle)];
        return slot.Handle == handle ? &slot.Value : nullptr;
    }
    // `epoch` as read together with the table entry, under the table's lock.
    void Keep(const void* handle, TValue value, uint64_t epoch) {
        Catch(epoch);
        FSlots[SlotOf(handle)] = {handle, std::move(value)};
    }
    void Forget(const void* handle) {
        TSlot& slot = FSlots[SlotOf(handle)];
        if (slot.Handle == handle) slot = {};
    }

private:
    static constexpr size_t SlotCount = 256;
    struct TSlot {
        const void* Handle = nullptr;
        TValue Value{};
    };

    static size_t SlotOf(const void* handle) {
        const auto bits = reinterpret_cast<uintptr_t>(handle);
        return (bits >> 4 ^ bits >> 12) & (SlotCount - 1);
    }
    void Catch(uint64_t epoch) {
        if (epoch == FEpoch) return;
        FSlots.fill({});
        FEpoch = epoch;
    }

    std::array<TSlot, SlotCount> FSlots{};
    uint64_t FEpoch = 0;
};

}  // namespace gdi
