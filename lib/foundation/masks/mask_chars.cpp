#include "lib/foundation/masks/mask_chars.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "lib/foundation/values/characters.h"
#include "platform/rtl/unicode.h"

TQzCharList SplitChars(const String& text) {
    TQzCharList chars;
    chars.reserve(text.size());
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        const char* start = p;
        if (*p == '\0') {
            ++p;  // an embedded zero is a character too, never the end
        } else {
            NextCharPtr(p);
        }
        chars.emplace_back(start, p);
    }
    return chars;
}

String JoinChars(const TQzCharList& chars, size_t from, size_t to) {
    String text;
    to = std::min(to, chars.size());
    for (size_t i = from; i < to; ++i) text += chars[i];
    return text;
}

char32_t CodePointOf(const String& c) {
    if (c.empty()) return 0;
    size_t at = 0;
    const int32_t code = NextUtf8Char(c, at);
    // A stray byte stands for itself.
    return code < 0 ? static_cast<unsigned char>(c[0]) : static_cast<char32_t>(code);
}

bool IsLetterChar(const String& c) {
    if (c.empty() || IsDigitChar(c) || c == " ") return false;
    // A lone byte that is no UTF-8 sequence is taken as a symbol.
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) >= 0x80) return false;
    return u_isalpha(static_cast<UChar32>(CodePointOf(c)));
}

namespace {

template <class TMap>
String MapChars(const String& text, TMap map) {
    String result;
    result.reserve(text.size());
    for (const String& c : SplitChars(text)) {
        if (c.size() == 1 && static_cast<unsigned char>(c[0]) >= 0x80) {
            result += c;  // a stray byte stays as it is
            continue;
        }
        AppendUtf8(result, static_cast<char32_t>(map(static_cast<UChar32>(CodePointOf(c)))));
    }
    return result;
}

}  // namespace

String UpperChars(const String& text) {
    return MapChars(text, [](UChar32 c) { return u_toupper(c); });
}

String LowerChars(const String& text) {
    return MapChars(text, [](UChar32 c) { return u_tolower(c); });
}
