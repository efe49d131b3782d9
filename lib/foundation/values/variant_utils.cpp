/*
 * Classifies Variants by type code and compares them. The tests on a value first resolve its code
 * through ValueType, so a reference is judged by what it refers to, and the type code tests build
 * on one another. Of the two comparisons, VariantsEqual sorts out kinds first and may raise, while
 * VarEqualsSafe relies on the Variant comparison alone.
 */
#include "lib/foundation/values/variant_utils.h"

namespace {

// The type code of the value itself, a reference followed.
TVarType ValueType(const Variant& v) {
    if (v.VType() != (varByRef | varVariant)) return VarType(v);
    return VarType(Variant(v));  // a copy holds the target's value
}

}  // namespace

bool IsNullVariant(const Variant& v) { return VarIsNull(v); }

bool IsOrdinalVarType(TVarType type) {
    switch (type) {
        case varSmallint:
        case varInteger:
        case varBoolean:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64: return true;
        default: return false;
    }
}

// Currency counts as a float type here although it is stored as a scaled integer.
bool IsFloatVarType(TVarType type) { return type == varSingle || type == varDouble || type == varCurrency; }

bool IsNumericVarType(TVarType type) { return IsOrdinalVarType(type) || IsFloatVarType(type); }

bool IsStringVarType(TVarType type) { return type == varOleStr || type == varString; }

bool IsNumericVariant(const Variant& v) { return IsNumericVarType(ValueType(v)); }

bool IsStringVariant(const Variant& v) { return IsStringVarType(ValueType(v)); }

bool VariantsEqual(const Variant& a, const Variant& b) {
    const TVarType typeA = ValueType(a);
    const TVarType typeB = ValueType(b);
    // Empty and Null are settled before the general comparison, which therefore never sees them.
    if (typeA == varEmpty) return typeB == varEmpty;
    if (typeA == varNull) return typeB == varNull;
    if (typeB == varEmpty || typeB == varNull) return false;
    // Keeps the text "1" and the number 1 apart without trying to convert either.
    if (IsStringVarType(typeA) != IsStringVarType(typeB)) return false;
    return a == b;
}

bool VarEqualsSafe(const Variant& a, const Variant& b) {
    try {
        // No kinds are checked beforehand, so the result for a text and a number is whatever the
        // Variant comparison gives.
        return a == b;
    } catch (const Exception&) {
        return false;
    }
}

Variant MakeVarArray(const std::vector<Variant>& values) { return VarArrayOf(values); }
