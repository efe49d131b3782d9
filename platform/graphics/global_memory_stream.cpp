/*
 * Copies whole files between memory streams and global memory blocks; a block made here belongs to
 * the caller.
 */
#include "platform/graphics/global_memory_stream.h"

#include <cstring>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

void ReadGlobalMemory(HGLOBAL block, TMemoryStream& stream, const String& missingText) {
    const void* bytes = GlobalLock(block);
    if (!bytes) throw EInvalidGraphic(missingText);
    {
        // Unlocks even when WriteBuffer throws.
        TScopeExit globalUnlock([&] { GlobalUnlock(block); });
        stream.WriteBuffer(bytes, Int64(GlobalSize(block)));
    }
    stream.SetPosition(0);
}

HGLOBAL GlobalMemoryOfStream(const TMemoryStream& stream) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size_t(stream.Size()));
    if (!block) throw EOutOfMemory("Out of memory");
    // memcpy needs valid pointers even for zero bytes, so an empty stream skips it; the unlock
    // below then just returns false.
    if (stream.Size() > 0) std::memcpy(GlobalLock(block), stream.Memory(), size_t(stream.Size()));
    GlobalUnlock(block);
    return block;
}
