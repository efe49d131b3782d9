#include "platform/data/storage.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/data/engine_errors.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"

namespace {

// The day numbers of 0001-01-01 and 9999-12-31, the dates that can be stored.
constexpr double MinStoredDay = -693593;
constexpr double MaxStoredDay = 2958465;

// Reads up to `digits` digits at `pos`; false when there are fewer than `minDigits`.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    value = 0;
    int count = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool ParseTimePart(std::string_view text, size_t& pos, TDateTime& time) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, minute))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadNumber(text, pos, 2, 2, second)) return false;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            const size_t start = pos;
            int fraction = 0;
            if (!ReadNumber(text, pos, 1, 9, fraction)) return false;
            int digits = static_cast<int>(pos - start);
            double ms = fraction * std::pow(10.0, 3 - digits);
            msec = static_cast<int>(std::lround(ms));
            if (msec > 999) msec = 999;
        }
    }
    return TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(minute), static_cast<Word>(second),
                         static_cast<Word>(msec), time);
}

}  // namespace

// ---- types ----

namespace {

struct TTypeName {
    const char* Name;
    TFieldType Type;
};

// The first entry for a kind is the one written.
constexpr TTypeName TypeNames[] = {
    {"VARCHAR", ftString},    {"CHAR", ftFixedChar},     {"SMALLINT", ftSmallint}, {"INTEGER", ftInteger},
    {"INT", ftInteger},       {"WORD", ftWord},          {"BOOLEAN", ftBoolean},   {"FLOAT", ftFloat},
    {"DOUBLE", ftFloat},      {"REAL", ftFloat},         {"CURRENCY", ftCurrency}, {"MONEY", ftCurrency},
    {"BCD", ftBCD},           {"NUMERIC", ftBCD},        {"DECIMAL", ftBCD},       {"DATE", ftDate},
    {"TIME", ftTime},         {"TIMESTAMP", ftDateTime}, {"DATETIME", ftDateTime}, {"BYTES", ftBytes},
    {"VARBYTES", ftVarBytes}, {"AUTOINC", ftAutoInc},    {"BLOB", ftBlob},         {"MEMO", ftMemo},
    {"FMTMEMO", ftFmtMemo},   {"GRAPHIC", ftGraphic},    {"BIGINT", ftLargeint},   {"LARGEINT", ftLargeint},
    {"TEXT", ftMemo},
};

}  // namespace

TColumnType ColumnTypeFromDecl(const String& declType) {
    TColumnType result;
    const String decl = UpperCase(Trim(declType));
    size_t end = 0;
    while (end < decl.size() && (std::isalnum(static_cast<unsigned char>(decl[end])) || decl[end] == '_')) ++end;
    const String word = decl.substr(0, end);
    for (const TTypeName& t : TypeNames) {
        if (word == t.Name) {
            result.DataType = t.Type;
            break;
        }
    }
    // A type another program declared: the kind that holds what its affinity stores.
    if (result.DataType == ftUnknown && !decl.empty()) {
        if (decl.find("INT") != String::npos) result.DataType = ftInteger;
        else if (decl.find("CHAR") != String::npos || decl.find("CLOB") != String::npos) result.DataType = ftMemo;
        else if (decl.find("BLOB") != String::npos) result.DataType = ftBlob;
        else result.DataType = ftFloat;
    }
    // "(n)" or "(p,s)" after the name.
    std::vector<int> numbers;
    size_t pos = decl.find('(', end);
    if (pos != String::npos) {
        ++pos;
        while (pos < decl.size()) {
            while (pos < decl.size() && decl[pos] == ' ') ++pos;
            int n = 0;
            if (!ReadNumber(decl, pos, 1, 9, n)) break;
            numbers.push_back(n);
            while (pos < decl.size() && decl[pos] == ' ') ++pos;
            if (pos >= decl.size() || decl[pos] != ',') break;
            ++pos;
        }
    }
    switch (result.DataType) {
        case ftString:
        case ftFixedChar:
        case ftBytes:
        case ftVarBytes: result.Size = numbers.empty() ? 255 : numbers[0]; break;
        case ftBCD:
            result.Precision = numbers.empty() ? 18 : numbers[0];
            result.Size = numbers.size() > 1 ? numbers[1] : 0;
            break;
        default: break;
    }
    return result;
}

