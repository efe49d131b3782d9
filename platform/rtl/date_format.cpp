// Date and time to text by format tokens, and text back to a date and time
// by the order and separators of the format settings.
#include <cctype>

#include "platform/rtl/datetime.h"
#include "platform/rtl/datetime_parts.h"
#include "platform/rtl/exceptions.h"

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Answers false when the text ends before the prefix does. An empty prefix matches at any
// position, so callers with a configurable prefix must rule that out themselves.
bool StartsWithNoCase(const String& text, size_t pos, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (pos + i >= text.size() || UpperAscii(text[pos + i]) != UpperAscii(prefix[i])) return false;
    }
    return true;
}

// The named formats ("c", "ddddd", "t" ...) expand one level deep; inside
// them those tokens write nothing, so a format that names itself cannot
// recurse and the work stays proportional to the lengths of the formats.
constexpr int MaxFormatDepth = 2;

// Breaks the value into calendar and clock fields once, then walks the format and appends to
// FResult. Nested formats append to the same buffer, and nothing clears it, so one object serves
// one Format call.
class TDateTimeFormatter {
public:
    TDateTimeFormatter(TDateTime value, const TFormatSettings& settings) : FSettings(settings) {
        Int64 serial = 0;
        Integer msec = 0;
        // A value Split refuses (NaN, an infinity, a date outside years 1 to 9999) leaves the date
        // fields and msec at zero: numbers print as zeros and names print nothing. DayOfWeek
        // rounds through the same Split, so a time that rounds up to midnight gets the weekday of
        // the date decoded here.
        if (datetime_parts::Split(value, serial, msec)) {
            datetime_parts::DecodeSerial(serial, FYear, FMonth, FDay);
            FDayOfWeek = DayOfWeek(value);
        }
        // Splits the milliseconds of the day: 45296789 gives 12, 34, 56 and 789.
        FHour = static_cast<Word>(msec / 3600000);
        FMin = static_cast<Word>(msec / 60000 % 60);
        FSec = static_cast<Word>(msec / 1000 % 60);
        FMSec = static_cast<Word>(msec % 1000);
    }

