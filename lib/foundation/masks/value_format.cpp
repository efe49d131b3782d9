/*
 * Writes numbers, date-times and strings as display or edit text under the control of a parsed
 * mask. The functions ending in Info do the work on a ready TQzMaskInfo; the ones that take a mask
 * text parse it on each call and pass the result on. Integers, doubles and currency amounts are
 * first turned into decimal digits, rounded there if they have a fraction, and meet in
 * WriteNumber, while scientific and general forms leave that path early. Edit text comes from the
 * same writers, run with a reduced copy of the mask, and numbers then get a last trimming pass.
 * Date-times split into elapsed totals and calendar or clock text.
 */
#include "lib/foundation/masks/value_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/foundation/masks/mask_chars.h"
#include "lib/foundation/values/decimal_digits.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"

namespace {

// Below 0 a count of decimals means 15; above 30 no value has more digits
// to show, and a count from a damaged form file must not fill the memory.
Integer EffectiveDecimals(Integer decimals) { return decimals < 0 ? 15 : std::min<Integer>(decimals, 30); }

// Counts characters, not bytes, so that a separator of several bytes takes one place when a width
// is filled.
Integer TextLength(const String& text) { return static_cast<Integer>(SplitChars(text).size()); }

// A separator goes in wherever the number of digits still to come is a multiple of three. With
// "1234567" that is before index 1 (six left) and index 4 (three left), giving "1,234,567"; the
// test on i keeps "123" from starting with a separator. Expects bare digits, as a sign would be
// counted as one.
String GroupDigits(const String& digits, const String& separator) {
    String text;
    text.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

// Steps of the display that follow the raw digits: trimmed zeros, blank
// zero, sign and zero padding. Sign and zero are those of the value before
// rounding: -0.001 shows as "-0.00", and only a real 0 is left blank.
String WriteNumber(const TQzMaskInfo& info, const TQzDecimalDigits& number, bool negative, bool zero, Integer decimals,
                   Integer width, const TQzFormatLocale& locale) {
    String text = info.Grouping ? GroupDigits(number.Whole, locale.ThousandSeparator) : number.Whole;
    String fraction = number.Fraction;
    // "500" becomes "5", and "000" becomes empty, which makes the next step drop the decimal
    // separator as well.
    if (info.TrimZeros && decimals > 0) {
        const size_t last = fraction.find_last_not_of('0');
        fraction.resize(last == String::npos ? 0 : last + 1);
    }
    if (!fraction.empty()) text += locale.DecimalSeparator + fraction;
    // Leaves before sign and padding, so a blanked zero stays empty even when the mask also asks
    // for '+' or zero padding.
    if (info.BlankZero && zero) return {};
    String sign;
    if (info.Sign == '+') {
        sign = negative ? "-" : "+";
    } else if (negative) {
        sign = "-";
    }
    // The sign counts towards the width but is added after the zeros, so it stays outside them:
    // "12.50", negative, at width 8 has length 6, gets two zeros and ends as "-0012.50", or
    // "0012.50-" with a trailing sign. The zeros go in front of digits that are already grouped
    // and get no separators themselves. A text that is longer than the width is not cut.
    if (info.ZeroPad) {
        const Integer length = TextLength(text) + static_cast<Integer>(sign.size());
        const Integer padded = std::min(width, MaxPictureLength);
        if (length < padded) text.insert(0, static_cast<size_t>(padded - length), '0');
    }
    return info.SignAfter ? text + sign : sign + text;
}

// Fixed separators, built once on first use, so that the result of FloatToStrF has a known point
// for Scientific to replace.
const TFormatSettings& PointSettings() {
    static const TFormatSettings settings = [] {
        TFormatSettings s;
        s.DecimalSeparator = '.';
        s.ThousandSeparator = ',';
        return s;
    }();
    return settings;
}

// Grouping, sign placement and zero padding of the mask play no part here. Decimals serve as the
// precision, held between 1 and 18: a negative count becomes 15 and 0 becomes 1. For '1' to '3'
// the mask character itself gives the exponent digits, so '2' asks for two.
String Scientific(const TQzMaskInfo& info, double value, Integer decimals, const TQzFormatLocale& locale) {
    const int precision = static_cast<int>(std::clamp<Integer>(EffectiveDecimals(decimals), 1, 18));
    const String text = info.FloatFormat == '4'
                            ? FloatToStrF(value, ffGeneral, precision, 3, PointSettings())
                            : FloatToStrF(value, ffExponent, precision, info.FloatFormat - '0', PointSettings());
    return StringReplace(text, ".", locale.DecimalSeparator, {rfReplaceAll});
}

// NaN has to be tested first: it compares false with 0 and would otherwise come out as "INF".
String NonFinite(double value) { return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF"; }

// Pads to at least two digits; a larger number keeps all of its digits.
String TwoDigits(Integer value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(value));
    return buffer;
}

// Keeps early years at four places, so 987 gives "0987".
String FourDigits(Integer value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", static_cast<int>(value));
    return buffer;
}

// Lower case with the first character upper case, as names are shown.
String NameCase(const String& name) {
    // Splitting into characters lets a first letter of several bytes be raised as a whole.
    const TQzCharList chars = SplitChars(LowerChars(name));
    if (chars.empty()) return {};
    return UpperChars(chars[0]) + JoinChars(chars, 1);
}

// The value is a span in days. The largest unit the mask shows carries the whole span and smaller
// ones show their remainder: 1 day 2:03:04 is "26:03:04" with hours, minutes and seconds, but
// "1563" with minutes alone (1440 + 120 + 3).
String ElapsedText(const TQzMaskInfo& info, TDateTime value, bool show, const TQzFormatLocale& locale) {
    if (!std::isfinite(value)) return {};
    // Beyond a billion days an elapsed time means nothing; the clamp keeps
    // the millisecond count inside 64 bits.
    const long double days = std::min<long double>(std::fabs(value), 1e9L);
    // Rounding to milliseconds before cutting to seconds absorbs the error of binary fractions: an
    // hour stored as 3599.9999999 seconds still counts as 3600, not 3599.
    const Int64 seconds = static_cast<Int64>(std::llround(days * MSecsPerDay)) / 1000;
    const Int64 wholeDays = seconds / SecsPerDay;
    const Int64 hour = seconds / 3600 % 24, minute = seconds / 60 % 60, second = seconds % 60;
    const Integer width = ElapsedDigits(info.ElapsedStyle);
    String text;
    // Writes the leading unit, replacing the text instead of adding to it. The count comes from
    // the absolute span, so the minus is taken from the value. Only edit text is padded to the
    // style's width, and the minus is not part of that width.
    const auto total = [&](Int64 count) {
        String digits = std::to_string(count);
        if (!show && static_cast<Integer>(digits.size()) < width)
            digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
        text = (value < 0 && count != 0 ? "-" : "") + digits;
    };
    if (info.Hour) total(wholeDays * 24 + hour);
    // An empty text means no larger unit has been written, so minutes take the total; otherwise
    // they are the two-digit remainder after the hours. Seconds follow the same rule.
    if (info.Minute) {
        if (text.empty()) {
            total(wholeDays * 1440 + hour * 60 + minute);
        } else {
            text += locale.TimeSeparator + TwoDigits(static_cast<Integer>(minute));
        }
    }
    if (info.Second) {
        if (text.empty()) {
            total(seconds);
        } else {
            text += locale.TimeSeparator + TwoDigits(static_cast<Integer>(second));
        }
    }
    return text;
}

// `show` is false for edit text, whose date parts keep the separators of the
// edit's picture whatever the month looks like.
String ClockText(const TQzMaskInfo& info, TQzDateYear dateYear, TDateTime value, bool show,
                 const TQzFormatLocale& locale) {
    if (!std::isfinite(value)) return {};
    Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    const Word weekDay = DayOfWeek(value);
    // Parts the mask does not show stay empty, which is how the joining loop below knows to skip
    // them. The month starts as a number and is replaced when the mask asks for a name.
    String dayText = info.Day ? TwoDigits(day) : String();
    String monthText = info.Month ? TwoDigits(month) : String();
    const bool monthName = info.Month == '2' || info.Month == 'M';
    if (monthName && month >= 1 && month <= 12)
        monthText = NameCase(info.Month == '2' ? locale.LongMonthNames[month - 1] : locale.ShortMonthNames[month - 1]);
    String yearText;
    if (info.Year && dateYear == dyeYear2) yearText = TwoDigits(year % 100);
    if (info.Year && dateYear == dyeYear4) yearText = FourDigits(year);
    String dayName;
    if (info.DayName && weekDay >= 1 && weekDay <= 7)
        dayName = NameCase(info.DayName == '1' ? locale.LongDayNames[weekDay - 1] : locale.ShortDayNames[weekDay - 1]);

    // The default order is day, month, year; 1 gives month, day, year and 2 gives year, month,
    // day, where the month keeps the middle place. Pointers are used so that the loop can
    // recognise the year part by its address.
    const String* parts[3] = {&dayText, &monthText, &yearText};
    if (locale.DateOrder == 1) {
        parts[0] = &monthText;
        parts[1] = &dayText;
    } else if (locale.DateOrder == 2) {
        parts[0] = &yearText;
        parts[2] = &dayText;
    }
    // A numeric month or edit text takes the locale's date separator; other display dates are
    // joined by blanks.
    const bool separated = info.Month == 'm' || !show;
    String date;
    for (const String* part : parts) {
        if (part->empty()) continue;
        if (!date.empty()) {
            if (separated) {
                date += locale.DateSeparator;
            } else if (locale.DateOrder == 1 && part == &yearText && !dayText.empty()) {
                date += ", ";  // "January 05, 2024"; without a day "January 2024"
            } else {
                date += " ";
            }
        }
        date += *part;
    }

    String time;
    // On a 12-hour clock both 0 and 12 show as 12, and 13 shows as 01.
    if (info.Hour) time = TwoDigits(info.TwelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour);
    if (info.Minute) time += (time.empty() ? "" : locale.TimeSeparator) + TwoDigits(minute);
    if (info.Second) time += (time.empty() ? "" : locale.TimeSeparator) + TwoDigits(second);
    if (!time.empty() && (info.TwelveHour || info.ShowDesignator)) {
        // Without the hour shown nothing says afternoon; an empty designator
        // still keeps its place.
        const bool pm = info.Hour && hour > 11;
        time += " " + (pm ? locale.TimePMString : locale.TimeAMString);
    }
    String text = date;
    if (!date.empty() && !time.empty()) text += " ";
    text += time;
    // The day name leads whatever the date order is, as in "Friday, January 05, 2024".
    return dayName.empty() ? text : dayName + ", " + text;
}

// Integers are parsed as dtyDouble too, so one mask text means the same for both kinds of number.
TQzMaskInfo ParseNumberMask(const String& mask, const TQzFormatLocale& locale) {
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, dtyDouble, mask, dyeYear4, locale);
    return info;
}

TQzMaskInfo ParseMask(const String& mask, TQzDataType dataType, TQzDateYear dateYear, const TQzFormatLocale& locale) {
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, dataType, mask, dateYear, locale);
    return info;
}

}  // namespace

