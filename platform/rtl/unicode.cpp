/*
 * Converts text between UTF-8, UTF-16, UTF-32 and code pages, and counts and edits UTF-8 text by
 * characters. UTF-8 is decoded by NextUtf8Char, which moves by one well-formed character or one
 * bad byte, so the loops built on it end and agree on the count. Code page work starts at a
 * per-thread cache of opened ICU converters, with 1252 standing in for a page that cannot be
 * opened. Single-byte pages are then read from a table filled on opening, the others character by
 * character through the converter, which is reset before each text.
 */
#include "platform/rtl/unicode.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;

// Guards AppendUtf8, whose macro checks nothing, and ICU's character lookups: 0xD800 and 0x110000
// both fail.
bool IsScalar(char32_t c) { return c <= 0x10FFFF && !U_IS_SURROGATE(c); }

// ---------------------------------------------------------------- code pages

struct TConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

// The Mac's code pages go by ICU's own names; those of the Mac's Far East
// scripts extend the Windows code pages of the same script, which read them.
const char* MacConverterName(int codePage) {
    switch (codePage) {
        case 10000: return "macintosh";
        case 10001: return "Shift_JIS";
        case 10002: return "windows-950";
        case 10003: return "windows-949";
        case 10006: return "x-mac-greek";
        case 10007: return "x-mac-cyrillic";
        case 10008: return "windows-936";
        case 10021: return "windows-874";
        case 10029: return "x-mac-centraleurroman";
        case 10081: return "x-mac-turkish";
        default: return nullptr;
    }
}

// Null on failure. ICU's warnings count as success here; a converter that opened but refused a
// callback is closed by its owner on return.
TConverter TryOpen(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) return nullptr;
    // Errors are reported, so that each bad byte or character is replaced by
    // our rule rather than by the converter's own substitute.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return nullptr;
    return converter;
}

TConverter OpenConverter(int codePage) {
    // Code page numbers fit in 16 bits, so zero, negative and larger values are turned away before
    // a name is built from them.
    if (codePage <= 0 || codePage > 65535) return nullptr;
    if (const char* mac = MacConverterName(codePage)) return TryOpen(mac);
    if (codePage >= 10000 && codePage < 20000) return nullptr;  // other Mac scripts ICU lacks
    const std::string number = std::to_string(codePage);
    // The Windows name goes first, so where ICU knows a number under both names its Windows table
    // wins: 1252 tries "windows-1252" and only then "cp1252".
    for (const std::string& name : {"windows-" + number, "cp" + number}) {
        if (TConverter converter = TryOpen(name)) return converter;
    }
    return nullptr;
}

// A code page's converter and, for a single-byte one, the character of each
// byte: streams hold whole texts in such code pages, and a table reads them
// far faster than the converter's call per character.
struct TCodePage {
    TConverter Converter;
    bool SingleByte = false;
    // A byte below 0x80 alone is that ASCII character. ICU's table for 932
    // swaps three control codes as IBM's code pages do; the Windows and Mac
    // code pages do not.
    bool AsciiCompatible = false;
    // Filled only when SingleByte is set; bytes the page leaves undefined hold U+FFFD.
    std::array<char32_t, 256> Chars{};
};

// Reads one character and moves source past it; a failure yields a single U+FFFD. Source must be
// before limit on entry.
UChar32 NextCodePageChar(UConverter* converter, const char*& source, const char* limit) {
    UErrorCode status = U_ZERO_ERROR;
    const char* before = source;
    const UChar32 c = ucnv_getNextUChar(converter, &source, limit, &status);
    if (U_SUCCESS(status)) return c;
    // Guarantees progress: without it, an error that consumed nothing would keep the loop in
    // CodePageToUtf32 on the same byte for ever.
    if (source == before) ++source;
    // Drops the partial state a failed read may leave, so that the next character starts afresh.
    ucnv_resetToUnicode(converter);
    return UChar32(ReplacementChar);
}

