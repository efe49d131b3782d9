/*
 * Converts numeric field values to and from text, integers, floats and currency, for fields held
 * as Integer, Int64, double or Currency. SetAsString trims text and hands it to the class's
 * SetNumberText, which parses it and calls a typed setter that ends in SetData. Typed reads try
 * StoredAs or go to Data(), and null reads as zero or an empty string. GetText picks a format
 * picture and falls back to PlainText when there is none.
 */
#include <cmath>

#include "platform/data/db_errors.h"
#include "platform/data/fields.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text.h"

namespace {
bool IsNullValue(const Variant& value) { return VarIsNull(value) || VarIsEmpty(value); }

// A float rounded to an integer, or nothing when it does not fit in 64 bits.
bool RoundToInt64(double value, Int64& result) {
    // The bound is 2^63, which a double holds exactly, while 2^63 - 1 is not representable. That
    // is why the upper test is >= and the lower one lets -2^63 through. NaN, infinities and values
    // out of range must be stopped here because llround has no dependable result for them.
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18) return false;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    result = std::llround(value);
    return true;
}
}  // namespace

// ---- TNumericField ----

TNumericField::TNumericField(TComponent* owner) : TField(owner) { SetAlignment(taRightJustify); }

void TNumericField::SetDisplayFormat(const String& value) {
    if (value == FDisplayFormat) return;
    FDisplayFormat = value;
    PropertyChanged(false);
}

void TNumericField::SetEditFormat(const String& value) {
    if (value == FEditFormat) return;
    FEditFormat = value;
    PropertyChanged(false);
}

void TNumericField::SetAsString(const String& value) {
    const String text = Trim(value);
    // Blank text means null rather than zero, and keeps the parsers behind SetNumberText from
    // being given an empty string.
    if (text.empty()) Clear();
    else SetNumberText(text);
}

String TNumericField::GetText(bool displayText) const {
    // Must come first: AsFloat gives 0 for null, which would then be shown as a real number.
    if (IsNull()) return String();
    // Editing without an edit format borrows the display format; display text never uses the edit
    // format.
    const String& picture = displayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
    if (picture.empty()) return PlainText(displayText);
    return FormatFloat(picture, AsFloat());
}

String TNumericField::PlainText(bool) const { return AsString(); }

// ---- TIntegerField and the smaller kinds ----

TIntegerField::TIntegerField(TComponent* owner) : TNumericField(owner) { SetDataType(ftInteger); }

TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner) {
    // Replaces the ftInteger set by the base constructor. The range set next is enforced in
    // ConvertValue, so assigning 40000 ends in RangeError.
    SetDataType(ftSmallint);
    SetRange(-32768, 32767);
}

TWordField::TWordField(TComponent* owner) : TIntegerField(owner) {
    SetDataType(ftWord);
    SetRange(0, 65535);
}

TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftAutoInc); }

Variant TIntegerField::ConvertValue(const Variant& value) const {
    if (IsNullValue(value)) return Null();
    Int64 number = 0;
    // Floats are rounded before the range test. A field with the range 0 to 65535 takes 65535.4 as
    // 65535, but 65535.5 becomes 65536 and goes to RangeError.
    if (VarIsFloat(value)) {
        if (!RoundToInt64(value.AsDouble(), number))
            RangeError(value.AsString(), IntToStr(FMinValue), IntToStr(FMaxValue));
    } else {
        number = value.AsInt64();
    }
    if (number < FMinValue || number > FMaxValue)
        RangeError(IntToStr(number), IntToStr(FMinValue), IntToStr(FMaxValue));
    // The cast keeps the value only while FMinValue and FMaxValue themselves lie within Integer.
    return Variant(static_cast<Integer>(number));
}

String TIntegerField::AsString() const {
    const Variant* value = Data();
    return value ? IntToStr(value->AsInt64()) : String();
}

Integer TIntegerField::AsInteger() const {
    if (const Variant* stored = StoredAs(varInteger)) return stored->AsInteger();
    const Variant* value = Data();
    return value ? value->AsInteger() : 0;
}

void TIntegerField::SetAsInteger(Integer value) { SetData(ConvertValue(Variant(value))); }

Int64 TIntegerField::AsLargeInt() const { return AsInteger(); }

