/*
 * Converts between the library's field kinds and PostgreSQL: column types in both directions,
 * values read from the server, and parameter values sent to it. ReadOwnKind handles the pairs of
 * server type and field kind that need no conversion; where it returns false, DecodePostgresValue
 * turns the bytes into a view by server type and ViewAsKind fits that view to the field's kind.
 * The functions keep no state between calls. Views of text point into the caller's bytes or into
 * the caller's String, so these have to outlive the view.
 */
#include "platform/data/postgres_types.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/data/engine_errors.h"
#include "platform/data/storage.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format.h"
#include "platform/rtl/text.h"

namespace {

// The server counts days and microseconds from 2000-01-01, day 36526 here.
constexpr Int64 PostgresEpochDay = 36526;
constexpr Int64 MicrosPerDay = Int64{MSecsPerDay} * 1000;

[[noreturn]] void RaiseUnreadableValue(std::string_view column, std::string_view stored) {
    DBEngineError(eeInvalidValue, Format("Field '%s': '%s'", {String(column), String(stored)}));
}

// The bytes may lie at an odd address, so they are copied out rather than read through a cast
// pointer. T has to be 2, 4 or 8 bytes wide, and the caller must have checked that so many bytes
// are there. Bytes 00 00 01 00 read as a 4-byte integer give 256.
template <typename T>
T ReadBigEndian(const char* data) {
    using TBits = std::make_unsigned_t<T>;
    TBits bits;
    std::memcpy(&bits, data, sizeof bits);
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof bits == 2) bits = __builtin_bswap16(bits);
        else if constexpr (sizeof bits == 4) bits = __builtin_bswap32(bits);
        else bits = __builtin_bswap64(bits);
    }
    return static_cast<T>(bits);
}

// A day and the microseconds into it, as this library's day number: the
// time counts away from the day's start on either side of day 0.
TDateTime DayAndMicros(Int64 day, Int64 micros) {
    // Microseconds are rounded to whole milliseconds before the division, so 1500 becomes 2 ms.
    // Six o'clock is 21,600,000 ms, a quarter of a day: on day 10 the result is 10.25, on day -10
    // it is -10.25.
    const double time = static_cast<double>(std::llround(static_cast<double>(micros) / 1000.0)) / MSecsPerDay;
    const auto days = static_cast<double>(day + PostgresEpochDay);
    return days >= 0 ? days + time : days - time;
}

TValueView DecodeTimestamp(Int64 micros) {
    Int64 day = micros / MicrosPerDay;
    Int64 rest = micros % MicrosPerDay;
    // Division in C++ rounds towards zero, so a moment before 2000 leaves a negative rest. -1
    // gives day 0 and rest -1, which this turns into day -1 and its last microsecond.
    if (rest < 0) {
        rest += MicrosPerDay;
        --day;
    }
    return TValueView::Real(varDate, DayAndMicros(day, rest));
}

// Base-10000 digits, a weight and a scale. Exact as Currency when the scale
// fits and the value is in range, else as a double.
TValueView DecodeNumeric(const char* data, size_t size) {
    // The header is four 2-byte numbers: digit count, weight, sign and scale. The digits follow
    // from byte 8, and the weight is the power of 10000 that the first of them stands for.
    if (size < 8) RaiseUnreadableValue("numeric", {});
    const auto digits = ReadBigEndian<std::int16_t>(data);
    const auto weight = ReadBigEndian<std::int16_t>(data + 2);
    const auto sign = ReadBigEndian<std::uint16_t>(data + 4);
    const auto scale = ReadBigEndian<std::int16_t>(data + 6);
    // The count is tested for a negative value before the cast to an unsigned size. Both digit
    // loops below depend on this check to stay inside the bytes.
    if (digits < 0 || size < 8 + 2 * static_cast<size_t>(digits)) RaiseUnreadableValue("numeric", {});
    if (sign == 0xC000) return TValueView::Real(varDouble, std::nan(""));
    if (sign == 0xD000 || sign == 0xF000) return TValueView::Real(varDouble, sign == 0xD000 ? HUGE_VAL : -HUGE_VAL);
    const bool negative = sign == 0x4000;
    if (scale <= 4) {
        // Scaled by 10000, each digit is a whole number of units.
        __int128 raw = 0;
        // 123.45 arrives as digits 123 and 4500 with weight 0. The first has power 1 and adds
        // 1,230,000, the second has power 0 and adds 4500, so raw is 1,234,500, which is 123.45 as
        // Currency.
        bool fits = true;
        for (int i = 0; i < digits && fits; ++i) {
            const int power = weight - i + 1;
            const auto digit = ReadBigEndian<std::int16_t>(data + 8 + 2 * i);
            if (power < 0) continue;  // zero when the scale is at most 4
            __int128 term = digit;
            // Testing after each multiplication stops at the first product above INT64_MAX, which
            // keeps the 128-bit term from overflowing however large the weight is.
            for (int p = 0; p < power && fits; ++p) {
                term *= 10000;
                fits = term <= INT64_MAX;
            }
            raw += term;
            fits = fits && raw <= INT64_MAX;
        }
        // A magnitude too large for Int64 falls through to the double below, as do values with a
        // scale above four; the digits are then read again from the start.
        if (fits) return TValueView::Ordinal(varCurrency, static_cast<Int64>(negative ? -raw : raw));
    }
    double value = 0;
    for (int i = 0; i < digits; ++i)
        value += ReadBigEndian<std::int16_t>(data + 8 + 2 * i) * std::pow(10000.0, weight - i);
    return TValueView::Real(varDouble, negative ? -value : value);
}