// With zero decimals the trimming of decimal zeros has no effect, and a scientific digit in the
// mask is not looked at.
String FormatIntInfo(const TQzMaskInfo& info, Int64 value, Integer width, const TQzFormatLocale& locale) {
    return WriteNumber(info, DecimalOfInt(value), value < 0, value == 0, 0, width, locale);
}

String FormatFloatInfo(const TQzMaskInfo& info, double value, Integer width, Integer decimals,
                       const TQzFormatLocale& locale) {
    // Infinities and NaN have no decimal digits, so they leave before the conversion and get
    // neither sign placement nor padding.
    if (!std::isfinite(value)) return NonFinite(value);
    if (info.FloatFormat) return Scientific(info, value, decimals, locale);
    decimals = EffectiveDecimals(decimals);
    // Rounding works on decimal digits, not on the double. Sign and zero are still taken from the
    // untouched value, as WriteNumber expects.
    TQzDecimalDigits number = DecimalOfDouble(value);
    RoundDecimalDigits(number, decimals);
    return WriteNumber(info, number, value < 0, value == 0, decimals, width, locale);
}

String FormatCurrencyAmountInfo(const TQzMaskInfo& info, Currency value, Integer width, Integer decimals,
                                const TQzFormatLocale& locale) {
    // Only the scientific and general forms go through a double; the path below keeps the amount
    // in decimal digits and reads sign and zero from its raw integer.
    if (info.FloatFormat) return Scientific(info, static_cast<double>(value), decimals, locale);
    decimals = EffectiveDecimals(decimals);
    TQzDecimalDigits number = DecimalOfCurrency(value);
    RoundDecimalDigits(number, decimals);
    return WriteNumber(info, number, value.Raw() < 0, value.Raw() == 0, decimals, width, locale);
}