    String Format(const String& format) {
        Append(format.empty() ? String("c") : format, 0);
        return FResult;
    }

private:
    void Append(const String& format, int depth) {
        // Depth 0 is the caller's format and depth 1 a format taken from the settings; a token met
        // there asks for depth 2 and stops here.
        if (depth >= MaxFormatDepth) return;
        char lastToken = ' ';
        size_t i = 0;
        while (i < format.size()) {
            const char starter = format[i];
            char token = UpperAscii(starter);
            if (token >= 'A' && token <= 'Z') {
                // An 'm' run whose preceding letter token was an hour means minutes. Separators
                // and quoted literals leave lastToken alone, so "hh:mm" works; the token is stored
                // as 'N', so in "hh:mm mm" the second run is the month again. Each nested format
                // starts with a fresh lastToken.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            switch (token) {
                case 'Y': {
                    const size_t count = RunLength(format, i);
                    // One or two letters give the last two digits, 2007 as "07"; three or more
                    // give at least four digits, year 33 as "0033".
                    if (count <= 2) AppendNumber(FYear % 100, 2);
                    else AppendNumber(FYear, 4);
                    i += count;
                    break;
                }
                case 'M': {
                    const size_t count = RunLength(format, i);
                    // The run length doubles as the minimum width: July is "7" for "m" and "07"
                    // for "mm".
                    if (count <= 2) AppendNumber(FMonth, count);
                    else if (count == 3) AppendName(FSettings.ShortMonthNames, FMonth - 1);
                    else AppendName(FSettings.LongMonthNames, FMonth - 1);
                    i += count;
                    break;
                }
                case 'D': {
                    const size_t count = RunLength(format, i);
                    // One and two letters give the day number, three and four the weekday name.
                    // Five expand the short date format, six or more the long one.
                    if (count <= 2) AppendNumber(FDay, count);
                    else if (count == 3) AppendName(FSettings.ShortDayNames, FDayOfWeek - 1);
                    else if (count == 4) AppendName(FSettings.LongDayNames, FDayOfWeek - 1);
                    else if (count == 5) Append(FSettings.ShortDateFormat, depth + 1);
                    else Append(FSettings.LongDateFormat, depth + 1);
                    i += count;
                    break;
                }
                case 'H': {
                    const size_t count = RunLength(format, i);
                    Word hour = FHour;
                    // The search starts behind this hour run and stays within the current format
                    // string, so an am/pm mark in the outer format does not change an hour inside
                    // a nested one.
                    if (HasAmPmAhead(format, i + count)) {
                        hour %= 12;
                        // On the 12-hour clock both midnight and noon read 12, since 0 % 12 and 12
                        // % 12 are both 0; 13 becomes 1.
                        if (hour == 0) hour = 12;
                    }
                    AppendNumber(hour, count);
                    i += count;
                    break;
                }
                case 'N': {
                    const size_t count = RunLength(format, i);
                    AppendNumber(FMin, count);
                    i += count;
                    break;
                }
                case 'S': {
                    const size_t count = RunLength(format, i);
                    AppendNumber(FSec, count);
                    i += count;
                    break;
                }
                case 'Z': {
                    const size_t count = RunLength(format, i);
                    // A single letter writes the milliseconds unpadded, a longer run pads to three
                    // digits: 7 ms is "7" or "007".
                    AppendNumber(FMSec, count == 1 ? 1 : 3);
                    i += count;
                    break;
                }
                case 'T': {
                    const size_t count = RunLength(format, i);
                    Append(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, depth + 1);
                    i += count;
                    break;
                }
                case 'C': {
                    i += RunLength(format, i);
                    Append(FSettings.ShortDateFormat, depth + 1);
                    // The time is left out at exactly midnight, so a pure date prints without a
                    // trailing "00:00:00". The run was consumed above, so "cc" expands once.
                    if (FHour != 0 || FMin != 0 || FSec != 0 || FMSec != 0) {
                        FResult += ' ';
                        Append(FSettings.LongTimeFormat, depth + 1);
                    }
                    break;
                }
                case 'A': i += AppendAmPm(format, i); break;
                case '/':
                    // A NUL separator in the settings means none: the token is consumed and
                    // nothing is written.
                    if (FSettings.DateSeparator != '\0') FResult += FSettings.DateSeparator;
                    ++i;
                    break;
                case ':':
                    if (FSettings.TimeSeparator != '\0') FResult += FSettings.TimeSeparator;
                    ++i;
                    break;
                case '"':
                case '\'': {
                    // The literal ends at the same kind of quote that opened it, so the other kind
                    // may appear inside. Without a closing quote the rest of the format is literal
                    // text. The quotes themselves are not copied.
                    const size_t close = format.find(starter, i + 1);
                    const size_t end = close == String::npos ? format.size() : close;
                    FResult.append(format, i + 1, end - i - 1);
                    i = close == String::npos ? end : end + 1;
                    break;
                }
                // Everything else is copied as it stands, including letters that are no token.
                default:
                    FResult += starter;
                    ++i;
                    break;
            }
        }
    }

    // Length of the run of the letter at pos, in either case.
    static size_t RunLength(const String& format, size_t pos) {
        const char letter = UpperAscii(format[pos]);
        size_t end = pos + 1;
        while (end < format.size() && UpperAscii(format[end]) == letter) ++end;
        return end - pos;
    }

    // An hour is on the 12-hour clock when an am/pm token follows it before
    // the next hour token; quoted literals do not count.
    static bool HasAmPmAhead(const String& format, size_t pos) {
        while (pos < format.size()) {
            const char c = format[pos];
            if (c == '"' || c == '\'') {
                const size_t close = format.find(c, pos + 1);
                // An unclosed quote turns the rest of the format into a literal, so no mark can
                // follow.
                if (close == String::npos) return false;
                pos = close + 1;
                continue;
            }
            // The next hour token ends the search, so a mark belongs to the hour token nearest
            // before it: in "hh - hh am/pm" only the second hour uses the 12-hour clock.
            if (UpperAscii(c) == 'H') return false;
            if (StartsWithNoCase(format, pos, "AM/PM") || StartsWithNoCase(format, pos, "A/P") ||
                StartsWithNoCase(format, pos, "AMPM"))
                return true;
            ++pos;
        }
        return false;
    }