void WriteNumberText(String& text, Int64 number) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    text.assign(buffer, static_cast<size_t>(end - buffer));
}

// NaN and the infinities are spelled as the words ParseReal looks for. For other numbers to_chars
// gives the shortest text that reads back as the same double, such as 0.1.
void WriteNumberText(String& text, double number) {
    if (std::isnan(number)) {
        text = "NaN";
        return;
    }
    if (std::isinf(number)) {
        text = number > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    text.assign(buffer, static_cast<size_t>(end - buffer));
}

void WriteCurrencyText(String& text, Int64 raw) {
    // "-12.3456": the units, then always four decimals.
    const bool negative = raw < 0;
    // Negating in unsigned arithmetic also works for the lowest Int64, whose positive counterpart
    // does not fit a signed one.
    const auto magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    char buffer[32];
    // The digits start at buffer + 1, leaving the first place for a minus sign that the final text
    // includes or skips. Raw -5 has no units and the fraction 0005, so the text is -0.0005, its
    // sign kept although the units are zero.
    char* at = std::to_chars(buffer + 1, buffer + sizeof buffer, magnitude / 10000).ptr;
    buffer[0] = '-';
    const auto fraction = static_cast<unsigned>(magnitude % 10000);
    *at++ = '.';
    for (unsigned div = 1000; div > 0; div /= 10) *at++ = static_cast<char>('0' + fraction / div % 10);
    const char* start = negative ? buffer : buffer + 1;
    text.assign(start, static_cast<size_t>(at - start));
}

// Text as a number: whole, or with a fraction and an exponent.
bool ParseWhole(std::string_view text, Int64& value) {
    // from_chars stops at the first character it cannot use, so the end is compared too: 12a is
    // refused. A number outside Int64's range is refused through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseReal(std::string_view text, double& value) {
    if (text == "NaN") value = std::nan("");
    else if (text == "Infinity") value = HUGE_VAL;
    else if (text == "-Infinity") value = -HUGE_VAL;
    else {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size();
    }
    return true;
}

// Exact decimal text (up to four decimals) as Currency's raw count.
bool ParseCurrencyRaw(std::string_view text, Int64& raw) {
    const size_t dot = text.find('.');
    Int64 units = 0;
    const std::string_view whole = text.substr(0, dot);
    if (!ParseWhole(whole.empty() || whole == "-" ? std::string_view(whole == "-" ? "-0" : "0") : whole, units))
        return false;
    Int64 fraction = 0;
    if (dot != std::string_view::npos) {
        // Zeros past the fourth decimal can go without changing the value: 1.500000 keeps 5000.
        // Digits still left beyond four, as in 1.23456, make the text inexact as Currency and the
        // answer false.
        std::string_view digits = text.substr(dot + 1);
        while (digits.size() > 4 && digits.back() == '0') digits.remove_suffix(1);
        if (digits.size() > 4 || digits.empty() || !ParseWhole(digits, fraction) || fraction < 0) return false;
        // Short fractions are filled up to four decimals: in 1.05 the digits 05 read as 5 and
        // become 500, giving a raw count of 10500.
        for (size_t i = digits.size(); i < 4; ++i) fraction *= 10;
    }
    // The sign comes from the text because units loses it when the whole part is zero: -0.5 has
    // units 0 and must give -5000.
    const bool negative = !text.empty() && text[0] == '-';
    if (__builtin_mul_overflow(units, Int64{10000}, &raw)) return false;
    return !__builtin_add_overflow(raw, negative ? -fraction : fraction, &raw);
}

// Text of a value that is not text (a number or a date asked for as text).
TValueView AsText(const TValueView& value, String& text) {
    switch (value.Type) {
        case varBoolean: text = value.Int != 0 ? "True" : "False"; break;
        case varCurrency: WriteCurrencyText(text, value.Int); break;
        case varDouble: WriteNumberText(text, value.Float); break;
        case varDate: AssignDateTimeStorage(text, value.Float, ftDateTime); break;
        default: WriteNumberText(text, value.Int); break;
    }
    return TValueView::String(text.data(), text.size());
}

// Meant for views that are not text: a string would fall to the default branch and be read as its
// Int. Currency's raw count is divided by 10000, so 12500 gives 1.25.
double AsReal(const TValueView& value) {
    switch (value.Type) {
        case varCurrency: return static_cast<double>(value.Int) / 10000.0;
        case varDouble:
        case varDate: return value.Float;
        default: return static_cast<double>(value.Int);
    }
}

}  // namespace

