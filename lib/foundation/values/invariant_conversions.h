#pragma once
// Conversions between values and text that read the same on every machine:
// "." as decimal separator, no thousands separators, dates as "mm/dd/yyyy" and
// times as "hh:mm:ss". Stored data and filter texts use them so that a value
// written under one locale is read back unchanged under another.
#include "platform/rtl/currency.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/types.h"

// The settings these conversions use.
const TFormatSettings& InvariantFormatSettings();

// Raise EConvertError for text that is no number or no date.
Extended StrToFloatInvariant(const String& text);
// Up to 15 significant digits, fixed notation unless the number needs more
// than 15 digits before the point or is smaller in magnitude than 0.00001.
String FloatToStrInvariant(Extended value);

// The shortest texts, in the layout of FloatToStrInvariant, that
// StrToFloatInvariant reads back as the very same value; values that are kept
// as text go through these so that no digit is lost on the way.
String DoubleToStrInvariant(double value);
String SingleToStrInvariant(float value);
// Every digit of the amount, its four decimals included where they are not zero.
String CurrToStrInvariant(Currency value);

// The month comes first; the time is optional.
TDateTime StrToDateTimeInvariant(const String& text);
// The time is left out when it is exactly midnight.
String DateTimeToStrInvariant(TDateTime value);
