#pragma once
// The owned text of a String slot: one block holding the length and the
// characters with a terminating zero, so the text keeps every byte (zeros
// included) and its length is known without a scan.
#include <string_view>

namespace qz_memory_detail {

// Nil for an empty text; raises EOutOfMemory when the block cannot be had.
void* NewText(std::string_view text);
void FreeText(void* block);
// Empty for nil.
std::string_view TextOf(const void* block);

}  // namespace qz_memory_detail
