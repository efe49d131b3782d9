#include "platform/graphics/codecs/utf16.h"

#include "platform/rtl/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

String Utf16ToUtf8(const Byte* p, size_t units) {
    String out;
    for (size_t i = 0; i < units; ++i) {
        const char32_t u = char32_t(p[2 * i] | p[2 * i + 1] << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const char32_t v = char32_t(p[2 * i + 2] | p[2 * i + 3] << 8);
            if (v >= 0xDC00 && v < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? kReplacement : u);
    }
    return out;
}

std::vector<uint16_t> Utf8ToUtf16(const String& text) {
    std::vector<uint16_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        char32_t c = s[i];
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = length > 0 && i + length <= n;
        if (ok && length > 1) {
            c &= 0x7F >> length;
            for (size_t k = 1; k < length; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                c = c << 6 | (s[i + k] & 0x3F);
            }
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out.push_back(uint16_t(kReplacement));
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(uint16_t(0xD800 + (c >> 10)));
            out.push_back(uint16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(uint16_t(c));
        }
        i += length;
    }
    return out;
}
