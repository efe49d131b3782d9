#include "platform/rtl/conversions.h"
#include "platform/rtl/text.h"
#include "platform/rtl/variant.h"
#include "platform/rtl/variant_access.h"

namespace {
using A = TVariantAccess;

enum class TOrder { Less, Equal, Greater, Unordered };

template <class T>
TOrder OrderOf(T a, T b) {
    if (a < b) return TOrder::Less;
    if (b < a) return TOrder::Greater;
    return a == b ? TOrder::Equal : TOrder::Unordered;  // NaN
}

TOrder Reversed(TOrder order) {
    if (order == TOrder::Less) return TOrder::Greater;
    if (order == TOrder::Greater) return TOrder::Less;
    return order;
}

// A float, a date or a currency as a double, so that a currency amount equals
// the double of the same decimal text.
double FloatValue(const Variant& v) {
    if (v.VType() == varCurrency) return static_cast<double>(static_cast<Extended>(A::Ordinal(v)) / Currency::Scale);
    return A::Float(v);
}

// An integer against a currency, exactly: the integer is scaled when it can
// be, and is beyond every currency amount when it cannot.
TOrder CompareWithCurrency(Int64 units, Int64 raw) {
    if (units > INT64_MAX / Currency::Scale) return TOrder::Greater;
    if (units < INT64_MIN / Currency::Scale) return TOrder::Less;
    return OrderOf(units * Currency::Scale, raw);
}

// Two values of the numeric kinds (ordinals, Boolean, floats, currency, date).
TOrder CompareNumbers(const Variant& a, const Variant& b) {
    const TVarType ta = a.VType();
    const TVarType tb = b.VType();
    const bool ordinalA = A::IsOrdinalType(ta);
    const bool ordinalB = A::IsOrdinalType(tb);
    if (ordinalA && ordinalB) return OrderOf(A::Ordinal(a), A::Ordinal(b));
    if (ta == varCurrency && tb == varCurrency) return OrderOf(A::Ordinal(a), A::Ordinal(b));
    if (ordinalA && tb == varCurrency) return CompareWithCurrency(A::Ordinal(a), A::Ordinal(b));
    if (ta == varCurrency && ordinalB) return Reversed(CompareWithCurrency(A::Ordinal(b), A::Ordinal(a)));
    // A 64-bit integer is exact in an Extended.
    if (ordinalA) return OrderOf(static_cast<Extended>(A::Ordinal(a)), static_cast<Extended>(FloatValue(b)));
    if (ordinalB) return OrderOf(static_cast<Extended>(FloatValue(a)), static_cast<Extended>(A::Ordinal(b)));
    return OrderOf(FloatValue(a), FloatValue(b));
}

// A text against a value of a numeric kind: the text is read as that kind.
TOrder CompareTextWithNumber(const Variant& text, const Variant& number) {
    const TVarType type = number.VType();
    if (type == varBoolean) return OrderOf<Int64>(text.AsBoolean() ? -1 : 0, A::Ordinal(number));
    if (type == varDate) return OrderOf(text.AsDateTime(), A::Float(number));
    Extended value = 0;
    if (!TryStrToFloat(A::Text(text), value)) A::RaiseCastError(text, varDouble);
    if (A::IsOrdinalType(type)) return OrderOf(value, static_cast<Extended>(A::Ordinal(number)));
    return OrderOf(static_cast<double>(value), FloatValue(number));
}

TOrder Compare(const Variant& left, const Variant& right) {
    const Variant& a = A::Resolve(left);
    const Variant& b = A::Resolve(right);
    const TVarType ta = a.VType();
    const TVarType tb = b.VType();
    if ((ta & varArray) || (tb & varArray)) throw EVariantError("Invalid variant operation");
    if (ta == varNull || tb == varNull || ta == varEmpty || tb == varEmpty)
        return ta == tb ? TOrder::Equal : TOrder::Unordered;
    const bool textA = A::IsStringType(ta);
    const bool textB = A::IsStringType(tb);
    if (textA && textB) return OrderOf(CompareStr(A::Text(a), A::Text(b)), 0);
    if (textA) return CompareTextWithNumber(a, b);
    if (textB) return Reversed(CompareTextWithNumber(b, a));
    return CompareNumbers(a, b);
}

TOrder OrderedCompare(const Variant& a, const Variant& b) {
    const TOrder order = Compare(a, b);
    if (order == TOrder::Unordered) throw EVariantError("Invalid variant operation");
    return order;
}
}  // namespace

bool operator==(const Variant& a, const Variant& b) { return Compare(a, b) == TOrder::Equal; }

bool operator<(const Variant& a, const Variant& b) { return OrderedCompare(a, b) == TOrder::Less; }

bool operator<=(const Variant& a, const Variant& b) { return OrderedCompare(a, b) != TOrder::Greater; }

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
    try {
        switch (Compare(a, b)) {
            case TOrder::Less: return vrLessThan;
            case TOrder::Equal: return vrEqual;
            case TOrder::Greater: return vrGreaterThan;
            case TOrder::Unordered: return vrNotEqual;
        }
    } catch (const EVariantError&) {}
    return vrNotEqual;
}
