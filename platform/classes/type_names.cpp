/*
 * Turns enumeration values and named integer constants into text and back, and sets into text.
 * Enumerations go through a TEnumInfo, whose parallel value and name lists are scanned from the
 * front; integer constants go through tables the caller passes in. A registry shared by the whole
 * program and guarded by one mutex maps upper-cased type names to conversion functions.
 */
#include "platform/classes/type_names.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {
// Splits the stringized value list "alNone, alTop" at its commas.
std::vector<String> SplitNames(const char* names) {
    std::vector<String> result;
    String current;
    for (const char* p = names;; ++p) {
        if (*p == ',' || *p == '\0') {
            result.push_back(Trim(current));
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return result;
}
}  // namespace

TEnumInfo::TEnumInfo(const char* typeName, std::initializer_list<int> values, const char* names)
    : FTypeName(typeName), FValues(values), FNames(SplitNames(names)) {
    // Name(i) indexes FNames with the positions of FValues, so the two must have the same length:
    // missing names become empty and surplus ones are dropped.
    FNames.resize(FValues.size());
    // min_element of an empty range returns its end, which must not be dereferenced. Without
    // values the header's 0 and -1 stay, an empty range.
    if (!FValues.empty()) {
        FMinValue = *std::min_element(FValues.begin(), FValues.end());
        FMaxValue = *std::max_element(FValues.begin(), FValues.end());
    }
}

const TEnumInfo& BooleanInfo() {
    static const TEnumInfo info("Boolean", {0, 1}, "False, True");
    return info;
}

String GetEnumName(const TEnumInfo& info, int value) {
    // Values may have gaps, so a value cannot serve as an index. When two names share a value, the
    // first declared wins.
    for (int i = 0; i < info.Count(); ++i)
        if (info.Value(i) == value) return info.Name(i);
    return {};
}

int GetEnumValue(const TEnumInfo& info, const String& name) {
    for (int i = 0; i < info.Count(); ++i)
        if (SameText(info.Name(i), name)) return info.Value(i);
    return -1;
}

String SetToString(const TEnumInfo& elements, UInt64 bits, bool brackets) {
    std::vector<std::pair<int, const String*>> members;
    for (int i = 0; i < elements.Count(); ++i) {
        const int value = elements.Value(i);
        // The range test comes first because shifting a 64-bit mask by a negative count, or by 64
        // or more, is undefined. With bits = 5, values 0 and 2 are members.
        if (value >= 0 && value < 64 && (bits >> value) & 1) members.emplace_back(value, &elements.Name(i));
    }
    std::sort(members.begin(), members.end());
    String result;
    for (const auto& member : members) {
        if (!result.empty()) result += ',';
        result += *member.second;
    }
    return brackets ? "[" + result + "]" : result;
}

// On a failed look-up value keeps what the caller put there.
bool IdentToInt(const String& ident, Integer& value, std::span<const TIdentMapEntry> map) {
    for (const TIdentMapEntry& entry : map)
        if (SameText(entry.Name, ident)) {
            value = entry.Value;
            return true;
        }
    return false;
}

bool IntToIdent(Integer value, String& ident, std::span<const TIdentMapEntry> map) {
    for (const TIdentMapEntry& entry : map)
        if (entry.Value == value) {
            ident = entry.Name;
            return true;
        }
    return false;
}

namespace {
struct TIntegerConsts {
    TIdentToInt IdentToInt;
    TIntToIdent IntToIdent;
};

struct TIntegerConstsRegistry {
    std::mutex Lock;
    std::map<String, TIntegerConsts> Types;
};

TIntegerConstsRegistry& IntegerConsts() {
    // Built on the first call, so a registration made during another unit's static initialization
    // finds the map ready.
    static TIntegerConstsRegistry registry;
    return registry;
}
}  // namespace

void RegisterIntegerConsts(const String& typeName, TIdentToInt identToInt, TIntToIdent intToIdent) {
    TIntegerConstsRegistry& registry = IntegerConsts();
    std::lock_guard<std::mutex> guard(registry.Lock);
    registry.Types[UpperCase(typeName)] = {std::move(identToInt), std::move(intToIdent)};
}

TIdentToInt FindIdentToInt(const String& typeName) {
    TIntegerConstsRegistry& registry = IntegerConsts();
    std::lock_guard<std::mutex> guard(registry.Lock);
    const auto it = registry.Types.find(UpperCase(typeName));
    // The function is copied under the lock and run by the caller after its release, so it may
    // itself use the registry.
    return it == registry.Types.end() ? TIdentToInt() : it->second.IdentToInt;
}

TIntToIdent FindIntToIdent(const String& typeName) {
    TIntegerConstsRegistry& registry = IntegerConsts();
    std::lock_guard<std::mutex> guard(registry.Lock);
    const auto it = registry.Types.find(UpperCase(typeName));
    return it == registry.Types.end() ? TIntToIdent() : it->second.IntToIdent;
}
