#pragma once
// The mask engine's conversions between a control's value (a Variant) and
// its two texts: the edit text while it has the focus and the display text
// otherwise. Labels, status-bar panels and grid cells use these alone; the
// edits add the typing primitives of mask_typing.h.
//
// `maxLength` is the control's maximum length in characters (the mask's
// Size, or the control's default); decimals and DateYear are the mask's
// effective values; decimals below 0 count as 15.
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/variant.h"

inline Integer EffectiveMaskDecimals(Integer decimals) { return decimals < 0 ? 15 : decimals; }

// The picture an edit text is typed into. An elapsed time whose total is
// wider than its field widens the field by as many slots, so that no digit
// of the value is ever cut.
String PictureFor(const TQzMaskInfo& info, const String& editText, const TQzFormatLocale& locale);

// The value text of an edit text: numbers trimmed; with a picture the
// characters of the slots (the blank character read as a blank) without
// trailing blanks; else the text, trimmed unless 't'.
String UnmaskText(const TQzMaskInfo& info, const String& editText, const TQzFormatLocale& locale);
// The picture with a blank character in every slot; empty without a picture.
String MaskBlankText(const TQzMaskInfo& info);

// Null gives the blank text.
String FormatMaskEdit(const TQzMaskInfo& info, const Variant& value, Integer maxLength, TQzDateYear dateYear,
                      Integer decimals, const TQzFormatLocale& locale);
// Null gives an empty text.
String FormatMaskValue(const TQzMaskInfo& info, const Variant& value, Integer maxLength, TQzDateYear dateYear,
                       Integer decimals, const TQzFormatLocale& locale);
// As FormatMaskValue, with the currency string placed by the currency
// format when the mask has '@'.
String FormatMaskCurrency(const TQzMaskInfo& info, const Variant& value, Integer maxLength, Byte currencyFormat,
                          const String& currencyString, TQzDateYear dateYear, Integer decimals,
                          const TQzFormatLocale& locale);

// The value of a typed text: an Int64 for integers, a Currency for currency
// amounts (rounded digit by digit), a double for the other numbers, a
// string, or a date; Null for an empty text. `oldValue` supplies the date
// parts the mask leaves out; `fixedYear` (above 0) the year of masks
// without one. Raises "System" message 6 (incomplete), 7 (number),
// 8 (string), 9, 72 or 73 (date and time).
Variant MaskTextToValue(const TQzMaskInfo& info, const Variant& oldValue, const String& text, Integer fixedYear,
                        TQzDateYear dateYear, Integer decimals, Integer maxLength, const TQzFormatLocale& locale);

// Raises message 6 when a must-fill ('$') string is begun but not complete.
// A text with nothing typed in it passes: the required check covers it.
void CheckMaskComplete(const TQzMaskInfo& info, Integer maxLength, const String& text);
