#pragma once
// Tests and comparisons of Variants, the type in which every control holds
// its value. The tests on a value follow a by-reference Variant to the value.
#include <vector>

#include "platform/rtl/variant.h"

bool IsNullVariant(const Variant& v);

// Type codes.
bool IsOrdinalVarType(TVarType type);  // smallint, integer, Boolean, shortint, byte, word, longword, int64
bool IsFloatVarType(TVarType type);    // single, double, currency
bool IsNumericVarType(TVarType type);  // ordinal or float
bool IsStringVarType(TVarType type);   // OLE string or string

bool IsNumericVariant(const Variant& v);
bool IsStringVariant(const Variant& v);

// Empty equals only Empty and Null only Null; a text never equals a value of
// another kind; anything else compares as Variants do, which raises
// EVariantError for values that cannot be compared.
bool VariantsEqual(const Variant& a, const Variant& b);
// a == b, and false where that comparison raises.
bool VarEqualsSafe(const Variant& a, const Variant& b);

// A Variant array of the values.
Variant MakeVarArray(const std::vector<Variant>& values);
