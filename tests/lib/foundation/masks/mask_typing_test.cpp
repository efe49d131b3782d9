#include <gtest/gtest.h>

#include "lib/foundation/masks/mask_chars.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/mask_typing.h"
#include "mask_test_support.h"
#include "platform/rtl/keys.h"

namespace {

// Keys as a person presses them: "⌫" Backspace, "⌦" Delete, "←" and "→"
// the arrows; every other character is typed.
const String BackspaceKey = "\xE2\x8C\xAB";
const String DeleteKey = "\xE2\x8C\xA6";
const String LeftKey = "\xE2\x86\x90";
const String RightKey = "\xE2\x86\x92";

// An edit as its window behaves around the engine: key-down first, then
// the character; what the engine leaves to the window, the window does.
class TTypist {
public:
    TTypist(const TQzMaskInfo& info, TQzMaskTextState& state, Integer decimals, Integer maxLength,
            const TQzFormatLocale& locale)
        : FInfo(info), FState(state), FDecimals(decimals), FMaxLength(maxLength), FLocale(locale) {}

    void Type(const String& keys) {
        for (const String& key : SplitChars(keys)) Press(key);
    }

private:
    void Press(const String& key) {
        if (key == LeftKey || key == RightKey) {
            FState.SetSelection(FState.SelStart() + (key == LeftKey ? -1 : 1), 0);
            return;
        }
        if (key == DeleteKey) {
            Word code = VK_DELETE;
            MaskKeyDown(FInfo, FState, FDecimals, FMaxLength, code, FLocale);
            if (code != 0) WindowRemove(false);
            return;
        }
        String text = key;
        if (key == BackspaceKey) {
            Word code = VK_BACK;
            MaskKeyDown(FInfo, FState, FDecimals, FMaxLength, code, FLocale);
            text = "\b";
        }
        PlaceMaskChar(FInfo, FState, FDecimals, FMaxLength, text, FLocale);
        if (text == "\b") WindowRemove(true);
    }

    // The window's own Backspace and Delete.
    void WindowRemove(bool before) {
        TQzCharList chars = SplitChars(FState.Text());
        Integer start = FState.SelStart(), length = FState.SelLength();
        if (length == 0) {
            if (before && start > 0) --start, length = 1;
            if (!before && start < static_cast<Integer>(chars.size())) length = 1;
        }
        chars.erase(chars.begin() + start, chars.begin() + start + length);
        FState.SetText(JoinChars(chars));
        FState.SetSelection(start, 0);
    }