    // Writes the am/pm token at pos and answers how many characters it took.
    size_t AppendAmPm(const String& format, size_t pos) {
        // Noon counts as PM and midnight as AM.
        const bool pm = FHour >= 12;
        if (StartsWithNoCase(format, pos, "AM/PM")) {
            // "PM" starts three characters into the token, behind "AM/".
            FResult.append(format, pm ? pos + 3 : pos, 2);  // in the letter case the format uses
            return 5;
        }
        if (StartsWithNoCase(format, pos, "A/P")) {
            FResult += format[pm ? pos + 2 : pos];
            return 3;
        }
        if (StartsWithNoCase(format, pos, "AMPM")) {
            // This form writes the marks from the settings, whereas the two above copy characters
            // out of the format.
            FResult += pm ? FSettings.TimePMString : FSettings.TimeAMString;
            return 4;
        }
        // An 'a' that starts no mark is plain text; one character is consumed so that the caller's
        // loop moves on.
        FResult += format[pos];
        return 1;
    }

    // Pads with zeros up to minDigits but never cuts: 7 with width 2 gives "07", 123 with width 1
    // gives "123".
    void AppendNumber(Integer value, size_t minDigits) {
        const String digits = std::to_string(value);
        if (digits.size() < minDigits) FResult.append(minDigits - digits.size(), '0');
        FResult += digits;
    }

    template <size_t N>
    void AppendName(const std::array<String, N>& names, Integer index) {
        // Callers pass a one-based month or weekday less one, so the zero of an undecoded date
        // arrives as -1 and writes nothing.
        if (index >= 0 && static_cast<size_t>(index) < N) FResult += names[index];
    }

    // Held by reference, so the settings must outlive the formatter.
    const TFormatSettings& FSettings;
    String FResult;
    // FDayOfWeek runs from 1 for Sunday to 7 for Saturday; 0 means that the date could not be
    // decoded.
    Word FYear = 0, FMonth = 0, FDay = 0, FDayOfWeek = 0;
    Word FHour = 0, FMin = 0, FSec = 0, FMSec = 0;
};

enum TDateOrder { doMDY, doDMY, doYMD };

// The first d, m or y in the format decides alone: "yyyy-mm-dd" gives doYMD and "dd.mm.yyyy"
// doDMY. A format with none of these letters is taken as month first.
TDateOrder DateOrderOf(const String& shortDateFormat) {
    for (char c : shortDateFormat) {
        switch (UpperAscii(c)) {
            case 'D': return doDMY;
            case 'M': return doMDY;
            case 'Y': return doYMD;
            default: break;
        }
    }
    return doMDY;
}

// The year of the local date, as Now reports it.
Word CurrentYear() {
    Word year, month, day;
    DecodeDate(Now(), year, month, day);
    return year;
}

// Reads text left to right the way a person types dates and times: numbers,
// separators and AM/PM marks, with blanks allowed between them.
class TDateTimeScanner {
public:
    // Text and settings are kept as references and must outlive the scanner. The Scan methods
    // share FPos, each going on where the last one stopped.
    TDateTimeScanner(const String& text, const TFormatSettings& settings) : FText(text), FSettings(settings) {}

    // Skips trailing blanks before it looks, so "1/2/2003  " counts as finished. Callers ask this
    // after a successful scan to refuse leftover text.
    bool AtEnd() {
        SkipBlanks();
        return FPos >= FText.size();
    }
    // A failed scan may leave FPos in the middle of the text, so a second attempt has to begin
    // here.
    void Restart() { FPos = 0; }

