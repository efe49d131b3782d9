#include "platform/rtl/variant.h"
#include "platform/rtl/variant_access.h"

namespace {
using A = TVariantAccess;
using TArrayData = A::TArrayData;

// Far more than any list of values a program builds, and small enough that a
// wrong bound cannot exhaust memory.
constexpr Int64 MaxArrayElements = Int64(1) << 24;

[[noreturn]] void RaiseCreateError() {
    throw EVariantError("Error creating variant or safe array");
}

TArrayData& ArrayOf(const Variant& v) {
    TArrayData* data = TVariantAccess::Array(TVariantAccess::Resolve(v));
    if (!data) throw EVariantError("Variant is not an array");
    return *data;
}

void CheckDimension(Integer dim) {
    if (dim != 1) throw EVariantError("Variant or safe array index out of bounds");
}

Variant& ElementAt(TArrayData& data, Integer index) {
    const Int64 offset = Int64(index) - data.LowBound;
    if (offset < 0 || offset >= static_cast<Int64>(data.Elements.size()))
        throw EVariantError("Variant or safe array index out of bounds");
    return data.Elements[static_cast<size_t>(offset)];
}

Variant MakeArray(TArrayData data) {
    Variant result;
    TVariantAccess::SetArray(result, std::make_unique<TArrayData>(std::move(data)));
    return result;
}
}  // namespace

Variant VarArrayOf(const std::vector<Variant>& values) {
    if (static_cast<Int64>(values.size()) > MaxArrayElements) RaiseCreateError();
    return MakeArray({0, varVariant, values});
}

Variant VarArrayCreate(Integer lowBound, Integer highBound, TVarType varType) {
    const Int64 count = Int64(highBound) - lowBound + 1;
    if (count < 0 || count > MaxArrayElements) RaiseCreateError();
    if (varType != varVariant && (varType < varSmallint || !A::IsSimpleType(varType))) RaiseCreateError();
    // The zero of the element type: an Empty converted to it.
    const Variant zero = varType == varVariant ? Variant() : VarAsType(Variant(), varType);
    return MakeArray({lowBound, varType, std::vector<Variant>(static_cast<size_t>(count), zero)});
}

Integer VarArrayDimCount(const Variant& v) {
    return TVariantAccess::Array(TVariantAccess::Resolve(v)) ? 1 : 0;
}

Integer VarArrayLowBound(const Variant& v, Integer dim) {
    const TArrayData& data = ArrayOf(v);
    CheckDimension(dim);
    return data.LowBound;
}

Integer VarArrayHighBound(const Variant& v, Integer dim) {
    const TArrayData& data = ArrayOf(v);
    CheckDimension(dim);
    return static_cast<Integer>(data.LowBound + static_cast<Int64>(data.Elements.size()) - 1);
}

Variant VarArrayGet(const Variant& array, Integer index) {
    return ElementAt(ArrayOf(array), index);
}

void VarArrayPut(Variant& array, const Variant& value, Integer index) {
    TArrayData& data = ArrayOf(array);
    Variant& element = ElementAt(data, index);
    element = data.ElementType == varVariant ? value : VarAsType(value, data.ElementType);
}
