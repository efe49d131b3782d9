/*
 * Feeds the calculator engine keys and values without any window and reads back what a dialog
 * would show: the digits, the sign as a text of its own, the state and the result. A table runs
 * one key sequence per fresh engine, while the later tests set values, confirm or change the
 * decimals between the keys. The rule behind most cases is that the number handed back equals the
 * number on the display, rounding included.
 */
#include "lib/dialogs/calculator_engine.h"

#include <gtest/gtest.h>

namespace {

// Display holds no minus: a negative number has "-" in Sign, others a blank. Result is compared
// only once the engine is done and below ccsError, so it does not count in the rows ending in
// Error.
struct TKeysCase {
    const char* Keys;
    Integer Decimals;
    const char* Display;
    const char* Sign;
    long double Result;
};

// Feeds every character of `keys`; '~' stands for the sign key, 'b' for Backspace.
void Feed(TQzCalculatorEngine& engine, const char* keys) {
    for (const char* k = keys; *k; ++k) {
        // The sign key and Backspace have no handy character, so '~' and 'b' are translated here
        // and never reach the engine themselves.
        if (*k == '~') engine.KeyPress(CalculatorSignKey);
        else if (*k == 'b') engine.KeyPress('\b');
        else engine.KeyPress(static_cast<char32_t>(*k));
    }
}

// The default locale matters: the expected texts use '.' for decimals and ',' for thousands.
TQzCalculatorEngine NewEngine(Integer decimals) {
    TQzCalculatorEngine engine{TQzFormatLocale{}};
    engine.SetDecimals(decimals);
    return engine;
}

}  // namespace

TEST(CalculatorEngine, KeySequencesGiveDisplayAndResult) {
    // Plus and minus work as on an adding machine, belonging to the number before them. "5-3="
    // books -5, then adds 3, giving -2, and "5+3-=" books 5 and -3, giving 2.
    const TKeysCase cases[] = {
        {"5+3-=", 2, "2.00", " ", 2},
        {"5-3=", 2, "2.00", "-", -2},
        {"5+3=", 2, "8.00", " ", 8},
        {"2*3/4=", 2, "1.50", " ", 1.5},
        {"2+3*4=", 2, "12.00", " ", 12},
        {"3*4==", 2, "144.00", " ", 144},
        {"200*15%", 2, "30.00", " ", 30},
        {"200*15%+", 2, "230.00", " ", 230},
        {"200*15%-", 2, "170.00", " ", 170},
        // The percentage shown stays the result, with its own sign.
        {"200*15%=", 2, "30.00", " ", 30},
        {"200*15~%", 2, "30.00", "-", -30},
        {"200*15~%=", 2, "30.00", "-", -30},
        {"1.2345", 2, "1.23", " ", 0},
        // A separator typed first starts a fraction of zero.
        {".5", 2, "0.5", " ", 0},
        {".5+1=", 2, "1.50", " ", 1.5},
        {"1.5", 0, "15", " ", 0},
        {"12+5C", 2, "0", " ", 0},
        {"12+5C3=", 2, "15.00", " ", 15},
        {"12+5CC", 2, "0", " ", 0},
        {"12+5CC7=", 2, "7.00", " ", 7},
        {"1234567+", 2, "1,234,567.00", " ", 0},
        {"125b", 2, "12", " ", 0},
        {"12.b", 2, "12", " ", 0},
        {"12.5b", 2, "12.", " ", 0},
        {"9-12=", 1, "3.0", " ", 3},
        {"5~3", 0, "53", "-", 0},
        {"2*3=~", 2, "6.00", "-", -6},
        // A '+' waits while a '*' has no number yet.
        {"2*+3=", 2, "6.00", " ", 6},
        {"7/0=", 2, "Error", " ", 0},
        {"7/0=5+", 2, "Error", " ", 0},
        {"7/0=C5+2=", 2, "7.00", " ", 7},
    };
    for (const TKeysCase& c : cases) {
        // A new engine per row keeps an error or a waiting operator from reaching the next case.
        TQzCalculatorEngine engine = NewEngine(c.Decimals);
        Feed(engine, c.Keys);
        EXPECT_EQ(engine.Display(), c.Display) << c.Keys;
        EXPECT_EQ(engine.SignText(), c.Sign) << c.Keys;
        // The comparison relies on the order of the states: ccsError and those after it have no
        // result to check.
        if (engine.Done() && engine.State() < ccsError) {
            EXPECT_EQ(engine.Result(), c.Result) << c.Keys;
        }
    }
}

TEST(CalculatorEngine, AStartValueIsRoundedToTheDecimalsShown) {
    TQzCalculatorEngine engine = NewEngine(2);
    engine.SetValue(3.14159L);
    EXPECT_EQ(engine.Display(), "3.14");
    EXPECT_TRUE(engine.Confirm());
    // 3.14 has no exact binary form, so the long double is narrowed and compared with a tolerance.
    EXPECT_DOUBLE_EQ(static_cast<double>(engine.Result()), 3.14);
}