    // Reads two or three numbers joined by the date separator and assigns them by the order of the
    // short date format. `serial` is written only on success.
    bool ScanDate(Int64& serial) {
        const TDateOrder order = DateOrderOf(FSettings.ShortDateFormat);
        Word n1 = 0, n2 = 0, n3 = 0;
        size_t digits1 = 0, digits2 = 0, digits3 = 0;
        if (!ScanNumber(n1, digits1) || !ScanChar(FSettings.DateSeparator) || !ScanNumber(n2, digits2)) return false;
        Word year = 0, month = 0, day = 0;
        size_t yearDigits = 4;
        if (ScanChar(FSettings.DateSeparator)) {
            // Once a second separator has been read, a third number is required: "1/2/" fails.
            if (!ScanNumber(n3, digits3)) return false;
            switch (order) {
                case doMDY:
                    year = n3;
                    yearDigits = digits3;
                    month = n1;
                    day = n2;
                    break;
                case doDMY:
                    year = n3;
                    yearDigits = digits3;
                    month = n2;
                    day = n1;
                    break;
                case doYMD:
                    year = n1;
                    yearDigits = digits1;
                    month = n2;
                    day = n3;
                    break;
            }
            // The digit count tells a short year from an early one: "05" is moved to a nearby
            // century, "0005" stays year 5.
            if (year <= 99 && yearDigits <= 2) year = ExpandTwoDigitYear(year);
        } else {
            // With two numbers the current year is used. Year-first order then reads month before
            // day, just as month-first order does.
            year = CurrentYear();
            if (order == doDMY) {
                day = n1;
                month = n2;
            } else {
                month = n1;
                day = n2;
            }
        }
        TDateTime date;
        // The calendar check happens here, so "31/4/2003" in day-first order fails although each
        // number was read without trouble.
        if (!TryEncodeDate(year, month, day, date)) return false;
        serial = static_cast<Int64>(date);
        return true;
    }

    // Minutes, seconds and milliseconds are optional, but a separator must be followed by its
    // number: "7 pm" is 19:00, while "7:" fails.
    bool ScanTime(TDateTime& time) {
        int baseHour = ScanAmPm();
        Word hour, min = 0, sec = 0, msec = 0;
        size_t digits;
        if (!ScanNumber(hour, digits)) return false;
        if (ScanChar(FSettings.TimeSeparator)) {
            if (!ScanNumber(min, digits)) return false;
            if (ScanChar(FSettings.TimeSeparator)) {
                if (!ScanNumber(sec, digits)) return false;
                // The digits are taken as a count of milliseconds, not as a decimal fraction:
                // "10:00:01.5" is 5 ms past the second.
                if (ScanChar(FSettings.DecimalSeparator) && !ScanNumber(msec, digits)) return false;
            }
        }
        // The mark may stand before or after the time. The second look happens only when the first
        // found none, so in "AM 7 PM" the last mark stays unread and the caller's AtEnd test
        // refuses the text.
        if (baseHour < 0) baseHour = ScanAmPm();
        if (baseHour >= 0) {
            // With a mark the hour must be 1 to 12. 12 becomes 0 before baseHour is added, so 12
            // AM is 0 and 12 PM is 12; without a mark the hour is left to TryEncodeTime.
            if (hour == 0 || hour > 12) return false;
            if (hour == 12) hour = 0;
            hour = static_cast<Word>(hour + baseHour);
        }
        return TryEncodeTime(hour, min, sec, msec, time);
    }

private:
    void SkipBlanks() {
        while (FPos < FText.size() && FText[FPos] == ' ') ++FPos;
    }

    // Blanks before the character are skipped even when it turns out to be absent; that loses
    // nothing, because the other scans skip blanks first as well.
    bool ScanChar(char c) {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // At most four digits: enough for a year, and a bound on what a number can hold.
    bool ScanNumber(Word& value, size_t& digits) {
        SkipBlanks();
        size_t end = FPos;
        while (end < FText.size() && std::isdigit(static_cast<unsigned char>(FText[end]))) ++end;
        digits = end - FPos;
        // A run of five or more digits is refused as a whole, not cut into two numbers. On failure
        // only blanks have been passed.
        if (digits == 0 || digits > 4) return false;
        value = static_cast<Word>(std::stoi(FText.substr(FPos, digits)));
        FPos = end;
        return true;
    }

    bool ScanSymbol(const String& symbol) {
        SkipBlanks();
        // An empty mark in the settings must not match, or each time scanned would seem to carry
        // an AM mark.
        if (symbol.empty() || !StartsWithNoCase(FText, FPos, symbol.c_str())) return false;
        FPos += symbol.size();
        return true;
    }

    // 0 for an AM mark, 12 for a PM mark, -1 when there is none.
    int ScanAmPm() {
        // The marks from the settings are tried first, then the plain English ones, so "AM" and
        // "PM" are understood whatever the settings hold.
        if (ScanSymbol(FSettings.TimeAMString) || ScanSymbol("AM")) return 0;
        if (ScanSymbol(FSettings.TimePMString) || ScanSymbol("PM")) return 12;
        return -1;
    }

    // Places a two-digit year in the hundred years that end
    // TwoDigitYearCenturyWindow years after the current one.
    Word ExpandTwoDigitYear(Word year) const {
        const Integer window = FSettings.TwoDigitYearCenturyWindow;
        const Integer centuryBase = CurrentYear() - window;
        // The hundred years begin at centuryBase. With 2030 as the current year and a window of 50
        // the base is 1980: 80 gives 1980, while 79 first gives 1979, lies below the base and
        // becomes 2079. A window of 0 skips the correction and keeps the year in the current
        // century.
        Integer result = year + centuryBase / 100 * 100;
        if (window > 0 && result < centuryBase) result += 100;
        return static_cast<Word>(result);
    }

    const String& FText;
    const TFormatSettings& FSettings;
    size_t FPos = 0;
};

String Quoted(const String& text) { return "'" + text + "'"; }

}  // namespace

