/*
 * Turns values into masked text and typed text back into values, guided by an already parsed
 * TQzMaskInfo. Formatting first converts the value to the mask's data type, then picks the number,
 * text or date routine. Reading branches the same way: numbers are normalised from the locale's
 * form, texts lose the picture's literals, and dates are taken apart slot by slot and completed
 * from the old value. Text that cannot be read raises through Refuse, whereas an empty field
 * normally gives Null; elapsed times are the exception and give 0.
 */
#include "lib/foundation/masks/mask_convert.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "lib/foundation/masks/mask_chars.h"
#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "lib/foundation/values/number_parsing.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"

namespace {

constexpr Integer IncompleteMessage = 6;
constexpr Integer NumberMessage = 7;
constexpr Integer StringMessage = 8;
constexpr Integer DateTimeMessage = 9;
constexpr Integer DateMessage = 72;
constexpr Integer TimeMessage = 73;

// Being noreturn, it can end a function that must return a value, as in the handler of
// StringValue.
[[noreturn]] void Refuse(Integer message) { RaiseErrorId("", "System", message); }

// The Variant form a value is written from; memos are written as strings.
Variant ValueOfType(const Variant& value, TQzDataType dataType) {
    return VarToDataType(value, dataType == dtyMemo ? dtyString : dataType);
}

String FormatNumber(const TQzMaskInfo& info, const Variant& value, Integer width, Integer decimals,
                    const TQzFormatLocale& locale) {
    switch (info.DataType) {
        // Integers and currency amounts take their own paths, so that no digit is lost in a
        // double. The value must have been through ValueOfType and be neither null nor empty,
        // which both callers ensure.
        case dtyInteger: return FormatIntInfo(info, value.AsInt64(), width, locale);
        case dtyCurrency: return FormatCurrencyAmountInfo(info, value.AsCurrency(), width, decimals, locale);
        default: return FormatFloatInfo(info, value.AsDouble(), width, decimals, locale);
    }
}

// ---- text to value ----------------------------------------------------------

Variant NumberValue(const TQzMaskInfo& info, const String& text, Integer decimals, Integer maxLength,
                    const TQzFormatLocale& locale) {
    decimals = EffectiveMaskDecimals(decimals);
    String trimmed = Trim(text);
    // Tested before the must-fill rule, so a field left empty is allowed even where a started
    // number must be complete.
    if (trimmed.empty()) return Null();
    // A lone minus is a number barely begun and counts as zero.
    if (trimmed == "-") trimmed = "0";
    // Sign and separators count as characters too: "12.5" has 4 and is refused at a maxLength of
    // 5. A maxLength of 0 switches the rule off.
    if (info.NumMustFill && maxLength > 0 && static_cast<Integer>(SplitChars(trimmed).size()) < maxLength)
        Refuse(IncompleteMessage);
    String normalized;
    if (!NormalizeNumberText(trimmed, locale, true, normalized)) Refuse(NumberMessage);
    if (info.DataType == dtyInteger) {
        Int64 value = 0;
        if (!TryReadInt64(normalized, value)) Refuse(NumberMessage);
        return value;
    }
    if (info.DataType == dtyCurrency) {
        Currency value;
        // With FloatFormat the mask's decimals do not apply, so the amount keeps the four places a
        // Currency can hold.
        if (!TryReadCurrency(normalized, info.FloatFormat ? 4 : decimals, value)) Refuse(NumberMessage);
        return value;
    }
    double value = 0;
    // Infinity and NaN can come out of a successful conversion but are no usable field values.
    if (!TryStrToFloat(normalized, value, InvariantFormatSettings()) || !std::isfinite(value)) Refuse(NumberMessage);
    return info.FloatFormat ? value : RoundToFixed(value, decimals);
}

Variant StringValue(const TQzMaskInfo& info, const String& text, Integer maxLength, const TQzFormatLocale& locale) {
    // Kept outside the try block, whose handler would replace the message for incomplete text with
    // the general one.
    CheckMaskComplete(info, maxLength, text);
    try {
        const String value = info.KeepSpaces ? text : Trim(text);
        if (value.empty()) return Null();
        if (info.KeepLiterals) return value;
        // Takes the untrimmed text, because slots are matched by position and a removed leading
        // blank would shift every character after it.
        String unmasked = UnmaskText(info, text, locale);
        if (info.CaseRule == 'u') unmasked = UpperChars(unmasked);
        if (info.CaseRule == 'l') unmasked = LowerChars(unmasked);
        if (info.CaseRule == 'f') unmasked = ProperCase(unmasked);
        // Nothing was typed into the slots, only literals were there, so there is no value.
        if (unmasked.empty()) return Null();
        return unmasked;
    } catch (const Exception&) {
        Refuse(StringMessage);
    }
}

// An empty text counts as blank too.
bool IsBlankText(const String& text) { return text.find_first_not_of(' ') == String::npos; }

// A run of digits and blanks as a number; false for anything else or
// nothing but blanks.
bool ReadDigits(const String& text, Integer& value) {
    value = 0;
    bool digits = false;
    for (char c : text) {
        // Blanks are skipped even between digits, so "1 2" reads as 12.
        if (c == ' ') continue;
        // Tested before the multiplication: the largest value let through, 99999999, grows to at
        // most 999999999, which still fits an Integer.
        if (c < '0' || c > '9' || value > 99999999) return false;
        value = value * 10 + (c - '0');
        digits = true;
    }
    return digits;
}

// Tells "24  " from "0024", which ReadDigits both gives as 24: the first has two digits and goes
// through the year window, the second has four and means the year 24.
Integer DigitCount(const String& text) {
    Integer count = 0;
    for (char c : text) count += c >= '0' && c <= '9';
    return count;
}

// Hands out a text from the front, counted in characters. Asking for more than is left gives a
// shorter or empty piece instead of failing, so callers can read parts the user never reached.
class TDateTextReader {
public:
    explicit TDateTextReader(const String& text) : FChars(SplitChars(text)) {}
    bool Remaining() const { return FAt < FChars.size(); }
    String Take(size_t count) {
        const size_t from = FAt;
        // The sum must not overflow. ReadElapsed passes SIZE_MAX only for its first piece, while
        // FAt is still 0.
        FAt = std::min(FChars.size(), FAt + count);
        return JoinChars(FChars, from, FAt);
    }
    String Rest() { return Take(FChars.size()); }

private:
    TQzCharList FChars;
    size_t FAt = 0;
};

// Places two digits in the hundred years that end with maxTwoDigitYear. With 2049 the window
// starts at 1950: 75 gives 1975, while 24 first gives 1924, which is too early, and becomes 2024.
Integer WindowYear(Integer twoDigits, Integer maxTwoDigitYear) {
    const Integer low = maxTwoDigitYear - 99;
    Integer year = low / 100 * 100 + twoDigits;
    if (year < low) year += 100;
    return year;
}

// Integer fields take typed numbers as they are; ReadClock checks the ranges before it narrows
// them to Word.
struct TClockParts {
    Integer Year, Month, Day, Hour, Minute, Second, MSec;
};

// Supplies the parts the text leaves open: date and time of the old value, or today at midnight if
// that value is missing, no date or out of range.
TClockParts BaseParts(const Variant& oldValue) {
    TDateTime base = Date();
    bool keepTime = false;
    Variant asDate;
    try {
        if (!VarIsEmpty(oldValue)) asDate = VarToDataType(oldValue, dtyDateTime);
    } catch (const Exception&) {
        // An old value that is no date lends no parts; today does.
    }
    if (!VarIsNull(asDate) && !VarIsEmpty(asDate)) {
        const TDateTime old = asDate.AsDateTime();
        if (std::isfinite(old) && std::fabs(old) < 3000000) {
            base = old;
            keepTime = true;
        }
    }
    Word y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(base, y, m, d);
    if (keepTime) DecodeTime(base, h, n, s, ms);
    return {y, m, d, h, n, s, ms};
}

// False when the text is no date or time of the mask.
bool ReadClock(const TQzMaskInfo& info, const String& unmasked, const Variant& oldValue, Integer fixedYear,
               TQzDateYear dateYear, const TQzFormatLocale& locale, TDateTime& value) {
    // Starting from the old value lets absent date parts survive. With 10 March 2024 as the old
    // value and a day-month mask, typing only day 05 gives 5 March 2024, provided no fixed year is
    // set.
    TClockParts parts = BaseParts(oldValue);
    TDateTextReader reader(unmasked);
    Integer number = 0;
    const auto readDay = [&] {
        if (!info.Day && !info.DayName) return true;
        const String text = reader.Take(2);
        if (IsBlankText(text)) return true;
        if (!ReadDigits(text, number)) return false;
        parts.Day = number;
        return true;
    };
    const auto readMonth = [&] {
        if (!info.Month) return true;
        const String text = reader.Take(2);
        if (IsBlankText(text)) return true;
        if (!ReadDigits(text, number)) return false;
        parts.Month = number;
        return true;
    };
    const auto readYear = [&] {
        const bool typedYear = info.Year && (dateYear == dyeYear2 || dateYear == dyeYear4);
        if (!typedYear) {
            // A fixed year replaces even the old value's year; 0 leaves that one in place.
            if (fixedYear > 0) parts.Year = fixedYear;
            return true;
        }
        if (!reader.Remaining()) return true;
        const String text = reader.Take(dateYear == dyeYear2 ? 2 : 4);
        if (IsBlankText(text)) return true;
        if (!ReadDigits(text, number)) return false;
        // Four typed digits are the year itself; one or two fall into the window.
        parts.Year = DigitCount(text) <= 2 ? WindowYear(number, locale.MaxTwoDigitYear) : number;
        return true;
    };
    const auto readOrder = [&](std::initializer_list<std::function<bool()>> steps) {
        for (const auto& step : steps)
            if (!step()) return false;
        return true;
    };
    bool read = true;
    // The reader only moves forward, so the steps must run in the order in which the locale writes
    // the parts.
    switch (locale.DateOrder) {
        case 1: read = readOrder({readMonth, readDay, readYear}); break;
        case 2: read = readOrder({readYear, readMonth, readDay}); break;
        default: read = readOrder({readDay, readMonth, readYear}); break;
    }
    if (!read) return false;

    const auto readTime = [&](char flag, Integer& field) {
        if (!flag || !reader.Remaining()) return true;
        const String text = reader.Take(2);
        if (IsBlankText(text)) {
            // A blank time part means 0, unlike a blank date part, which keeps the old value. If
            // the text ended before this part, the old time stays.
            field = 0;
            return true;
        }
        if (!ReadDigits(text, number)) return false;
        field = number;
        return true;
    };
    // Milliseconds cannot be typed, so a mask with a time clears the old ones. A date-only mask
    // keeps the old time whole.
    if (HasTimeParts(info)) parts.MSec = 0;
    if (!readTime(info.Hour, parts.Hour) || !readTime(info.Minute, parts.Minute) ||
        !readTime(info.Second, parts.Second))
        return false;
    if (HasTimeParts(info) && info.TwelveHour && info.Hour) {
        const String rest = Trim(reader.Rest());
        const auto firstOf = [](const String& s) { return SplitChars(s).empty() ? String() : SplitChars(s)[0]; };
        bool pm = false;
        if (!rest.empty() && !TextEquals(rest, locale.TimeAMString)) {
            const String first = firstOf(rest);
            // The first character is enough for PM, but only if AM does not begin with the same
            // one. Anything else, including no marker, reads as AM.
            pm = TextEquals(rest, locale.TimePMString) ||
                 (!TextEquals(first, firstOf(locale.TimeAMString)) && TextEquals(first, firstOf(locale.TimePMString)));
        }
        if (parts.Hour >= 1 && parts.Hour <= 11) {
            if (pm) parts.Hour += 12;
        } else if (parts.Hour == 12) {
            // 12 AM is midnight: the display writes hour 0 so, and must read it back.
            if (!pm) parts.Hour = 0;
        } else if (parts.Hour > 12) {
            if (!info.AnyHour) return false;
            // With AnyHour, hours above 12 ignore the marker and wrap at a full day: 24 becomes 0
            // and 25 becomes 1.
            parts.Hour %= 24;
        }
    }
    if (parts.Hour > 23 || parts.Minute > 59 || parts.Second > 59) return false;
    TDateTime date = 0, time = 0;
    // Done before the casts to Word, which would wrap a negative number. Days too high for their
    // month are left to TryEncodeDate.
    if (parts.Year < 1 || parts.Year > 9999 || parts.Month < 1 || parts.Month > 12 || parts.Day < 1) return false;
    if (!TryEncodeDate(static_cast<Word>(parts.Year), static_cast<Word>(parts.Month), static_cast<Word>(parts.Day),
                       date))
        return false;
    if (!TryEncodeTime(static_cast<Word>(parts.Hour), static_cast<Word>(parts.Minute), static_cast<Word>(parts.Second),
                       static_cast<Word>(parts.MSec), time))
        return false;
    // Before day 0 the sign belongs to the day alone and the fraction still counts forward: day -2
    // at 6:00 is -2.25. Plain addition would give -1.75, which is day -1 at 18:00.
    value = date >= 0 ? date + time : -(std::fabs(date) + time);
    return true;
}

// Elapsed totals: the first present part any number of digits, the later
// ones two digits up to 59, read between the time separators (or, in a text
// without them, at the widths of the picture).
bool ReadElapsed(const TQzMaskInfo& info, const String& text, const TQzFormatLocale& locale, TDateTime& value) {
    const char flags[] = {info.Hour, info.Minute, info.Second};
    const double unitDays[] = {1.0 / HoursPerDay, 1.0 / MinsPerDay, 1.0 / SecsPerDay};
    // Holds indexes into flags and unitDays, so each piece finds its unit even when the mask
    // leaves out the hours.
    std::vector<Integer> present;
    for (Integer i = 0; i < 3; ++i)
        if (flags[i]) present.push_back(i);
    String plain;
    for (const String& c : SplitChars(text)) plain += c == info.BlankChar ? String(" ") : c;
    std::vector<String> pieces;
    if (!locale.TimeSeparator.empty() && plain.find(locale.TimeSeparator) != String::npos) {
        size_t from = 0;
        // Two separators in a row yield an empty piece, so in "1::5" the middle part counts as 0
        // and the 5 stays in its place.
        for (size_t at; (at = plain.find(locale.TimeSeparator, from)) != String::npos;
             from = at + locale.TimeSeparator.size())
            pieces.push_back(plain.substr(from, at - from));
        pieces.push_back(plain.substr(from));
    } else {
        TDateTextReader reader(plain);
        // A part that stands alone takes the whole text. With others after it, the first takes the
        // picture's width and each later one two characters.
        for (size_t i = 0; i < present.size(); ++i)
            pieces.push_back(i == 0 && present.size() > 1
                                 ? reader.Take(static_cast<size_t>(ElapsedDigits(info.ElapsedStyle)))
                                 : reader.Take(i == 0 ? SIZE_MAX : 2));
    }
    // More pieces than parts is an error; fewer is not, and the missing ones count as 0.
    if (pieces.size() > std::max<size_t>(present.size(), 1)) return false;
    value = 0;
    for (size_t i = 0; i < pieces.size() && i < present.size(); ++i) {
        const String piece = Trim(pieces[i]);
        Integer number = 0;
        if (piece.empty()) continue;
        if (i == 0) {
            // Twelve digits keep the total far inside the range of Int64.
            if (piece.size() > 12) return false;
            Int64 total = 0;
            for (char c : piece) {
                if (c < '0' || c > '9') return false;
                total = total * 10 + (c - '0');
            }
            // The sum is in days: 25:30 in hours and minutes gives 25/24 + 30/1440 = 1.0625.
            value += static_cast<double>(total) * unitDays[present[i]];
            continue;
        }
        if (piece.size() > 2 || !ReadDigits(piece, number) || number > 59) return false;
        value += number * unitDays[present[i]];
    }
    return true;
}

Variant DateValue(const TQzMaskInfo& info, const Variant& oldValue, const String& text, Integer fixedYear,
                  TQzDateYear dateYear, const TQzFormatLocale& locale) {
    const bool hasTime = HasTimeParts(info);
    const bool hasDate = !info.ElapsedStyle && HasDateParts(info);
    // A mask with both date and time, or with neither, gets the combined message.
    const Integer message = hasDate == hasTime ? DateTimeMessage : hasDate ? DateMessage : TimeMessage;
    TDateTime value = 0;
    if (info.ElapsedStyle) {
        // Reads the edit text itself, because unmasking would drop the separators that divide the
        // pieces.
        if (!ReadElapsed(info, text, locale, value)) Refuse(message);
        return VarFromDateTime(value);
    }
    const String unmasked = Trim(UnmaskText(info, text, locale));
    if (unmasked.empty()) return Null();
    // The trimmed copy above only tells whether anything was typed. Here leading blanks must stay:
    // in "  03" they stand for an empty day, and without them 03 would be read as the day.
    if (!ReadClock(info, UnmaskText(info, text, locale), oldValue, fixedYear, dateYear, locale, value)) Refuse(message);
    return VarFromDateTime(value);
}

}  // namespace

