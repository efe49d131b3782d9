#pragma once
// The pocket calculator behind the calculator dialog: an adding machine on
// Extended numbers. '+' and '-' apply to the number just typed ("5 + 3 -"
// leaves 2), '*' and '/' work between the running result and the next number
// and chain from left to right, '%' after a '*' or '/' gives that percentage
// and keeps the running result, a repeated '=' repeats the pending '*' or
// '/'. Every result is rounded to the decimals shown, and what the display
// shows is what the calculator hands back.
#include <functional>

#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/types.h"

enum TQzCalculatorState : Byte { ccsIdle, ccsTyping, ccsError, ccsTooBig };

// The key that changes the sign, as the dialog's key sends it.
constexpr char32_t CalculatorSignKey = 177;
constexpr Integer MaxCalculatorDecimals = 10;

class TQzCalculatorEngine {
public:
    // The separators and the display's number format come from `locale`.
    explicit TQzCalculatorEngine(const TQzFormatLocale& locale);

    // Texts shown for a division by zero and a number too large to show.
    void SetStateTexts(const String& errorText, const String& tooBigText);
    // The start value: rounded to the decimals, shown as a result.
    void SetValue(Extended value);
    void SetDecimals(Integer decimals) { FDecimals = decimals; }
    // The decimals keys: one more or one fewer, within 0 to 10; a result on
    // the display is shown again with the new count.
    void StepDecimals(Integer step);
    // One key: digits, the decimal separator ('.' counts as it too), '\b',
    // 'C', the sign key and the operators + - * / = %.
    void KeyPress(char32_t key);
    // The OK button and Enter: completes a pending calculation (and answers
    // False, the result now on the display), or answers True when the shown
    // result may be taken.
    bool Confirm();

    // The number on the display as a value.
    Extended Result() const;
    const String& Display() const { return FDisplay; }
    const String& SignText() const { return FSignText; }
    const String& OperatorText() const { return FOperatorText; }
    TQzCalculatorState State() const { return FState; }
    Integer Decimals() const { return FDecimals; }
    bool Done() const { return FDone; }
    Extended Accumulator() const { return FAcc; }

    // Called on an error and a too large number.
    std::function<void()> OnBeep;

private:
    void Digit(char32_t key);
    void Separator();
    void Backspace();
    void Clear();
    void ChangeSign();
    void Operator(char32_t key);
    void MulDivStep();
    void SetState(TQzCalculatorState state);
    void ShowNumber(Extended value);
    void ShowTyped(const String& text, Integer places, bool negative);
    String Shown(Extended magnitude, Integer places) const;
    String Ungrouped() const;
    Integer PlacesIn(const String& text) const;
    static String SignOf(Extended value);

    TQzFormatLocale FLocale;
    String FErrorText = "Error";
    String FTooBigText = "Too big";
    Extended FAcc = 0;
    Extended FEntry = 0;
    char32_t FOp = 0;
    bool FMulDiv = false;
    bool FFresh = true;
    bool FDone = true;
    bool FCleared = false;
    TQzCalculatorState FState = ccsIdle;
    Integer FDecimals = 2;
    String FDisplay = "0";
    String FSignText = " ";
    String FOperatorText;
};
