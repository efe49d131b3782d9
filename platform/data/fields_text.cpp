/*
 * Converts the values of string and boolean fields between what is stored and what callers ask
 * for. The string field's typed setters turn their value into text and pass it through
 * SetAsString, ConvertValue and SetData, while its typed getters parse what AsString returns. The
 * boolean field stores a boolean and shows it as one of two texts, which SetDisplayValues splits
 * from a single property and SetAsString matches input against.
 */
#include "platform/data/db_errors.h"
#include "platform/data/fields.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

// ---- TStringField ----

TStringField::TStringField(TComponent* owner) : TField(owner) {
    SetDataType(ftString);
    SetSize(20);
}

// Text is cut to Size characters, so with Size 3 "abcd" becomes "abc"; a Size of 0 or less cuts
// nothing.
Variant TStringField::ConvertValue(const Variant& value) const {
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    String text = value.AsString();
    // No more bytes than Size means no more characters either: nothing to cut.
    if (Size() > 0 && text.size() > static_cast<size_t>(Size())) text = CopyChars(text, 0, Size());
    // Empty text becomes Null, so after an assignment an empty string and a missing value are the
    // same.
    if (text.empty()) return Null();
    return Variant(std::move(text));
}

String TStringField::AsString() const {
    // A value already held as a string is read directly; another kind goes through Data() and is
    // converted, and no value reads as empty text.
    if (const Variant* stored = StoredAs(varString)) return stored->AsString();
    const Variant* value = Data();
    return value ? value->AsString() : String();
}

void TStringField::SetAsString(const String& value) { SetData(ConvertValue(Variant(value))); }

Integer TStringField::AsInteger() const {
    const String text = AsString();
    // Null reads as empty text and so gives 0 here; a 0 does not prove that there is a value. The
    // other numeric getters and AsDateTime do the same.
    return text.empty() ? 0 : StrToInt(text);
}

void TStringField::SetAsInteger(Integer value) { SetAsString(IntToStr(value)); }

Int64 TStringField::AsLargeInt() const {
    const String text = AsString();
    return text.empty() ? 0 : StrToInt64(text);
}

void TStringField::SetAsLargeInt(Int64 value) { SetAsString(IntToStr(value)); }

double TStringField::AsFloat() const {
    const String text = AsString();
    return text.empty() ? 0 : static_cast<double>(StrToFloat(text));
}

void TStringField::SetAsFloat(double value) { SetAsString(FloatToStr(value)); }

bool TStringField::AsBoolean() const {
    const String text = AsString();
    // The first letter decides: "yes" and "T" are true, while "1" or a text with a leading blank
    // is false.
    return !text.empty() && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y');
}

void TStringField::SetAsBoolean(bool value) { SetAsString(value ? "T" : "F"); }

TDateTime TStringField::AsDateTime() const {
    const String text = AsString();
    return text.empty() ? 0 : StrToDateTime(text);
}

void TStringField::SetAsDateTime(TDateTime value) { SetAsString(DateTimeToStr(value)); }

// ---- TBooleanField ----

TBooleanField::TBooleanField(TComponent* owner) : TField(owner) { SetDataType(ftBoolean); }

Variant TBooleanField::ConvertValue(const Variant& value) const {
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    return Variant(value.AsBoolean());
}

String TBooleanField::AsString() const {
    const Variant* value = Data();
    // No value shows as empty text, not as the text for false.
    if (!value) return String();
    return value->AsBoolean() ? FTrueText : FFalseText;
}

void TBooleanField::SetAsString(const String& value) {
    const String text = Trim(value);
    if (text.empty()) {
        Clear();
        return;
    }
    // Input may be a beginning of the word in either letter case: "tr" selects "True", "Truer"
    // does not. An empty word matches nothing, so a field without a false text cannot be set to
    // false by typing.
    const auto startsWith = [&text](const String& word) {
        return !word.empty() && text.size() <= word.size() && AnsiSameText(word.substr(0, text.size()), text);
    };
    // The true text is tried first, so with "Paid;Pending" the input "P" gives true.
    if (startsWith(FTrueText)) SetAsBoolean(true);
    else if (startsWith(FFalseText)) SetAsBoolean(false);
    else DatabaseErrorFmt(SInvalidBoolValue, {value, DisplayName()});
}

bool TBooleanField::AsBoolean() const {
    if (const Variant* stored = StoredAs(varBoolean)) return stored->AsBoolean();
    const Variant* value = Data();
    return value && value->AsBoolean();
}

void TBooleanField::SetAsBoolean(bool value) { SetData(Variant(value)); }

void TBooleanField::SetDisplayValues(const String& value) {
    if (value == FDisplayValues) return;
    String trueText = "True";
    String falseText = "False";
    if (!value.empty()) {
        // The first semicolon splits: "Yes;No" gives "Yes" and "No", and "A;B;C" gives "A" and
        // "B;C". Without one the false text is empty.
        const size_t separator = value.find(';');
        trueText = value.substr(0, separator);
        falseText = separator == String::npos ? String() : value.substr(separator + 1);
    }
    FDisplayValues = value;
    FTrueText = trueText;
    FFalseText = falseText;
    // Announced after all three members are set, so that whoever reacts sees texts that belong
    // together.
    PropertyChanged(true);
}

Integer TBooleanField::DefaultDisplayWidth() const {
    return static_cast<Integer>(std::max(FTrueText.size(), FFalseText.size()));
}