String DeclFromColumnType(const TColumnType& type, const String& fieldName) {
    switch (type.DataType) {
        case ftString:
        case ftWideString: return Format("VARCHAR(%d)", {type.Size > 0 ? type.Size : 255});
        case ftFixedChar: return Format("CHAR(%d)", {type.Size > 0 ? type.Size : 1});
        case ftSmallint: return "SMALLINT";
        case ftInteger: return "INTEGER";
        case ftWord: return "WORD";
        case ftLargeint: return "LARGEINT";
        case ftAutoInc: return "AUTOINC";
        case ftBoolean: return "BOOLEAN";
        case ftFloat: return "FLOAT";
        case ftCurrency: return "CURRENCY";
        case ftBCD: return Format("BCD(%d,%d)", {type.Precision > 0 ? type.Precision : 18, type.Size});
        case ftDate: return "DATE";
        case ftTime: return "TIME";
        case ftDateTime:
        case ftTimeStamp: return "TIMESTAMP";
        case ftBytes: return Format("BYTES(%d)", {type.Size});
        case ftVarBytes: return Format("VARBYTES(%d)", {type.Size});
        case ftBlob: return "BLOB";
        // The second word gives the column text affinity: a memo "007" stays "007".
        case ftMemo: return "MEMO TEXT";
        case ftFmtMemo: return "FMTMEMO TEXT";
        case ftGraphic: return "GRAPHIC";
        default: break;
    }
    DatabaseErrorFmt("Field '%s' is of an unknown type", {fieldName});
}

Variant StoredValue(const Variant& value, TFieldType type) {
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    if (IsTextFieldKind(type)) return Variant(value.AsString());
    if (type == ftLargeint) return Variant(value.AsInt64());
    if (IsWholeNumberFieldKind(type)) return Variant(static_cast<Integer>(value.AsInt64()));
    if (type == ftBoolean) return Variant(value.AsBoolean());
    if (type == ftFloat || type == ftCurrency) return Variant(value.AsDouble());
    if (type == ftBCD || type == ftFMTBcd) return Variant(Currency(static_cast<double>(value.AsCurrency())));
    if (IsDateTimeFieldKind(type)) {
        // The parts the stored text has, put together as reading it does.
        const TDateTime written = value.AsDateTime();
        Word year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        TDateTime date = 0, time = 0;
        if (type != ftTime) {
            DecodeDate(written, year, month, day);
            TryEncodeDate(year, month, day, date);
        }
        if (type != ftDate) {
            DecodeTime(written, hour, minute, second, msec);
            TryEncodeTime(hour, minute, second, msec, time);
        }
        return VarFromDateTime(date >= 0 ? date + time : date - time);
    }
    if (type == ftUnknown) {
        // Bound by the value's own type and read back by the stored one.
        const TVarType vt = VarType(value) & varTypeMask;
        if (vt == varBoolean) return Variant(value.AsBoolean() ? 1 : 0);
        if (VarIsOrdinal(value)) {
            const Int64 v = value.AsInt64();
            return v >= INT32_MIN && v <= INT32_MAX ? Variant(static_cast<Integer>(v)) : Variant(v);
        }
        if (VarIsFloat(value)) return Variant(value.AsDouble());
        if (vt == varDate) return Variant(DateTimeToStorage(value.AsDateTime(), ftDateTime));
    }
    return Variant(value.AsString());
}

