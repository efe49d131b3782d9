/*
 * Builds and compares short texts: repetition, case, accelerator marks and a hash for bucket
 * lookup. The functions keep no state and return new values, leaving their arguments unchanged.
 */
#include "lib/foundation/values/text_utils.h"

#include <cstdint>

#include "lib/foundation/values/characters.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

String RepeatText(const String& text, Integer count) {
    String result;
    if (count <= 0 || text.empty()) return result;
    result.reserve(text.size() * static_cast<size_t>(count));
    for (Integer i = 0; i < count; ++i) result += text;
    return result;
}

bool TextEquals(const String& a, const String& b) { return AnsiSameText(a, b); }

String ProperCase(const String& text) {
    const String lower = AnsiLowerCase(text);
    String result;
    result.reserve(lower.size());
    bool wordStart = true;
    for (size_t at = 0; at < lower.size();) {
        // Steps by whole characters, so one of several bytes is raised as a unit and not cut
        // apart.
        String character = CharAtPtr(lower.c_str() + at);
        if (character.empty()) character.assign(1, '\0');  // a zero inside the text
        result += wordStart ? AnsiUpperCase(character) : character;
        at += character.size();
        const char c = character[0];
        // Decides for the next character: "ab.CD [ef" becomes "Ab.Cd [Ef".
        wordStart = c == '\0' || c == ' ' || c == ',' || c == '.' || c == '[' || c == ']';
    }
    return result;
}

// The test looks at the caption, not at the result, so "&File" gives "File" and "&&&" gives "&&".
String RemoveAccelMarks(const String& caption, bool keep) {
    if (keep) return caption;
    String result;
    result.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i)
        if (caption[i] != '&' || (i > 0 && caption[i - 1] == '&')) result += caption[i];
    return result;
}

Integer HashText(const String& text, Integer buckets) {
    if (buckets < 1) throw ERangeError("Range check error");
    uint32_t h = 0;
    // Bytes are taken as unsigned, so characters above 127 add the same amount whether or not char
    // is signed.
    for (unsigned char c : text) {
        h = (h << 4) + c;
        // The top four bits are folded back in and cleared, so h stays below 2^28 and the next
        // shift loses nothing. "ab" gives 97 * 16 + 98 = 1650.
        const uint32_t g = h & 0xF0000000u;
        if (g != 0) h ^= g >> 24;
        h &= ~g;
    }
    return static_cast<Integer>(h % static_cast<uint32_t>(buckets));
}
