#pragma once
// Variant: a value whose type is chosen at run time, tagged with the numeric
// type codes that streams and tests see. Every control holds its value in one.
//
// Conversions follow one set of rules everywhere (As..., VarAsType, the
// explicit casts): Empty gives 0, "" or False; Null raises EVariantError
// "Could not convert variant of type (Null) into type (...)"; a value outside
// the target's range raises "Overflow while converting variant of type (...)
// into type (...)"; text is read with the current FormatSettings().
#include <concepts>
#include <memory>
#include <vector>

#include "platform/rtl/currency.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/short_copy.h"
#include "platform/rtl/types.h"

using TVarType = Word;

inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varSingle = 0x0004;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varCurrency = 0x0006;
inline constexpr TVarType varDate = 0x0007;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varVariant = 0x000C;
inline constexpr TVarType varShortInt = 0x0010;
inline constexpr TVarType varByte = 0x0011;
inline constexpr TVarType varWord = 0x0012;
inline constexpr TVarType varLongWord = 0x0013;
inline constexpr TVarType varInt64 = 0x0014;
inline constexpr TVarType varString = 0x0100;
inline constexpr TVarType varTypeMask = 0x0FFF;
inline constexpr TVarType varArray = 0x2000;
inline constexpr TVarType varByRef = 0x4000;

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

class Variant {
public:
    // Empty.
    Variant() = default;

    // Implicit on purpose: a Variant stands in wherever a plain value is
    // passed, as in SetValue(5) or SetValue("text").
    Variant(bool value);
    // Integers take the type code of their size: 8 bits ShortInt or Byte,
    // 16 Smallint or Word, 32 Integer or LongWord, 64 Int64.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Variant(T value)
        : Variant(OrdinalType<T>(), static_cast<Int64>(value)) {}
    // A character is a one-character string.
    Variant(char value);
    Variant(float value);
    Variant(double value);
    Variant(long double value);  // held as Double
    Variant(Currency value);
    Variant(const char* value);  // nullptr gives ""
    Variant(String value);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    // Give the variant a value in place, as assigning a new Variant of it
    // does, without building one: for code that fills the same variants over
    // and over (record buffers), where held text keeps its memory.
    // SetOrdinal takes an ordinal type code (the value within its range),
    // varCurrency with the raw count, varNull or varEmpty; SetFloat varSingle
    // (the value a float), varDouble or varDate.
    // A value of the type held already holds no text or array: only its
    // bits change.
    void SetOrdinal(TVarType type, Int64 value) {
        if (FVType != type) SetScalarType(type);
        FInt = value;
    }
    void SetFloat(TVarType type, double value) {
        if (FVType != type) SetScalarType(type);
        FDouble = value;
    }
    void SetText(const char* text, size_t size) {
        // A buffer taking the same column record after record mostly gets
        // text no longer than the last: it is written over that in place.
        if (FVType == varString && size <= FString.size()) {
            MoveShortBytes(FString.data(), text, size);
            if (size != FString.size()) FString.resize(size);
            return;
        }
        SetScalarType(varString);
        FInt = 0;
        FString.assign(text, size);
    }

    // SetText for text as long as the text held and at most 16 bytes long,
    // written over it with no call; false, changing nothing, for any other.
    bool OverwriteText(const char* text, size_t size) {
        if (FVType != varString || size != FString.size() || size > 16) return false;
        MoveShortBytes(FString.data(), text, size);
        return true;
    }

    // The type code as stored: varByRef | varVariant for a reference,
    // varArray | element type for an array.
    TVarType VType() const { return FVType; }

    // Conversions; a by-reference variant converts its target. A value
    // already of the type asked for answers inline (fields read their
    // values this way for every record shown).
    Integer AsInteger() const { return FVType == varInteger ? static_cast<Integer>(FInt) : ConvertToInteger(); }
    Int64 AsInt64() const { return FVType == varInt64 || FVType == varInteger ? FInt : ConvertToInt64(); }
    double AsDouble() const { return FVType == varDouble ? FDouble : ConvertToDouble(); }
    Currency AsCurrency() const;
    String AsString() const { return FVType == varString ? FString : ConvertToString(); }
    bool AsBoolean() const;
    TDateTime AsDateTime() const { return FVType == varDate ? FDouble : ConvertToDateTime(); }

