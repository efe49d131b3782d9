#pragma once
// The names of enumeration values and of integer constants, as form files and
// property editors show them: "alClient" for an alignment, "[fsBold,fsItalic]"
// for a set of font styles, "clRed" for a colour.
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/rtl/set.h"
#include "platform/rtl/types.h"

// The value names of one enumeration type.
class TEnumInfo {
public:
    // `names` lists the values' names separated by commas, in the order of
    // `values` (QZ_ENUM_NAMES passes the stringized value list).
    TEnumInfo(const char* typeName, std::initializer_list<int> values, const char* names);

    const String& TypeName() const { return FTypeName; }
    int Count() const { return static_cast<int>(FValues.size()); }
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    // The index-th value and its name, in declaration order.
    int Value(int index) const { return FValues[index]; }
    const String& Name(int index) const { return FNames[index]; }

private:
    String FTypeName;
    std::vector<int> FValues;
    std::vector<String> FNames;
    int FMinValue = 0;
    int FMaxValue = -1;
};

// Declares the names of an enumeration, next to it, at namespace scope:
//   enum TAlign { alNone, alTop, alBottom };
//   QZ_ENUM_NAMES(TAlign, alNone, alTop, alBottom)
#define QZ_ENUM_NAMES(Enum, ...)                                         \
    inline const TEnumInfo& EnumInfoOf(Enum*) {                          \
        static const TEnumInfo info(#Enum, {__VA_ARGS__}, #__VA_ARGS__); \
        return info;                                                     \
    }

// Boolean is an enumeration of False and True in form files.
const TEnumInfo& BooleanInfo();

template <class E>
const TEnumInfo& EnumInfo() {
    return EnumInfoOf(static_cast<E*>(nullptr));
}

// The name of `value`; empty when the enumeration has no such value.
String GetEnumName(const TEnumInfo& info, int value);
// The value named `name` (any letter case); -1 when there is none.
int GetEnumValue(const TEnumInfo& info, const String& name);

template <class E>
String GetEnumName(E value) {
    return GetEnumName(EnumInfo<E>(), static_cast<int>(value));
}

// A set as "[a,b]" (or "a,b" without brackets), its elements in value order.
// Sets travel as bit masks: bit n stands for the element of value n.
String SetToString(const TEnumInfo& elements, UInt64 bits, bool brackets = true);

template <class E, unsigned N>
String SetToString(const TSet<E, N>& set, bool brackets = true) {
    return SetToString(EnumInfo<E>(), set.Bits(), brackets);
}

// ---- Integer constants with names (colours, cursors) ----

struct TIdentMapEntry {
    Integer Value;
    const char* Name;
};

// Look-ups in a table of named constants; names compare in any letter case.
bool IdentToInt(const String& ident, Integer& value, std::span<const TIdentMapEntry> map);
bool IntToIdent(Integer value, String& ident, std::span<const TIdentMapEntry> map);

using TIdentToInt = std::function<bool(const String& ident, Integer& value)>;
using TIntToIdent = std::function<bool(Integer value, String& ident)>;

// Makes the integer properties declared with this type name (`.idents("TColor")`)
// stream their values as identifiers where a name exists. Registering a type
// again replaces its functions.
void RegisterIntegerConsts(const String& typeName, TIdentToInt identToInt, TIntToIdent intToIdent);
// Null functions for a type nobody registered.
TIdentToInt FindIdentToInt(const String& typeName);
TIntToIdent FindIntToIdent(const String& typeName);
