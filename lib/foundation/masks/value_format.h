#pragma once
// Values written as text by a mask: numbers (integers, floating point and
// currency amounts), date-times (calendar dates, clock times, elapsed times)
// and strings (case rule and picture). Each comes as display text, shown
// while a control is not edited, and as edit text, placed in an edit when
// typing starts. Separators, names and designators come from the locale
// passed in; nothing here reads or changes process-wide settings.
//
// The first group takes a parsed mask; the second a mask text, which it
// parses first (a malformed mask raises the parser's message 5).
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/types.h"

// ---- on a parsed mask ---------------------------------------------------------

// Display text of a number: '.' groups thousands, '&' drops trailing decimal
// zeros, 'z' blanks a zero, '+', '-' and '*' place the sign, '0' pads with
// zeros up to `width` characters (after a leading sign). With '1' to '4' a
// floating-point value is written in scientific or general form as it is.
// Decimals below 0 count as 15, above 30 as 30; padding stops at MaxPictureLength.
String FormatIntInfo(const TQzMaskInfo& info, Int64 value, Integer width, const TQzFormatLocale& locale);
String FormatFloatInfo(const TQzMaskInfo& info, double value, Integer width, Integer decimals,
                       const TQzFormatLocale& locale);
// Every digit of the amount, none through a double.
String FormatCurrencyAmountInfo(const TQzMaskInfo& info, Currency value, Integer width, Integer decimals,
                                const TQzFormatLocale& locale);
// The mask an edit text of a number is written by: no grouping, padding,
// blank zero, trailing sign or plus sign.
TQzMaskInfo NumberEditInfo(const TQzMaskInfo& info);
// Edit text from the display text by NumberEditInfo: unless the mask has a
// scientific digit, trailing decimal zeros (and a then trailing separator)
// go when decimals are above 0; the text is trimmed.
String FinishNumberEdit(const TQzMaskInfo& editInfo, const String& text, Integer decimals,
                        const TQzFormatLocale& locale);
// The currency text placed by the currency format: 0 before, 1 after,
// 2 before with a blank, 3 after with a blank; an empty currency text or
// another format leaves the text alone.
String PlaceCurrency(const String& text, const String& currency, Byte currencyFormat);

// Display text of a date-time (Show) or its edit text: numbers only, the
// designator only on a 12-hour clock, elapsed totals padded to the style's
// digits and never cut.
String FormatDateTimeInfo(const TQzMaskInfo& info, TQzDateYear dateYear, TDateTime value, bool show,
                          const TQzFormatLocale& locale);
// The mask an edit text of a date is written by.
TQzMaskInfo DateEditInfo(const TQzMaskInfo& info);

// A string by a string mask: the case rule, then the picture filled with
// the value's characters (from the right with 'r' unless 'm'; with 'm' the
// value holds the literals too) and the blank character where it runs out.
String FormatTextInfo(const TQzMaskInfo& info, const String& value);

// ---- on a mask text -----------------------------------------------------------

String FormatIntShow(Int64 value, const String& mask, Integer width, const TQzFormatLocale& locale);
String FormatFloatShow(double value, const String& mask, Integer width, Integer decimals,
                       const TQzFormatLocale& locale);
String FormatIntShowCurrency(Int64 value, const String& mask, Integer width, const String& currencyText,
                             Byte currencyFormat, const TQzFormatLocale& locale);
String FormatFloatShowCurrency(double value, const String& mask, Integer width, Integer decimals,
                               const String& currencyText, Byte currencyFormat, const TQzFormatLocale& locale);
String FormatIntEdit(Int64 value, const String& mask, Integer width, const TQzFormatLocale& locale);
String FormatFloatEdit(double value, const String& mask, Integer width, Integer decimals,
                       const TQzFormatLocale& locale);
String FormatDateTimeShow(const String& mask, TQzDateYear dateYear, TDateTime value, const TQzFormatLocale& locale);
String FormatDateTimeEdit(const String& mask, TQzDateYear dateYear, TDateTime value, const TQzFormatLocale& locale);
String FormatTextShow(const String& value, const String& mask);
String FormatTextEdit(const String& value, const String& mask);

// Digits with the locale's thousands separator after every third from the right.
String IntToStrThousands(Int64 value, const TQzFormatLocale& locale);