std::unique_ptr<TCodePage> OpenCodePage(int codePage) {
    TConverter converter = OpenConverter(codePage);
    if (!converter) return nullptr;
    auto page = std::make_unique<TCodePage>();
    page->Converter = std::move(converter);
    page->SingleByte = ucnv_getMaxCharSize(page->Converter.get()) == 1;
    page->AsciiCompatible = true;
    // Only printable ASCII is probed, so swapped control codes do not clear the flag. Each byte is
    // decoded alone after a reset; a page whose characters take two bytes fails because the single
    // byte is incomplete.
    for (int b = 0x20; b < 0x7F; ++b) {
        const char byte = static_cast<char>(b);
        const char* source = &byte;
        ucnv_resetToUnicode(page->Converter.get());
        if (NextCodePageChar(page->Converter.get(), source, &byte + 1) != b) page->AsciiCompatible = false;
    }
    if (page->SingleByte) {
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const char* source = &byte;
            page->Chars[b] = char32_t(NextCodePageChar(page->Converter.get(), source, &byte + 1));
        }
    }
    return page;
}

// Opened code pages are kept per thread (a converter holds state); only
// known code pages are kept, so numbers read from files cannot grow the cache.
TCodePage* CodePageFor(int codePage) {
    thread_local std::map<int, std::unique_ptr<TCodePage>> opened;
    auto found = opened.find(codePage);
    if (found != opened.end()) return found->second.get();
    std::unique_ptr<TCodePage> page = OpenCodePage(codePage);
    // A failure is not remembered, so each request for an unknown code page asks ICU again.
    if (!page) return nullptr;
    // The page lives on the heap behind the map entry, so the pointer stays valid while other
    // pages are added. It belongs to this thread and must not be handed to another.
    return opened.emplace(codePage, std::move(page)).first->second.get();
}

// Null only when 1252 cannot be opened either, so callers still have to check.
TCodePage* CodePageOrAnsi(int codePage) {
    TCodePage* page = CodePageFor(codePage);
    return page ? page : CodePageFor(1252);
}

// ---------------------------------------------------------------- characters

size_t ByteIndexOf(std::string_view text, Integer charIndex) {
    // Walks from the start, so the cost grows with the index. In "aéb" index 2 gives byte 3, since
    // é takes two bytes; a negative index gives 0.
    size_t at = 0;
    for (Integer i = 0; i < charIndex && at < text.size(); ++i) NextUtf8Char(text, at);
    return at;
}

size_t ClampedByte(std::string_view text, Integer byteIndex) {
    // Clamped as a signed 64-bit value, so a negative index becomes 0 rather than a huge size_t.
    return static_cast<size_t>(std::clamp<Int64>(byteIndex, 0, static_cast<Int64>(text.size())));
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

int32_t NextUtf8Char(std::string_view text, size_t& at) {
    const size_t start = at;
    // ICU takes 32-bit lengths; no character is longer than four bytes.
    const auto window = static_cast<int32_t>(std::min<size_t>(text.size() - start, 4));
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(text.data() + start, i, window, c);
    // ICU may step over several bytes of a broken sequence, but only one is taken here. E2 82 41
    // therefore reads as two bad bytes and then "A", which keeps the rule of one character per
    // malformed byte.
    at = c < 0 ? start + 1 : start + static_cast<size_t>(i);
    return c;
}

void AppendUtf8(String& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    // The macro writes one to four bytes without checking c: U+20AC becomes E2 82 AC.
    U8_APPEND_UNSAFE(bytes, length, UChar32(c));
    out.append(bytes, size_t(length));
}

String WellFormedUtf8(std::string_view bytes) {
    String out;
    // Only a first guess: each malformed byte grows into the three bytes of U+FFFD.
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const size_t start = at;
        if (NextUtf8Char(bytes, at) < 0) AppendUtf8(out, ReplacementChar);
        else out.append(bytes.substr(start, at - start));
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, as no character takes more UTF-16 units than it had UTF-8 bytes.
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const int32_t read = NextUtf8Char(utf8, at);
        const UChar32 c = read < 0 ? UChar32(ReplacementChar) : read;
        if (U_IS_BMP(c)) {
            out += char16_t(c);
        } else {
            // Characters above U+FFFF need a surrogate pair: U+1F600 becomes D83D DE00.
            out += char16_t(U16_LEAD(c));
            out += char16_t(U16_TRAIL(c));
        }
    }
    return out;
}

