#include <gtest/gtest.h>

#include "lib/foundation/values/tokenizer.h"
#include "platform/classes/string_list.h"

namespace {

std::vector<String> Split(const String& text, char separator = ';') {
    TStringList list;
    list.Add("left over");  // the list is cleared first
    SplitTokens(text, list, separator);
    std::vector<String> tokens;
    for (Integer i = 0; i < list.Count(); ++i) tokens.push_back(list[i]);
    return tokens;
}

TEST(SplitTokens, Table) {
    const struct {
        const char* text;
        std::vector<String> tokens;
    } cases[] = {
        {"#,##0.00;-#,##0.00;0", {"#,##0.00", "-#,##0.00", "0"}},
        {"  a ; b\t;\x01"
         "c  ",
         {"a", "b", "c"}},
        {"a;b;", {"a", "b", ""}},  // a separator at the end: a last, empty token
        {";", {"", ""}},
        {"   \t ", {}},  // blank: no token at all
        {"", {}},
        {"'x;y';z", {"x;y", "z"}},                        // the separator inside quotes stays
        {"\"it\"\"s\";b", {"it\"s", "b"}},                // a doubled quote is one quote
        {"'open;b", {"open;b"}},                          // no closing quote: to the end
        {"a\\nb;c\\td;e\\rf", {"a\nb", "c\td", "e\rf"}},  // escapes
        {"a\\\\n;b\\x", {"a\\n", "b\\x"}},                // a doubled backslash, and one before another letter
        {"'a\\tb' ;c", {"a\tb", "c"}},                    // escapes inside quotes too
        {"'a' junk;b", {"a", "b"}},                       // text after a quoted token is dropped
        {"'a'/;b", {"a", "b"}},                           // a slash after it is stepped over
        {"'a' 'b' ;c", {"a", "c"}},
        {"a\\;b", {"a\\", "b"}},  // a backslash does not hide the separator
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.tokens) << c.text;
}

TEST(SplitTokens, OtherSeparatorsAndWideCharacters) {
    EXPECT_EQ(Split("a,\xC3\xA9t\xC3\xA9 , c", ','), (std::vector<String>{"a", "\xC3\xA9t\xC3\xA9", "c"}));
    EXPECT_EQ(Split("a b", ' '), (std::vector<String>{"a", "b"}));
}

TEST(SplitTokens, CursorRoutinesStopWhereTheyShould) {
    const String text = "  'q;r' x / ; next";
    const char* cursor = text.c_str();
    SkipBlanks(cursor);
    EXPECT_EQ(*cursor, '\'');
    EXPECT_EQ(ReadToken(cursor, ';'), "q;r");
    EXPECT_EQ(*cursor, ' ');
    SkipToSeparator(cursor, ';');
    EXPECT_EQ(*cursor, ';');
    ++cursor;
    EXPECT_EQ(ReadToken(cursor, ';'), "next");
    EXPECT_EQ(*cursor, '\0');
    SkipToSeparator(cursor, ';');
    EXPECT_EQ(*cursor, '\0');
}

}  // namespace
