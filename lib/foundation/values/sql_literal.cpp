/*
 * Writes a Variant as a literal for a filter condition. The two-argument VarToSqlLiteral fetches
 * the database's spelling from the registered source and passes it to the other overload, which
 * converts the value to the data type and picks the number, text or date form. The source is
 * shared by the whole program, so it has to be set before literals that depend on it are made.
 */
#include "lib/foundation/values/sql_literal.h"

#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/values/invariant_conversions.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/text.h"

namespace {

// Held inside a function so that it is built on first use, even when another file's static
// initializer registers a source.
TQzSqlTextSettingsSource& SettingsSource() {
    static TQzSqlTextSettingsSource source;
    return source;
}

String NumberLiteral(String text, const TQzSqlTextSettings& settings) {
    // The invariant text has no thousands separators, so a '.' in it can only be the decimal
    // point.
    for (char& c : text)
        if (c == '.') c = settings.DecimalSeparator;
    return settings.QuoteNumbers ? QuotedStr(text) : text;
}

String DateLiteral(TDateTime value, const TQzSqlTextSettings& settings) {
    // A copy is changed, which leaves the shared invariant settings as they are.
    TFormatSettings format = InvariantFormatSettings();
    format.DateSeparator = settings.DateSeparator;
    format.ShortDateFormat = settings.MonthFirst ? "mm/dd/yyyy" : "dd/mm/yyyy";
    format.TimeSeparator = settings.TimeSeparator;
    return QuotedStr(DateTimeToStr(value, format));
}

}  // namespace

void SetSqlTextSettingsSource(TQzSqlTextSettingsSource source) { SettingsSource() = std::move(source); }

String VarToSqlLiteral(const Variant& value, TQzDataType dataType) {
    TQzSqlTextSettings settings;
    if (const TQzSqlTextSettingsSource& source = SettingsSource()) {
        // The swap lasts only for this block, so the caller's settings are back before the literal
        // is made.
        TFormatSettingsSwap invariant(InvariantFormatSettings());
        if (const std::optional<TQzSqlTextSettings> active = source()) settings = *active;
    }
    return VarToSqlLiteral(value, dataType, settings);
}

String VarToSqlLiteral(const Variant& value, TQzDataType dataType, const TQzSqlTextSettings& settings) {
    // Left before the conversion, so even a Null blob gives an empty text and not NULL.
    if (IsBlobDataType(dataType)) return {};
    const Variant converted = VarToDataTypeOrZero(value, dataType);
    if (VarIsNull(converted)) return "NULL";
    switch (dataType) {
        case dtyInteger: return NumberLiteral(IntToStr(converted.AsInt64()), settings);
        case dtyCurrency: return NumberLiteral(CurrToStrInvariant(converted.AsCurrency()), settings);
        case dtyDouble: return NumberLiteral(DoubleToStrInvariant(converted.AsDouble()), settings);
        case dtyString: return QuotedStr(converted.AsString());
        case dtyDateTime: return DateLiteral(converted.AsDateTime(), settings);
        case dtyBinary:
        case dtyMemo: break;
    }
    return {};
}
