/*
 * Stores dates and times as a TDateTime, whose whole part counts days and whose fraction is the
 * time of day. Text is parsed by TextToValue, and each incoming value passes through Normalize
 * before it is stored. The date and time kinds change only the parser, the default picture and
 * Normalize.
 */
#include <cmath>

#include "platform/data/fields.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"

TDateTimeField::TDateTimeField(TComponent* owner) : TField(owner) { SetDataType(ftDateTime); }

TDateField::TDateField(TComponent* owner) : TDateTimeField(owner) { SetDataType(ftDate); }

TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner) { SetDataType(ftTime); }

void TDateTimeField::SetDisplayFormat(const String& value) {
    if (value == FDisplayFormat) return;
    FDisplayFormat = value;
    PropertyChanged(false);
}

Variant TDateTimeField::ConvertValue(const Variant& value) const {
    if (VarIsNull(value) || VarIsEmpty(value)) return Null();
    const TDateTime dateTime = VarIsStr(value) ? TextToValue(value.AsString()) : VarToDateTime(value);
    return VarFromDateTime(Normalize(dateTime));
}

// Uses the default picture even when FDisplayFormat is set, so a custom display format does not
// reach text meant for SetAsString.
String TDateTimeField::AsString() const { return GetText(false); }

void TDateTimeField::SetAsString(const String& value) {
    const String text = Trim(value);
    // Blank text means null, not day zero.
    if (text.empty()) Clear();
    else SetAsDateTime(TextToValue(text));
}

double TDateTimeField::AsFloat() const { return AsDateTime(); }

void TDateTimeField::SetAsFloat(double value) { SetAsDateTime(value); }

TDateTime TDateTimeField::AsDateTime() const {
    // Falls back to Data() when StoredAs gives nothing; null reads as 0, so callers who must tell
    // the two apart need IsNull.
    if (const Variant* stored = StoredAs(varDate)) return stored->AsDateTime();
    const Variant* value = Data();
    return value ? value->AsDateTime() : 0;
}

void TDateTimeField::SetAsDateTime(TDateTime value) { SetData(VarFromDateTime(Normalize(value))); }

String TDateTimeField::GetText(bool displayText) const {
    const Variant* value = Data();
    if (!value) return String();
    const String& picture = displayText && !FDisplayFormat.empty() ? FDisplayFormat : DefaultFormat();
    return FormatDateTime(picture, VarToDateTime(*value));
}

String TDateTimeField::DefaultFormat() const { return "c"; }

TDateTime TDateTimeField::TextToValue(const String& text) const { return StrToDateTime(text); }

String TDateField::DefaultFormat() const { return "ddddd"; }

TDateTime TDateField::TextToValue(const String& text) const { return StrToDate(text); }

// Drops the time by cutting toward zero: 45000.75 becomes 45000 and -1.25 becomes -1.
TDateTime TDateField::Normalize(TDateTime value) const { return std::trunc(value); }

String TTimeField::DefaultFormat() const { return "tt"; }

TDateTime TTimeField::TextToValue(const String& text) const { return StrToTime(text); }

// The time part of a negative date still counts forward, hence fabs: -1.25 gives 0.25, which is
// 06:00.
TDateTime TTimeField::Normalize(TDateTime value) const { return std::fabs(value - std::trunc(value)); }
