#pragma once
// Global memory blocks: the handles clipboard data travels in. A handle is a
// number; a stale or foreign one makes the call fail instead of crashing.
#include <cstddef>
#include <cstdint>

using HGLOBAL = uintptr_t;

enum : unsigned {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

// 0 when the memory cannot be had. Blocks always start zeroed.
HGLOBAL GlobalAlloc(unsigned flags, size_t size);
// The block's bytes, valid until GlobalFree; null for an unknown handle.
void* GlobalLock(HGLOBAL block);
// False once the block is no longer locked.
bool GlobalUnlock(HGLOBAL block);
// 0 for an unknown handle.
size_t GlobalSize(HGLOBAL block);
// 0 on success; the handle itself when it is unknown.
HGLOBAL GlobalFree(HGLOBAL block);
