#pragma once
// Buffers a closed cursor leaves for the next one. Memory fresh from the
// system costs a page fault every few kilobytes, which for a whole table's
// row list and values costs more than reading the rows, so the rows of a
// table opened again go where the last ones were. At most MaxSpareBytes of
// each kind are kept, the newest first.
#include <algorithm>
#include <mutex>
#include <vector>

template <class T>
class TSpareBuffers {
public:
    static constexpr size_t MaxSpareBytes = size_t{64} << 20;
    static constexpr size_t MaxSpareCount = 4;

    // An empty vector, with the memory of a spare one when there is one.
    static std::vector<T> Take() {
        std::lock_guard<std::mutex> guard(Lock());
        std::vector<std::vector<T>>& spares = Spares();
        if (spares.empty()) return {};
        std::vector<T> buffer = std::move(spares.back());
        spares.pop_back();
        return buffer;
    }

    // Keeps the memory of `buffer`, which is left empty.
    static void Give(std::vector<T>& buffer) {
        std::vector<T> taken = std::move(buffer);
        buffer = std::vector<T>();
        const size_t bytes = taken.capacity() * sizeof(T);
        if (bytes == 0 || bytes > MaxSpareBytes) return;
        taken.clear();
        std::lock_guard<std::mutex> guard(Lock());
        std::vector<std::vector<T>>& spares = Spares();
        spares.push_back(std::move(taken));
        // The oldest go first while too many or too large.
        auto total = [&] {
            size_t sum = 0;
            for (const std::vector<T>& spare : spares) sum += spare.capacity() * sizeof(T);
            return sum;
        };
        while (spares.size() > MaxSpareCount || total() > MaxSpareBytes) spares.erase(spares.begin());
    }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::vector<T>>& Spares() {
        static std::vector<std::vector<T>> spares;
        return spares;
    }
};
