#pragma once
// Values written into the text of a filter condition, as the lookup combo
// box's key filter and the grid's filter expressions compare fields with them.
#include <functional>
#include <optional>

#include "lib/foundation/values/data_type.h"
#include "platform/rtl/variant.h"

// How the database that filters are written for spells dates and numbers.
struct TQzSqlTextSettings {
    char DateSeparator = '/';
    bool MonthFirst = true;  // "mm/dd/yyyy"; otherwise "dd/mm/yyyy"
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    bool QuoteNumbers = false;
};

// The active application's setup gives its database settings through this
// source; nothing while no application is active, and then the defaults above
// hold. The source is asked while the invariant format settings are in force,
// so that settings it takes from the locale read those.
using TQzSqlTextSettingsSource = std::function<std::optional<TQzSqlTextSettings>()>;
void SetSqlTextSettingsSource(TQzSqlTextSettingsSource source);

// The literal of `value` taken as a value of `dataType` (VarToDataType), with
// the active application's settings. Numbers are written in all their digits,
// with the database's decimal separator, and quoted when it says so; texts and
// dates are always quoted, every quote inside doubled; dates leave out a time
// of exactly midnight. Null (and a blank text for a type other than text)
// gives NULL, so that a missing key never matches a record that has a value;
// the blob types give an empty text.
String VarToSqlLiteral(const Variant& value, TQzDataType dataType);
String VarToSqlLiteral(const Variant& value, TQzDataType dataType, const TQzSqlTextSettings& settings);
