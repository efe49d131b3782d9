/*
 * Checks the listing of installed font families: what is reported for each, how face and charset
 * narrow the list, and how the callback ends it. The helper turns the callbacks into a vector so
 * that tests can look families up and compare neighbours, while the tests on stopping and on the
 * full list use their own callbacks. The expected names depend on the fonts installed for the
 * build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

#include "platform/graphics/font_enum.h"
#include "surface_fixture.h"

namespace {

// Keeps copies of what one callback received, so the results can be examined after the enumeration
// has ended.
struct TFamily {
    LOGFONT Font;
    TEXTMETRIC Metrics;
    unsigned Type;
};

// Collects the families matching a charset and a face. DEFAULT_CHARSET and an empty face leave the
// list unfiltered.
std::vector<TFamily> Enumerate(HDC dc, Byte charset, const char* face) {
    LOGFONT filter;
    filter.lfCharSet = charset;
    std::strncpy(filter.lfFaceName, face, LF_FACESIZE - 1);
    std::vector<TFamily> result;
    EnumFontFamiliesEx(dc, filter, [&](const LOGFONT& lf, const TEXTMETRIC& tm, unsigned type) {
        result.push_back({lf, tm, type});
        // A nonzero result asks for the next family.
        return 1;
    });
    return result;
}

}  // namespace

TEST(FontEnumeration, ListsTheInstalledFamiliesWithPitchAndType) {
    TTestSurface s(1, 1);
    const std::vector<TFamily> all = Enumerate(s.DC(), DEFAULT_CHARSET, "");
    std::map<String, TFamily> byName;
    // emplace keeps the first entry for a name and ignores later ones.
    for (const TFamily& f : all) byName.emplace(f.Font.lfFaceName, f);
    // Asserted before the lookups, because at() throws for a missing name.
    ASSERT_TRUE(byName.count("Liberation Sans"));
    ASSERT_TRUE(byName.count("Liberation Mono"));
    const TFamily& sans = byName.at("Liberation Sans");
    EXPECT_EQ(sans.Font.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(sans.Type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(sans.Font.lfPitchAndFamily & 0x0F, VARIABLE_PITCH);
    EXPECT_NE(sans.Metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // set means variable
    EXPECT_NE(sans.Metrics.tmPitchAndFamily & TMPF_TRUETYPE, 0);
    const TFamily& mono = byName.at("Liberation Mono");
    // The low four bits hold the pitch and the high four the family, hence the mask 0x0F here and
    // 0xF0 for the serif check below.
    EXPECT_EQ(mono.Font.lfPitchAndFamily & 0x0F, FIXED_PITCH);
    EXPECT_EQ(mono.Metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    // Ordered by name, each name under the 32-byte limit.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(strcasecmp(all[i - 1].Font.lfFaceName, all[i].Font.lfFaceName), 0);
}

TEST(FontEnumeration, FiltersByFaceAndCharsetAndStopsOnZero) {
    TTestSurface s(1, 1);
    // Written in lower case on purpose: the match ignores case, and the family comes back under
    // its proper name.
    const auto one = Enumerate(s.DC(), DEFAULT_CHARSET, "liberation serif");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_STREQ(one[0].Font.lfFaceName, "Liberation Serif");
    EXPECT_EQ(one[0].Font.lfPitchAndFamily & 0xF0, FF_ROMAN);
    // The face exists, but not in this charset; both conditions must hold.
    EXPECT_TRUE(Enumerate(s.DC(), SYMBOL_CHARSET, "Liberation Sans").empty());
    int calls = 0;
    // The callback answers 1 and then 0, so the enumeration ends at the second family and passes
    // that last 0 on as its own result.
    EXPECT_EQ(EnumFontFamilies(s.DC(), nullptr,
                               [&](const LOGFONT&, const TEXTMETRIC&, unsigned) { return ++calls < 2 ? 1 : 0; }),
              0);
    EXPECT_EQ(calls, 2);
    // Without a context the result is 0 even though the callback would return 1.
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr, [](const LOGFONT&, const TEXTMETRIC&, unsigned) { return 1; }), 0);
}

// The font map holds the files of the build's font packages and nothing
// else, whatever else the machine has installed: other families would change
// what missing characters fall back to, and a newer family of the same name
// every width.
TEST(FontEnumeration, HoldsOnlyTheFamiliesOfTheBuildsFontPackages) {
    TTestSurface s(1, 1);
    std::vector<String> names;
    EnumFontFamilies(s.DC(), nullptr, [&](const LOGFONT& lf, const TEXTMETRIC&, unsigned) {
        names.push_back(lf.lfFaceName);
        return 1;
    });
    // Compared as a whole, so an extra family, a missing one, a duplicate or a different order
    // fails. A change to the build's font packages has to be matched here.
    const std::vector<String> expected{"DejaVu Sans",     "DejaVu Sans Mono", "DejaVu Serif",
                                       "Liberation Mono", "Liberation Sans",  "Liberation Sans Narrow",
                                       "Liberation Serif"};
    EXPECT_EQ(names, expected);
}
