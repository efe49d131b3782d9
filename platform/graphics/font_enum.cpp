/*
 * Lists the fonts known to fontconfig in the manner of GDI, and finds the installed family for a
 * requested name. InstalledFamilies builds one table on first use, and the two public enumerators
 * filter it through Enumerate. InstalledFamilyOf searches the same table and asks fontconfig for a
 * substitute only when no name matches.
 */
#include "platform/graphics/font_enum.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "platform/graphics/fonts.h"
#include "platform/graphics/text_metrics.h"
#include "platform/rtl/unicode.h"

using namespace gdi;

namespace {

// One entry stands for a family in one charset, so a family with two charsets has two entries,
// next to each other in the table.
struct TFamilyEntry {
    LOGFONT Font;
    TEXTMETRIC Metrics;
    unsigned FontType;
};

Byte CharsetOf(FcCharSet* coverage) {
    if (!coverage) return DEFAULT_CHARSET;
    // Tested before the symbol range, so a font that covers both counts as ANSI.
    if (FcCharSetHasChar(coverage, 'A') && FcCharSetHasChar(coverage, 0xE9)) return ANSI_CHARSET;
    // Symbol fonts map their characters to U+F020..U+F0FF.
    if (FcCharSetHasChar(coverage, 0xF041)) return SYMBOL_CHARSET;
    return DEFAULT_CHARSET;
}

// Cut to LF_FACESIZE - 1 bytes without splitting a UTF-8 sequence.
void CopyFaceName(char* out, const String& name) {
    size_t n = 0;
    while (n < name.size()) {
        const auto next = static_cast<size_t>(NextCharIndex(name, static_cast<Integer>(n)));
        // Here n is the end of the last whole character that fits. With a limit of 31 bytes, a
        // two-byte character starting at byte 30 would end at 32 and is left out.
        if (next > size_t(LF_FACESIZE - 1)) break;
        n = next;
    }
    std::memcpy(out, name.data(), n);
    out[n] = 0;
}

// The installed families, found once: fonts do not come and go while a program runs.
const std::vector<TFamilyEntry>& InstalledFamilies() {
    // The language runs this initialiser once, even with several threads, and the table then stays
    // unchanged, so pointers into it remain valid.
    static const std::vector<TFamilyEntry> families = [] {
        struct TFound {
            std::set<Byte> Charsets;
            bool Outline = false;
        };
        // Names that differ only in ASCII case fall into one entry, which keeps the spelling met
        // first.
        std::map<String, TFound, bool (*)(const String&, const String&)> found(
            [](const String& a, const String& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_CHARSET, nullptr);
        FcFontSet* fonts = FcFontList(FontConfig(), pattern, objects);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
            FcBool outline = FcFalse;
            FcPatternGetBool(fonts->fonts[i], FC_OUTLINE, 0, &outline);
            FcCharSet* coverage = nullptr;
            FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &coverage);
            // The key copies the name, which belongs to the font set destroyed below.
            TFound& entry = found[reinterpret_cast<const char*>(family)];
            entry.Charsets.insert(CharsetOf(coverage));
            // One outline face is enough to report the whole family as TrueType.
            entry.Outline = entry.Outline || outline;
        }
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);

        std::vector<TFamilyEntry> result;
        for (const auto& [name, entry] : found) {
            for (Byte charset : entry.Charsets) {
                TFamilyEntry family;
                family.Font.lfHeight = 16;
                family.Font.lfWeight = FW_NORMAL;
                family.Font.lfCharSet = charset;
                CopyFaceName(family.Font.lfFaceName, name);
                // The font is realised only after height, weight, charset and name are set; pitch,
                // family and metrics are then read from the result.
                const auto face = RealiseFont(family.Font);
                family.Font.lfPitchAndFamily = (face->FixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | face->Family;
                family.Metrics = TextMetricsOf(*face);
                family.Metrics.tmCharSet = charset;
                family.FontType = entry.Outline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
                result.push_back(family);
            }
        }
        return result;
    }();
    return families;
}

}  // namespace

namespace {

// Gives 0 for an unknown DC or an empty callback, 1 when nothing matches, and otherwise the
// callback's last result; a callback stops the listing by returning 0.
int Enumerate(HDC dc, const LOGFONT& filter, bool oncePerFamily, const TFontEnumProc& proc) {
    if (!FindDC(dc) || !proc) return 0;
    int result = 1;
    const char* previous = "";
    for (const TFamilyEntry& family : InstalledFamilies()) {
        if (filter.lfCharSet != DEFAULT_CHARSET && filter.lfCharSet != family.Font.lfCharSet) continue;
        if (filter.lfFaceName[0] && strcasecmp(filter.lfFaceName, family.Font.lfFaceName) != 0) continue;
        // Comparing with the last reported name is enough because the entries of a family are
        // adjacent.
        if (oncePerFamily && std::strcmp(previous, family.Font.lfFaceName) == 0) continue;
        previous = family.Font.lfFaceName;
        result = proc(family.Font, family.Metrics, family.FontType);
        if (result == 0) break;
    }
    return result;
}

}  // namespace

int EnumFontFamiliesEx(HDC dc, const LOGFONT& filter, const TFontEnumProc& proc) {
    return Enumerate(dc, filter, false, proc);
}

int EnumFontFamilies(HDC dc, const char* family, const TFontEnumProc& proc) {
    LOGFONT filter;
    filter.lfCharSet = DEFAULT_CHARSET;
    // Cut in the same way as the names in the table, so an overlong name can still match.
    if (family) CopyFaceName(filter.lfFaceName, family);
    return Enumerate(dc, filter, true, proc);
}

String InstalledFamilyOf(const String& name) {
    for (const TFamilyEntry& family : InstalledFamilies())
        if (strcasecmp(name.c_str(), family.Font.lfFaceName) == 0) return family.Font.lfFaceName;
    using TPattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    // The smart pointers free both patterns on either return below.
    const TPattern pattern(FcPatternCreate(), &FcPatternDestroy);
    const char* asked = name.empty() ? "MS Sans Serif" : name.c_str();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(asked));
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // with the configured aliases and the defaults.
    FcConfigSubstitute(FontConfig(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const TPattern match(FcFontMatch(FontConfig(), pattern.get(), &result), &FcPatternDestroy);
    FcChar8* found = nullptr;
    // Without a match the caller gets its own name back, even an empty one.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch) return name;
    // The returned String is built before the match that owns these characters is destroyed.
    return reinterpret_cast<const char*>(found);
}
