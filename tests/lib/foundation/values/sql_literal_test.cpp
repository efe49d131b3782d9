/*
 * Checks how values are written into SQL text: which characters separate dates, times and
 * decimals, whether the month comes first, and whether numbers are quoted. These choices come from
 * a settings source registered for the whole process; without one, or when it returns nothing, the
 * invariant form with unquoted numbers is used. Several tests run the same five values through one
 * helper and differ only in the source they install beforehand. The rest cover Null, blank text
 * and values whose kind differs from the data type.
 */
#include <gtest/gtest.h>

#include "lib/foundation/values/sql_literal.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format_settings.h"

namespace {

// The process runs under a locale whose separators differ from every
// setting below, so that a literal that follows the locale shows.
class SqlLiteral : public ::testing::Test {
protected:
    SqlLiteral() : FSwap(German()) {}
    // Removes the source even after a failed assertion, so that it does not reach the next test.
    ~SqlLiteral() override { SetSqlTextSettingsSource(nullptr); }

    static TFormatSettings German() {
        TFormatSettings s;
        s.DecimalSeparator = ',';
        s.ThousandSeparator = '.';
        s.DateSeparator = '-';
        s.ShortDateFormat = "dd-mm-yyyy";
        s.TimeSeparator = '.';
        return s;
    }

    TFormatSettingsSwap FSwap;
};

const TDateTime Jan2 = 36527;  // 2 January 2000
// The fraction is 49510 of 86400 seconds, which has no exact double; the literal must still show
// second 10 and not 9.
const TDateTime Jan2Afternoon = 36527 + (13 * 3600 + 45 * 60 + 10) / 86400.0;

// The tests fill this with plain brace lists, so the order of the members is part of each
// expectation.
struct TLiterals {
    const char* integer;
    const char* currency;
    const char* floating;
    const char* date;
    const char* dateTime;
};

void ExpectLiterals(const TLiterals& expected) {
    EXPECT_EQ(VarToSqlLiteral(Variant(Int64{1234567890123456789}), dtyInteger), expected.integer);
    // 125005 ten-thousandths are 12.5005, so all four decimals have to appear.
    EXPECT_EQ(VarToSqlLiteral(Variant(Currency::FromRaw(125005)), dtyCurrency), expected.currency);
    EXPECT_EQ(VarToSqlLiteral(Variant(1.0 / 3), dtyDouble), expected.floating);
    EXPECT_EQ(VarToSqlLiteral(VarFromDateTime(Jan2), dtyDateTime), expected.date);
    EXPECT_EQ(VarToSqlLiteral(VarFromDateTime(Jan2Afternoon), dtyDateTime), expected.dateTime);
    // Texts are quoted whatever the settings.
    EXPECT_EQ(VarToSqlLiteral(Variant("O'Neil"), dtyString), "'O''Neil'");
}

TEST_F(SqlLiteral, WithoutAnActiveApplication) {
    ExpectLiterals({"1234567890123456789", "12.5005", "0.3333333333333333", "'01/02/2000'", "'01/02/2000 13:45:10'"});
}

TEST_F(SqlLiteral, SetupWithStoredValues) {
    // The positions are the date separator, whether the month comes first, the time separator, the
    // decimal separator and whether numbers are quoted. Here false turns 2 January into
    // 02.01.2000.
    SetSqlTextSettingsSource([] { return TQzSqlTextSettings{'.', false, '.', ',', true}; });
    ExpectLiterals(
        {"'1234567890123456789'", "'12,5005'", "'0,3333333333333333'", "'02.01.2000'", "'02.01.2000 13.45.10'"});
}

// A setup that takes its characters from the locale reads them while the
// invariant settings are in force.
TEST_F(SqlLiteral, SetupFollowingTheSystemLocale) {
    SetSqlTextSettingsSource([] {
        // Called while a literal is being made, this sees the invariant settings and not the
        // fixture's. That is why slashes, a month in front and a decimal point are expected, where
        // the German settings would give 02-01-2000 and a comma.
        const TFormatSettings& locale = FormatSettings();
        return TQzSqlTextSettings{locale.DateSeparator, locale.ShortDateFormat.rfind("mm", 0) == 0,
                                  locale.TimeSeparator, locale.DecimalSeparator, true};
    });
    ExpectLiterals(
        {"'1234567890123456789'", "'12.5005'", "'0.3333333333333333'", "'01/02/2000'", "'01/02/2000 13:45:10'"});
    // The German settings are back once the literal is made.
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
}

TEST_F(SqlLiteral, FixedSetup) {
    SetSqlTextSettingsSource([] { return TQzSqlTextSettings{'/', true, ':', '.', false}; });
    ExpectLiterals({"1234567890123456789", "12.5005", "0.3333333333333333", "'01/02/2000'", "'01/02/2000 13:45:10'"});
}

TEST_F(SqlLiteral, ASourceWithoutAnswerMeansNoActiveApplication) {
    // The source is set but returns an empty optional, which has to act just like no source.
    SetSqlTextSettingsSource([] { return std::optional<TQzSqlTextSettings>(); });
    EXPECT_EQ(VarToSqlLiteral(Variant(2.5), dtyDouble), "2.5");
}

// A missing key must not match the records whose key is 0, the empty text or
// 30 December 1899.
TEST_F(SqlLiteral, NullIsNeverAValue) {
    // This setup quotes numbers, which shows that NULL stays without quotes even then.
    SetSqlTextSettingsSource([] { return TQzSqlTextSettings{'.', false, '.', ',', true}; });
    for (TQzDataType type : {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime})
        EXPECT_EQ(VarToSqlLiteral(Null(), type), "NULL") << type;
    // Blank text is a missing integer but a real string, so only the string keeps its blanks.
    EXPECT_EQ(VarToSqlLiteral(Variant("  "), dtyInteger), "NULL");
    EXPECT_EQ(VarToSqlLiteral(Variant("  "), dtyString), "'  '");
}

TEST_F(SqlLiteral, ValuesAreTakenAsTheirDataType) {
    EXPECT_EQ(VarToSqlLiteral(Variant("42"), dtyInteger), "42");
    // The value is converted to the data type first, which cuts the fraction instead of rounding
    // it to 8.
    EXPECT_EQ(VarToSqlLiteral(Variant(7.9), dtyInteger), "7");
    EXPECT_EQ(VarToSqlLiteral(Variant(3), dtyString), "'3'");
    EXPECT_EQ(VarToSqlLiteral(Variant("12/31/1999"), dtyDateTime), "'12/31/1999'");
    EXPECT_EQ(VarToSqlLiteral(Variant(1e-7), dtyDouble), "1E-7");
    // The blob types have no literal; the result is an empty text, not NULL.
    EXPECT_EQ(VarToSqlLiteral(Variant("x"), dtyBinary), "");
    EXPECT_EQ(VarToSqlLiteral(Variant("x"), dtyMemo), "");
}

}  // namespace