// Works on a copy, so the display mask stays usable. Turning '+' into '-' drops the plus of
// positive values, while WriteNumber still writes the minus of negative ones. TrimZeros and
// FloatFormat are kept.
TQzMaskInfo NumberEditInfo(const TQzMaskInfo& info) {
    TQzMaskInfo edit = info;
    edit.SignAfter = 0;
    edit.Grouping = 0;
    edit.ZeroPad = 0;
    edit.BlankZero = 0;
    if (edit.Sign == '+') edit.Sign = '-';
    return edit;
}

String FinishNumberEdit(const TQzMaskInfo& editInfo, const String& text, Integer decimals,
                        const TQzFormatLocale& locale) {
    String result = text;
    // Zeros may go only behind a decimal separator, or "100" would become "1". Scientific text is
    // left out because its last zeros can belong to the exponent, as in "1.5E+10". "12.50" becomes
    // "12.5"; "12.00" becomes "12." and then loses the separator too.
    if (!editInfo.FloatFormat && EffectiveDecimals(decimals) > 0 &&
        result.find(locale.DecimalSeparator) != String::npos) {
        const size_t last = result.find_last_not_of('0');
        result.resize(last == String::npos ? 0 : last + 1);
        if (result.size() >= locale.DecimalSeparator.size() &&
            result.compare(result.size() - locale.DecimalSeparator.size(), String::npos, locale.DecimalSeparator) == 0)
            result.resize(result.size() - locale.DecimalSeparator.size());
    }
    return Trim(result);
}