// Widens an elapsed picture when the first part has outgrown it, so that slots and literals still
// line up with the text. With a field width of 2, "123:45" has three characters before the
// separator and gets one extra slot in front.
String PictureFor(const TQzMaskInfo& info, const String& editText, const TQzFormatLocale& locale) {
    if (!info.ElapsedStyle || info.Picture.empty()) return info.Picture;
    const TQzCharList chars = SplitChars(editText);
    size_t typedWidth = chars.size();
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] == locale.TimeSeparator) {
            typedWidth = i;
            break;
        }
    const size_t fieldWidth = static_cast<size_t>(ElapsedDigits(info.ElapsedStyle));
    if (typedWidth <= fieldWidth) return info.Picture;
    return String(typedWidth - fieldWidth, '\x01') + info.Picture;
}

// Collects the characters that stand in slots and drops the literals. With the picture "(", two
// slots, ")" and "_" as BlankChar, "(1_)" gives "1 " and, once the end is trimmed, "1".
String UnmaskText(const TQzMaskInfo& info, const String& editText, const TQzFormatLocale& locale) {
    if (IsNumberDataType(info.DataType)) return Trim(editText);
    const String picture = PictureFor(info, editText, locale);
    if (picture.empty()) return info.KeepSpaces ? editText : Trim(editText);
    const TQzCharList slots = SplitChars(picture);
    const TQzCharList chars = SplitChars(editText);
    String value;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!IsSlotChar(slots[i])) continue;
        // An unfilled slot leaves a blank rather than nothing, so that later characters keep their
        // position for the date reader.
        value += i < chars.size() && chars[i] != info.BlankChar ? chars[i] : String(" ");
    }
    const size_t last = value.find_last_not_of(' ');
    value.resize(last == String::npos ? 0 : last + 1);
    // Filled from the right, the leading blanks are the picture's, not the value's.
    if (info.FillFromRight && !info.KeepLiterals) value.erase(0, value.find_first_not_of(' '));
    return value;
}

