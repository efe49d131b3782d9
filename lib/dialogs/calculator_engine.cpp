/*
 * Runs a key-driven calculator as a small state machine. KeyPress normalises a key and hands it to
 * one handler; the typed number collects in FEntry and the display text, and operators fold it
 * into the running result FAcc. FDone tells which of the two is the answer, FFresh that no number
 * has been typed since the last operator or full clear, and FMulDiv that a '*' or '/' is pending.
 * Results pass through SetValue, which rounds and shows them. After a failure only 'C' is
 * accepted.
 */
#include "lib/dialogs/calculator_engine.h"

#include <cmath>

#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/values/number_parsing.h"
#include "lib/foundation/values/rounding.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/unicode.h"

namespace {

// Beyond this a number has more digits than the display's whole-number form holds.
constexpr Extended CalculatorLimit = 1e18L;
const String CalculatorMask = ">-.";

char32_t FirstSeparatorChar(const String& text) {
    size_t at = 0;
    return text.empty() ? 0 : static_cast<char32_t>(NextUtf8Char(text, at));
}

String OperatorCharText(char32_t c) {
    String text;
    if (c != 0) AppendUtf8(text, c);
    return text;
}

}  // namespace

// Clear runs with FCleared still false and so takes only its first step; the lines after it
// complete the start state. FDone begins true, so the initial zero can be confirmed without a key.
TQzCalculatorEngine::TQzCalculatorEngine(const TQzFormatLocale& locale) : FLocale(locale) {
    Clear();
    FMulDiv = false;
    SetValue(0);
    FCleared = false;
    FFresh = true;
    FDone = true;
    FOperatorText = "C";
}

void TQzCalculatorEngine::SetStateTexts(const String& errorText, const String& tooBigText) {
    FErrorText = errorText;
    FTooBigText = tooBigText;
}

// ---------------------------------------------------------------- showing

String TQzCalculatorEngine::SignOf(Extended value) { return value < 0 ? "-" : " "; }

// Takes a magnitude, as the sign is shown apart. The limit also keeps the cast defined: 1e18 lies
// below the Int64 maximum of about 9.22e18.
String TQzCalculatorEngine::Shown(Extended magnitude, Integer places) const {
    if (!std::isfinite(magnitude) || magnitude >= CalculatorLimit) throw EConvertError("Too big");
    if (places > 0) return FormatFloatShow(static_cast<double>(magnitude), CalculatorMask, 0, places, FLocale);
    return FormatIntShow(static_cast<Int64>(std::trunc(magnitude)), CalculatorMask, 0, FLocale);
}

void TQzCalculatorEngine::ShowNumber(Extended value) {
    try {
        FDisplay = Shown(std::fabs(value), FDecimals);
    } catch (const Exception&) {
        FDisplay.clear();
        // These groups stay visible when SetValue is called from outside; during a key press
        // KeyPress puts the too-big text over them.
        for (int group = 0; group < 5; ++group) FDisplay += (group ? FLocale.ThousandSeparator : String()) + "***";
        SetState(ccsTooBig);
    }
}

// Makes the rounded value both entry and running result, so a handler that needs the old FAcc must
// put it back afterwards. FDone and FFresh stay as they are.
void TQzCalculatorEngine::SetValue(Extended value) {
    // What is shown is what is handed back: with no decimals too.
    value = RoundDecimals(FDecimals, value);
    FAcc = value;
    FEntry = FAcc;
    FSignText = SignOf(value);
    FOperatorText = OperatorCharText(FOp);
    ShowNumber(value);
}

void TQzCalculatorEngine::SetState(TQzCalculatorState state) {
    FState = state;
    if (state > ccsTyping && OnBeep) OnBeep();
}

// FEntry is not rounded here: 2.37 shown as 2.4 with one decimal is 2.37 again after stepping back
// up. A number still being typed keeps its own places.
void TQzCalculatorEngine::StepDecimals(Integer step) {
    const Integer decimals = FDecimals + step;
    if (decimals < 0 || decimals > MaxCalculatorDecimals) return;
    FDecimals = decimals;
    if (!FFresh || FState > ccsTyping) return;
    try {
        FDisplay = Shown(std::fabs(Result()), FDecimals);
    } catch (const Exception&) {
        // A number too large stays as it is shown.
    }
}

Extended TQzCalculatorEngine::Result() const { return RoundDecimals(FDecimals, FDone ? FEntry : FAcc); }