void AssignStoredValue(Variant& to, const Variant& value, TFieldType type) {
    // Values a field has normalised already are stored as they are; the
    // rest take the long way.
    const TVarType held = value.VType();
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftMemo:
        case ftFmtMemo:
            if (held == varString) {
                if (&to != &value) to = value;
                return;
            }
            break;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            if (held == varInteger) {
                if (&to != &value) to = value;
                return;
            }
            if (held == varInt64) {
                // A row id given to an INTEGER key, read back as an Integer.
                const auto number = static_cast<Integer>(value.AsInt64());
                to.SetOrdinal(varInteger, number);
                return;
            }
            break;
        case ftFloat:
        case ftCurrency:
            if (held == varDouble) {
                if (&to != &value) to = value;
                return;
            }
            break;
        case ftDate: {
            // A whole day number is the date it stands for.
            const double day = held == varDate ? value.AsDateTime() : 0.5;
            if (day == std::trunc(day) && day >= MinStoredDay && day <= MaxStoredDay) {
                to.SetFloat(varDate, day);
                return;
            }
            break;
        }
        default: break;
    }
    to = StoredValue(value, type);
}

namespace {

// A date and time split as DecodeDate and DecodeTime split it: the day
// number and the milliseconds of the day, rounded to the nearest one (a
// time that rounds up to midnight is the next day). False outside the
// dates that can be stored.
bool SplitStored(TDateTime value, Int64& days, Int64& msec) {
    if (!std::isfinite(value) || value < MinStoredDay - 1 || value > MaxStoredDay + 1) return false;
    days = static_cast<Int64>(std::trunc(value));
    const double time = std::fabs(value - static_cast<double>(days));
    msec = time == 0 ? 0 : std::llround(time * MSecsPerDay);
    if (msec >= MSecsPerDay) {
        msec -= MSecsPerDay;
        ++days;
    }
    return days >= MinStoredDay && days <= MaxStoredDay;
}

// The calendar day of a day number, by whole 400-year eras counted from
// 0000-03-01, so that a leap day ends its year: no loop and no table.
void CalendarDay(Int64 days, unsigned& year, unsigned& month, unsigned& day) {
    // Day 0 is 1899-12-30, which is day 693899 from 0000-03-01.
    const Int64 count = days + 693899;
    const Int64 era = count / 146097;  // never negative for a storable day
    const unsigned ofEra = static_cast<unsigned>(count - era * 146097);
    const unsigned yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const unsigned ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * ofYear + 2) / 153;  // March is 0
    day = ofYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<unsigned>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

// The day number of a calendar day, the inverse of CalendarDay; false for
// a day its month does not have or a year outside 1..9999.
bool DayNumber(unsigned year, unsigned month, unsigned day, Int64& days) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthDays[1][month]) return false;
    if (month == 2 && day == 29 && !IsLeapYear(static_cast<Word>(year))) return false;
    const unsigned shiftedYear = month <= 2 ? year - 1 : year;  // years start on March 1
    const unsigned era = shiftedYear / 400;
    const unsigned yearOfEra = shiftedYear - era * 400;
    const unsigned ofYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned ofEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + ofYear;
    days = static_cast<Int64>(era) * 146097 + ofEra - 693899;
    return true;
}

}  // namespace

void AssignDateTimeStorage(String& text, TDateTime value, TFieldType type) {
    Int64 days = 0, msec = 0;
    if (!SplitStored(value, days, msec)) {
        if (type != ftTime) DBEngineError(eeInvalidValue, "Date out of range");
        days = msec = 0;
    }
    // "YYYY-MM-DD hh:mm:ss.zzz" at most, built on the stack and copied once.
    char buffer[24];
    char* at = buffer;
    auto twoDigits = [&](unsigned number) {  // below 100
        at[0] = static_cast<char>('0' + number / 10);
        at[1] = static_cast<char>('0' + number % 10);
        at += 2;
    };
    if (type != ftTime) {
        unsigned year = 0, month = 0, day = 0;
        CalendarDay(days, year, month, day);
        twoDigits(year / 100);
        twoDigits(year % 100);
        *at++ = '-';
        twoDigits(month);
        *at++ = '-';
        twoDigits(day);
        if (type != ftDate) *at++ = ' ';
    }
    if (type != ftDate) {
        const auto ms = static_cast<unsigned>(msec);
        twoDigits(ms / 3600000);
        *at++ = ':';
        twoDigits(ms / 60000 % 60);
        *at++ = ':';
        twoDigits(ms / 1000 % 60);
        if (ms % 1000 != 0) {
            *at++ = '.';
            *at++ = static_cast<char>('0' + ms % 1000 / 100);
            twoDigits(ms % 100);
        }
    }
    text.assign(buffer, static_cast<size_t>(at - buffer));
}

