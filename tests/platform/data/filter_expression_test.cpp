/*
 * Runs filter texts against four fixed records and checks which ones each text accepts, or which
 * message a text that cannot be read gives. A text is parsed by constructing TFilterExpression,
 * which asks a callback for each field's index and type. Matches then fetches values by that
 * index, one record at a time. Accepted goes through both steps and ParseError only the first, so
 * every expected error comes from construction. Format settings are shared state and must be in
 * place before a text is parsed.
 */
#include <gtest/gtest.h>

#include "platform/data/filter_expression.h"
#include "platform/rtl/format_settings.h"

namespace {
// A record of named values, read by the expression.
struct TTestRecord {
    // The position here is the index Resolve hands out, and Accepted uses it to read a row of
    // `records`, so both must list the columns in the same order.
    std::vector<std::pair<String, TFieldType>> Fields{
        {"Name", ftString},    {"Code", ftInteger},      {"Price", ftFloat}, {"Born", ftDate},
        {"Active", ftBoolean}, {"First Name", ftString}, {"Note", ftString}};
    std::vector<Variant> Values;

    // Finds a field by exact name or in any letter case; the first match wins. The sizes are
    // compared before std::equal, which would otherwise read past the end of a shorter field name.
    std::optional<TFilterExpression::TFieldRef> Resolve(const String& name) const {
        for (size_t i = 0; i < Fields.size(); ++i)
            if (Fields[i].first == name ||
                (name.size() == Fields[i].first.size() &&
                 std::equal(name.begin(), name.end(), Fields[i].first.begin(),
                            [](char a, char b) { return std::tolower(a) == std::tolower(b); })))
                return TFilterExpression::TFieldRef{static_cast<Integer>(i), Fields[i].second};
        // No match becomes the "Field 'Missing' not found" error while the text is parsed.
        return std::nullopt;
    }
};

// Dates are day numbers counted from 12/30/1899, so 36585 is 02/29/2000. The Nulls are there to
// show how comparisons treat a missing value.
const std::vector<std::vector<Variant>> records = {
    {"Smith", 1, 10.5, VarFromDateTime(25000), true, "Ann", Null()},
    {"smithers", 2, 20.0, VarFromDateTime(30000), false, "Bob", "x"},
    {"O'Neil", 3, 5.25, Null(), true, "Cy", "y"},
    {"Jones", Null(), 99.0, VarFromDateTime(36585), false, Null(), Null()},
};

// The 1-based numbers of the records the text accepts, e.g. "13".
String Accepted(const String& text, TFilterOptions options = {}) {
    TTestRecord record;
    TFilterExpression expression(text, options, [&](const String& name) { return record.Resolve(name); });
    String result;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& values = records[i];
        // One digit stands for each record, so this form holds for at most nine of them.
        if (expression.Matches([&](Integer index) { return values[index]; })) result += char('1' + i);
    }
    return result;
}

String ParseError(const String& text) {
    TTestRecord record;
    try {
        TFilterExpression expression(text, {}, [&](const String& name) { return record.Resolve(name); });
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    // Returned when the text parses, so that a case expecting an error fails with a readable
    // difference.
    return "no error";
}
}  // namespace

