#pragma once
// The bytes a memory stream holds.
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

using TBytes = std::vector<Byte>;

inline TBytes BytesOf(const TMemoryStream& stream) {
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return TBytes(p, p + stream.Size());
}