    const TQzMaskInfo& FInfo;
    TQzMaskTextState& FState;
    Integer FDecimals;
    Integer FMaxLength;
    const TQzFormatLocale& FLocale;
};

// The text with '|' at the caret.
String WithCaret(const TQzMaskTextState& state) {
    TQzCharList chars = SplitChars(state.Text());
    chars.insert(chars.begin() + state.SelStart(), "|");
    return JoinChars(chars);
}

struct TTypingCase {
    TQzDataType Type;
    const char* Mask;
    Integer Decimals;
    Integer MaxLength;
    const char* Start;  // the text before, '|' at the caret
    const char* Keys;
    const char* Result;
    bool European = false;
    bool Overwrite = false;
};

TQzMaskTextState StateOf(const String& marked, bool insertMode) {
    const TQzCharList chars = SplitChars(marked);
    size_t caret = 0;
    TQzCharList text;
    for (const String& c : chars) {
        if (c == "|") {
            caret = text.size();
            continue;
        }
        text.push_back(c);
    }
    return TQzMaskTextState(JoinChars(text), static_cast<Integer>(caret), 0, insertMode);
}

TEST(MaskTyping, KeySequencesGiveTextAndCaret) {
    const TTypingCase cases[] = {
        // A string picture: slots fill in order, the caret skips literals.
        {dtyString, "d;##-####;_", 0, 0, "|__-____", "12345", "12-345|_"},
        {dtyString, "d;##-####;_", 0, 0, "|__-____", "12345\xE2\x8C\xAB", "12-34|__"},
        {dtyString, "d;##-####;_", 0, 0, "|__-____", "1a 2", "12-|____"},
        {dtyString, "d;##-####;_", 0, 0, "12-3456|", "\xE2\x8C\xAB\xE2\x8C\xAB\xE2\x8C\xAB\xE2\x8C\xAB\xE2\x8C\xAB",
         "1|_-____"},
        {dtyString, "d;##-####;_", 0, 0, "|12-3456", "\xE2\x8C\xA6", "|_2-3456"},  // Delete blanks in place
        {dtyString, "d;##-####;_", 0, 0, "|12-3456", "\xE2\x86\x92\xE2\x86\x92\xE2\x8C\xA6",
         "12|-3456"},  // a literal stays
        {dtyString, "d;##-####;_", 0, 0, "|12-3456", "\xE2\x86\x92\xE2\x86\x92\xE2\x86\x92\xE2\x8C\xA6", "12-|_456"},
        {dtyString, "d;##-####;_", 0, 0, "12-3456|", "9", "12-3456|"},  // no slot left
        // Behind the picture, typing fills its first free slot.
        {dtyString, "d;##-####;_", 0, 0, "__-____|", "12", "12-|____"},
        {dtyString, "d;##-####;_", 0, 0, "1_-3456|", "2", "12-|3456"},
        {dtyDateTime, "dmy", 0, 0, "__/__/____|", "1225", "12/25/|____"},
        {dtyString, "d;##-####;_", 0, 0, "|", "12", "12-|____"},  // a short text is padded to the picture
        {dtyString, "a;\xE2\x82\xAC##", 0, 0, "|", "ab",
         "\xE2\x82\xAC"
         "ab|"},
        {dtyString, "ua;##", 0, 0, "|__", "\xC3\xA9z", "\xC3\x89Z|"},
        // Strings without a picture.
        {dtyString, "sadw", 0, 3, "|", "abcd", "abc|"},
        {dtyString, "sadw", 0, 3, "ab|", "\xE2\x8C\xAB", "a|"},
        {dtyString, "sadw", 0, 0, "|abc", "xy", "xy|c", false, true},
        {dtyString, "ad", 0, 0, "|", "a-1 b!", "a1b|"},
        {dtyString, "s", 0, 0, "|", "a-1 \xE2\x82\xAC", "-\xE2\x82\xAC|"},
        {dtyString, "law", 0, 0, "|",
         "\xC3\x80"
         "B C",
         "\xC3\xA0"
         "b c|"},
        // Numbers.
        {dtyCurrency, "&>.-", 2, 0, "|", "12.345", "12.34|"},
        {dtyCurrency, "&>.-", 2, 0, "|", "1..2", "1.2|"},
        {dtyCurrency, "&>.-", 2, 0, "|", "-12", "-12|"},
        {dtyCurrency, "&>.-", 2, 0, "|", "1-2", "12|"},
        {dtyCurrency, "&>.-", 2, 0, "|", "--1", "-1|"},
        {dtyCurrency, "&>.-", 2, 0, "|1234", ".", "|1234"},
        {dtyCurrency, "&>.-", 2, 0, "12|345", ".", "12|345"},  // three digits would follow the separator
        {dtyCurrency, "&>.-", 2, 0, "|", "12.5", "12,5|", true},
        {dtyCurrency, "&>.-", 2, 0, "|", "12,5", "12,5|", true},
        // A comma of an English session stays, for the value to refuse "12,5"
        // rather than read 125, and to read "1,234.5".
        {dtyCurrency, "&>.-", 2, 0, "|", "12,5", "12,5|"},
        {dtyDouble, "&>.-", 2, 0, "|", "1,234.5", "1,234.5|"},
        {dtyInteger, ">", 0, 0, "|", "-5.", "5|"},
        {dtyInteger, "k", 0, 5, "|", "123456", "1234|"},
        {dtyInteger, "k-", 0, 5, "|", "-12345", "-123|"},
        {dtyDouble, "k", 2, 7, "|", "12345.67", "1234.67|"},
        {dtyDouble, "k", 2, 7, "1234|.5", "\xE2\x8C\xA6", "1234|.5"},  // deleting the separator would overflow
        {dtyDouble, "k", 2, 7, "123|.5", "\xE2\x8C\xA6", "123|5"},
        {dtyDouble, "k", 2, 7, "1234.|5", "\xE2\x8C\xAB", "1234.|5"},  // so would backspacing it
        {dtyDouble, "k", 2, 7, "123.|5", "\xE2\x8C\xAB", "123|5"},
        {dtyDouble, "1", 2, 0, "|", "1e-5x", "1e-5x|"},  // scientific input is not filtered
        // Dates: separators jump, digits only, designators at the end.
        // A separator typed after a full part is the one the caret has just passed.
        {dtyDateTime, "dmy", 0, 0, "|__/__/____", "12/", "12/|__/____"},
        {dtyDateTime, "dmy", 0, 0, "|__/__/____", "05/03/2024", "05/03/2024|"},
        {dtyDateTime, "dmy", 0, 0, "|__/__/____", "5/03/2024", "5_/03/2024|"},
        {dtyDateTime, "dmy hn", 0, 0, "|__/__/____ __:__", "05/03/2024 10:30", "05/03/2024 10:30|"},
        {dtyDateTime, "dmy", 0, 0, "|__/__/____", "5/7.2024", "5_/7_/2024|"},
        {dtyDateTime, "dmy", 0, 0, "|__/__/____", "1a2", "12/|__/____"},
        {dtyDateTime, "hno", 0, 0, "|__:__ __", "0930PM", "09:30 PM|"},
        {dtyDateTime, "hno", 0, 0, "|__:__ __", "A9", "9|_:__ __"},
        {dtyDateTime, "xhn", 0, 0, "1|23:30", "9", "19|3:30"},  // a widened elapsed field takes typing too
    };
    for (const TTypingCase& c : cases) {
        const TQzFormatLocale locale = c.European ? EuropeanLocale() : EnglishLocale();
        TQzMaskInfo info;
        BuildMaskInfo(nullptr, info, c.Type, c.Mask, dyeYear4, locale);
        TQzMaskTextState state = StateOf(c.Start, !c.Overwrite);
        TTypist(info, state, c.Decimals, c.MaxLength, locale).Type(c.Keys);
        EXPECT_EQ(WithCaret(state), c.Result) << c.Mask << " [" << c.Start << "] + " << c.Keys;
    }
}

TEST(MaskTyping, TypedPictureTextIsTheValue) {
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, dtyString, "d;##-####;_", dyeYear4, EnglishLocale());
    TQzMaskTextState state(MaskBlankText(info));
    TTypist(info, state, 0, 0, EnglishLocale()).Type("12345");
    EXPECT_EQ(MaskTextToValue(info, Null(), state.Text(), 0, dyeYear4, 0, 0, EnglishLocale()).AsString(), "12345");
}