String MaskBlankText(const TQzMaskInfo& info) {
    if (info.Picture.empty()) return {};
    String text;
    for (const String& c : SplitChars(info.Picture)) text += IsSlotChar(c) ? info.BlankChar : c;
    return text;
}

String FormatMaskEdit(const TQzMaskInfo& info, const Variant& value, Integer maxLength, TQzDateYear dateYear,
                      Integer decimals, const TQzFormatLocale& locale) {
    const Variant typed = ValueOfType(value, info.DataType);
    // An edit without a value still shows the literals and blanks to type into, whereas
    // FormatMaskValue returns an empty text.
    if (VarIsNull(typed) || VarIsEmpty(typed)) return MaskBlankText(info);
    if (IsNumberDataType(info.DataType)) {
        // The number is formatted with an info derived for editing, and the same one must go to
        // FinishNumberEdit. Integers have no decimal places, whatever the mask says.
        const TQzMaskInfo edit = NumberEditInfo(info);
        const Integer places = info.DataType == dtyInteger ? 0 : decimals;
        return FinishNumberEdit(edit, FormatNumber(edit, typed, maxLength, decimals, locale), places, locale);
    }
    if (IsTextDataType(info.DataType)) return FormatTextInfo(info, typed.AsString());
    if (info.DataType == dtyDateTime) return FormatDateTimeInfo(info, dateYear, typed.AsDateTime(), false, locale);
    return {};
}

