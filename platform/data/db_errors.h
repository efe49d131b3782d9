/*
 * Supplies the error texts as constants and two functions that turn a text into a thrown
 * EDatabaseError. Texts without a placeholder can go to DatabaseError as they stand; those with %s
 * need DatabaseErrorFmt, because DatabaseError does no formatting and would show the %s literally.
 * The placeholders carry no names, so the order and number of arguments at each call must follow
 * the text.
 */
#pragma once
// EDatabaseError and the texts of the errors that datasets, fields, data
// sources and data links raise.
#include <initializer_list>
#include <string_view>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

// A forward declaration is enough here, since the header only passes pointers to it; the source
// file includes the full class to read the name.
class TComponent;

QZ_DECLARE_EXCEPTION(EDatabaseError, Exception);

inline constexpr char SDataSetClosed[] = "Cannot perform this operation on a closed dataset";
inline constexpr char SDataSetOpen[] = "Cannot perform this operation on an open dataset";
inline constexpr char SDataSetEmpty[] = "Cannot perform this operation on an empty dataset";
inline constexpr char SDataSetReadOnly[] = "Cannot modify a read-only dataset";
inline constexpr char SNotEditing[] = "Dataset not in edit or insert mode";
inline constexpr char SRecordNotFound[] = "Record not found";
inline constexpr char SBookmarkNotFound[] = "Bookmark not found";
inline constexpr char SFieldNotFound[] = "Field '%s' not found";
inline constexpr char SFieldRequired[] = "Field '%s' must have a value";
inline constexpr char SFieldReadOnly[] = "Field '%s' cannot be modified";
// Takes the field name first, then the type name.
inline constexpr char SFieldAccessError[] = "Cannot access field '%s' as type %s";
// Takes four arguments in this order: the rejected value, the field name, the lowest and the
// highest allowed value.
inline constexpr char SFieldRangeError[] = "%s is not a valid value for field '%s'. The allowed range is %s to %s";
inline constexpr char SFieldIndexError[] = "Field index out of range";
inline constexpr char SDuplicateFieldName[] = "Duplicate field name '%s'";
inline constexpr char SFieldNoDataSet[] = "Field '%s' has no dataset";
inline constexpr char SInvalidFieldSize[] = "Invalid field size";
inline constexpr char SUnknownFieldType[] = "Field '%s' is of an unknown type";
// The rejected text comes first and the field name second, unlike SFieldAccessError, which starts
// with the field.
inline constexpr char SInvalidBoolValue[] = "'%s' is not a valid boolean value for field '%s'";
inline constexpr char SLookupInfoError[] = "Lookup information for field '%s' is incomplete";
inline constexpr char SInvalidCalcType[] = "Field '%s' cannot be a calculated or lookup field";
inline constexpr char SNotABlobField[] = "Field '%s' is not a blob field";
inline constexpr char SCircularDataLink[] = "Circular datalinks are not allowed";
inline constexpr char SDataSourceFixed[] = "Operation not allowed in a DBCtrlGrid";
inline constexpr char SIndexNotFound[] = "Index '%s' not found";
inline constexpr char SNoIndexForFields[] = "No index for fields '%s'";
inline constexpr char SDuplicateIndexName[] = "Duplicate index name '%s'";

// Filter texts that cannot be read.
inline constexpr char SExprUnterminatedString[] = "Unterminated string constant";
inline constexpr char SExprUnterminatedName[] = "Unterminated field name";
inline constexpr char SExprInvalidChar[] = "Invalid filter expression character: '%s'";
inline constexpr char SExprExpected[] = "Expression expected but %s found";
inline constexpr char SExprNoOperator[] = "Comparison operator expected but %s found";
inline constexpr char SExprNoRParen[] = "')' expected but %s found";
inline constexpr char SExprTermination[] = "Filter expression incorrectly terminated";
inline constexpr char SExprTooComplex[] = "Filter expression too complex";
inline constexpr char SExprTypeMismatch[] = "Type mismatch in filter expression: %s";
// A fragment without a placeholder, worded to fill the %s of the "but %s found" texts: "Expression
// expected but end of expression found".
inline constexpr char SExprNothing[] = "end of expression";

// Raises EDatabaseError with `message`, prefixed by "<name>: " when
// `component` is given and has a name.
[[noreturn]] void DatabaseError(const String& message, const TComponent* component = nullptr);
// Never returns, so a caller needs no return statement after it. A % in the component's name is
// harmless, as the prefix is added after formatting.
[[noreturn]] void DatabaseErrorFmt(std::string_view fmt, std::initializer_list<TVarRec> args,
                                   const TComponent* component = nullptr);