// ---- declared types ----

String PostgresColumnType(const String& declType) {
    const TColumnType column = ColumnTypeFromDecl(declType);
    switch (column.DataType) {
        case ftString:
        case ftWideString:
        case ftFixedChar: return Format("varchar(%d)", {column.Size > 0 ? column.Size : 255});
        case ftSmallint: return "smallint";
        case ftInteger:
        case ftWord:
        case ftAutoInc: return "integer";
        case ftLargeint: return "bigint";
        case ftBoolean: return "boolean";
        case ftFloat:
        case ftCurrency: return "double precision";
        case ftBCD:
        // For BCD, Size holds the number of decimals: BCD(10,2) becomes numeric(10,2), and a
        // missing precision becomes 18.
        case ftFMTBcd: return Format("numeric(%d,%d)", {column.Precision > 0 ? column.Precision : 18, column.Size});
        case ftDate: return "date";
        case ftTime: return "time(3)";
        case ftDateTime:
        case ftTimeStamp: return "timestamp(3)";
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
        case ftGraphic: return "bytea";
        case ftMemo:
        case ftFmtMemo: return "text";
        default: break;
    }
    return "text";
}

String DeclOfPostgresType(const String& formatType) {
    const String type = LowerCase(Trim(formatType));
    auto startsWith = [&](const char* prefix) { return type.rfind(prefix, 0) == 0; };
    const size_t open = type.find('(');
    // The parentheses are kept so that the sizes can be appended as they are: character
    // varying(60) becomes VARCHAR(60).
    const String sizes = open == String::npos ? String() : type.substr(open, type.find(')', open) - open + 1);
    // Longer prefixes are tested before the shorter ones they begin with: character varying before
    // character, timestamp before time. In the opposite order a varying column would become CHAR
    // and a timestamp TIME.
    if (startsWith("character varying")) return sizes.empty() ? "MEMO TEXT" : "VARCHAR" + sizes;
    if (startsWith("character") || startsWith("bpchar")) return sizes.empty() ? "CHAR(1)" : "CHAR" + sizes;
    if (startsWith("numeric")) return sizes.empty() ? "FLOAT" : "BCD" + sizes;
    if (startsWith("timestamp")) return "TIMESTAMP";
    if (startsWith("time")) return "TIME";
    struct TPlainType {
        const char* Server;
        const char* Decl;
    };
    static constexpr TPlainType Plain[] = {
        {"smallint", "SMALLINT"}, {"integer", "INTEGER"},        {"bigint", "LARGEINT"}, {"boolean", "BOOLEAN"},
        {"real", "FLOAT"},        {"double precision", "FLOAT"}, {"date", "DATE"},       {"bytea", "BLOB"},
    };
    // These names are compared whole, unlike the prefixes above, so that daterange is not taken
    // for a date; it falls to MEMO TEXT.
    for (const TPlainType& plain : Plain)
        if (type == plain.Server) return plain.Decl;
    return "MEMO TEXT";
}

// ---- values read ----