String TQzCalculatorEngine::Ungrouped() const {
    String text = FDisplay;
    const String& thousands = FLocale.ThousandSeparator;
    // An empty text is found at every position, so the loop below would never end.
    if (thousands.empty()) return text;
    for (size_t at = text.find(thousands); at != String::npos; at = text.find(thousands, at))
        text.erase(at, thousands.size());
    return text;
}

Integer TQzCalculatorEngine::PlacesIn(const String& text) const {
    const size_t at = text.find(FLocale.DecimalSeparator);
    return at == String::npos ? 0 : Utf8CharCount(std::string_view(text).substr(at + FLocale.DecimalSeparator.size()));
}

// Shows a number being typed with the places typed so far; a separator
// typed last stays on the display.
void TQzCalculatorEngine::ShowTyped(const String& text, Integer places, bool negative) {
    const String& separator = FLocale.DecimalSeparator;
    const bool separatorLast =
        text.size() >= separator.size() && text.compare(text.size() - separator.size(), String::npos, separator) == 0;
    try {
        // A closing separator has no places yet: "12." is read as 12 and gets its separator back
        // for the display.
        String number = separatorLast ? text.substr(0, text.size() - separator.size()) : text;
        if (number.empty()) number = "0";
        FEntry = places == 0 ? static_cast<Extended>(StrToInt64Local(number, FLocale))
                             : static_cast<Extended>(StrToFloatLocal(number, places, FLocale));
        if (negative) FEntry = -FEntry;
        FDisplay = Shown(std::fabs(FEntry), places);
        if (separatorLast) FDisplay += separator;
    } catch (const Exception&) {
        SetState(ccsTooBig);
    }
}

// ---------------------------------------------------------------- keys

void TQzCalculatorEngine::KeyPress(char32_t key) {
    // With ',' as the locale's separator, '.' first becomes ',' and then either becomes '.', so
    // the handlers see a single code for both.
    const char32_t decimalChar = FirstSeparatorChar(FLocale.DecimalSeparator);
    if (key == '.') key = decimalChar;
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    if (key == decimalChar) key = '.';
    if (FState > ccsTyping && key != 'C') return;
    if (key >= '0' && key <= '9') Digit(key);
    else if (key == '.') Separator();
    else if (key == '\b') Backspace();
    else if (key == 'C') Clear();
    else if (key == CalculatorSignKey) ChangeSign();
    else if (key == '+' || key == '-' || key == '*' || key == '/' || key == '=' || key == '%') Operator(key);
    else return;
    if (FState == ccsError) FDisplay = FErrorText;
    else if (FState == ccsTooBig) FDisplay = FTooBigText;
}

void TQzCalculatorEngine::Digit(char32_t key) {
    // A number typed on after its sign was changed keeps that sign.
    const bool negative = FState == ccsTyping && FEntry < 0;
    // In ccsIdle the digit starts a new number. While typing, only a lone 0 is dropped, so 0 and
    // then 7 gives 7, not 07.
    if (FState != ccsIdle) {
        if (FDisplay == "0") FDisplay.clear();
    } else {
        FDisplay.clear();
    }
    SetState(ccsTyping);
    String text = Ungrouped();
    AppendUtf8(text, key);
    const Integer places = PlacesIn(text);
    // A digit too many is ignored: with 2 decimals, a 7 after 1.25 would be a third place.
    if (places > FDecimals) {
        if (FDisplay.empty()) FDisplay = "0";
        return;
    }
    // A number typed after a finished result starts a new calculation, so the old running result
    // must not be added to it.
    if (FDone) {
        FMulDiv = false;
        FAcc = 0;
    }
    FDone = false;
    FFresh = false;
    FCleared = false;
    ShowTyped(text, places, negative);
    FSignText = SignOf(FEntry);
    FOperatorText = " ";
}

void TQzCalculatorEngine::Separator() {
    if (FDecimals == 0) return;
    // A separator typed first starts a number of its own: ".25" is 0.25.
    if (FFresh) Digit('0');
    if (FFresh || FState > ccsTyping || FDisplay.find(FLocale.DecimalSeparator) != String::npos) return;
    FCleared = false;
    FDisplay += FLocale.DecimalSeparator;
    // In ccsIdle the next digit would clear the display, and the separator with it.
    SetState(ccsTyping);
}

