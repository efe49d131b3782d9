/*
 * Lets callers address UTF-8 text by character while the strings stay byte arrays. Everything
 * rests on a step from one character start to the next; a malformed or cut-off sequence counts as
 * one character per byte, so each step advances and no byte is lost. Single-character access and
 * copying count from 1, while the position and range conversions work with 0-based offsets.
 */
#include "lib/foundation/characters.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes a sequence takes by its lead byte.
size_t LeadLength(unsigned char b) {
    // 0xC0, 0xC1 and bytes above 0xF4 cannot start a valid sequence; they fall through to length
    // 1.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 1;
}

// Length of the character at byte `at`.
size_t CharLength(const String& text, size_t at) {
    // The caller must make sure that `at` lies inside the text.
    const size_t want = LeadLength(static_cast<unsigned char>(text[at]));
    if (want == 1 || at + want > text.size()) return 1;
    for (size_t i = 1; i < want; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    return want;
}

// Byte offset of the start of character `chars` (0-based); the byte length
// when the text has fewer characters.
size_t ByteOffsetOf(const String& text, Integer chars) {
    size_t at = 0;
    for (Integer i = 0; i < chars && at < text.size(); ++i) at += CharLength(text, at);
    return at;
}

}  // namespace

Integer CharCount(const String& text) {
    Integer count = 0;
    for (size_t at = 0; at < text.size(); at += CharLength(text, at)) ++count;
    return count;
}

String CharAt(const String& text, Integer index) {
    if (index < 1) return {};
    const size_t at = ByteOffsetOf(text, index - 1);
    if (at >= text.size()) return {};
    return text.substr(at, CharLength(text, at));
}

String CharCopy(const String& text, Integer index, Integer count) {
    if (count <= 0) return {};
    const size_t from = ByteOffsetOf(text, std::max(index, 1) - 1);
    size_t to = from;
    for (Integer i = 0; i < count && to < text.size(); ++i) to += CharLength(text, to);
    return text.substr(from, to - from);
}

void CharReplace(String& text, Integer index, const String& replacement) {
    // An index below 1 replaces the first character, one past the end appends, and an empty
    // replacement deletes.
    const size_t from = ByteOffsetOf(text, std::max(index, 1) - 1);
    const size_t to = from < text.size() ? from + CharLength(text, from) : from;
    text.replace(from, to - from, replacement);
}

Integer CharPosToBytePos(const String& text, Integer n) {
    if (n <= 0) return 0;
    return static_cast<Integer>(ByteOffsetOf(text, n));
}

Integer BytePosToCharPos(const String& text, Integer n) {
    Integer count = 0;
    // A character counts once its first byte lies before n, so an offset inside a character rounds
    // up: in a one-byte letter followed by a two-byte one, n = 2 gives 2.
    for (size_t at = 0; at < text.size() && at < static_cast<size_t>(std::max(n, 0));
         at += CharLength(text, at))
        ++count;
    return count;
}

namespace {

// start + length without overflowing; the conversions clamp anything beyond the text.
Integer RangeEnd(Integer start, Integer length) {
    return static_cast<Integer>(std::min<Int64>(Int64{start} + std::max(length, 0), INT32_MAX));
}

}  // namespace

void CharRangeToBytes(const String& text, Integer& start, Integer& length) {
    const Integer from = CharPosToBytePos(text, start);
    // Both ends are converted separately, as characters differ in width. With a two-byte character
    // at position 1, start 1 and length 1 become byte 1 and length 2.
    const Integer to = CharPosToBytePos(text, RangeEnd(start, length));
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
    // Reading stops at the terminator: a zero is no continuation byte.
    const size_t want = LeadLength(static_cast<unsigned char>(*p));
    size_t length = 1;
    while (length < want && IsContinuation(static_cast<unsigned char>(p[length]))) ++length;
    // A sequence cut short yields just its lead byte, so NextCharPtr moves on by one and meets the
    // rest as single bytes.
    return String(p, length == want ? want : 1);
}

void NextCharPtr(const char*& p) {
    if (!p || *p == '\0') return;
    p += CharAtPtr(p).size();
}