// Passed on as Int64 so that the range test sees the full value. Narrowed first, 4294967297 would
// wrap to 1 and be accepted.
void TIntegerField::SetAsLargeInt(Int64 value) { SetData(ConvertValue(Variant(value))); }

double TIntegerField::AsFloat() const { return AsInteger(); }

void TIntegerField::SetAsFloat(double value) { SetData(ConvertValue(Variant(value))); }

Currency TIntegerField::AsCurrency() const { return Currency(AsInteger()); }

void TIntegerField::SetAsCurrency(Currency value) { SetData(ConvertValue(Variant(value))); }

// Parsed as 64 bits so that text such as 3000000000 reaches the range test as a number.
void TIntegerField::SetNumberText(const String& value) { SetAsLargeInt(StrToInt64(value)); }

// ---- TLargeintField ----

TLargeintField::TLargeintField(TComponent* owner) : TNumericField(owner) { SetDataType(ftLargeint); }

Variant TLargeintField::ConvertValue(const Variant& value) const {
    if (IsNullValue(value)) return Null();
    // No field range applies here, only the limits of 64 bits, so a float of 1e19 is reported
    // while 2.5 is stored as 3.
    if (VarIsFloat(value)) {
        Int64 number = 0;
        if (!RoundToInt64(value.AsDouble(), number))
            RangeError(value.AsString(), "-9223372036854775808", "9223372036854775807");
        return Variant(number);
    }
    return Variant(value.AsInt64());
}

String TLargeintField::AsString() const {
    const Variant* value = Data();
    return value ? IntToStr(value->AsInt64()) : String();
}

Integer TLargeintField::AsInteger() const {
    const Variant* value = Data();
    return value ? value->AsInteger() : 0;
}

// Widened first so that the variant is built from an Int64, the kind AsLargeInt looks for.
void TLargeintField::SetAsInteger(Integer value) { SetData(Variant(static_cast<Int64>(value))); }

Int64 TLargeintField::AsLargeInt() const {
    if (const Variant* stored = StoredAs(varInt64)) return stored->AsInt64();
    const Variant* value = Data();
    return value ? value->AsInt64() : 0;
}

void TLargeintField::SetAsLargeInt(Int64 value) { SetData(Variant(value)); }

double TLargeintField::AsFloat() const { return static_cast<double>(AsLargeInt()); }

void TLargeintField::SetAsFloat(double value) { SetData(ConvertValue(Variant(value))); }

void TLargeintField::SetNumberText(const String& value) { SetAsLargeInt(StrToInt64(value)); }

// ---- TFloatField ----

TFloatField::TFloatField(TComponent* owner) : TNumericField(owner) { SetDataType(ftFloat); }

TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner) {
    SetDataType(ftCurrency);
    SetCurrency(true);
}

void TFloatField::SetPrecision(Integer value) {
    // Clamped before the comparison, so asking for 20 when the precision is already 15 sends no
    // notification. A double reliably keeps 15 decimal digits.
    value = value < 2 ? 2 : value > 15 ? 15 : value;
    if (value == FPrecision) return;
    FPrecision = value;
    PropertyChanged(false);
}

void TFloatField::SetCurrency(bool value) {
    if (value == FCurrency) return;
    FCurrency = value;
    PropertyChanged(false);
}

Variant TFloatField::ConvertValue(const Variant& value) const {
    if (IsNullValue(value)) return Null();
    return Variant(value.AsDouble());
}

String TFloatField::AsString() const {
    const Variant* value = Data();
    return value ? FloatToStr(value->AsDouble()) : String();
}