bool ReadsBinary(std::uint32_t typeId) {
    // Has to agree with DecodePostgresValue: a type accepted here but without a branch there is
    // handed on as its raw bytes. That suits text and bytea, whose binary form is the content
    // itself.
    switch (typeId) {
        case pgBool:
        case pgBytea:
        case pgChar:
        case pgName:
        case pgInt8:
        case pgInt2:
        case pgInt4:
        case pgText:
        case pgOid:
        case pgFloat4:
        case pgFloat8:
        case pgUnknown:
        case pgBpchar:
        case pgVarchar:
        case pgDate:
        case pgTime:
        case pgTimestamp:
        case pgTimestampTz:
        case pgNumeric: return true;
        default: return false;
    }
}

TValueView DecodePostgresValue(std::uint32_t typeId, bool binary, const char* data, size_t size) {
    if (!binary) return TValueView::String(data, size);
    auto need = [&](size_t bytes) {
        if (size != bytes) RaiseUnreadableValue("binary value", {});
    };
    switch (typeId) {
        // True is -1 in a Boolean view; ViewAsKind turns it into 1 for a whole number field.
        case pgBool: need(1); return TValueView::Ordinal(varBoolean, data[0] != 0 ? -1 : 0);
        case pgInt2: need(2); return TValueView::Ordinal(varInteger, ReadBigEndian<std::int16_t>(data));
        case pgInt4: need(4); return TValueView::Ordinal(varInteger, ReadBigEndian<std::int32_t>(data));
        case pgOid: need(4); return TValueView::Ordinal(varInt64, ReadBigEndian<std::uint32_t>(data));
        case pgInt8: {
            need(8);
            const auto v = ReadBigEndian<std::int64_t>(data);
            return TValueView::Ordinal(v >= INT32_MIN && v <= INT32_MAX ? varInteger : varInt64, v);
        }
        case pgFloat4:
            need(4);
            return TValueView::Real(varDouble, std::bit_cast<float>(ReadBigEndian<std::uint32_t>(data)));
        case pgFloat8:
            need(8);
            return TValueView::Real(varDouble, std::bit_cast<double>(ReadBigEndian<std::uint64_t>(data)));
        case pgNumeric: return DecodeNumeric(data, size);
        case pgDate: {
            need(4);
            const auto day = ReadBigEndian<std::int32_t>(data);
            // The server marks its infinite dates with the two extreme values, which would
            // otherwise turn into meaningless day numbers.
            if (day == INT32_MIN || day == INT32_MAX) RaiseUnreadableValue("date", day > 0 ? "infinity" : "-infinity");
            return TValueView::Real(varDate, static_cast<double>(day + PostgresEpochDay));
        }
        case pgTime:
            need(8);
            // DayAndMicros adds the epoch day, so passing its negative lands on day 0: six o'clock
            // gives 0.25.
            return TValueView::Real(varDate, DayAndMicros(-PostgresEpochDay, ReadBigEndian<std::int64_t>(data)));
        case pgTimestamp:
        case pgTimestampTz: {
            need(8);
            const auto micros = ReadBigEndian<std::int64_t>(data);
            if (micros == INT64_MIN || micros == INT64_MAX)
                RaiseUnreadableValue("timestamp", micros > 0 ? "infinity" : "-infinity");
            return DecodeTimestamp(micros);
        }
        default: return TValueView::String(data, size);
    }
}

bool ReadOwnKind(std::uint32_t typeId, TFieldType type, const char* data, size_t size, TValueView& view) {
    switch (typeId) {
        case pgInt4:
            // A size that does not match returns false instead of raising; DecodePostgresValue
            // checks it again and reports it.
            if ((type != ftInteger && type != ftAutoInc) || size != 4) return false;
            view = TValueView::Ordinal(varInteger, ReadBigEndian<std::int32_t>(data));
            return true;
        case pgInt8:
            if (type != ftLargeint || size != 8) return false;
            view = TValueView::Ordinal(varInt64, ReadBigEndian<std::int64_t>(data));
            return true;
        case pgFloat8:
            if (type != ftFloat || size != 8) return false;
            view = TValueView::Real(varDouble, std::bit_cast<double>(ReadBigEndian<std::uint64_t>(data)));
            return true;
        case pgDate: {
            if (type != ftDate || size != 4) return false;
            const auto day = ReadBigEndian<std::int32_t>(data);
            // The server's infinities are no dates: the general reading raises for them.
            if (day == INT32_MIN || day == INT32_MAX) return false;
            view = TValueView::Real(varDate, static_cast<double>(day + PostgresEpochDay));
            return true;
        }
        case pgVarchar:
        case pgText:
            if (!IsTextFieldKind(type)) return false;
            view = TValueView::String(data, size);
            return true;
        default: return false;
    }
}

