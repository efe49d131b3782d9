/*
 * Checks how two colours are mixed and which named colour, background and font sets the library
 * provides by default. The fixture calls CreateDefaultSets before each of its tests, and the
 * lookups by name and the global defaults are then compared with what that call created. MixColors
 * is tested first without the fixture, because the table test uses it to work out its own expected
 * values. Those values depend on the system colours, so they are computed while the test runs and
 * not written as constants.
 */
#include <gtest/gtest.h>

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/exceptions.h"

namespace {

class DefaultSets : public ::testing::Test {
protected:
    // Runs once for each test of the fixture, so the call has to work repeatedly within one
    // process.
    DefaultSets() { CreateDefaultSets(); }
};

TEST(MixColorsTest, BlendsEachChannelAndRoundsToTheNearest) {
    // Per channel: 0 + 255 * 2/3 = 170, 10 + 10 * 2/3 = 16.7, 200 - 100 * 2/3 = 133.3.
    EXPECT_EQ(MixColors(RGB(0, 10, 200), RGB(255, 20, 100), 2, 3), TColor(0x02000000 | RGB(170, 17, 133)));
    // Half of 3 is 1.5 and becomes 2, so an exact half goes up here. The expected results also
    // carry 0x02000000 above the three channels, and a comparison with a plain RGB value would
    // fail.
    EXPECT_EQ(MixColors(RGB(0, 0, 0), RGB(3, 0, 0), 1, 2), TColor(0x02000000 | RGB(2, 0, 0)));
    // System colours are taken as they are at the moment of the call.
    EXPECT_EQ(MixColors(clBtnFace, clBtnFace, 1, 2), TColor(0x02000000 | ColorToRGB(clBtnFace)));
    // A zero denominator raises instead of giving some colour.
    EXPECT_THROW(MixColors(clWhite, clBlack, 1, 0), EZeroDivide);
}

TEST_F(DefaultSets, SixtyByNameKindAndColour) {
    // The fraction says how far to go from the first colour to the second: this one is two thirds
    // of the way from white to the button face.
    const TColor mLight = MixColors(clWhite, clBtnFace, 2, 3);
    const TColor mDark = MixColors(clBtnFace, clBtnShadow, 1, 2);
    // Starts from the mixed mLight, so that must be computed first. At 5/8 this keeps more of the
    // highlight colour than lSelect does at 7/8.
    const TColor mSelect = MixColors(clHighlight, mLight, 5, 8);
    const TColor lSelect = MixColors(clHighlight, mLight, 7, 8);
    const TColor lightGrey = RGB(226, 226, 226);
    // The enumerators also serve as indexes into the counts below, so they must stay 0, 1 and 2.
    enum TKind { C, B, F };
    struct TCase {
        const char* name;
        TKind kind;
        TColor color;
    };
    const TCase cases[] = {
        {"Dft_ColLight", C, clWhite},
        {"Dft_ColMLight", C, mLight},
        {"Dft_ColNormal", C, clBtnFace},
        {"Dft_ColMDark", C, mDark},
        {"Dft_ColDark", C, clBtnShadow},
        {"Dft_ColBlack", C, clBlack},
        {"Dft_ColSelect", C, clHighlight},
        {"Dft_ColMSelect", C, mSelect},
        {"Dft_ColLSelect", C, lSelect},
        {"Dft_BGLight", B, clWhite},
        {"Dft_BGMLight", B, mLight},
        {"Dft_BGNormal", B, clBtnFace},
        {"Dft_BGMDark", B, mDark},
        {"Dft_BGDark", B, clBtnShadow},
        {"Dft_BGBlack", B, clBlack},
        {"Dft_BGSelect", B, clHighlight},
        {"Dft_BGMSelect", B, mSelect},
        {"Dft_BGLSelect", B, lSelect},
        {"Dft_BackGround", B, clBtnFace},
        {"Dft_Font", F, clNone},
        {"Dft_ColText", C, clWindowText},
        {"Dft_StandOut", C, clRed},
        {"Dft_TextDisLight", C, clBtnHighlight},
        {"Dft_TextDisShadow", C, clBtnShadow},
        {"Dft_ColShadow", C, clBtnShadow},
        {"Dft_ColBox", C, clBlack},
        {"Dft_3DMLight", C, lightGrey},
        {"Dft_3DLight", C, clBtnHighlight},
        {"Dft_3DShadow", C, clBtnShadow},
        {"Dft_CkGrayedBG", B, lightGrey},
        {"Dft_CkCheckedBG", B, clBtnShadow},
        {"Dft_CkUnCheckedBG", B, clBtnHighlight},
        {"Dft_HelpBG", B, clInfoBk},
        {"Dft_HintBG", B, clInfoBk},
        {"Dft_EdColLight", C, clInfoBk},
        {"Dft_EdAccelChar", C, clWindowText},
        {"Dft_EdBackGround", B, clWindow},
        {"Dft_EdDisabledBG", B, lightGrey},
        {"Dft_EdSelectedText", C, clHighlightText},
        {"Dft_EdSelectedBG", B, clHighlight},
        {"Dft_SBGeneralBG", B, lightGrey},
        {"Dft_SBGeneralColBox", C, clBtnHighlight},
        {"Dft_SBPagesBG", B, clBlack},
        {"Dft_SBButtonsBGUp", B, clBtnFace},
        {"Dft_SBButtonsBGOver", B, clBtnShadow},
        {"Dft_SBButtonsBGDown", B, clBlack},
        {"Dft_SBButtonsColBox", C, clBtnShadow},
        {"Dft_SBButtonsColSelBox", C, clBtnShadow},
        {"Dft_SBThumbsBGUp", B, clBtnFace},
        {"Dft_SBThumbsBGOver", B, clBtnShadow},
        {"Dft_SBThumbsBGDown", B, clBlack},
        {"Dft_SBThumbsColBox", C, clBtnShadow},
        {"Dft_SBThumbsColSelBox", C, clBtnShadow},
        {"Dft_BBColFocus", C, clHighlight},
        {"Dft_BBColDefault", C, clBlack},
        {"Dft_BBBackGround", B, clBtnFace},
        {"Dft_BBColBox", C, clBlack},
        {"Dft_SBBackGround", B, clBtnFace},
        {"Dft_SBColBox", C, clBlack},
        {"Dft_SBColSelBox", C, clHighlight},
    };
    // Catches a row lost from or added to the table, which the loop alone would not notice.
    ASSERT_EQ(std::size(cases), 60u);
    int counts[3] = {};
    for (const TCase& c : cases) {
        ++counts[c.kind];
        // All three lookups are made for each name, so that a name registered under a second kind
        // fails as well.
        TQzDefaultSetColor* color = FindDefaultSetColor(c.name);
        TQzDefaultSetBackGround* back = FindDefaultSetBackGround(c.name);
        TQzDefaultSetFont* font = FindDefaultSetFont(c.name);
        // Each name is of one kind only.
        EXPECT_EQ(color != nullptr, c.kind == C) << c.name;
        EXPECT_EQ(back != nullptr, c.kind == B) << c.name;
        EXPECT_EQ(font != nullptr, c.kind == F) << c.name;
        if (color) {
            EXPECT_EQ(color->Name(), c.name);
            EXPECT_EQ(color->OwnColor(), c.color) << c.name;
            // A default set has no default set of its own; it is where the chain of defaults ends.
            EXPECT_EQ(color->DefaultSet(), nullptr) << c.name;
        }
        if (back) {
            EXPECT_EQ(back->OwnColor(), c.color) << c.name;
            EXPECT_EQ(back->DefaultSet(), nullptr) << c.name;
        }
        if (font) {
            // The font is compared with the library font. The clNone in its row is only a filler
            // and is not checked.
            EXPECT_EQ(font->OwnFont(), LibraryFont());
        }
    }
    // 31 colours, 28 backgrounds and 1 font add up to the 60 rows.
    EXPECT_EQ(counts[C], 31);
    EXPECT_EQ(counts[B], 28);
    EXPECT_EQ(counts[F], 1);
    // Names are found in any letter case; others are not default sets.
    EXPECT_EQ(FindDefaultSetColor("DFT_COLBOX"), FindDefaultSetColor("Dft_ColBox"));
    // The beginning of a valid name is not enough; the whole name has to match.
    EXPECT_EQ(FindDefaultSetColor("Dft_Col"), nullptr);
}

TEST_F(DefaultSets, TheGlobalDefaultsOfTheThreeKinds) {
    // The global defaults are the very objects found by name, not copies, so pointers are
    // compared.
    EXPECT_EQ(GlobalDefaultSetColor(), FindDefaultSetColor("Dft_ColBox"));
    EXPECT_EQ(GlobalDefaultSetBackGround(), FindDefaultSetBackGround("Dft_BackGround"));
    EXPECT_EQ(GlobalDefaultSetFont(), FindDefaultSetFont("Dft_Font"));
    TQzSetColor color;
    TQzSetBackGround back;
    TQzSetFont font;
    // Newly built sets refer to the global default of their kind without any call to set it.
    EXPECT_EQ(color.DefaultSet(), GlobalDefaultSetColor());
    EXPECT_EQ(back.DefaultSet(), GlobalDefaultSetBackGround());
    EXPECT_EQ(font.DefaultSet(), GlobalDefaultSetFont());
}

}  // namespace