// Wraps the finished text, so a leading minus stays with the digits: format 0 makes "$-5.00" from
// "-5.00".
String PlaceCurrency(const String& text, const String& currency, Byte currencyFormat) {
    if (currency.empty()) return text;
    switch (currencyFormat) {
        case 0: return currency + text;
        case 1: return text + currency;
        case 2: return currency + " " + text;
        case 3: return text + " " + currency;
        default: return text;
    }
}

String FormatDateTimeInfo(const TQzMaskInfo& info, TQzDateYear dateYear, TDateTime value, bool show,
                          const TQzFormatLocale& locale) {
    // The elapsed style is decided first, since such a mask has no calendar parts; DateEditInfo
    // and the year setting matter only to ClockText.
    if (info.ElapsedStyle) return ElapsedText(info, value, show, locale);
    return ClockText(show ? info : DateEditInfo(info), dateYear, value, show, locale);
}

// Names cannot stay in edit text: a day name is replaced by the day number, even if the mask had
// no day, and a month name by the month number.
TQzMaskInfo DateEditInfo(const TQzMaskInfo& info) {
    TQzMaskInfo edit = info;
    if (edit.DayName) {
        edit.DayName = 0;
        edit.Day = 'd';
    }
    if (edit.Month) edit.Month = 'm';
    if (!edit.TwelveHour) edit.ShowDesignator = 0;
    return edit;
}