void TQzCalculatorEngine::Backspace() {
    if (FFresh || FDisplay.empty()) return;
    std::u32string chars = Utf8ToUtf32(Ungrouped());
    const bool negative = FEntry < 0;
    if (chars.size() <= 1) {
        FEntry = 0;
        FDisplay = "0";
    } else {
        chars.pop_back();
        const String rest = Utf32ToUtf8(chars);
        ShowTyped(rest, PlacesIn(rest), negative);
    }
    // A too-large state set by ShowTyped must survive for KeyPress to show its text.
    if (FState != ccsTooBig) SetState(ccsTyping);
    FSignText = SignOf(FEntry);
    FOperatorText = " ";
}

// The first 'C' drops the typed number but keeps FAcc and the pending operator: 8 * 5 C 2 = gives
// 16. Another 'C' with no digit or separator in between resets the calculation.
void TQzCalculatorEngine::Clear() {
    if (FCleared) {
        SetValue(0);
        FDone = true;
        FCleared = false;
        FMulDiv = false;
        FFresh = true;
        FOperatorText = "C";
    } else {
        FCleared = true;
        FOperatorText = " ";
    }
    FState = ccsIdle;
    FDisplay = "0";
    FEntry = 0;
}

void TQzCalculatorEngine::ChangeSign() {
    if (FFresh && !FDone) return;
    // SetValue overwrites the running result with the negated number; in 8 * 5 the 8 must survive
    // the change of sign.
    const Extended acc = FAcc;
    const char32_t op = FOp;
    SetValue(-FEntry);
    FOperatorText = FDone ? "=" : " ";
    FAcc = acc;
    FOp = op;
}

// FOp still holds the earlier operator here, because Operator stores the new key only at its end:
// in 8 / 2 * the division runs first and gives 4.
void TQzCalculatorEngine::MulDivStep() {
    if (FOp == '*') SetValue(FAcc * FEntry);
    else if (FEntry != 0) SetValue(FAcc / FEntry);
    else {
        SetState(ccsError);
        // Lets a single 'C' reset everything after a division by zero.
        FCleared = true;
    }
}

void TQzCalculatorEngine::Operator(char32_t key) {
    if (FDone && key != '=') {
        // After '=' the result is in FEntry, and FAcc would count it twice. After '%' FAcc is
        // still the running result: 200 * 10 % shows 20, and '+' then gives 220.
        if ((key == '+' || key == '-') && FOp != '%') FAcc = 0;
        FMulDiv = false;
        FDone = false;
    }
    switch (key) {
        case '+':
        case '-':
            // Not while a '*' or '/' waits for its number.
            if (FMulDiv) return;
            SetValue(key == '+' ? FAcc + FEntry : FAcc - FEntry);
            break;
        case '*':
        case '/':
            if (FMulDiv) MulDivStep();
            else {
                SetValue(FEntry);
                FMulDiv = true;
            }
            break;
        case '=':
            if (FMulDiv) MulDivStep();
            else if (!FFresh) SetValue(FAcc + FEntry);
            // A percentage just shown stays the result.
            if (FMulDiv || !FFresh || FOp != '%') FEntry = FAcc;
            FDone = true;
            break;
        case '%': {
            if (FOp != '*' && FOp != '/') return;
            const Extended kept = FAcc;
            if (FMulDiv) {
                MulDivStep();
                if (FState != ccsError) SetValue(FAcc / 100);
            } else if (!FFresh) {
                SetValue(FAcc / 100 * FEntry);
            }
            FEntry = FAcc;
            FMulDiv = false;
            FAcc = kept;
            FOp = '%';
            FDone = true;
            // Shown as '=' and so not stored in FOp, which stays '%' for the next '+', '-' or '='
            // to test.
            key = '=';
            break;
        }
        default: return;
    }
    if (FState > ccsTyping) {
        FSignText = " ";
        FOperatorText = " ";
    } else {
        // The sign of the number handed back, which a percentage does not share with the running result.
        FSignText = SignOf(FDone ? FEntry : FAcc);
        FOperatorText = OperatorCharText(key);
        if (key != '=') FOp = key;
        FState = ccsIdle;
    }
    // From here Backspace does nothing and a separator starts a new number.
    FFresh = true;
}

bool TQzCalculatorEngine::Confirm() {
    if (!FDone) {
        // Even a lone typed number is open until '=' has run, so the first call shows it as a
        // result and a second one can answer True.
        KeyPress('=');
        return false;
    }
    return FState <= ccsTyping;
}