TEST(FilterExpression, ComparisonsAndLogic) {
    // The date texts below are read month first, so the settings go back to their defaults before
    // any case is parsed.
    FormatSettings() = TFormatSettings();
    struct TCase {
        const char* text;
        const char* accepted;
    };
    // NOT takes only the comparison after it: in "NOT Code = 1 AND Price > 6" it leaves 2, 3 and
    // 4, and the price then drops 3 (5.25), giving "24". Over the whole AND it would give "234".
    const TCase cases[] = {
        {"", "1234"},
        {"Code = 2", "2"},
        {"Code <> 2", "13"},  // a Null value compares as nothing
        {"Code < 3", "12"},
        {"Code >= 2", "23"},
        {"Price > 10.5", "24"},
        {"Price <= 10.5", "13"},
        {"Price = -1", ""},
        {"Name = 'Smith'", "1"},
        {"Name = 'O''Neil'", "3"},
        {"Name > 'N'", "123"},
        {"Code = 1 OR Code = 3", "13"},
        {"Code > 1 AND Price < 10", "3"},
        {"NOT (Code = 1)", "234"},  // two-valued: a Null comparison is false, its negation true
        {"NOT Code = 1 AND Price > 6", "24"},
        {"(Code = 1 OR Code = 2) AND NOT (Name = 'Smith')", "2"},
        {"Code = 1 OR Code = 2 AND Price > 15", "12"},  // AND binds closer
        {"Code IS NULL", "4"},
        {"Code IS NOT NULL", "123"},
        {"(Code = NULL)", "4"},
        {"(Code <> NULL)", "123"},
        {"(NOT (Note Is NULL))", "23"},
        {"Born > '1/1/1980'", "24"},
        {"Born = '02/29/2000'", "4"},
        {"Active = TRUE", "13"},
        {"Active = 'F'", "24"},
        {"[First Name] = 'Bob'", "2"},
        {"\"First Name\" = 'Cy'", "3"},
        {"code=1", "1"},
        {"Name = 'Smi*'", "1"},
        {"Name = '*ith*'", "12"},
        {"Name <> 'S*'", "234"},
        {"Name LIKE 'S%'", "1"},
        {"Name LIKE '_mith%'", "12"},
        {"Name NOT LIKE '%s'", "13"},
        {"(Name = 'Smith') AND ((Code = 1) OR (Code = 2))", "1"},
    };
    for (const TCase& c : cases) EXPECT_EQ(Accepted(c.text), c.accepted) << c.text;
}

TEST(FilterExpression, OptionsChangeTextComparison) {
    EXPECT_EQ(Accepted("Name = 'SMITH'"), "");
    EXPECT_EQ(Accepted("Name = 'SMITH'", {foCaseInsensitive}), "1");
    EXPECT_EQ(Accepted("Name = 'smi*'", {foCaseInsensitive}), "12");
    EXPECT_EQ(Accepted("Name LIKE 'SMITH%'", {foCaseInsensitive}), "12");
    // Without partial compare the star is an ordinary character, and no record is named "Smi*".
    EXPECT_EQ(Accepted("Name = 'Smi*'", {foNoPartialCompare}), "");
}

TEST(FilterExpression, LocaleDecimalSeparator) {
    TFormatSettings settings;
    settings.DecimalSeparator = ',';
    TFormatSettingsSwap swap(settings);
    EXPECT_EQ(Accepted("Price = 5,25"), "3");
    EXPECT_EQ(Accepted("Price = '5,25'"), "3");
    // A point is still read as the decimal separator while the settings ask for a comma.
    EXPECT_EQ(Accepted("Price = 5.25"), "3");
}

TEST(FilterExpression, TextsThatCannotBeReadSayWhy) {
    struct TCase {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, including the quoted token or "end of expression". The type
    // mismatches show that constants are checked against their field's type before any record is
    // read.
    const TCase cases[] = {
        {"Name = 'abc", "Unterminated string constant"},
        {"[Name = 'a'", "Unterminated field name"},
        {"Name = 'a' ;", "Invalid filter expression character: ';'"},
        {"Name = 'a' Code = 1", "Filter expression incorrectly terminated"},
        {"(Code = 1", "')' expected but end of expression found"},
        {"Code = ", "Expression expected but end of expression found"},
        {"Code 1", "Comparison operator expected but '1' found"},
        {"Code", "Comparison operator expected but end of expression found"},
        {"Missing = 1", "Field 'Missing' not found"},
        {"Code = 'abc'", "Type mismatch in filter expression: abc"},
        {"Born = 'not a date'", "Type mismatch in filter expression: not a date"},
        {"Code IS 5", "Expression expected but '5' found"},
        {"AND", "Expression expected but 'AND' found"},
    };
    for (const TCase& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

TEST(FilterExpression, DeepNestingIsRefusedNotOverflowed) {
    String text;
    for (int i = 0; i < 100000; ++i) text += "(";
    EXPECT_EQ(ParseError(text), "Filter expression too complex");
    String nots;
    for (int i = 0; i < 100000; ++i) nots += "NOT ";
    // Apart from its depth this text is valid, so only the nesting limit can refuse it.
    EXPECT_EQ(ParseError(nots + "Code = 1"), "Filter expression too complex");
    // Fifty levels must still parse, which keeps the limit from being set too low.
    String fine;
    for (int i = 0; i < 50; ++i) fine += "(";
    fine += "Code = 1";
    for (int i = 0; i < 50; ++i) fine += ")";
    EXPECT_EQ(Accepted(fine), "1");
}
