/*
 * Checks how colour values resolve, pack into channels and convert to and from text. System
 * colours are looked up in a table shared by the whole process, so the test that changes an entry
 * puts the old value back before it ends. The text tests run both directions, because a colour
 * written as a name or a hexadecimal number must read back as the same value.
 */
#include "platform/graphics/colors.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/exceptions.h"

TEST(Colors, SystemColoursResolveThroughTheTable) {
    EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<TColor>(RGB(192, 192, 192)));
    EXPECT_EQ(ColorToRGB(clWindow), static_cast<TColor>(RGB(255, 255, 255)));
    EXPECT_EQ(ColorToRGB(clInfoBk), static_cast<TColor>(RGB(255, 255, 225)));
    // Explicit, palette-relative and sentinel values pass unchanged.
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(0x02030201), 0x02030201);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
}

TEST(Colors, SetSysColorsChangesWhatSystemColoursMean) {
    // Kept for the restore below; other tests in this process expect the original button face.
    const COLORREF saved = GetSysColor(COLOR_BTNFACE);
    const int index = COLOR_BTNFACE;
    const COLORREF teal = RGB(0, 128, 128);
    SetSysColors(1, &index, &teal);
    EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<TColor>(teal));
    SetSysColors(1, &index, &saved);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), saved);
    // An index below or past the table gives black and no error.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_COUNT), 0u);
}

TEST(Colors, RgbPacksRedLowest) {
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(GetRValue(0x030201), 1);
    EXPECT_EQ(GetGValue(0x030201), 2);
    EXPECT_EQ(GetBValue(0x030201), 3);
}

TEST(Colors, StringsRoundTrip) {
    struct TCase {
        TColor color;
        const char* text;
    };
    // A value without a name is written as a dollar sign and eight hexadecimal digits, leading
    // zeros included.
    const TCase cases[] = {
        {clRed, "clRed"},
        {clBtnFace, "clBtnFace"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {0x00123456, "$00123456"},
        {0x02030201, "$02030201"},
        {static_cast<TColor>(0x80000019), "$80000019"},  // an index the table has no name for
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ColorToString(c.color), c.text);
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    }
}

TEST(Colors, StringToColorAcceptsIdentsInAnyCaseAndIntegers) {
    EXPECT_EQ(StringToColor("CLWINDOWTEXT"), clWindowText);
    EXPECT_EQ(StringToColor("255"), clRed);
    // The decimal form of 0x8000000F: the top bit marks a system colour and the low byte is its
    // index, 15.
    EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
    EXPECT_EQ(StringToColor("$ff"), clRed);
    // In turn: empty, an unknown name, trailing text, no digits after the sign, more than 32 bits,
    // and one above the largest signed 32-bit value.
    for (const char* bad : {"", "clNothing", "12x", "$", "$1FFFFFFFF", "2147483648"}) {
        try {
            StringToColor(bad);
            // Records the failure and goes on, so one accepted string does not hide the others.
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

TEST(Colors, ColorValuesListFiftyTwoIdentsInTheirFixedOrder) {
    std::vector<String> names;
    GetColorValues([&](const String& name) { names.push_back(name); });
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(names[0], "clBlack");
    EXPECT_EQ(names[15], "clWhite");
    EXPECT_EQ(names[16], "clMoneyGreen");
    EXPECT_EQ(names[19], "clMedGray");
    EXPECT_EQ(names[20], "clActiveBorder");
    EXPECT_EQ(names[29], "clDefault");
    EXPECT_EQ(names[45], "clNone");
    EXPECT_EQ(names[46], "clScrollBar");
    EXPECT_EQ(names[47], "cl3DDkShadow");
    EXPECT_EQ(names[51], "clWindowText");
    for (const String& name : names) {
        TColor color;
        ASSERT_TRUE(IdentToColor(name, color)) << name;
        String back;
        ASSERT_TRUE(ColorToIdent(color, back));
        // Every listed name must be the one its value converts back to, so no listed name can be a
        // mere alias of another.
        EXPECT_EQ(back, name);
    }
}
