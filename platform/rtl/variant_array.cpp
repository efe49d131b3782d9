/*
 * Builds and reads the one-dimensional arrays a Variant can hold. VarArrayOf copies its list into
 * storage owned by the new variant. The readers first go through ArrayOf, which follows a
 * reference and refuses a value that holds no array, and only then check the dimension or index.
 */
#include "platform/rtl/variant.h"
#include "platform/rtl/variant_access.h"

namespace {
using A = TVariantAccess;
using TArrayData = A::TArrayData;

// Far more than any list of values a program builds.
constexpr Int64 MaxArrayElements = Int64(1) << 24;

[[noreturn]] void RaiseCreateError() { throw EVariantError("Error creating variant or safe array"); }

const TArrayData& ArrayOf(const Variant& v) {
    TArrayData* data = TVariantAccess::Array(TVariantAccess::Resolve(v));
    if (!data) throw EVariantError("Variant is not an array");
    return *data;
}

void CheckDimension(Integer dim) {
    if (dim != 1) throw EVariantError("Variant or safe array index out of bounds");
}

const Variant& ElementAt(const TArrayData& data, Integer index) {
    if (index < 0 || index >= static_cast<Int64>(data.Elements.size()))
        throw EVariantError("Variant or safe array index out of bounds");
    return data.Elements[static_cast<size_t>(index)];
}

Variant MakeArray(TArrayData data) {
    Variant result;
    TVariantAccess::SetArray(result, std::make_unique<TArrayData>(std::move(data)));
    return result;
}
}  // namespace

Variant VarArrayOf(const std::vector<Variant>& values) {
    if (static_cast<Int64>(values.size()) > MaxArrayElements) RaiseCreateError();
    return MakeArray({values});
}

Integer VarArrayLowBound(const Variant& v, Integer dim) {
    ArrayOf(v);
    CheckDimension(dim);
    return 0;
}

Integer VarArrayHighBound(const Variant& v, Integer dim) {
    const TArrayData& data = ArrayOf(v);
    CheckDimension(dim);
    // An empty array gives -1, one below the low bound, so a loop from low to high runs zero
    // times. The 2^24 limit in VarArrayOf keeps the size well within Integer.
    return static_cast<Integer>(data.Elements.size()) - 1;
}

Variant VarArrayGet(const Variant& array, Integer index) { return ElementAt(ArrayOf(array), index); }
