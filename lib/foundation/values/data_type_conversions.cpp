#include "lib/foundation/values/data_type_conversions.h"

#include "lib/foundation/values/invariant_conversions.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/text.h"

namespace {

// Runs one conversion; when the caller asks for it, an error of the platform
// gives the type's zero instead of passing on.
template <class T, class F>
T ConvertOrZero(bool orZero, F convert) {
    if (!orZero) return convert();
    try {
        return convert();
    } catch (const Exception&) {
        return T{};
    }
}

bool IsFloatingKind(TVarType type) { return type == varSingle || type == varDouble; }

// Texts are read as 64-bit numbers, so that every integer the Int64 form can
// hold survives the trip through text.
Int64 IntegerOf(const Variant& v, bool orZero) {
    return ConvertOrZero<Int64>(orZero, [&] {
        const TVarType type = VarType(v);
        if (type == varBoolean) return Int64{v.AsBoolean() ? 1 : 0};
        if (IsFloatingKind(type)) return Trunc(v.AsDouble());
        if (VarIsStr(v)) return StrToInt64(v.AsString());
        return v.AsInt64();
    });
}

Currency CurrencyOf(const Variant& v, bool orZero) {
    return ConvertOrZero<Currency>(orZero, [&] {
        const TVarType type = VarType(v);
        if (type == varBoolean) return Currency(v.AsBoolean() ? 1 : 0);
        // Read as a decimal, so that all four decimals of a stored amount come back exactly.
        if (VarIsStr(v)) return StrToCurr(v.AsString(), InvariantFormatSettings());
        return v.AsCurrency();
    });
}

double FloatOf(const Variant& v, bool orZero) {
    return ConvertOrZero<double>(orZero, [&] {
        const TVarType type = VarType(v);
        if (type == varBoolean) return v.AsBoolean() ? 1.0 : 0.0;
        if (VarIsStr(v)) return static_cast<double>(StrToFloatInvariant(v.AsString()));
        return v.AsDouble();
    });
}

// Every number is written so that it reads back as the same value: integers
// in all their digits (a 15-digit float text of a 64-bit integer would drop
// some), currency with its four decimals, floats in the digits their
// precision needs.
String TextOf(const Variant& v, bool orZero) {
    return ConvertOrZero<String>(orZero, [&] {
        const TVarType type = VarType(v);
        if (type == varBoolean) return String(v.AsBoolean() ? "1" : "0");
        if (type == varDate) return DateTimeToStrInvariant(v.AsDateTime());
        if (VarIsStr(v)) return v.AsString();
        if (VarIsOrdinal(v)) return IntToStr(v.AsInt64());
        if (type == varCurrency) return CurrToStrInvariant(v.AsCurrency());
        if (type == varSingle) return SingleToStrInvariant(static_cast<float>(v.AsDouble()));
        if (type == varDouble) return DoubleToStrInvariant(v.AsDouble());
        return v.AsString();
    });
}

TDateTime DateOf(const Variant& v, bool orZero) {
    return ConvertOrZero<TDateTime>(orZero, [&] {
        if (VarIsStr(v)) return StrToDateTimeInvariant(v.AsString());
        return v.AsDateTime();
    });
}

Variant ConvertToDataType(const Variant& value, TQzDataType dataType, bool orZero) {
    // A copy reads through a by-reference Variant, so the tests below see the value's own type.
    const Variant v = value;
    if (VarIsNull(v)) return Null();
    if (dataType != dtyString && VarIsStr(v) && Trim(v.AsString()).empty()) return Null();
    switch (dataType) {
        case dtyInteger: {
            const Int64 n = IntegerOf(v, orZero);
            if (n > INT32_MAX || n < INT32_MIN) return Variant(n);
            return Variant(static_cast<Integer>(n));
        }
        case dtyCurrency: return Variant(CurrencyOf(v, orZero));
        case dtyDouble: return Variant(FloatOf(v, orZero));
        case dtyString: return Variant(TextOf(v, orZero));
        case dtyDateTime: return VarFromDateTime(DateOf(v, orZero));
        case dtyBinary:
        case dtyMemo: break;
    }
    return Null();
}

const char* const NullMarkText = "{NULL}";

// "{NULL}", "{{NULL}", ... in any letter case: the Null mark behind any
// number of escaping braces.
bool IsNullMark(const String& text, size_t& braces) {
    braces = 0;
    while (braces < text.size() && text[braces] == '{') ++braces;
    return braces > 0 && SameText(text.substr(braces - 1), NullMarkText);
}

}  // namespace

Variant VarToDataType(const Variant& value, TQzDataType dataType) { return ConvertToDataType(value, dataType, false); }

Variant VarToDataTypeOrZero(const Variant& value, TQzDataType dataType) {
    return ConvertToDataType(value, dataType, true);
}

String VarToStrInvariant(const Variant& value) {
    try {
        const Variant text = VarToDataType(value, dtyString);
        return VarIsNull(text) ? String() : text.AsString();
    } catch (const Exception&) {
        return {};
    }
}

void NullToZero(Variant& dest, const Variant& source, TQzDataType dataType) {
    if (!VarIsNull(source)) {
        dest = source;
        return;
    }
    switch (dataType) {
        case dtyInteger: dest = Int64{0}; return;
        case dtyCurrency: dest = Currency(); return;
        case dtyDouble: dest = 0.0; return;
        case dtyString: dest = String(); return;
        case dtyDateTime: dest = VarFromDateTime(0); return;
        case dtyBinary:
        case dtyMemo: dest = Null(); return;
    }
    dest = Null();
}

String StoredValueText(const Variant& value) {
    const String text = VarIsNull(value) ? String() : VarToStrInvariant(value);
    if (VarIsNull(value)) return NullMarkText;
    size_t braces = 0;
    return IsNullMark(text, braces) ? "{" + text : text;
}

Variant StoredValueOf(const String& text, TQzDataType dataType) {
    size_t braces = 0;
    if (!IsNullMark(text, braces)) return VarToDataType(text, dataType);
    if (braces == 1) return Null();
    return VarToDataType(text.substr(1), dataType);
}