    explicit operator bool() const { return AsBoolean(); }
    explicit operator Integer() const { return AsInteger(); }
    explicit operator Int64() const { return AsInt64(); }
    explicit operator double() const { return AsDouble(); }
    explicit operator Currency() const { return AsCurrency(); }
    explicit operator String() const { return AsString(); }

    // Equality raises EVariantError when the two cannot be compared (a text
    // that is no number against a number, an array). Null equals only Null,
    // Empty only Empty.
    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }
    // Ordering raises as equality does, and also "Invalid variant operation"
    // when the two have no order (Null or Empty against another value).
    friend bool operator<(const Variant& a, const Variant& b);
    friend bool operator<=(const Variant& a, const Variant& b);
    friend bool operator>(const Variant& a, const Variant& b) { return b < a; }
    friend bool operator>=(const Variant& a, const Variant& b) { return b <= a; }

private:
    struct TArrayData;
    // Defined where TArrayData is, so that inline members need not see it.
    struct TArrayDeleter {
        void operator()(TArrayData* data) const;
    };
    friend struct TVariantAccess;

    template <class T>
    static constexpr TVarType OrdinalType() {
        if constexpr (std::signed_integral<T>) {
            static_assert(sizeof(T) <= 8);
            return sizeof(T) == 1 ? varShortInt : sizeof(T) == 2 ? varSmallint : sizeof(T) == 4 ? varInteger : varInt64;
        } else {
            // No type code holds an unsigned 64-bit integer; convert explicitly.
            static_assert(sizeof(T) <= 4, "no Variant type holds an unsigned 64-bit integer");
            return sizeof(T) == 1 ? varByte : sizeof(T) == 2 ? varWord : varLongWord;
        }
    }
    // A value of one of the types held in FInt.
    Variant(TVarType intType, Int64 value);
    // A by-reference variant.
    explicit Variant(Variant* target);
    Integer ConvertToInteger() const;
    Int64 ConvertToInt64() const;
    double ConvertToDouble() const;
    String ConvertToString() const;
    TDateTime ConvertToDateTime() const;
    // Drops what a value of another type held; the value is set next.
    void SetScalarType(TVarType type) {
        FVType = type;
        FString.clear();
        if (FArray) FArray.reset();
    }

    TVarType FVType = varEmpty;
    union {
        Int64 FInt = 0;    // every ordinal kind, Boolean (-1 or 0) and Currency's raw value
        double FDouble;    // Single (rounded to float), Double and Date
        Variant* FTarget;  // what a by-reference variant refers to
    };
    String FString;
    std::unique_ptr<TArrayData, TArrayDeleter> FArray;
};

Variant Null();
Variant Unassigned();
Variant VarFromDateTime(TDateTime value);
// A varByRef | varVariant variant reading through to target, which must
// outlive it. Copying it copies the target's value, not the reference.
Variant VarByRef(Variant& target);

// The stored type code (see Variant::VType).
TVarType VarType(const Variant& v);
// These follow a by-reference variant to its target before testing.
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsArray(const Variant& v);
bool VarIsOrdinal(const Variant& v);  // Smallint, Integer, Boolean, ShortInt, Byte, Word, LongWord, Int64
bool VarIsFloat(const Variant& v);    // Single, Double, Currency
bool VarIsStr(const Variant& v);      // OleStr or String

// The value converted to a simple type code (varEmpty .. varString, not
// varVariant); varEmpty and varNull give Empty and Null from any value.
Variant VarAsType(const Variant& v, TVarType varType);
// "" for Null.
String VarToStr(const Variant& v);
TDateTime VarToDateTime(const Variant& v);

// The relation of a to b without raising: vrNotEqual when they cannot be
// compared or have no order; Null equals Null and Empty equals Empty.
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);

// One-dimensional arrays of Variant elements indexed from 0. A bad index
// raises EVariantError "Variant or safe array index out of bounds"; a
// non-array argument "Variant is not an array".
Variant VarArrayOf(const std::vector<Variant>& values);
Integer VarArrayLowBound(const Variant& v, Integer dim);
Integer VarArrayHighBound(const Variant& v, Integer dim);
Variant VarArrayGet(const Variant& array, Integer index);
