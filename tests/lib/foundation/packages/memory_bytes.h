#pragma once
// The bytes a memory stream holds.
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

using Bytes = std::vector<Byte>;

inline Bytes BytesOf(const TMemoryStream& stream) {
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return Bytes(p, p + stream.Size());
}
