#pragma once
// The storage of a Variant, shared by the files that implement it. Not for
// users of Variant.
#include <memory>
#include <vector>

#include "platform/rtl/variant.h"

struct Variant::TArrayData {
    std::vector<Variant> Elements;
};

struct TVariantAccess {
    using TArrayData = Variant::TArrayData;
    static constexpr TVarType RefType = varByRef | varVariant;

    // A reference never refers to another reference (VarByRef collapses
    // chains, and copies drop references), so one step reaches the value.
    static const Variant& Resolve(const Variant& v) { return v.FVType == RefType ? *v.FTarget : v; }
    static Variant& Resolve(Variant& v) { return v.FVType == RefType ? *v.FTarget : v; }

    static Int64 Ordinal(const Variant& v) { return v.FInt; }
    static double Float(const Variant& v) { return v.FDouble; }
    static const String& Text(const Variant& v) { return v.FString; }
    static TArrayData* Array(const Variant& v) { return v.FArray.get(); }

    static void SetArray(Variant& v, std::unique_ptr<TArrayData> data) {
        v = Variant();
        v.FVType = varArray | varVariant;
        v.FArray.reset(data.release());
    }

    // Returned as a temporary so that no copy drops the reference on the way.
    static Variant MakeRef(Variant& target) { return Variant(&Resolve(target)); }
    static Variant MakeOrdinal(TVarType type, Int64 value) { return Variant(type, value); }
    static Variant MakeFloat(TVarType type, double value) {
        Variant v;
        v.FVType = type;
        v.FDouble = value;
        return v;
    }
    static Variant MakeText(TVarType type, String value) {
        Variant v(std::move(value));
        v.FVType = type;
        return v;
    }

    static bool IsOrdinalType(TVarType type);
    static bool IsFloatType(TVarType type);
    static bool IsStringType(TVarType type);
    // Empty and Null are also simple types: anything VarAsType can produce.
    static bool IsSimpleType(TVarType type);

    // "Could not convert variant of type (...) into type (...)".
    [[noreturn]] static void RaiseCastError(const Variant& source, TVarType target);
};