TEST(MaskTyping, CutClosesTheGapBlankingDoesNot) {
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, dtyString, "d;##-####;_", dyeYear4, EnglishLocale());
    TQzMaskTextState cut("12-3456", 1, 3);
    MaskDeleteSelection(info, cut, EnglishLocale());
    EXPECT_EQ(WithCaret(cut), "1|4-56__");
    TQzMaskTextState blank("12-3456", 1, 3);
    MaskBlankSelection(info, blank, EnglishLocale());
    EXPECT_EQ(WithCaret(blank), "1|_-_456");
    TQzMaskTextState free("abcdef", 1, 3);
    BuildMaskInfo(nullptr, info, dtyString, "a", dyeYear4, EnglishLocale());
    MaskDeleteSelection(info, free, EnglishLocale());
    EXPECT_EQ(WithCaret(free), "a|ef");
}

TEST(MaskTyping, DeleteCharClosesUpAndTrimsTrailingBlanks) {
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, dtyString, "a;###", dyeYear4, EnglishLocale());
    TQzMaskTextState state("abc", 0, 0);
    MaskDeleteChar(info, state, EnglishLocale());
    EXPECT_EQ(WithCaret(state), "|bc");
}

TEST(MaskTyping, PasteTypesEveryCharacterAndSignalsOneChange) {
    struct TCase {
        TQzDataType Type;
        const char* Mask;
        bool European;
        const char* Text;
        const char* Result;
    };
    const TCase cases[] = {
        {dtyDateTime, "dmy", false, "12/25/2024", "12/25/2024|"},
        {dtyDateTime, "dmy", true, "24.12.2026", "24.12.2026|"},
        {dtyDateTime, "dmy hn", true, "24/12/2026 10:30", "24.12.2026 10:30|"},
        {dtyString, "d;##-####;_", false, "12a3-45", "12-345|_"},
        {dtyCurrency, "&>.-", false, "-1,234.567", "-1,234.56|"},
    };
    for (const TCase& c : cases) {
        const TQzFormatLocale locale = c.European ? EuropeanLocale() : EnglishLocale();
        TQzMaskInfo info;
        BuildMaskInfo(nullptr, info, c.Type, c.Mask, dyeYear4, locale);
        TQzMaskTextState state(MaskBlankText(info));
        MaskPasteText(info, state, 2, 0, c.Text, locale);
        EXPECT_EQ(WithCaret(state), c.Result) << c.Mask << " " << c.Text;
        EXPECT_EQ(state.PasteChanges(), 1) << c.Mask;
    }
}

