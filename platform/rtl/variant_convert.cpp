/*
 * Converts the value in a Variant to another type on behalf of the As... members and VarAsType. A
 * by-reference variant is resolved first; then one helper per kind of target (ToOrdinal, ToFloat,
 * ToCurrencyRaw, ToBoolean, ToText, ToDate) picks a branch by the stored type code. A source the
 * helper cannot read raises a cast error, and a value outside the target's range raises an
 * overflow. ToCurrencyRaw and ToDate build on ToFloat for the sources they do not handle
 * themselves, and fractions become integers through RoundToInt64, except that ToOrdinal rounds
 * currency in integer arithmetic.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/text.h"
#include "platform/rtl/variant.h"
#include "platform/rtl/variant_access.h"

namespace {
using A = TVariantAccess;

String TypeName(TVarType type) {
    // The mask drops the array bit, so varArray | varVariant is named "Array Variant".
    if (type & varArray) return "Array " + TypeName(type & varTypeMask);
    switch (type) {
        case varEmpty: return "Empty";
        case varNull: return "Null";
        case varSmallint: return "Smallint";
        case varInteger: return "Integer";
        case varSingle: return "Single";
        case varDouble: return "Double";
        case varCurrency: return "Currency";
        case varDate: return "Date";
        case varOleStr: return "OleStr";
        case varBoolean: return "Boolean";
        case varVariant: return "Variant";
        case varShortInt: return "ShortInt";
        case varByte: return "Byte";
        case varWord: return "Word";
        case varLongWord: return "LongWord";
        case varInt64: return "Int64";
        case varString: return "String";
        default: return "Unknown";
    }
}

[[noreturn]] void RaiseOverflow(const Variant& source, TVarType target) {
    throw EVariantError("Overflow while converting variant of type (" + TypeName(source.VType()) + ") into type (" +
                        TypeName(target) + ")");
}

// Halves go to the even neighbour; NaN, infinities and values beyond 64 bits
// overflow.
Int64 RoundToInt64(Extended value, const Variant& source, TVarType target) {
    // Every long double below this bound rounds to at most INT64_MAX.
    constexpr Extended upper = 9223372036854775807.5L;
    constexpr Extended lower = -9223372036854775808.0L;
    // The test is negated so that NaN, which fails both comparisons, overflows too instead of
    // reaching Round.
    if (!(value >= lower && value < upper)) RaiseOverflow(source, target);
    return Round(value);
}

// The text as a number: an exact integer when it reads as one, else a float.
bool ParseNumber(const String& text, Extended& value, bool& isInteger, Int64& integer) {
    // Integers are tried first so that a long one keeps all its digits; integer is meaningful only
    // when isInteger comes back true, value only when the float reading succeeds.
    isInteger = TryStrToInt64(text, integer);
    if (isInteger) return true;
    return TryStrToFloat(text, value);
}

// Expects s already resolved. The target code only words the error messages; low and high set the
// accepted range. True is stored as -1, so it converts to -1 for Integer.
Int64 ToOrdinal(const Variant& s, TVarType target, Int64 low, Int64 high) {
    Int64 result = 0;
    const TVarType type = s.VType();
    if (type == varEmpty) {
        result = 0;
    } else if (A::IsOrdinalType(type)) {
        result = A::Ordinal(s);
    } else if (type == varSingle || type == varDouble || type == varDate) {
        result = RoundToInt64(A::Float(s), s, target);
    } else if (type == varCurrency) {
        const Int64 raw = A::Ordinal(s);
        result = raw / Currency::Scale;
        const Int64 rest = raw % Currency::Scale;
        const Int64 twice = 2 * (rest < 0 ? -rest : rest);
        // Division truncates toward zero, so the rest decides the rounding, halves going to the
        // even neighbour. At four decimals 2.5 is raw 25000: result 2, rest 5000, an exact half,
        // and 2 is even, so it stays 2, while 3.5 gives 4. The step takes its sign from raw
        // because result may be 0: -0.75 has result 0 and must become -1.
        if (twice > Currency::Scale || (twice == Currency::Scale && result % 2 != 0)) result += raw < 0 ? -1 : 1;
    } else if (A::IsStringType(type)) {
        Extended value = 0;
        bool isInteger = false;
        if (!ParseNumber(A::Text(s), value, isInteger, result)) A::RaiseCastError(s, target);
        if (!isInteger) result = RoundToInt64(value, s, target);
    } else {
        A::RaiseCastError(s, target);
    }
    // One range check serves all the branches: 300 asked for as Byte overflows here whether it
    // came from an integer, a float or a text.
    if (result < low || result > high) RaiseOverflow(s, target);
    return result;
}

Extended ToFloat(const Variant& s, TVarType target) {
    Extended result = 0;
    const TVarType type = s.VType();
    if (type == varEmpty) {
        result = 0;
    } else if (A::IsOrdinalType(type)) {
        result = static_cast<Extended>(A::Ordinal(s));
    } else if (type == varSingle || type == varDouble || type == varDate) {
        result = A::Float(s);
    } else if (type == varCurrency) {
        result = static_cast<Extended>(A::Ordinal(s)) / Currency::Scale;
    } else if (A::IsStringType(type)) {
        if (!TryStrToFloat(A::Text(s), result)) A::RaiseCastError(s, target);
    } else {
        A::RaiseCastError(s, target);
    }
    const Extended limit = target == varSingle ? FLT_MAX : DBL_MAX;
    // NaN and infinities pass through unchanged; only finite values are held to the limit. So
    // 1e300 is accepted for Double but overflows for Single.
    if (std::isfinite(result) && std::fabs(result) > limit) RaiseOverflow(s, target);
    return result;
}

Int64 ToCurrencyRaw(const Variant& s) {
    const TVarType type = s.VType();
    if (type == varCurrency) return A::Ordinal(s);
    if (A::IsOrdinalType(type)) {
        const Int64 units = A::Ordinal(s);
        // Tested before multiplying, since signed overflow is undefined. At four decimals
        // 922337203685477 units still fit and 922337203685478 do not.
        if (units > INT64_MAX / Currency::Scale || units < INT64_MIN / Currency::Scale) RaiseOverflow(s, varCurrency);
        return units * Currency::Scale;
    }
    if (A::IsStringType(type)) {
        // Read as decimal digits so that all four decimals survive; a text
        // that only fails for its size still overflows below.
        Currency value;
        if (TryStrToCurr(A::Text(s), value)) return value.Raw();
    }
    // Empty, floats, dates and text that TryStrToCurr refused arrive here; ToFloat raises the cast
    // error for Null, arrays and text that is no number. Scaling comes before rounding, so 1.5
    // becomes raw 15000, and an infinity or NaN overflows in RoundToInt64.
    return RoundToInt64(ToFloat(s, varCurrency) * Currency::Scale, s, varCurrency);
}

bool ToBoolean(const Variant& s) {
    const TVarType type = s.VType();
    if (type == varEmpty) return false;
    if (A::IsOrdinalType(type) || type == varCurrency) return A::Ordinal(s) != 0;
    if (type == varSingle || type == varDouble || type == varDate) return A::Float(s) != 0;
    if (A::IsStringType(type)) {
        const String& text = A::Text(s);
        // The two words are tried before the number. Any other text must read as a number and is
        // True unless it is zero, so "0.5" gives True and "yes" raises the cast error.
        if (SameText(text, "True")) return true;
        if (SameText(text, "False")) return false;
        Extended value = 0;
        if (TryStrToFloat(text, value)) return value != 0;
    }
    A::RaiseCastError(s, varBoolean);
}

String ToText(const Variant& s, TVarType target) {
    const TVarType type = s.VType();
    if (type == varEmpty) return "";
    // Must come before the ordinal test, which also accepts Boolean and would print True as "-1".
    if (type == varBoolean) return A::Ordinal(s) ? "True" : "False";
    if (A::IsOrdinalType(type)) return IntToStr(A::Ordinal(s));
    if (type == varSingle || type == varDouble) return FloatToStr(A::Float(s));
    if (type == varDate) return DateTimeToStr(A::Float(s));
    if (type == varCurrency) return CurrToStr(Currency::FromRaw(A::Ordinal(s)));
    if (A::IsStringType(type)) return A::Text(s);
    A::RaiseCastError(s, target);
}

TDateTime ToDate(const Variant& s) {
    const TVarType type = s.VType();
    if (type == varDate) return A::Float(s);
    // Text is read as a date and time only; when that fails there is no second try as a number of
    // days.
    if (A::IsStringType(type)) {
        TDateTime result = 0;
        if (!TryStrToDateTime(A::Text(s), result)) A::RaiseCastError(s, varDate);
        return result;
    }
    // Only the years 1 to 9999 are dates.
    constexpr Extended first = -693594.0L;  // the day before 0001-01-01
    constexpr Extended last = 2958466.0L;   // the day after 9999-12-31
    const Extended value = ToFloat(s, varDate);
    // Both bounds are exclusive so that times within the first and last day count: 2958465.75,
    // 18:00 on 9999-12-31, is accepted and 2958466 is not. The negated form also sends NaN and
    // infinities to the overflow.
    if (!(value > first && value < last)) RaiseOverflow(s, varDate);
    return static_cast<TDateTime>(value);
}
}  // namespace

void TVariantAccess::RaiseCastError(const Variant& source, TVarType target) {
    throw EVariantError("Could not convert variant of type (" + TypeName(source.VType()) + ") into type (" +
                        TypeName(target) + ")");
}

Integer Variant::ConvertToInteger() const {
    return static_cast<Integer>(ToOrdinal(A::Resolve(*this), varInteger, INT32_MIN, INT32_MAX));
}

Int64 Variant::ConvertToInt64() const { return ToOrdinal(A::Resolve(*this), varInt64, INT64_MIN, INT64_MAX); }

double Variant::ConvertToDouble() const { return static_cast<double>(ToFloat(A::Resolve(*this), varDouble)); }

Currency Variant::AsCurrency() const { return Currency::FromRaw(ToCurrencyRaw(A::Resolve(*this))); }

String Variant::ConvertToString() const { return ToText(A::Resolve(*this), varString); }

bool Variant::AsBoolean() const { return ToBoolean(A::Resolve(*this)); }

TDateTime Variant::ConvertToDateTime() const { return ToDate(A::Resolve(*this)); }

Variant VarAsType(const Variant& v, TVarType varType) {
    const Variant& s = A::Resolve(v);
    if (varType == varEmpty) return Variant();
    if (varType == varNull) return Null();
    // Stands before the same-type shortcut, so an array asked for under its own type code is
    // refused rather than copied.
    if (!A::IsSimpleType(varType)) throw EVariantError("Invalid variant type conversion");
    if (s.VType() == varType) return s;
    switch (varType) {
        case varSmallint: return A::MakeOrdinal(varType, ToOrdinal(s, varType, INT16_MIN, INT16_MAX));
        case varInteger: return A::MakeOrdinal(varType, ToOrdinal(s, varType, INT32_MIN, INT32_MAX));
        case varShortInt: return A::MakeOrdinal(varType, ToOrdinal(s, varType, INT8_MIN, INT8_MAX));
        case varByte: return A::MakeOrdinal(varType, ToOrdinal(s, varType, 0, UINT8_MAX));
        case varWord: return A::MakeOrdinal(varType, ToOrdinal(s, varType, 0, UINT16_MAX));
        case varLongWord: return A::MakeOrdinal(varType, ToOrdinal(s, varType, 0, UINT32_MAX));
        case varInt64: return A::MakeOrdinal(varType, ToOrdinal(s, varType, INT64_MIN, INT64_MAX));
        case varBoolean: return Variant(ToBoolean(s));
        // ToFloat has already held finite values to the float range, so the cast can only lose
        // precision: 0.1 is stored as the nearest float, widened back to double.
        case varSingle: return A::MakeFloat(varType, static_cast<float>(ToFloat(s, varType)));
        case varDouble: return A::MakeFloat(varType, static_cast<double>(ToFloat(s, varType)));
        case varDate: return A::MakeFloat(varType, ToDate(s));
        case varCurrency: return A::MakeOrdinal(varType, ToCurrencyRaw(s));
        // Both string types hold their text the same way, so a change between them alters only the
        // type code.
        default: return A::MakeText(varType, ToText(s, varType));  // varOleStr, varString
    }
}

// Null is tested first because AsString raises for it; Empty needs no test, as ToText already
// gives "".
String VarToStr(const Variant& v) { return VarIsNull(v) ? String() : v.AsString(); }

TDateTime VarToDateTime(const Variant& v) { return v.AsDateTime(); }