String FormatMaskValue(const TQzMaskInfo& info, const Variant& value, Integer maxLength, TQzDateYear dateYear,
                       Integer decimals, const TQzFormatLocale& locale) {
    const Variant typed = ValueOfType(value, info.DataType);
    if (VarIsNull(typed) || VarIsEmpty(typed)) return {};
    if (IsNumberDataType(info.DataType)) return FormatNumber(info, typed, maxLength, decimals, locale);
    if (IsTextDataType(info.DataType)) return FormatTextInfo(info, typed.AsString());
    if (info.DataType == dtyDateTime) return FormatDateTimeInfo(info, dateYear, typed.AsDateTime(), true, locale);
    return {};
}

String FormatMaskCurrency(const TQzMaskInfo& info, const Variant& value, Integer maxLength, Byte currencyFormat,
                          const String& currencyString, TQzDateYear dateYear, Integer decimals,
                          const TQzFormatLocale& locale) {
    const String text = FormatMaskValue(info, value, maxLength, dateYear, decimals, locale);
    // A null number has no text, and a currency sign must not appear alone in its place.
    if (!IsNumberDataType(info.DataType) || VarIsNull(ValueOfType(value, info.DataType))) return text;
    return PlaceCurrency(text, info.ShowCurrency ? currencyString : String(), currencyFormat);
}

