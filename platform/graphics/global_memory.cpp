/*
 * Keeps heap blocks in one table keyed by number, with a mutex around each lookup and change.
 * Numbers count up from 1, so 0 can mean failure and a freed handle finds nothing. Locks are only
 * counted: the bytes never move, and GlobalFree drops a block whatever its count.
 */
#include "platform/graphics/global_memory.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace {

struct TBlock {
    std::unique_ptr<unsigned char[]> Bytes;
    size_t Size = 0;
    int Locks = 0;
};

struct TBlockTable {
    std::mutex Lock;
    std::map<HGLOBAL, TBlock> Blocks;
    HGLOBAL Next = 1;
};

TBlockTable& BlockTable() {
    static TBlockTable blocks;
    return blocks;
}

// Larger requests are refused rather than attempted.
constexpr size_t MaxBlock = size_t(1) << 31;

}  // namespace

HGLOBAL GlobalAlloc(unsigned, size_t size) {
    if (size > MaxBlock) return 0;
    TBlock block;
    // The trailing () zeroes the bytes, and nothrow makes a failure null instead of an exception.
    // An empty request holds one byte but reports size 0.
    block.Bytes.reset(new (std::nothrow) unsigned char[size ? size : 1]());
    if (!block.Bytes) return 0;
    block.Size = size;
    TBlockTable& t = BlockTable();
    std::lock_guard<std::mutex> guard(t.Lock);
    const HGLOBAL handle = t.Next++;
    t.Blocks.emplace(handle, std::move(block));
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    TBlockTable& t = BlockTable();
    std::lock_guard<std::mutex> guard(t.Lock);
    auto found = t.Blocks.find(handle);
    if (found == t.Blocks.end()) return nullptr;
    ++found->second.Locks;
    return found->second.Bytes.get();
}

bool GlobalUnlock(HGLOBAL handle) {
    TBlockTable& t = BlockTable();
    std::lock_guard<std::mutex> guard(t.Lock);
    auto found = t.Blocks.find(handle);
    if (found == t.Blocks.end() || found->second.Locks == 0) return false;
    // After two locks the first unlock returns true and the second false, so false also ends a
    // normal lock and unlock pair.
    return --found->second.Locks > 0;
}

size_t GlobalSize(HGLOBAL handle) {
    TBlockTable& t = BlockTable();
    std::lock_guard<std::mutex> guard(t.Lock);
    auto found = t.Blocks.find(handle);
    return found == t.Blocks.end() ? 0 : found->second.Size;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    TBlockTable& t = BlockTable();
    std::lock_guard<std::mutex> guard(t.Lock);
    return t.Blocks.erase(handle) ? 0 : handle;
}