TEST(MaskTyping, FilterClassesOfCharacters) {
    struct TCase {
        const char* Mask;
        const char* Key;
        bool Accepted;
    };
    const TCase cases[] = {
        {"a", "\xC3\xA9", true}, {"a", "\xE5\xAD\x97", true},
        {"a", "1", false},       {"d", "1", true},
        {"d", " ", false},       {"w", " ", true},
        {"s", "!", true},        {"s", "\xE2\x82\xAC", true},
        {"a", "!", false},       {"", "\b", true},
        {"", "\t", true},        {"s", "\xD2", false},
    };
    for (const TCase& c : cases) {
        TQzMaskInfo info;
        BuildMaskInfo(nullptr, info, dtyString, String(c.Mask).empty() ? "<" : c.Mask, dyeYear4, EnglishLocale());
        TQzMaskTextState state;
        EXPECT_EQ(FilterMaskChar(info, 0, c.Key, state, EnglishLocale()), c.Accepted) << c.Mask << " " << c.Key;
    }
}

// A click leaves the caret no further than the first free slot of the
// blanks that end the picture; on what is typed, or without a picture, where
// it was put.
TEST(MaskTyping, AClickCaretStopsAtTheFirstFreeSlot) {
    struct TCase {
        TQzDataType Type;
        const char* Mask;
        const char* Text;
        Integer Caret;
        Integer Placed;
    };
    const TCase cases[] = {
        {dtyDateTime, "dmy", "__/__/____", 0, 0},
        {dtyDateTime, "dmy", "__/__/____", 5, 0},
        {dtyDateTime, "dmy", "__/__/____", 10, 0},
        {dtyDateTime, "dmy", "", 0, 0},
        {dtyDateTime, "dmy", "12/__/____", 10, 3},
        {dtyDateTime, "dmy", "12/2_/____", 7, 4},
        {dtyDateTime, "dmy", "12/25/2026", 10, 10},
        {dtyDateTime, "dmy", "__/25/2026", 10, 10},
        {dtyDateTime, "dmy", "12/__/____", 1, 1},
        {dtyDateTime, "hn", "1_:__", 5, 1},
        {dtyString, "d;##-####;_", "12-3___", 7, 4},
        {dtyInteger, "", "12", 2, 2},
        {dtyInteger, "", "", 0, 0},
    };
    for (const TCase& c : cases) {
        TQzMaskInfo info;
        BuildMaskInfo(nullptr, info, c.Type, c.Mask, dyeYear4, EnglishLocale());
        EXPECT_EQ(MaskClickCaret(info, c.Text, c.Caret, EnglishLocale()), c.Placed)
            << c.Mask << " " << c.Text << " " << c.Caret;
    }
}

}  // namespace
