/*
 * Checks how a mask string is taken apart into flags, a picture of input slots and literals, a
 * blank character and the kept text. Tables feed masks through Parse and compare the resulting
 * TQzMaskInfo, with SetFlags and ShownPicture turning flags and slots into readable strings. Date
 * and time pictures are built from the flags, the year style and the locale, and not from the
 * mask's own characters. The error tests call BuildMaskInfo directly, because the owner component
 * determines the message.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lib/foundation/masks/mask_info.h"
#include "mask_test_support.h"
#include "platform/classes/component.h"

namespace {

struct TParseCase {
    const char* Mask;
    TQzDataType Type;
    // Decides the year slots of a date picture: four, two or none.
    TQzDateYear Year;
    const char* Flags;    // SetFlags of the result
    const char* Picture;  // slots shown as '#'
    const char* Blank;
};

TEST(MaskParser, EveryDataTypeReadsItsFlagsAndPicture) {
    // Flags come out in a fixed order, not in mask order: "%uw" gives "%wu". A count repeats a
    // slot and '~' makes the next character literal, so "#( 3 )~#~~x" is three slots, a literal
    // '#', '~' and 'x'; the fourth '#' of "####~x" is therefore no slot. Quotes protect spaces and
    // ';'. Names such as '1' and '2' in dates still get numeric slots.
    const TParseCase cases[] = {
        // Empty masks take the default of their type.
        {"", dtyInteger, dyeYear4, ">", "", " "},
        {"", dtyCurrency, dyeYear4, ">-.&", "", " "},
        {"", dtyDouble, dyeYear4, ">-.&", "", " "},
        {"", dtyString, dyeYear4, "<sadw", "", " "},
        {"", dtyMemo, dyeYear4, "<sadw", "", " "},
        {"", dtyDateTime, dyeYear4, "<dmy", "##/##/####", "_"},
        {"", dtyBinary, dyeYear4, "", "", " "},
        {"whatever", dtyBinary, dyeYear4, "", "", " "},
        // Strings: flags, picture, blank character.
        {"d;##-####;_", dtyString, dyeYear4, "<d", "##-####", "_"},
        {"%uw", dtyString, dyeYear4, "%wu", "", " "},
        {"> s a d w f m t r * ", dtyMemo, dyeYear4, ">sadwmtf*r", "", " "},
        {"l", dtyString, dyeYear4, "<l", "", " "},
        {"w$", dtyString, dyeYear4, "<$", "", " "},
        {"$w", dtyString, dyeYear4, "<$", "", " "},  // '$' refuses blanks wherever 'w' stands
        {"d;#( 3 )~#~~x", dtyString, dyeYear4, "<d", "####~x", " "},
        {"d;#(0)ab~", dtyString, dyeYear4, "<d", "ab", " "},
        {"d;\"  ##;\";   *", dtyString, dyeYear4, "<d", "  ##;", "*"},
        {"a;;", dtyString, dyeYear4, "<a", "", " "},
        {"a;\xC2\xA7##;\xC2\xB7", dtyString, dyeYear4, "<a", "\xC2\xA7##", "\xC2\xB7"},
        // Numbers.
        {"+*.0&zk@$", dtyInteger, dyeYear4, ">+*.$0&k@z", "", " "},
        {"<3", dtyDouble, dyeYear4, "<3", "", " "},
        {"- 4", dtyCurrency, dyeYear4, ">-4", "", " "},
        {"1", dtyDouble, dyeYear4, ">1", "", " "},
        {"2%", dtyDouble, dyeYear4, "%2", "", " "},
        // Dates in month-day-year order with '/' and ':'.
        {"dmy hn", dtyDateTime, dyeYear4, "<dmyhn", "##/##/#### ##:##", "_"},
        {"dmy", dtyDateTime, dyeYear2, "<dmy", "##/##/##", "_"},
        {"dmy", dtyDateTime, dyeNone, "<dmy", "##/##", "_"},
        {"1 2 y", dtyDateTime, dyeYear4, "<12y", "##/##/####", "_"},
        {"DMy", dtyDateTime, dyeYear4, "<DMy", "##/##/####", "_"},
        {"2y", dtyDateTime, dyeYear4, "<2y", "##/####", "_"},
        {"hns", dtyDateTime, dyeYear4, "<hns", "##:##:##", "_"},
        {"hnoa", dtyDateTime, dyeYear4, "<hnoa", "##:## ##", "_"},
        {"hnok", dtyDateTime, dyeYear4, "<hnok", "##:## ##", "_"},
        {"xhns", dtyDateTime, dyeYear4, "<hnsx", "##:##:##", "_"},
        {"cn", dtyDateTime, dyeYear4, "<nc", "###", "_"},
        {"zh", dtyDateTime, dyeYear4, "<hz", "#", "_"},
        {"pns", dtyDateTime, dyeYear4, "<nsp", "######:##", "_"},
        {"vhs", dtyDateTime, dyeYear4, "<hsv", "####:##", "_"},
        {"bs", dtyDateTime, dyeYear4, "<sb", "#####", "_"},
        {"xdmy", dtyDateTime, dyeYear4, "<dmyx", "", "_"},  // elapsed: the date flags are ignored
        {">dmy", dtyDateTime, dyeYear4, ">dmy", "##/##/####", "_"},
    };
    for (const TParseCase& c : cases) {
        const TQzMaskInfo info = Parse(c.Mask, c.Type, c.Year);
        EXPECT_EQ(SetFlags(info), c.Flags) << c.Mask;
        EXPECT_EQ(ShownPicture(info.Picture), c.Picture) << c.Mask;
        // A string and not a single char, since a blank such as the middle dot takes two bytes in
        // UTF-8.
        EXPECT_EQ(info.BlankChar, c.Blank) << c.Mask;
        EXPECT_EQ(info.DataType, c.Type) << c.Mask;
    }
}

TEST(MaskParser, KeepsTheTrimmedTextOrTheDefault) {
    // Kept without the default alignment sign, although error messages show the mask with it.
    EXPECT_EQ(Parse("  d;##  ", dtyString).Text, "d;##");
    EXPECT_EQ(Parse("", dtyCurrency).Text, "&>.-");
    EXPECT_EQ(Parse("", dtyDateTime).Text, "<dmy");
}

TEST(MaskParser, DatePictureFollowsTheLocale) {
    struct TCase {
        Byte Order;
        const char* Mask;
        TQzDateYear Year;
        const char* Picture;
    };
    // Orders 0 and 1 look alike because swapping day and month swaps two equal pairs of slots;
    // order 2 moves the year to the front. When a year flag yields no slots, its separator goes
    // too: "yh" without a year is just "##".
    const TCase cases[] = {
        {0, "dmy hn", dyeYear4, "##.##.#### ##:##"},
        {1, "dmy hn", dyeYear4, "##.##.#### ##:##"},
        {2, "dmy hn", dyeYear4, "####.##.## ##:##"},
        {2, "dmy", dyeYear2, "##.##.##"},
        {2, "dm", dyeYear4, "##.##"},
        {0, "my", dyeYear4, "##.####"},
        {0, "y", dyeNone, ""},
        {0, "yh", dyeNone, "##"},
    };
    for (const TCase& c : cases) {
        TQzFormatLocale locale = EuropeanLocale();
        // Only the order changes, so the European separators '.' and ':' remain in each row.
        locale.DateOrder = c.Order;
        EXPECT_EQ(ShownPicture(Parse(c.Mask, dtyDateTime, c.Year, locale).Picture), c.Picture)
            << c.Mask << " order " << int(c.Order);
    }
}

TEST(MaskParser, TwelveHourSlotsFitTheLongerDesignator) {
    TQzFormatLocale locale;
    locale.TimeAMString = "vorm";
    locale.TimePMString = "nachm";
    // Four and five letters: the longer one sets five slots, so either fits.
    EXPECT_EQ(ShownPicture(Parse("hno", dtyDateTime, dyeYear4, locale).Picture), "##:## #####");
    locale.TimeAMString = "\xE5\x8D\x88\xE5\x89\x8D";  // two characters, six bytes
    locale.TimePMString = "\xE5\x8D\x88\xE5\xBE\x8C";
    EXPECT_EQ(ShownPicture(Parse("hno", dtyDateTime, dyeYear4, locale).Picture), "##:## ##");
    locale.TimeAMString.clear();
    locale.TimePMString.clear();
    // With no designators the space before them is gone as well.
    EXPECT_EQ(ShownPicture(Parse("hno", dtyDateTime, dyeYear4, locale).Picture), "##:##");
}

TEST(MaskParser, MalformedMasksRaiseMessageFiveWithTheOwnerAndPrefixedText) {
    struct TCase {
        const char* Mask;
        TQzDataType Type;
        const char* Message;
    };
    // The mask is quoted with the alignment it was given by default, '<' for text and dates, '>'
    // for numbers. The size limit holds for the whole picture: 30000 slots are below the 32767
    // accepted further down, but two such groups make 60000 and are refused. Numbers and dates
    // take no ';' section.
    const TCase cases[] = {
        {"##-####", dtyString, "(Edit1) The mask '<##-####' incorrect."},
        {"d;##;_;x", dtyString, "(Edit1) The mask '<d;##;_;x' incorrect."},
        {"q", dtyMemo, "(Edit1) The mask '<q' incorrect."},
        {"d;#(", dtyString, "(Edit1) The mask '<d;#(' incorrect."},
        {"d;#()", dtyString, "(Edit1) The mask '<d;#()' incorrect."},
        {"d;#(3", dtyString, "(Edit1) The mask '<d;#(3' incorrect."},
        {"d;#(3 x)", dtyString, "(Edit1) The mask '<d;#(3 x)' incorrect."},
        {"d;#(99999)", dtyString, "(Edit1) The mask '<d;#(99999)' incorrect."},
        {"d;#(30000)#(30000)", dtyString, "(Edit1) The mask '<d;#(30000)#(30000)' incorrect."},
        {"&;-", dtyCurrency, "(Edit1) The mask '>&;-' incorrect."},
        {"x", dtyInteger, "(Edit1) The mask '>x' incorrect."},
        {"5", dtyDouble, "(Edit1) The mask '>5' incorrect."},
        {"dmy;hn", dtyDateTime, "(Edit1) The mask '<dmy;hn' incorrect."},
        {"dmyq", dtyDateTime, "(Edit1) The mask '<dmyq' incorrect."},
        {"d\xC3\xA9", dtyString, "(Edit1) The mask '<d\xC3\xA9' incorrect."},
        {"d;#\xD2", dtyString, "(Edit1) The mask '<d;#\xD2' incorrect."},  // no UTF-8 text
    };
    // Created without an owner of its own; its name is what appears in parentheses before the
    // message.
    TComponent owner(nullptr);
    owner.SetName("Edit1");
    for (const TCase& c : cases) {
        // A fresh info for each row keeps a failed parse from affecting the next.
        TQzMaskInfo info;
        EXPECT_EQ(RaisedMessage([&] { BuildMaskInfo(&owner, info, c.Type, c.Mask, dyeYear4, EnglishLocale()); }),
                  c.Message)
            << c.Mask;
    }
}

TEST(MaskParser, WithoutAnOwnerTheMessageHasNoContext) {
    TQzMaskInfo info;
    // Without an owner both the name in parentheses and the closing full stop are missing.
    EXPECT_EQ(RaisedMessage([&] { BuildMaskInfo(nullptr, info, dtyInteger, "?", dyeYear4, EnglishLocale()); }),
              "The mask '>?' incorrect");
}

TEST(MaskParser, PicturePositionsCountCharactersNotBytes) {
    // A euro sign is three bytes but one literal position.
    const TQzMaskInfo info = Parse("d;\xE2\x82\xAC##", dtyString);
    // A slot is stored as the single byte 1, so the picture is five bytes long for three
    // positions.
    EXPECT_EQ(info.Picture, "\xE2\x82\xAC\x01\x01");
    // One byte per slot makes the byte size equal to the repeat count.
    EXPECT_EQ(Parse("d;#(32767)", dtyString).Picture.size(), 32767u);
}

}  // namespace
