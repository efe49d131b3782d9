#pragma once
// Up and Down in a date edit step the part of the date or time at the caret:
// which part that is in the edit text's picture, and the stepping itself.
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/rtl/datetime.h"

enum TQzDatePart { dpaNone, dpaDay, dpaMonth, dpaYear, dpaHour, dpaMinute, dpaSecond };

// The parts present in the picture, the date parts in the locale's order,
// then hour, minute and second, each over its run of slots; the first part
// whose run, from just before its first slot to just after its last,
// holds the caret (a character position). dpaNone when none does.
TQzDatePart DatePartAtCaret(const TQzMaskInfo& info, const TQzFormatLocale& locale, Integer caret);
// One unit of the part, `steps` times (negative goes back): a day; a month
// (the day cut to the new month's length); a year as twelve months; an
// hour, a minute or a second.
TDateTime StepDatePart(TDateTime value, TQzDatePart part, Integer steps);
