/*
 * Converts floats and date-times to and from text with one fixed set of separators and formats, so
 * that a text written here reads back the same under any user locale.
 */
#include "lib/foundation/invariant_conversions.h"

#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"

namespace {

// Built once: these conversions run once per record when a column is retyped.
const TFormatSettings& InvariantSettings() {
    static const TFormatSettings settings = [] {
        TFormatSettings s;
        s.DecimalSeparator = '.';
        s.ThousandSeparator = ',';
        s.DateSeparator = '/';
        // Month first in both directions: 3 February 2024 is written as 02/03/2024 and read back
        // as that day.
        s.ShortDateFormat = "mm/dd/yyyy";
        s.TimeSeparator = ':';
        s.LongTimeFormat = "hh:mm:ss";
        return s;
    }();
    return settings;
}

}  // namespace

Extended StrToFloatInvariant(const String& text) { return StrToFloat(text, InvariantSettings()); }

String FloatToStrInvariant(Extended value) { return FloatToStr(value, InvariantSettings()); }

TDateTime StrToDateTimeInvariant(const String& text) { return StrToDateTime(text, InvariantSettings()); }

String DateTimeToStrInvariant(TDateTime value) { return DateTimeToStr(value, InvariantSettings()); }
