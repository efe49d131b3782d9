/*
 * Makes a text's sort key by the ASCII shortcut where that applies, and through UTF-16 and the
 * collator otherwise. Both ways must give identical bytes, because one sort compares keys from
 * either.
 */
#include "lib/record_store/text_sort_key.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <unicode/ustring.h>

#include "lib/record_store/text_collator.h"

namespace qz_memory_detail {

size_t WriteCollatedTextSortKey(std::string_view text, Byte* out, size_t room) {
    // ICU takes 32-bit lengths, and the buffer's extra unit must fit as well.
    if (text.size() >= INT32_MAX) RaiseCollationUnavailable();
    thread_local std::vector<UChar> utf16;
    // UTF-16 never needs more units than UTF-8 has bytes; bad bytes become U+FFFD,
    // as they do when texts are collated directly.
    if (utf16.size() < text.size() + 1) utf16.resize(text.size() + 1);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) RaiseCollationUnavailable();

    // The result can exceed the room given; the key in `out` is then incomplete, and the caller
    // must retry with that much space.
    const int32_t needed =
        TextCollator().getSortKey(utf16.data(), length, out, static_cast<int32_t>(std::min<size_t>(room, INT32_MAX)));
    if (needed <= 0) RaiseCollationUnavailable();
    return static_cast<size_t>(needed);
}

size_t WriteTextSortKey(std::string_view text, Byte* out, size_t room) {
    if (const std::optional<size_t> length = WriteAsciiTextSortKey(text, out, room)) return *length;
    return WriteCollatedTextSortKey(text, out, room);
}

}  // namespace qz_memory_detail
