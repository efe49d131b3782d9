/*
 * Builds, copies, moves and classifies Variant values: a type tag with a number or reference, a
 * text and an owned array beside it. Copying first resolves a reference and takes the value behind
 * it, with its own copy of any array. Moving empties the source, except that a reference is copied
 * instead. The VarIs tests also look behind references, while VarType asks the variant it is
 * given.
 */
#include "platform/rtl/variant.h"

#include "platform/rtl/variant_access.h"

namespace {
using A = TVariantAccess;
}  // namespace

Variant::Variant(TVarType intType, Int64 value) : FVType(intType), FInt(value) {}

// Keeps only the address, so the target must outlive this variant.
Variant::Variant(Variant* target) : FVType(A::RefType), FTarget(target) {}

// True is -1, all bits set, as in COM's variant booleans.
Variant::Variant(bool value) : FVType(varBoolean), FInt(value ? -1 : 0) {}

Variant::Variant(char value) : FVType(varString), FString(1, value) {}

Variant::Variant(float value) : FVType(varSingle), FDouble(value) {}

Variant::Variant(double value) : FVType(varDouble), FDouble(value) {}

Variant::Variant(long double value) : FVType(varDouble), FDouble(static_cast<double>(value)) {}

// Kept in FInt as a raw integer although IsFloatType accepts it, so code handling float types must
// single it out before reading FDouble.
Variant::Variant(Currency value) : FVType(varCurrency), FInt(value.Raw()) {}

// A std::string cannot be built from a null pointer, so null becomes empty text.
Variant::Variant(const char* value) : FVType(varString), FString(value ? value : "") {}

Variant::Variant(String value) : FVType(varString), FString(std::move(value)) {}

Variant::Variant(const Variant& other) {
    const Variant& source = A::Resolve(other);
    FVType = source.FVType;
    FInt = source.FInt;  // the widest member carries any of the union's values
    // Numbers hold no text: copying an empty string would still cost a call.
    if (!source.FString.empty()) FString = source.FString;
    // FArray has its own deleter type, hence the release and reset.
    if (source.FArray) FArray.reset(std::make_unique<TArrayData>(*source.FArray).release());
}

Variant::Variant(Variant&& other) noexcept {
    if (other.FVType == A::RefType) {
        // Moving a reference would let it outlive the variable it was made for.
        *this = static_cast<const Variant&>(other);
        return;
    }
    FVType = other.FVType;
    FInt = other.FInt;
    FString = std::move(other.FString);
    FArray = std::move(other.FArray);
    other.FVType = varEmpty;
    other.FInt = 0;
}

Variant& Variant::operator=(const Variant& other) {
    const Variant& source = A::Resolve(other);
    // Compared after resolving, so assigning a variable a reference to itself changes nothing.
    if (&source == this) return *this;
    if (source.FArray) {
        // Copied in full before anything here changes: a copy that throws leaves this variant
        // intact, and the source may sit in this variant's own array.
        Variant copy(source);
        return *this = std::move(copy);
    }
    // In place, so that held text keeps its memory. The source may live in
    // this variant's array: it is read before the array goes.
    FVType = source.FVType;
    FInt = source.FInt;
    // Skipped only when both are empty; an empty source must still clear old text.
    if (!source.FString.empty() || !FString.empty()) FString = source.FString;
    FArray.reset();
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (other.FVType == A::RefType) return *this = static_cast<const Variant&>(other);
    if (&other == this) return *this;
    FVType = other.FVType;
    FInt = other.FInt;
    FString = std::move(other.FString);
    FArray = std::move(other.FArray);
    other.FVType = varEmpty;
    other.FInt = 0;
    return *this;
}

Variant::~Variant() = default;

void Variant::TArrayDeleter::operator()(TArrayData* data) const { delete data; }

Variant Null() { return A::MakeOrdinal(varNull, 0); }

Variant Unassigned() { return Variant(); }

Variant VarFromDateTime(TDateTime value) { return A::MakeFloat(varDate, value); }

Variant VarByRef(Variant& target) { return A::MakeRef(target); }

bool TVariantAccess::IsOrdinalType(TVarType type) {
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

bool TVariantAccess::IsFloatType(TVarType type) {
    // Dates are left out, so VarIsFloat is false for a value from VarFromDateTime.
    return type == varSingle || type == varDouble || type == varCurrency;
}

bool TVariantAccess::IsStringType(TVarType type) { return type == varOleStr || type == varString; }

bool TVariantAccess::IsSimpleType(TVarType type) {
    return type == varEmpty || type == varNull || type == varDate || A::IsOrdinalType(type) || A::IsFloatType(type) ||
           A::IsStringType(type);
}

TVarType VarType(const Variant& v) { return v.VType(); }

namespace {
TVarType ResolvedType(const Variant& v) { return A::Resolve(v).VType(); }
}  // namespace

bool VarIsNull(const Variant& v) { return ResolvedType(v) == varNull; }

bool VarIsEmpty(const Variant& v) { return ResolvedType(v) == varEmpty; }

// The array flag is a bit combined with the element type, so it is masked rather than compared.
bool VarIsArray(const Variant& v) { return (ResolvedType(v) & varArray) != 0; }

bool VarIsOrdinal(const Variant& v) { return A::IsOrdinalType(ResolvedType(v)); }

bool VarIsFloat(const Variant& v) { return A::IsFloatType(ResolvedType(v)); }

bool VarIsStr(const Variant& v) { return A::IsStringType(ResolvedType(v)); }
