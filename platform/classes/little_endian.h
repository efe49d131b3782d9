#pragma once
// An integer read from the little-endian bytes of a stream's buffer.
#include <cstddef>
#include <type_traits>

#include "platform/rtl/types.h"

template <class T>
T FromLittleEndian(const Byte* bytes) {
    std::make_unsigned_t<T> u = 0;
    for (size_t i = sizeof(T); i-- > 0;) u = static_cast<decltype(u)>((u << 8) | bytes[i]);
    return static_cast<T>(u);
}
