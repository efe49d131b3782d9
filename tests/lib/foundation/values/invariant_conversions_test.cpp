/*
 * Checks the number and date texts that must come out the same under any locale. The fixture puts
 * German-style settings in force before each test, so a conversion that followed them would show a
 * comma or a dot in the wrong place. Extended values are written with 15 digits and compared
 * within a tolerance, while doubles, singles and currency amounts have texts of their own that
 * keep the full value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/foundation/values/invariant_conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

namespace {

// The invariant texts must not follow the process locale.
class InvariantConversions : public ::testing::Test {
protected:
    InvariantConversions() : FSwap(German()) {}

    static TFormatSettings German() {
        TFormatSettings s;
        s.DecimalSeparator = ',';
        s.ThousandSeparator = '.';
        s.DateSeparator = '.';
        s.ShortDateFormat = "dd.mm.yyyy";
        s.LongTimeFormat = "hh.nn";
        s.TimeSeparator = '.';
        return s;
    }

    TFormatSettingsSwap FSwap;
};

TEST_F(InvariantConversions, FloatText) {
    // Plain notation reaches down to 0.00001 and stops below 1E15; outside that range the exponent
    // form is used.
    const struct {
        Extended value;
        const char* text;
    } cases[] = {
        {1.5L, "1.5"},
        {-0.25L, "-0.25"},
        {0.00001L, "0.00001"},
        {0.000001L, "1E-6"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1.0L / 3, "0.333333333333333"},
        {1234567.0L, "1234567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStrInvariant(c.value), c.text);
        // Fifteen digits do not restore 1/3 exactly, so the allowed difference is relative to the
        // size of the value.
        EXPECT_NEAR(static_cast<double>(StrToFloatInvariant(c.text)), static_cast<double>(c.value),
                    1e-15 * std::abs(static_cast<double>(c.value)));
    }
    // The conversions must leave the process settings as they found them.
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
}

TEST_F(InvariantConversions, FloatParsingRefusesSeparatorsOfOtherLocales) {
    EXPECT_THROW(StrToFloatInvariant("1,5"), EConvertError);
    EXPECT_THROW(StrToFloatInvariant("1,000.5"), EConvertError);
    EXPECT_THROW(StrToFloatInvariant(""), EConvertError);
}

TEST_F(InvariantConversions, DateText) {
    EXPECT_EQ(DateTimeToStrInvariant(36526), "01/01/2000");
    // Day 36557 is 31 days after 1 January 2000, thus 1 February, and .75 of a day is 18:00. A
    // whole day number is written without a time.
    EXPECT_EQ(DateTimeToStrInvariant(36557.75), "02/01/2000 18:00:00");
    EXPECT_EQ(StrToDateTimeInvariant("02/01/2000"), 36557);  // the month comes first
    EXPECT_DOUBLE_EQ(StrToDateTimeInvariant("02/01/2000 18:00:00"), 36557.75);
    // A month of 13 is refused; day and month are not swapped to make the text fit.
    EXPECT_THROW(StrToDateTimeInvariant("13/01/2000"), EConvertError);
    EXPECT_THROW(StrToDateTimeInvariant("01.02.2000"), EConvertError);
    EXPECT_EQ(FormatSettings().DateSeparator, '.');
}

}  // namespace

namespace {

TEST_F(InvariantConversions, RoundTripTexts) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.30000000000000004, "0.30000000000000004"},
        {-2.5e-7, "-2.5E-7"},
        {0.00001, "0.00001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.7976931348623157e308, "1.7976931348623157E308"},
        {5e-324, "5E-324"},
        {0.0, "0"},
        {100.0, "100"},
    };
    // Unlike the 15-digit texts, these must read back as the very same double, so
    // 0.30000000000000004 needs all 17 digits while 0.1 stays short.
    for (const auto& c : doubles) {
        EXPECT_EQ(DoubleToStrInvariant(c.value), c.text);
        EXPECT_EQ(static_cast<double>(StrToFloatInvariant(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(SingleToStrInvariant(0.1f), "0.1");
    // 16777217 is 2^24 + 1, which a single cannot hold; the literal itself already rounds to
    // 16777216.
    EXPECT_EQ(SingleToStrInvariant(16777217.0f), "16777216");
    // The raw value counts ten-thousandths, so the last four digits are the decimals: -15 gives
    // -0.0015. Whole amounts are written without decimals.
    EXPECT_EQ(CurrToStrInvariant(Currency::FromRaw(INT64_MAX)), "922337203685477.5807");
    EXPECT_EQ(CurrToStrInvariant(Currency::FromRaw(-15)), "-0.0015");
    EXPECT_EQ(CurrToStrInvariant(Currency(12)), "12");
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
}

}  // namespace