String FormatTextInfo(const TQzMaskInfo& info, const String& value) {
    String text = value;
    if (info.CaseRule == 'f') text = ProperCase(text);
    if (info.CaseRule == 'l') text = LowerChars(text);
    if (info.CaseRule == 'u') text = UpperChars(text);
    // Without a picture only the case rule applies, and the text keeps its length. With one, the
    // result has exactly as many characters as the picture.
    if (info.Picture.empty()) return text;
    const TQzCharList picture = SplitChars(info.Picture);
    const TQzCharList chars = SplitChars(text);
    TQzCharList result(picture.size());
    // Here next counts the characters not yet placed. "123" in five slots fills the last three and
    // leaves the first two blank; a value that is too long loses its leading characters.
    if (info.FillFromRight && !info.KeepLiterals) {
        size_t next = chars.size();
        for (size_t i = picture.size(); i-- > 0;) {
            if (!IsSlotChar(picture[i])) {
                result[i] = picture[i];
            } else {
                result[i] = next > 0 ? chars[--next] : info.BlankChar;
            }
        }
    } else {
        size_t next = 0;
        for (size_t i = 0; i < picture.size(); ++i) {
            if (IsSlotChar(picture[i])) {
                result[i] = next < chars.size() ? chars[next++] : info.BlankChar;
            } else {
                result[i] = picture[i];
                // The value holds a character at each literal too. It is skipped and the picture's
                // own literal is written, which keeps later characters in step: "12/34" gives the
                // same result as "1234" does without KeepLiterals. Characters beyond the picture's
                // end are dropped.
                if (info.KeepLiterals && next < chars.size()) ++next;
            }
        }
    }
    return JoinChars(result);
}

String FormatIntShow(Int64 value, const String& mask, Integer width, const TQzFormatLocale& locale) {
    return FormatIntInfo(ParseNumberMask(mask, locale), value, width, locale);
}

String FormatFloatShow(double value, const String& mask, Integer width, Integer decimals,
                       const TQzFormatLocale& locale) {
    return FormatFloatInfo(ParseNumberMask(mask, locale), value, width, decimals, locale);
}

// The width applies to the number alone; the currency text comes on top of it.
String FormatIntShowCurrency(Int64 value, const String& mask, Integer width, const String& currencyText,
                             Byte currencyFormat, const TQzFormatLocale& locale) {
    return PlaceCurrency(FormatIntShow(value, mask, width, locale), currencyText, currencyFormat);
}

String FormatFloatShowCurrency(double value, const String& mask, Integer width, Integer decimals,
                               const String& currencyText, Byte currencyFormat, const TQzFormatLocale& locale) {
    return PlaceCurrency(FormatFloatShow(value, mask, width, decimals, locale), currencyText, currencyFormat);
}

// Zero decimals reduce FinishNumberEdit to a trim, so the zeros of 100 are kept.
String FormatIntEdit(Int64 value, const String& mask, Integer width, const TQzFormatLocale& locale) {
    const TQzMaskInfo edit = NumberEditInfo(ParseNumberMask(mask, locale));
    return FinishNumberEdit(edit, FormatIntInfo(edit, value, width, locale), 0, locale);
}

// Both steps need the same decimals, since a negative count means 15 in each of them.
String FormatFloatEdit(double value, const String& mask, Integer width, Integer decimals,
                       const TQzFormatLocale& locale) {
    const TQzMaskInfo edit = NumberEditInfo(ParseNumberMask(mask, locale));
    return FinishNumberEdit(edit, FormatFloatInfo(edit, value, width, decimals, locale), decimals, locale);
}

String FormatDateTimeShow(const String& mask, TQzDateYear dateYear, TDateTime value, const TQzFormatLocale& locale) {
    return FormatDateTimeInfo(ParseMask(mask, dtyDateTime, dateYear, locale), dateYear, value, true, locale);
}

// Differs from the display version only in the false flag, which selects numeric date parts and
// padded elapsed totals.
String FormatDateTimeEdit(const String& mask, TQzDateYear dateYear, TDateTime value, const TQzFormatLocale& locale) {
    return FormatDateTimeInfo(ParseMask(mask, dtyDateTime, dateYear, locale), dateYear, value, false, locale);
}

// The year setting and the default locale only satisfy the parser's parameters; FormatTextInfo
// takes neither.
String FormatTextShow(const String& value, const String& mask) {
    return FormatTextInfo(ParseMask(mask, dtyString, dyeYear4, TQzFormatLocale{}), value);
}

String FormatTextEdit(const String& value, const String& mask) { return FormatTextShow(value, mask); }

// The minus is added after grouping, so only digits are counted: -123456 gives "-123,456".
String IntToStrThousands(Int64 value, const TQzFormatLocale& locale) {
    const TQzDecimalDigits number = DecimalOfInt(value);
    return (number.Negative ? "-" : "") + GroupDigits(number.Whole, locale.ThousandSeparator);
}
