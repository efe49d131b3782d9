/*
 * Finds the date or time part at the caret and moves a value by units of that part. The parts
 * present are listed in the order they are shown, and the runs of slots in the picture are matched
 * to that list one by one. The part found is then what StepDatePart takes; dpaNone leaves the
 * value unchanged.
 */
#include "lib/entry/edit_date_step.h"

#include <cmath>
#include <vector>

#include "lib/foundation/masks/mask_chars.h"

namespace {

// Starts from day, month, year; DateOrder 1 gives month, day, year and 2 gives year, month, day. A
// day name alone also counts as a day.
std::vector<TQzDatePart> PresentParts(const TQzMaskInfo& info, const TQzFormatLocale& locale) {
    const TQzDatePart day = info.Day || info.DayName ? dpaDay : dpaNone;
    const TQzDatePart month = info.Month ? dpaMonth : dpaNone;
    const TQzDatePart year = info.Year ? dpaYear : dpaNone;
    TQzDatePart order[3] = {day, month, year};
    if (locale.DateOrder == 1) {
        order[0] = month;
        order[1] = day;
    } else if (locale.DateOrder == 2) {
        order[0] = year;
        order[2] = day;
    }
    std::vector<TQzDatePart> parts;
    for (TQzDatePart part : order)
        if (part != dpaNone) parts.push_back(part);
    if (info.Hour) parts.push_back(dpaHour);
    if (info.Minute) parts.push_back(dpaMinute);
    if (info.Second) parts.push_back(dpaSecond);
    return parts;
}

// Counted in whole milliseconds, so that steps never leave a time a hair
// below the hour it should show.
TDateTime AddMilliseconds(TDateTime value, Int64 milliseconds) {
    // Noon plus one hour is 43200000 + 3600000 = 46800000 milliseconds, exactly 13:00.
    const Int64 total = std::llround(double(value) * 86400000.0) + milliseconds;
    return TDateTime(double(total) / 86400000.0);
}

}  // namespace

TQzDatePart DatePartAtCaret(const TQzMaskInfo& info, const TQzFormatLocale& locale, Integer caret) {
    if (info.ElapsedStyle) return dpaNone;
    const std::vector<TQzDatePart> parts = PresentParts(info, locale);
    const TQzCharList picture = SplitChars(info.Picture);
    size_t next = 0;
    Integer position = 0;
    const Integer length = Integer(picture.size());
    while (position < length && next < parts.size()) {
        if (!IsSlotChar(picture[size_t(position)])) {
            ++position;
            continue;
        }
        const Integer first = position;
        while (position < length && IsSlotChar(picture[size_t(position)])) ++position;
        // The position is now one past the run. With two slots, a separator and two slots, carets
        // 0 to 2 give the first part and 3 to 5 the second.
        if (caret >= first && caret <= position) return parts[next];
        ++next;
    }
    return dpaNone;
}

TDateTime StepDatePart(TDateTime value, TQzDatePart part, Integer steps) {
    switch (part) {
        case dpaDay: return value + steps;
        case dpaMonth: return IncMonth(value, steps);
        case dpaYear: return IncMonth(value, 12 * steps);
        case dpaHour: return AddMilliseconds(value, Int64(steps) * 3600000);
        case dpaMinute: return AddMilliseconds(value, Int64(steps) * 60000);
        case dpaSecond: return AddMilliseconds(value, Int64(steps) * 1000);
        default: return value;
    }
}