Integer TFloatField::AsInteger() const {
    Int64 number = AsLargeInt();
    // AsLargeInt has already rounded, so 2147483647.4 passes as 2147483647, while 2147483647.5
    // becomes 2147483648 and is reported.
    if (number < INT32_MIN || number > INT32_MAX) RangeError(AsString(), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
    return static_cast<Integer>(number);
}

void TFloatField::SetAsInteger(Integer value) { SetAsFloat(value); }

Int64 TFloatField::AsLargeInt() const {
    Int64 number = 0;
    // Infinities, NaN and anything beyond 64 bits are reported here, which also covers AsInteger.
    if (!RoundToInt64(AsFloat(), number)) RangeError(AsString(), "-9223372036854775808", "9223372036854775807");
    return number;
}

// Whole numbers are exact in a double only up to 2^53; 9007199254740993 is stored as
// 9007199254740992.
void TFloatField::SetAsLargeInt(Int64 value) { SetAsFloat(static_cast<double>(value)); }

double TFloatField::AsFloat() const {
    if (const Variant* stored = StoredAs(varDouble)) return stored->AsDouble();
    const Variant* value = Data();
    return value ? value->AsDouble() : 0.0;
}

void TFloatField::SetAsFloat(double value) { SetData(Variant(value)); }

Currency TFloatField::AsCurrency() const { return Currency(AsFloat()); }

void TFloatField::SetAsCurrency(Currency value) { SetAsFloat(static_cast<double>(value)); }

String TFloatField::PlainText(bool displayText) const {
    const double value = AsFloat();
    if (FCurrency) {
        const int decimals = FormatSettings().CurrencyDecimals;
        // Display text carries the currency symbol; editing text is plain fixed notation, which
        // SetNumberText can parse again.
        return displayText ? FloatToStrF(value, ffCurrency, FPrecision, decimals)
                           : FloatToStrF(value, ffFixed, FPrecision, decimals);
    }
    // FPrecision limits the significant digits here, whereas AsString ignores it.
    return FloatToStrF(value, ffGeneral, FPrecision, 0);
}

void TFloatField::SetNumberText(const String& value) { SetAsFloat(static_cast<double>(StrToFloat(value))); }

// ---- TBCDField ----

TBCDField::TBCDField(TComponent* owner) : TNumericField(owner) {
    SetDataType(ftBCD);
    SetSize(4);
}

void TBCDField::SetPrecision(Integer value) {
    if (value < 0) value = 0;
    if (value == FPrecision) return;
    FPrecision = value;
    PropertyChanged(false);
}

void TBCDField::SetCurrency(bool value) {
    if (value == FCurrency) return;
    FCurrency = value;
    PropertyChanged(false);
}

Variant TBCDField::ConvertValue(const Variant& value) const {
    if (IsNullValue(value)) return Null();
    return Variant(value.AsCurrency());
}

String TBCDField::AsString() const {
    const Variant* value = Data();
    return value ? CurrToStr(value->AsCurrency()) : String();
}

Integer TBCDField::AsInteger() const {
    // Rounding comes before the 32-bit test, as in TFloatField.
    const Int64 number = AsLargeInt();
    if (number < INT32_MIN || number > INT32_MAX) RangeError(AsString(), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
    return static_cast<Integer>(number);
}

void TBCDField::SetAsInteger(Integer value) { SetAsCurrency(Currency(value)); }

// Rounds rather than truncates, so 2.5 reads as 3.
Int64 TBCDField::AsLargeInt() const {
    Int64 number = 0;
    RoundToInt64(static_cast<double>(AsCurrency()), number);
    return number;
}

void TBCDField::SetAsLargeInt(Int64 value) { SetAsCurrency(Currency(value)); }

double TBCDField::AsFloat() const { return static_cast<double>(AsCurrency()); }

void TBCDField::SetAsFloat(double value) { SetAsCurrency(Currency(value)); }

Currency TBCDField::AsCurrency() const {
    // Null reads as a default Currency, and AsFloat, AsLargeInt and AsInteger all build on this
    // result.
    if (const Variant* stored = StoredAs(varCurrency)) return stored->AsCurrency();
    const Variant* value = Data();
    return value ? value->AsCurrency() : Currency();
}

void TBCDField::SetAsCurrency(Currency value) { SetData(Variant(value)); }

String TBCDField::PlainText(bool displayText) const {
    const Currency value = AsCurrency();
    const int decimals = FCurrency ? FormatSettings().CurrencyDecimals : Size();
    // The two text kinds differ only when FCurrency is set; otherwise both come from CurrToStr.
    if (FCurrency && displayText) return CurrToStrF(value, ffCurrency, decimals);
    if (FCurrency) return CurrToStrF(value, ffFixed, decimals);
    return CurrToStr(value);
}

// Goes from text to Currency without a double step in this class, unlike SetAsFloat.
void TBCDField::SetNumberText(const String& value) { SetAsCurrency(StrToCurr(value)); }