// The old value, fixed year and year digits matter for dates alone. A data type that is neither
// number, text nor date-time gives Null.
Variant MaskTextToValue(const TQzMaskInfo& info, const Variant& oldValue, const String& text, Integer fixedYear,
                        TQzDateYear dateYear, Integer decimals, Integer maxLength, const TQzFormatLocale& locale) {
    if (IsNumberDataType(info.DataType)) return NumberValue(info, text, decimals, maxLength, locale);
    if (IsTextDataType(info.DataType)) return StringValue(info, text, maxLength, locale);
    if (info.DataType == dtyDateTime) return DateValue(info, oldValue, text, fixedYear, dateYear, locale);
    return Null();
}

void CheckMaskComplete(const TQzMaskInfo& info, Integer maxLength, const String& text) {
    if (!IsTextDataType(info.DataType) || !info.StrMustFill) return;
    const TQzCharList chars = SplitChars(text);
    if (info.Picture.empty()) {
        const Integer count = static_cast<Integer>(chars.size());
        // Without a picture the length decides: an empty text passes, a started one must reach
        // maxLength, and a maxLength of 0 refuses nothing.
        if (count >= 1 && count < maxLength) Refuse(IncompleteMessage);
        return;
    }
    const TQzCharList picture = SplitChars(info.Picture);
    bool anyTyped = false, anyBlank = false;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (!IsSlotChar(picture[i])) continue;
        // A slot beyond the end of the text counts as blank, so "12" leaves the third of three
        // slots open.
        const bool blank = i >= chars.size() || chars[i] == info.BlankChar || chars[i] == " ";
        (blank ? anyBlank : anyTyped) = true;
    }
    // Wholly blank means no value and wholly filled is complete; only a mixture of the two is
    // refused.
    if (anyTyped && anyBlank) Refuse(IncompleteMessage);
}
