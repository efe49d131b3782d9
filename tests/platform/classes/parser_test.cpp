/*
 * Feeds short texts to TParser through string streams and checks the tokens, values, line numbers
 * and error messages that come back. A parser stands on its first token as soon as it is
 * constructed, so the tests read that token at once and call NextToken only to move on. Two
 * helpers handle a whole text, one collecting its tokens and the other its error message. The
 * remaining tests work on the parser directly, many of them looping over a table of cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classes/parser.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// The kind is either a punctuation character itself or one of the to... constants. Comparison
// covers the line as well, so a token counted on the wrong line fails a test.
struct TToken {
    char kind;
    String text;
    int line;
    bool operator==(const TToken&) const = default;
};

// The cast prints the kind as a number, where a plain char would go out as a raw character.
std::ostream& operator<<(std::ostream& os, const TToken& t) {
    return os << "{" << int(t.kind) << ", \"" << t.text << "\", line " << t.line << "}";
}

std::vector<TToken> Tokens(const String& text) {
    TStringStream s(text);
    TParser p(s);
    std::vector<TToken> tokens;
    // The end marker stops the loop and is not put in the list.
    for (; p.Token() != toEOF; p.NextToken()) tokens.push_back({p.Token(), p.TokenString(), p.SourceLine()});
    return tokens;
}

// Only EParserError becomes text; an exception of another type passes through and fails the
// calling test.
String ParseError(const String& text) {
    try {
        Tokens(text);
    } catch (const EParserError& e) {
        return e.Message();
    }
    return "";
}

TEST(Parser, SplitsTextIntoTokensWithTheirLines) {
    const std::vector<TToken> expected = {
        {toSymbol, "object", 1}, {toSymbol, "Form1", 1}, {':', ":", 1}, {toSymbol, "TForm1", 1}, {toSymbol, "Font", 2},
        {'.', ".", 2},           {toSymbol, "Name", 2},  {'=', "=", 2}, {toString, "Arial", 2},  {toSymbol, "Left", 3},
        {'=', "=", 3},           {toInteger, "-12", 3},  {'[', "[", 4}, {toSymbol, "a_1", 4},    {',', ",", 4},
        {']', "]", 4},           {toSymbol, "end", 6},
    };
    EXPECT_EQ(Tokens("object Form1: TForm1\r\n  Font.Name = 'Arial'\r\n  Left = -12\n[a_1,]\n\n end"), expected);
}

TEST(Parser, NumbersAndTheirKinds) {
    struct TCase {
        const char* text;
        char kind;
        // Zero when the number has no suffix, else the suffix in lower case, even for "1.5C".
        char floatType;
        Extended value;
    };
    // The suffix decides the precision to which the text is rounded: "0.1s" must equal 0.1f,
    // "0.1d" the double 0.1 and plain "0.1" the long double 0.1L. Integer tokens can be read as
    // floats too.
    const TCase cases[] = {
        {"42", toInteger, 0, 42},    {"-7", toInteger, 0, -7},
        {"1.5", toFloat, 0, 1.5},    {"-0.25", toFloat, 0, -0.25},
        {"1E3", toFloat, 0, 1000},   {"2.5e-1", toFloat, 0, 0.25},
        {"3s", toFloat, 's', 3},     {"0.1s", toFloat, 's', 0.1f},  // read as a Single, not rounded twice
        {"1.5C", toFloat, 'c', 1.5}, {"45000.5d", toFloat, 'd', 45000.5},
        {"0.1d", toFloat, 'd', 0.1}, {"0.1", toFloat, 0, 0.1L},
    };
    for (const auto& c : cases) {
        TStringStream s(c.text);
        TParser p(s);
        EXPECT_EQ(p.Token(), c.kind) << c.text;
        EXPECT_EQ(p.FloatType(), c.floatType) << c.text;
        EXPECT_EQ(p.TokenFloat(), c.value) << c.text;
        // The end must follow at once, which shows that a suffix was consumed with its number and
        // not left behind as a symbol.
        EXPECT_EQ(p.NextToken(), toEOF) << c.text;
    }
    // Both ends of the 64-bit range. The sign has to be read together with the digits, because
    // 9223372036854775808 without it is out of range.
    TStringStream s("9223372036854775807 -9223372036854775808");
    TParser p(s);
    EXPECT_EQ(p.TokenInt(), INT64_MAX);
    p.NextToken();
    EXPECT_EQ(p.TokenInt(), INT64_MIN);
}

TEST(Parser, StringsJoinQuotedRunsAndCharacterCodes) {
    struct TCase {
        const char* text;
        char kind;
        std::u16string wide;
    };
    // The kind depends on the characters: a string is toString while Windows-1252 can hold all of
    // them and toWString once one falls outside, as in #1055'x'.
    const TCase cases[] = {
        {"'it''s'", toString, u"it's"},        {"''", toString, u""},
        {"'a'#13#10'b'", toString, u"a\r\nb"}, {"#233", toString, u"\u00E9"},  // the 1252 byte
        {"#128", toString, u"\u20AC"},                                         // 1252 has the euro sign there
        {"#8364", toString, u"\u20AC"},                                        // a character code: the same euro
        {"#1055'x'", toWString, u"\u041Fx"},                                   // beyond 1252
        {"#128512", toWString, u"\U0001F600"}, {"'caf\xC3\xA9'", toString, u"caf\u00E9"},  // UTF-8 text
        {"'caf\xE9'", toString, u"caf\u00E9"},                                             // not UTF-8: the 1252 byte
    };
    for (const auto& c : cases) {
        TStringStream s(c.text);
        TParser p(s);
        EXPECT_EQ(p.Token(), c.kind) << c.text;
        EXPECT_TRUE(p.TokenWideString() == c.wide) << c.text;
    }
    TStringStream s("'a' 'b'");  // blanks between runs make two strings
    TParser p(s);
    EXPECT_EQ(p.TokenString(), "a");
    p.NextToken();
    EXPECT_EQ(p.TokenString(), "b");
}

TEST(Parser, TextAndCharacterCodesOfWindows1252) {
    // All 256 bytes must survive the trip to UTF-16 and back, even those such as 0x81 for which
    // Windows-1252 defines no character.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(WideCharToAnsi(AnsiCharToWide(static_cast<Byte>(b))), b) << b;
    EXPECT_EQ(AnsiCharToWide(0x80), u'\u20AC');
    EXPECT_EQ(AnsiCharToWide(0x9F), u'\u0178');
    // Byte 0x80 is the euro sign, so the control character U+0080 has no byte of its own and gives
    // -1.
    EXPECT_EQ(WideCharToAnsi(u'\u0080'), -1);
    EXPECT_EQ(WideCharToAnsi(u'\u041F'), -1);
}

TEST(Parser, ErrorsNameTheLine) {
    struct TCase {
        const char* text;
        const char* message;
    };
    // A line end inside quotes ends the string with an error, reported on the line where the
    // string opened. 1114112 is 0x110000, one past the last Unicode code point.
    const TCase cases[] = {
        {"a\n'open", "Unterminated string on line 2"},
        {"\n\n'two\nlines'", "Unterminated string on line 3"},
        {"#", "Invalid character code on line 1"},
        {"x\n#1114112", "Invalid character code on line 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

TEST(Parser, CheckTokenMessages) {
    struct TCase {
        const char* text;
        char expected;
        const char* message;
    };
    const TCase cases[] = {
        {"\n12", toSymbol, "Identifier expected on line 2"},
        {"x", toString, "String expected on line 1"},
        {"x", toInteger, "Number expected on line 1"},
        {"x", '=', "'=' expected on line 1"},
        {"=", '=', ""},
    };
    for (const auto& c : cases) {
        TStringStream s(c.text);
        TParser p(s);
        String message;
        try {
            p.CheckToken(c.expected);
        } catch (const EParserError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.message) << c.text;
    }
    TStringStream s("\n\nobject");
    TParser p(s);
    // Symbols are compared without regard to case, and a successful check leaves the parser on the
    // same token.
    EXPECT_NO_THROW(p.CheckTokenSymbol("OBJECT"));
    EXPECT_TRUE(p.TokenSymbolIs("Object"));
    try {
        p.CheckTokenSymbol("end");
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Message(), "'end' expected on line 3");
    }
}

TEST(Parser, NumbersOutOfRange) {
    struct TCase {
        const char* text;
        bool integer;
        const char* message;
    };
    // The first number is INT64_MAX plus one. 1E99999 is too large even for an 80-bit long double,
    // while 1E39 is too large only because the s suffix asks for a Single, whose limit is about
    // 3.4E38.
    const TCase cases[] = {
        {"9223372036854775808", true, "Integer out of range on line 1"},
        {"1E99999", false, "Number out of range on line 1"},
        {"1E39s", false, "Number out of range on line 1"},
    };
    for (const auto& c : cases) {
        TStringStream s(c.text);
        TParser p(s);
        try {
            // The parser is built outside the try block, so the error has to come from asking for
            // the value, not from reading the token.
            if (c.integer) p.TokenInt();
            else p.TokenFloat();
            ADD_FAILURE() << c.text;
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(Parser, HexToBinaryReadsUpToTheBrace) {
    TStringStream s("{ 0A0b\r\n  FF\n 10 } next");
    TParser p(s);
    ASSERT_EQ(p.Token(), '{');
    TMemoryStream data;
    // Called while the parser stands on the opening brace. Blanks and line ends between digit
    // pairs are skipped, and the parser is left on the token after the closing brace.
    p.HexToBinary(data);
    ASSERT_EQ(data.Size(), 4);
    const auto* bytes = static_cast<const Byte*>(data.Memory());
    EXPECT_EQ(std::vector<Byte>(bytes, bytes + 4), (std::vector<Byte>{0x0A, 0x0B, 0xFF, 0x10}));
    EXPECT_TRUE(p.TokenSymbolIs("next"));
    EXPECT_EQ(p.SourceLine(), 3);

    // Three ways to fail: half a byte in 0A1, a letter beyond F, and a text that ends before the
    // closing brace. Each gives the same message with the line of the data, not that of the brace.
    for (const char* bad : {"{\n 0A1 }", "{\n 0G }", "{\n 0A"}) {
        TStringStream in(bad);
        TParser q(in);
        TMemoryStream out;
        try {
            q.HexToBinary(out);
            ADD_FAILURE() << bad;
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), "Invalid binary value on line 2") << bad;
        }
    }
}

}  // namespace
