#pragma once
// Clipboard data that is a whole file in one global memory block.
#include "platform/graphics/global_memory.h"
#include "platform/rtl/types.h"

class TMemoryStream;

// Copies the block's bytes into `stream` and rewinds it; an unknown handle
// raises EInvalidGraphic `missingText`.
void ReadGlobalMemory(HGLOBAL block, TMemoryStream& stream, const String& missingText);
// A new movable block holding the bytes of `stream`; EOutOfMemory when none can be had.
HGLOBAL GlobalMemoryOfStream(const TMemoryStream& stream);