TValueView ViewAsKind(const TValueView& value, TFieldType type, String& text, std::string_view column) {
    if (value.Type == varNull || type == ftUnknown) return value;
    const bool isText = value.Type == varString;
    const std::string_view stored = isText ? std::string_view(value.Text, value.Size) : std::string_view();
    if (IsTextFieldKind(type) || IsBlobFieldType(type) || type == ftBytes || type == ftVarBytes)
        return isText ? value : AsText(value, text);
    if (IsWholeNumberFieldKind(type)) {
        const TVarType kind = type == ftLargeint ? varInt64 : varInteger;
        // Text has to be a whole number: 12.0 raises here, while a numeric 12.9 that came in
        // binary as Currency is cut to 12 below.
        if (isText) {
            Int64 number = 0;
            if (!ParseWhole(stored, number)) RaiseUnreadableValue(column, stored);
            return TValueView::Ordinal(kind, number);
        }
        if (value.Type == varBoolean) return TValueView::Ordinal(kind, value.Int != 0 ? 1 : 0);
        if (value.Type == varDouble || value.Type == varDate)
            return TValueView::Ordinal(kind, static_cast<Int64>(value.Float));
        if (value.Type == varCurrency) return TValueView::Ordinal(kind, value.Int / 10000);
        return TValueView::Ordinal(kind, value.Int);
    }
    switch (type) {
        case ftBoolean:
            if (isText) {
                const bool yes = stored == "t" || stored == "true" || stored == "1";
                if (!yes && stored != "f" && stored != "false" && stored != "0") RaiseUnreadableValue(column, stored);
                return TValueView::Ordinal(varBoolean, yes ? -1 : 0);
            }
            return TValueView::Ordinal(varBoolean, AsReal(value) != 0 ? -1 : 0);
        case ftFloat:
        case ftCurrency: {
            if (!isText) return TValueView::Real(varDouble, AsReal(value));
            double number = 0;
            if (!ParseReal(stored, number)) RaiseUnreadableValue(column, stored);
            return TValueView::Real(varDouble, number);
        }
        case ftBCD:
        case ftFMTBcd: {
            if (value.Type == varCurrency) return value;
            if (!isText) return TValueView::Ordinal(varCurrency, Currency(AsReal(value)).Raw());
            Int64 raw = 0;
            double number = 0;
            // The exact reading comes first. Text it refuses, such as 1e3 or 1.23456, goes through
            // a double and is turned into Currency from there.
            if (ParseCurrencyRaw(stored, raw)) return TValueView::Ordinal(varCurrency, raw);
            if (!ParseReal(stored, number)) RaiseUnreadableValue(column, stored);
            return TValueView::Ordinal(varCurrency, Currency(number).Raw());
        }
        default: break;
    }
    if (IsDateTimeFieldKind(type)) {
        if (value.Type == varDate) return value;
        TDateTime result = 0;
        if (!isText || !StorageToDateTime(stored, result)) RaiseUnreadableValue(column, isText ? stored : "");
        return TValueView::Real(varDate, result);
    }
    return isText ? value : AsText(value, text);
}

// ---- values written ----

bool PostgresParameterText(const Variant& value, TFieldType type, String& text) {
    // text is left as it was, so the caller has to go by the result and not by an empty string.
    if (VarIsNull(value) || VarIsEmpty(value)) return false;
    if (type == ftUnknown) {
        const TVarType own = VarType(value) & varTypeMask;
        // Boolean and Currency are settled before the broader ordinal and float tests: True goes
        // out as t rather than as a number, and a Currency keeps its four exact decimals by way of
        // ftBCD instead of passing through a double.
        if (own == varBoolean) type = ftBoolean;
        else if (own == varCurrency) type = ftBCD;
        else if (VarIsOrdinal(value)) type = ftLargeint;
        else if (VarIsFloat(value)) type = ftFloat;
        else if (own == varDate) type = ftDateTime;
        else type = ftString;
    }
    if (IsWholeNumberFieldKind(type)) WriteNumberText(text, value.AsInt64());
    else if (type == ftBoolean) text = value.AsBoolean() ? "t" : "f";
    else if (type == ftFloat || type == ftCurrency) WriteNumberText(text, value.AsDouble());
    else if (type == ftBCD || type == ftFMTBcd) WriteCurrencyText(text, value.AsCurrency().Raw());
    else if (IsDateTimeFieldKind(type)) AssignDateTimeStorage(text, value.AsDateTime(), type);
    else text = value.AsString();
    return true;
}