String DateTimeToStorage(TDateTime value, TFieldType type) {
    String text;
    AssignDateTimeStorage(text, value, type);
    return text;
}

namespace {

// Any stored form other than a plain date: kept out of StorageToDateTime,
// so that reading a plain date sets up nothing this needs.
[[gnu::noinline]] bool ReadStoredDateTime(std::string_view text, TDateTime& value) {
    size_t pos = 0;
    if (text.size() >= 5 && text[2] != ':' && text[1] != ':') {
        int year = 0, month = 0, day = 0;
        if (!ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 1, 2, month) ||
            !Expect(text, pos, '-') || !ReadNumber(text, pos, 1, 2, day))
            return false;
        TDateTime date = 0;
        if (!TryEncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day), date))
            return false;
        if (pos == text.size()) {
            value = date;
            return true;
        }
        if (text[pos] != ' ' && text[pos] != 'T') return false;
        ++pos;
        TDateTime time = 0;
        if (!ParseTimePart(text, pos, time) || pos != text.size()) return false;
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    TDateTime time = 0;
    if (!ParseTimePart(text, pos, time) || pos != text.size()) return false;
    value = time;
    return true;
}

// The year, month and day of "YYYY-MM-DD", the form this program writes
// dates in; false for any other form. Every date of every row read passes
// here, so the eight bytes before the day are checked at once.
bool PlainDateParts(std::string_view text, unsigned& year, unsigned& month, unsigned& day) {
    if (text.size() != 10) return false;
    std::uint64_t head = 0;  // "YYYY-MM-", its first character in the lowest byte
    std::uint16_t tail = 0;  // "DD"
    std::memcpy(&head, text.data(), sizeof head);
    std::memcpy(&tail, text.data() + 8, sizeof tail);
    if constexpr (std::endian::native == std::endian::big) {
        head = __builtin_bswap64(head);
        tail = __builtin_bswap16(tail);
    }
    constexpr std::uint64_t dashes = 0xFF0000FF00000000;  // bytes 4 and 7
    if ((head & dashes) != 0x2D00002D00000000) return false;
    // A digit byte less '0' is at most 9: no bit of its high half is set,
    // nor does adding 6 set one.
    const std::uint64_t digits = (head & ~dashes) ^ 0x0030300030303030;
    const unsigned dayDigits = tail ^ 0x3030u;
    if (((digits | (digits + 0x0006060006060606)) & 0x00F0F000F0F0F0F0) != 0) return false;
    if (((dayDigits | (dayDigits + 0x0606)) & 0xF0F0) != 0) return false;
    auto at = [&](int i) { return static_cast<unsigned>(digits >> (8 * i)) & 0xF; };
    year = at(0) * 1000 + at(1) * 100 + at(2) * 10 + at(3);
    month = at(5) * 10 + at(6);
    day = (dayDigits & 0xF) * 10 + (dayDigits >> 8);
    return true;
}

}  // namespace

bool StorageToDateTime(std::string_view text, TDateTime& value) {
    unsigned year = 0, month = 0, day = 0;
    if (PlainDateParts(text, year, month, day)) {
        Int64 days = 0;
        if (!DayNumber(year, month, day, days)) return false;
        value = static_cast<TDateTime>(days);
        return true;
    }
    return ReadStoredDateTime(text, value);
}

bool TStoredDateReader::ReadAndRemember(std::string_view text, TDateTime& value) {
    unsigned year = 0, month = 0, day = 0;
    if (!PlainDateParts(text, year, month, day)) return ReadStoredDateTime(text, value);
    Int64 days = 0;
    if (!DayNumber(year, month, day, days)) return false;
    value = static_cast<TDateTime>(days);
    std::memcpy(&FMonthHead, text.data(), sizeof FMonthHead);
    FMonthStart = days - day;
    FMonthDays = month == 2 && !IsLeapYear(static_cast<Word>(year)) ? 28 : MonthDays[1][month];
    return true;
}