String FormatDateTime(const String& format, TDateTime value, const TFormatSettings& settings) {
    return TDateTimeFormatter(value, settings).Format(format);
}

String FormatDateTime(const String& format, TDateTime value) { return FormatDateTime(format, value, FormatSettings()); }

String DateTimeToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime("c", value, settings); }

String DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

// The whole text must be a date, so a time behind it makes this fail. `value` is left untouched on
// failure.
bool TryStrToDate(const String& text, TDateTime& value, const TFormatSettings& settings) {
    TDateTimeScanner scanner(text, settings);
    Int64 serial;
    if (!scanner.ScanDate(serial) || !scanner.AtEnd()) return false;
    value = static_cast<TDateTime>(serial);
    return true;
}

bool TryStrToTime(const String& text, TDateTime& value, const TFormatSettings& settings) {
    TDateTimeScanner scanner(text, settings);
    TDateTime time;
    // On success the result is a pure fraction of a day, with day part 0.
    if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
    value = time;
    return true;
}

// Tries a date with an optional time first, then a time alone. With '/' as the date separator
// "10:30" fails as a date at the ':' and is read again from the start as a time.
bool TryStrToDateTime(const String& text, TDateTime& value, const TFormatSettings& settings) {
    TDateTimeScanner scanner(text, settings);
    Int64 serial;
    TDateTime time = 0;
    if (scanner.ScanDate(serial)) {
        // Once a date has been read there is no falling back: what follows must be a complete time
        // or the text is refused. A date alone keeps time 0, midnight.
        if (!scanner.AtEnd() && (!scanner.ScanTime(time) || !scanner.AtEnd())) return false;
        // Compose is needed instead of a plain sum because the fraction is subtracted for days
        // before 1899-12-30.
        value = datetime_parts::Compose(serial, time);
        return true;
    }
    scanner.Restart();
    if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(const String& text, TDateTime& value) { return TryStrToDateTime(text, value, FormatSettings()); }

TDateTime StrToDate(const String& text, const TFormatSettings& settings) {
    TDateTime value;
    // The throwing forms wrap the Try forms; `value` has no initial value and is returned only
    // after the Try form has set it.
    if (!TryStrToDate(text, value, settings)) throw EConvertError(Quoted(text) + " is not a valid date");
    return value;
}

TDateTime StrToDate(const String& text) { return StrToDate(text, FormatSettings()); }

TDateTime StrToTime(const String& text, const TFormatSettings& settings) {
    TDateTime value;
    if (!TryStrToTime(text, value, settings)) throw EConvertError(Quoted(text) + " is not a valid time");
    return value;
}

TDateTime StrToTime(const String& text) { return StrToTime(text, FormatSettings()); }

TDateTime StrToDateTime(const String& text, const TFormatSettings& settings) {
    TDateTime value;
    // The message quotes the text exactly as it was passed in, blanks included.
    if (!TryStrToDateTime(text, value, settings)) throw EConvertError(Quoted(text) + " is not a valid date and time");
    return value;
}

TDateTime StrToDateTime(const String& text) { return StrToDateTime(text, FormatSettings()); }
