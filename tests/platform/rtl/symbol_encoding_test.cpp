/*
 * Checks the recoding of symbol font codes to Unicode, for single codes and for UTF-8 text. A code
 * without a symbol comes back with its value unchanged.
 */
#include <gtest/gtest.h>

#include "platform/rtl/symbol_encoding.h"

namespace {

TEST(SymbolEncoding, CodesMapToTheCharactersTheSymbolFontShows) {
    const struct {
        uint8_t Code;
        char32_t Expected;
    } cases[] = {
        {'A', U'Α'},  {'D', U'Δ'},  {'W', U'Ω'},  {'a', U'α'},  {'p', U'π'},  {'j', U'ϕ'},  {'"', U'∀'},
        {'$', U'∃'},  {'-', U'−'},  {'1', U'1'},  {0xA5, U'∞'}, {0xB3, U'≥'}, {0xD6, U'√'}, {0xE5, U'∑'},
        {0xF2, U'∫'}, {0xAE, U'→'}, {0x80, 0x80}, {0xFF, 0xFF}, {0x0A, 0x0A},  // undefined codes and controls stay
    };
    for (const auto& c : cases) EXPECT_EQ(SymbolCharToUnicode(c.Code), c.Expected) << int(c.Code);
}

TEST(SymbolEncoding, TextIsRecodedFromEitherPlaceOfTheCodesAndOtherCharactersStay) {
    // A character is taken as a code when it lies in U+0000 to U+00FF or in the same range moved
    // up to U+F000: U+F044 is code 0x44, the letter D, and becomes Δ. In the last row each byte of
    // the cut-off sequence gives its own U+FFFD.
    const struct {
        std::string In;
        std::string Out;
    } cases[] = {
        {"Dp = 3", "Δπ = 3"},
        {"\xC2\xB3", "≥"},                   // U+00B3 is code 0xB3
        {"\xEF\x81\x84\xEF\x81\xB0", "Δπ"},  // U+F044 U+F070
        {"Δ€", "Δ€"},                        // already beyond the codes
        {"a\xC0"
         "b",
         "α\xEF\xBF\xBD"
         "β"},  // a malformed byte becomes U+FFFD
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(SymbolTextToUnicode(c.In), c.Out) << c.In;
}

}  // namespace
