#pragma once
// memmove without a library call for the few bytes of a field's text, which
// nearly every value read or kept for a record is: a call costs more than
// the copy. Every chunk is loaded before any is stored, so the two ranges
// may overlap.
#include <cstddef>
#include <cstdint>
#include <cstring>

// The first and the last word of `size` bytes, at least one word and at most two.
template <class TWord>
[[gnu::always_inline]] inline void MoveWordEnds(char* to, const char* from, std::size_t size) {
    TWord head, tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + size - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + size - sizeof tail, &tail, sizeof tail);
}

[[gnu::always_inline]] inline void MoveShortBytes(char* to, const char* from, std::size_t size) {
    if (size > 16) {
        std::memmove(to, from, size);
    } else if (size >= 8) {
        MoveWordEnds<std::uint64_t>(to, from, size);
    } else if (size >= 4) {
        MoveWordEnds<std::uint32_t>(to, from, size);
    } else if (size != 0) {
        const char first = from[0], middle = from[size / 2], last = from[size - 1];
        to[0] = first;
        to[size / 2] = middle;
        to[size - 1] = last;
    }
}
