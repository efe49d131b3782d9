/*
 * Translates 1-based character positions and 0-based ranges into the indexes and byte offsets of
 * the platform's UTF-8 routines, and back. Range conversions map both ends through the
 * single-position functions and subtract, so a length is never converted by itself. The pointer
 * functions work on raw 0-terminated text instead.
 */
#include "lib/foundation/values/characters.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/unicode.h"

Integer CharCount(const String& text) { return Utf8CharCount(text); }

String CharAt(const String& text, Integer index) {
    if (index < 1) return {};
    return CopyChars(text, index - 1, 1);
}

String CharCopy(const String& text, Integer index, Integer count) {
    // Only the start is clamped, the count stays whole: index -3 with count 2 gives the first two
    // characters.
    return CopyChars(text, std::max(index, 1) - 1, count);
}

void CharReplace(String& text, Integer index, const String& replacement) {
    const Integer at = std::max(index, 1) - 1;
    DeleteChars(text, at, 1);
    InsertChars(text, at, replacement);
}

Integer CharPosToBytePos(const String& text, Integer n) { return n <= 0 ? 0 : CharToByteIndex(text, n); }

Integer BytePosToCharPos(const String& text, Integer n) { return ByteToCharIndex(text, n); }

namespace {

// start + length without overflowing; the conversions clamp anything beyond the text.
Integer RangeEnd(Integer start, Integer length) {
    return static_cast<Integer>(std::min<Int64>(Int64{start} + std::max(length, 0), INT32_MAX));
}

}  // namespace

void CharRangeToBytes(const String& text, Integer& start, Integer& length) {
    const Integer from = CharPosToBytePos(text, start);
    const Integer to = CharPosToBytePos(text, RangeEnd(start, length));
    // Both ends must be known before start is overwritten, since RangeEnd reads the old one. In
    // "aéb", start 1 and length 1 become bytes 1 to 3, so length 2.
    start = from;
    length = to - from;
}

void ByteRangeToChars(const String& text, Integer& start, Integer& length) {
    const Integer from = BytePosToCharPos(text, start);
    const Integer to = BytePosToCharPos(text, RangeEnd(start, length));
    start = from;
    length = to - from;
}

String CharAtPtr(const char* p) {
    if (!p || *p == '\0') return {};
    // Reading stops at the terminator: no character is longer than four bytes.
    const std::string_view text(p, strnlen(p, 4));
    size_t length = 0;
    NextUtf8Char(text, length);
    return String(text.substr(0, length));
}

void NextCharPtr(const char*& p) {
    if (!p || *p == '\0') return;
    p += CharAtPtr(p).size();
}