String Utf16ToUtf8(std::u16string_view utf16) {
    String out;
    out.reserve(utf16.size());
    const auto length = static_cast<int32_t>(std::min<size_t>(utf16.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U16_NEXT(utf16.data(), i, length, c);
        // U16_NEXT has already joined proper pairs, so a surrogate that arrives here stood alone.
        AppendUtf8(out, U_IS_SURROGATE(c) ? ReplacementChar : char32_t(c));
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const int32_t c = NextUtf8Char(utf8, at);
        out += c < 0 ? ReplacementChar : char32_t(c);
    }
    return out;
}

String Utf32ToUtf8(std::u32string_view chars) {
    String out;
    out.reserve(chars.size());
    for (char32_t c : chars) AppendUtf8(out, IsScalar(c) ? c : ReplacementChar);
    return out;
}

// Asks CodePageFor directly, so the 1252 fallback does not make a page known. A page that is found
// stays cached for the conversions that follow.
bool IsKnownCodePage(int codePage) { return CodePageFor(codePage) != nullptr; }

std::u32string CodePageToUtf32(std::string_view bytes, int codePage) {
    std::u32string out;
    TCodePage* page = CodePageOrAnsi(codePage);
    if (!page) {
        // Without ICU's data every byte still becomes a character.
        out.assign(bytes.size(), ReplacementChar);
        return out;
    }
    if (page->SingleByte) {
        out.reserve(bytes.size());
        for (char b : bytes) out += page->Chars[static_cast<unsigned char>(b)];
        return out;
    }
    UConverter* converter = page->Converter.get();
    // The cached converter may still hold state from the previous text read on this thread.
    ucnv_resetToUnicode(converter);
    const char* source = bytes.data();
    const char* limit = source + bytes.size();
    while (source < limit) {
        const char* start = source;
        const UChar32 c = NextCodePageChar(converter, source, limit);
        const auto byte = static_cast<unsigned char>(*start);
        // A lone ASCII byte stands for itself, which undoes the control codes ICU swaps in 932.
        // The check on source keeps this to bytes read alone; in 932 the bytes 83 5C are one
        // character, so 5C is not taken for a backslash.
        out += page->AsciiCompatible && source == start + 1 && byte < 0x80 ? char32_t(byte) : char32_t(c);
    }
    return out;
}

String CodePageToUtf8(std::string_view bytes, int codePage) {
    TCodePage* page = CodePageOrAnsi(codePage);
    // Multi-byte pages, and the case of no page at all, take the longer way through UTF-32.
    if (!page || !page->SingleByte) return Utf32ToUtf8(CodePageToUtf32(bytes, codePage));
    String out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes) {
        const char32_t c = page->Chars[static_cast<unsigned char>(b)];
        // ASCII needs no encoding, which spares most Western text a call per character.
        if (c < 0x80) out += static_cast<char>(c);
        else AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCodePage(std::string_view utf8, int codePage) {
    std::string out;
    out.reserve(utf8.size());
    TCodePage* page = CodePageOrAnsi(codePage);
    for (size_t at = 0; at < utf8.size();) {
        const int32_t c = NextUtf8Char(utf8, at);
        if (c < 0 || !page) {
            out += '?';
        } else if (page->AsciiCompatible && c < 0x80) {
            // Bypasses the converter, so control codes come out unswapped, matching how
            // CodePageToUtf32 reads them.
            out += static_cast<char>(c);
        } else {
            UChar units[2];
            int32_t count = 0;
            U16_APPEND_UNSAFE(units, count, c);
            char bytes[8];
            UErrorCode status = U_ZERO_ERROR;
            // ucnv_fromUChars resets the converter's output side itself, so each character is
            // converted on its own.
            const int32_t written = ucnv_fromUChars(page->Converter.get(), bytes, sizeof bytes, units, count, &status);
            // With the stop callback an unmappable character is a failure, not ICU's substitute:
            // U+65E5 written to 1252 gives '?'.
            if (U_FAILURE(status) || written <= 0) out += '?';
            else out.append(bytes, static_cast<size_t>(written));
        }
    }
    return out;
}

Integer Utf8CharCount(std::string_view text) {
    Integer count = 0;
    for (size_t at = 0; at < text.size(); ++count) NextUtf8Char(text, at);
    return count;
}

Integer CharToByteIndex(std::string_view text, Integer charIndex) {
    return static_cast<Integer>(ByteIndexOf(text, charIndex));
}

Integer ByteToCharIndex(std::string_view text, Integer byteIndex) {
    // An index inside a character counts that character too, since it starts earlier: in "aéb"
    // byte 2 gives 2.
    const size_t end = ClampedByte(text, byteIndex);
    Integer count = 0;
    for (size_t at = 0; at < end; ++count) NextUtf8Char(text, at);
    return count;
}

String CopyChars(std::string_view text, Integer charIndex, Integer count) {
    if (count <= 0) return {};
    const size_t from = ByteIndexOf(text, charIndex);
    // The second walk starts at from, so its result is relative and is added. It stops at the end
    // of the text, so an oversized count simply takes the rest.
    const size_t to = from + ByteIndexOf(text.substr(from), count);
    return String(text.substr(from, to - from));
}

void InsertChars(String& text, Integer charIndex, std::string_view inserted) {
    // An index past the end appends; a negative one inserts at the front.
    text.insert(ByteIndexOf(text, charIndex), inserted);
}

void DeleteChars(String& text, Integer charIndex, Integer count) {
    if (count <= 0) return;
    const size_t from = ByteIndexOf(text, charIndex);
    // The view avoids the copy that substr on the String itself would make.
    const size_t to = from + ByteIndexOf(std::string_view(text).substr(from), count);
    text.erase(from, to - from);
}

Integer NextCharIndex(std::string_view text, Integer byteIndex) {
    // At the end of the text the index stays where it is.
    size_t at = ClampedByte(text, byteIndex);
    if (at < text.size()) NextUtf8Char(text, at);
    return static_cast<Integer>(at);
}

// Every byte that is no continuation byte starts a character, and a
// character has at most three continuation bytes: the character before
// `byteIndex` starts after the nearest such byte within four bytes back,
// or is a stray continuation byte itself.
Integer PrevCharIndex(std::string_view text, Integer byteIndex) {
    const size_t end = ClampedByte(text, byteIndex);
    if (end == 0) return 0;
    size_t from = end - 1;
    while (from > 0 && end - from < 4 && IsContinuation(text[from])) --from;
    // No character start within reach, so the last byte is a stray and stands alone.
    if (IsContinuation(text[from])) return static_cast<Integer>(end - 1);
    size_t previous = from;
    // Decodes forward from the candidate and keeps the last start before end. For E2 82 AC with
    // end 3 that is 0; for 41 80 with end 2 it is 1, because 80 is a stray after "A". An end
    // inside a character gives that character's start.
    for (size_t at = from; at < end;) {
        previous = at;
        NextUtf8Char(text, at);
    }
    return static_cast<Integer>(previous);
}

// A value that is no scalar, such as a lone surrogate, answers false without a lookup.
bool IsCharAlpha(char32_t c) { return IsScalar(c) && u_isalpha(UChar32(c)); }

bool IsCharAlphaNumeric(char32_t c) { return IsScalar(c) && u_isalnum(UChar32(c)); }
