/*
 * Packs a text into one malloc block of length, characters and closing zero, so "abc" takes 8 + 3
 * + 1 = 12 bytes, while an empty text needs no block at all.
 */
#include "lib/record_store/memory_text.h"

#include <cstdlib>
#include <cstring>

#include "platform/rtl/exceptions.h"

namespace qz_memory_detail {

namespace {
using TextLength = std::size_t;
}

void* NewText(std::string_view text) {
    if (text.empty()) return nullptr;
    auto* block = static_cast<char*>(std::malloc(sizeof(TextLength) + text.size() + 1));
    if (!block) throw EOutOfMemory("Out of memory");
    const TextLength length = text.size();
    std::memcpy(block, &length, sizeof length);
    std::memcpy(block + sizeof length, text.data(), text.size());
    block[sizeof length + text.size()] = '\0';
    return block;
}

void FreeText(void* block) { std::free(block); }

// The view points into the block and must not be used after FreeText.
std::string_view TextOf(const void* block) {
    if (!block) return {};
    const auto* bytes = static_cast<const char*>(block);
    TextLength length;
    std::memcpy(&length, bytes, sizeof length);
    return {bytes + sizeof length, length};
}

}  // namespace qz_memory_detail