// Without decimals the display once cut 3.5 to 3 while 3.5 was handed back.
TEST(CalculatorEngine, WithoutDecimalsTheResultIsTheRoundedNumberShown) {
    TQzCalculatorEngine engine = NewEngine(0);
    Feed(engine, "7/2=");
    EXPECT_EQ(engine.Display(), "4");
    EXPECT_TRUE(engine.Confirm());
    EXPECT_EQ(engine.Result(), 4);
}

// Enter after '%' once handed back the first number (200) instead of the 30 shown.
TEST(CalculatorEngine, ConfirmingAPercentageTakesThePercentage) {
    TQzCalculatorEngine engine = NewEngine(2);
    // 200 * 15 / 100 = 30; the 200 stays behind as the first number, ready for a '+' or '-'.
    Feed(engine, "200*15%");
    EXPECT_TRUE(engine.Confirm());
    EXPECT_EQ(engine.Result(), 30);
}

// A decimals key after '%' shows the percentage again, which is what OK takes.
TEST(CalculatorEngine, ADecimalsKeyAfterAPercentageShowsThePercentage) {
    TQzCalculatorEngine engine = NewEngine(2);
    Feed(engine, "200*15~%");
    engine.StepDecimals(1);
    EXPECT_EQ(engine.Display(), "30.000");
    EXPECT_EQ(engine.SignText(), "-");
    EXPECT_TRUE(engine.Confirm());
    EXPECT_EQ(engine.Result(), -30);
}

TEST(CalculatorEngine, ConfirmingAPendingCalculationShowsItsResultFirst) {
    TQzCalculatorEngine engine = NewEngine(2);
    Feed(engine, "3*4");
    // The first Confirm does the work of '=' and refuses, because 12.00 was not on the display
    // yet; the second accepts it.
    EXPECT_FALSE(engine.Confirm());
    EXPECT_EQ(engine.Display(), "12.00");
    EXPECT_TRUE(engine.Confirm());
    EXPECT_EQ(engine.Result(), 12);
}

TEST(CalculatorEngine, ADivisionByZeroBeepsAndCannotBeConfirmed) {
    TQzCalculatorEngine engine = NewEngine(2);
    int beeps = 0;
    engine.OnBeep = [&] { ++beeps; };
    engine.SetStateTexts("Fehler", "Zu gross");
    Feed(engine, "7/0=");
    EXPECT_EQ(engine.Display(), "Fehler");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(engine.Confirm());
}

TEST(CalculatorEngine, ANumberTooLargeToShowBecomesStarsOrTheTooBigText) {
    TQzCalculatorEngine engine = NewEngine(2);
    int beeps = 0;
    engine.OnBeep = [&] { ++beeps; };
    // 1e20 has 21 digits, more than the display holds, so stars fill the digit places.
    engine.SetValue(1e20L);
    EXPECT_EQ(engine.Display(), "***,***,***,***,***");
    EXPECT_EQ(engine.State(), ccsTooBig);
    // C leaves the too-big state first. The second '*' then works out the product, close to 1e20,
    // which brings the second beep.
    Feed(engine, "C9999999999*9999999999*");
    EXPECT_EQ(engine.Display(), "Too big");
    EXPECT_EQ(beeps, 2);
    Feed(engine, "5");
    EXPECT_EQ(engine.Display(), "Too big") << "only C goes on";
}

TEST(CalculatorEngine, TheDecimalsKeysShowAResultAgainWithTheNewCount) {
    TQzCalculatorEngine engine = NewEngine(2);
    Feed(engine, "10/4=");
    EXPECT_EQ(engine.Display(), "2.50");
    // 2.5 goes up to 3 when the last decimal is dropped, so halves are not rounded to even here.
    engine.StepDecimals(-1);
    EXPECT_EQ(engine.Display(), "2.5");
    engine.StepDecimals(-1);
    EXPECT_EQ(engine.Display(), "3");
    EXPECT_EQ(engine.Result(), 3) << "the number shown is handed back";
    engine.StepDecimals(-1);
    EXPECT_EQ(engine.Decimals(), 0);
    // Twelve steps from 0 reach the upper limit, and further steps leave it there.
    for (int i = 0; i < 12; ++i) engine.StepDecimals(1);
    EXPECT_EQ(engine.Decimals(), MaxCalculatorDecimals);
}

TEST(CalculatorEngine, TheLocaleSeparatorIsTheDecimalKey) {
    TQzFormatLocale locale;
    locale.DecimalSeparator = ",";
    locale.ThousandSeparator = ".";
    TQzCalculatorEngine engine{locale};
    // The '.' typed here is the thousand separator of this locale, yet it starts the fraction just
    // as ',' does below: 1234.5 + 0.25 = 1234.75.
    Feed(engine, "1234.5");
    EXPECT_EQ(engine.Display(), "1.234,5");
    Feed(engine, "+,25=");
    EXPECT_EQ(engine.Display(), "1.234,75");
}
