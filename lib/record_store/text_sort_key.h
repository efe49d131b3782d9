#pragma once
// Collation keys of texts: byte strings whose plain byte order is the order of
// AnsiCompareText (the language-neutral locale, letter case ignored). A sort
// makes one key per text instead of collating on every comparison.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/rtl/types.h"

namespace qz_memory_detail {

// Writes the key of a UTF-8 text to `out` when it fits in `room` bytes, and
// returns its length either way. The key ends with a zero byte and holds no
// other, so keys stay apart when written one after another.
size_t WriteTextSortKey(std::string_view text, Byte* out, size_t room);

// The same key made by the collator, whatever the text holds.
size_t WriteCollatedTextSortKey(std::string_view text, Byte* out, size_t room);

// The same key put together from the collator's weights of single ASCII
// characters, without collating; nothing for a text the collator must see
// (other characters, ignored control characters, a long text).
std::optional<size_t> WriteAsciiTextSortKey(std::string_view text, Byte* out, size_t room);

}  // namespace qz_memory_detail
