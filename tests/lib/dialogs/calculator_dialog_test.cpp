/*
 * Works the calculator dialog by keyboard and mouse and checks both what it shows and what it
 * hands back. Each test first gives WhenShown the steps to carry out once the dialog is up, then
 * calls ExecuteCalculator, so the steps must be registered before the call and must end by closing
 * the dialog. The number passed in sets the decimals; the value is the start and, on acceptance,
 * the result.
 */
#include "lib/dialogs/calculator_dialog.h"

#include "dialog_fixture.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "platform/graphics/bitmap.h"
#include "support/driver.h"
#include "tests/lib/drawing/picture_compare.h"

namespace {

class CalculatorDialogTest : public DialogTest {
protected:
    // The key of the dialog with that caption.
    static TQzCustomSpeedButton* KeyOf(TFrCalcu& calculator, const String& caption) {
        // Searches the dialog's components and gives null when no key has the caption; the callers
        // dereference the result, so they must ask for captions that exist.
        for (int i = 0; i < calculator.ComponentCount(); ++i)
            if (auto* key = dynamic_cast<TQzCustomSpeedButton*>(calculator.Components(i));
                key && key->Caption() == caption)
                return key;
        return nullptr;
    }
    static String Shown(const TQzLabel* label) { return VarToStr(label->Value()); }
};

}  // namespace

TEST_F(CalculatorDialogTest, TypedKeysAndEnterHandBackTheResultShown) {
    TQzCApplication* application = StartApplication();
    String shown;
    WhenShown<TFrCalcu>([&](TFrCalcu& calculator) {
        // 7 / 2 is 3.5, shown as 4 with no decimals, and that 4 is handed back rather than 3.5.
        // The start value of 1 would reveal a result never written.
        Type("7/2=");
        shown = Shown(calculator.NumberLabel());
        PressKey(VK_RETURN);
    });
    Extended value = 1;
    EXPECT_TRUE(application->ExecuteCalculator(0, value));
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(value, 4) << "without decimals the rounded number shown";
}

TEST_F(CalculatorDialogTest, EnterAfterAPercentageTakesThePercentageShown) {
    struct TCase {
        const char* keys;
        const char* shown;
        Extended value;
    };
    // '~' is Shift+2, the sign key.
    const TCase cases[] = {
        {"200*15%", "30.00", 30},
        {"200*15%=", "30.00", 30},
        {"200*15~%", "-30.00", -30},
    };
    TQzCApplication* application = StartApplication();
    for (const TCase& c : cases) {
        String shown;
        WhenShown<TFrCalcu>([&](TFrCalcu& calculator) {
            for (const char* k = c.keys; *k; ++k) {
                if (*k == '~') PressWith(VK_SHIFT, '2');
                else Type(String(1, *k));
            }
            // The sign has a label of its own, so the two are joined before comparing.
            shown = String(Shown(calculator.SignLabel()) == "-" ? "-" : "") + Shown(calculator.NumberLabel());
            PressKey(VK_RETURN);
        });
        Extended value = 0;
        EXPECT_TRUE(application->ExecuteCalculator(2, value)) << c.keys;
        EXPECT_EQ(shown, c.shown) << c.keys;
        EXPECT_EQ(value, c.value) << c.keys;
    }
}

TEST_F(CalculatorDialogTest, TheKeysAndOkWorkTheEngineAndOkFirstCompletesThePendingSum) {
    TQzCApplication* application = StartApplication();
    String afterFirstOk;
    bool openAfterFirstOk = false;
    WhenShown<TFrCalcu>([&](TFrCalcu& calculator) {
        // Each operator belongs to the number before it: 12 is added, 5 subtracted, and 3 still
        // waits. The first OK adds it, giving 10 where ordinary reading gives 14, and leaves the
        // dialog open; the second accepts.
        for (const char* caption : {"C", "C", "1", "2", "+", "5", "-", "3"}) ClickControl(*KeyOf(calculator, caption));
        ClickControl(*calculator.BtOk());
        afterFirstOk = Shown(calculator.NumberLabel());
        openAfterFirstOk = calculator.Visible();
        ClickControl(*calculator.BtOk());
    });
    Extended value = 99;
    EXPECT_TRUE(application->ExecuteCalculator(2, value));
    EXPECT_EQ(afterFirstOk, "10.00") << "an adding machine: 12 + 5 - 3 + is 12 - 5 + 3";
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(value, 10);
}

TEST_F(CalculatorDialogTest, CancelAndEscapeKeepTheCallersValue) {
    TQzCApplication* application = StartApplication();
    for (const bool escape : {false, true}) {
        WhenShown<TFrCalcu>([&](TFrCalcu& calculator) {
            // Leaves a finished 10 in the dialog, so the test would notice it replacing the
            // caller's 3.25.
            Type("5+5=");
            if (escape) PressKey(VK_ESCAPE);
            else ClickControl(*calculator.BtCancel());
        });
        Extended value = 3.25L;
        EXPECT_FALSE(application->ExecuteCalculator(2, value)) << escape;
        EXPECT_EQ(value, 3.25L) << escape;
    }
}

TEST_F(CalculatorDialogTest, TheStartValueAndDecimalsAreShown) {
    TQzCApplication* application = StartApplication();
    String number, decimals, sign;
    WhenShown<TFrCalcu>([&](TFrCalcu& calculator) {
        number = Shown(calculator.NumberLabel());
        sign = Shown(calculator.SignLabel());
        decimals = VarToStr(calculator.DecimalsLabel()->Value());
        PressKey(VK_RETURN);
    });
    Extended value = -3.14159L;
    EXPECT_TRUE(application->ExecuteCalculator(2, value));
    EXPECT_EQ(number, "3.14");
    EXPECT_EQ(sign, "-");
    EXPECT_EQ(decimals, "2");
    // Compared as doubles because -3.14 has no exact binary form and a wider Extended may hold a
    // slightly different value.
    EXPECT_DOUBLE_EQ(static_cast<double>(value), -3.14);
}

TEST_F(CalculatorDialogTest, PictureOfTheCalculator) {
    TQzCApplication* application = StartApplication();
    WhenShown<TFrCalcu>([&](TFrCalcu& calculator) {
        // The product is left unfinished, so the picture shows a calculation in progress; Escape
        // then closes the dialog and the result is ignored.
        Type("1234.5*3");
        TDriver driver(calculator);
        EXPECT_TRUE(MatchesReferencePicture(*driver.Capture("FrCalcu"), "calculator"));
        PressKey(VK_ESCAPE);
    });
    Extended value = 0;
    application->ExecuteCalculator(2, value);
}

TEST_F(CalculatorDialogTest, ShiftTwoChangesTheSign) {
    TQzCApplication* application = StartApplication();
    WhenShown<TFrCalcu>([&](TFrCalcu&) {
        Type("8*2=");
        // Pressed after the "=", so it turns the finished 16 into -16, not a number still being
        // entered.
        PressWith(VK_SHIFT, '2');
        PressKey(VK_RETURN);
    });
    Extended value = 0;
    EXPECT_TRUE(application->ExecuteCalculator(0, value));
    EXPECT_EQ(value, -16);
}
