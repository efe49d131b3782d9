/*
 * Adapts the runtime's UTF-16 conversions to byte buffers and 16-bit vectors.
 */
#include "platform/graphics/codecs/utf16.h"

#include "platform/rtl/unicode.h"

String Utf16ToUtf8(const Byte* p, size_t units) {
    std::u16string text(units, u'\0');
    // Joining bytes by hand needs no alignment: 0x41, 0x00 gives 0x0041.
    for (size_t i = 0; i < units; ++i) text[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
    return Utf16ToUtf8(std::u16string_view(text));
}

std::vector<uint16_t> Utf8ToUtf16(const String& text) {
    const std::u16string units = Utf8ToUtf16(std::string_view(text));
    return std::vector<uint16_t>(units.begin(), units.end());
}
