#pragma once
// How the field kinds live in PostgreSQL columns, and how values travel to
// and from the server.
//
// A table made through the library keeps each column's declared type (the
// kind's name, "VARCHAR(60)", "BCD(10,2)", as on SQLite) as the column's
// comment, since PostgreSQL keeps only its own type: read back, the column
// gives the same kind and size. The column itself gets the PostgreSQL type
// that holds the kind's values unchanged: text without padding for CHAR,
// numeric for BCD, bytea for blobs and pictures, timestamp(3) for dates and
// times to the millisecond.
//
// Values read arrive in binary where the reader knows the column's type (no
// text to parse), in text otherwise; either way as a TValueView of the kind
// asked for.
#include <cstdint>
#include <string_view>

#include "platform/data/fields.h"
#include "platform/data/value_view.h"

// Type ids of the server's built-in types.
enum TPostgresTypeId : std::uint32_t {
    pgBool = 16,
    pgBytea = 17,
    pgChar = 18,
    pgName = 19,
    pgInt8 = 20,
    pgInt2 = 21,
    pgInt4 = 23,
    pgText = 25,
    pgOid = 26,
    pgFloat4 = 700,
    pgFloat8 = 701,
    pgUnknown = 705,
    pgBpchar = 1042,
    pgVarchar = 1043,
    pgDate = 1082,
    pgTime = 1083,
    pgTimestamp = 1114,
    pgTimestampTz = 1184,
    pgNumeric = 1700,
};

// The column type of a column declared as `declType` (the library's declared type).
String PostgresColumnType(const String& declType);
// The library's declared type for a column of a table made elsewhere, from
// the server's name of its type (format_type: "character varying(60)",
// "numeric(10,2)", "timestamp without time zone" ...).
String DeclOfPostgresType(const String& formatType);

// Whether a value of type `typeId` can be read in binary here.
bool ReadsBinary(std::uint32_t typeId);

// A value as the server sent it: in binary (ReadsBinary) or text. Text and
// bytes point into `data`. Raises EDBEngineError "Invalid stored value." for
// bytes that are no value of the type, or a date the library cannot hold.
TValueView DecodePostgresValue(std::uint32_t typeId, bool binary, const char* data, size_t size);

// A binary value of a column whose server type is the kind's own (a whole
// number read as Integer or Largeint, a double as Float, a date as Date, text
// as text)
// into `view`, as DecodePostgresValue and ViewAsKind read it, without their
// general conversion; false for any other pair, or bytes that are no value
// of the type, which those then read or report. Every value of every row
// read comes here first.
bool ReadOwnKind(std::uint32_t typeId, TFieldType type, const char* data, size_t size, TValueView& view);
// `value` as a field of kind `type` reads it (ftUnknown: as it is). Text
// made of a number or a date is written into `text`, which the view then
// points into. Raises EDBEngineError "Invalid stored value." (naming
// `column`) for text that is no value of the kind.
TValueView ViewAsKind(const TValueView& value, TFieldType type, String& text, std::string_view column);

// The text form of `value`, given to the server for a parameter of kind
// `type` (ftUnknown: by the value's own type); false for Null.
bool PostgresParameterText(const Variant& value, TFieldType type, String& text);
