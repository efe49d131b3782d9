#pragma once
// A simple value (what a field keeps: Null, a number, a date, a Boolean or
// text) seen without a Variant around it: its Variant type code and its
// bits. Reading rows goes through it, so that a value read from a statement
// can be kept without building a Variant, and one is built only when a
// record buffer takes the value.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/rtl/variant.h"

struct TValueView {
    TVarType Type = varNull;
    union {
        // Ordinal kinds, a Boolean (-1 or 0) and Currency's raw count. An
        // ordinal may be wider than its type (a row id read as an Integer
        // field); the Variant made of it is cut to the type.
        Int64 Int = 0;
        double Float;  // Single, Double and Date
    };
    // varString: Size bytes at Text, held by whoever made the view.
    const char* Text = nullptr;
    size_t Size = 0;

    static TValueView Null() { return {}; }
    static TValueView Ordinal(TVarType type, Int64 value) {
        TValueView view;
        view.Type = type;
        view.Int = value;
        return view;
    }
    static TValueView Real(TVarType type, double value) {
        TValueView view;
        view.Type = type;
        view.Float = value;
        return view;
    }
    static TValueView String(const char* text, size_t size) {
        TValueView view;
        view.Type = varString;
        view.Text = text;
        view.Size = size;
        return view;
    }
};

// Gives `to` the value of a view that is no text: its type and bits (the
// Int member, which carries Float too). Always inline: reading rows does it
// for every value it shows. The kinds most columns hold (keys, numbers and
// dates) are told apart by a test or two, cheaper than the switch's jump.
[[gnu::always_inline]] inline void AssignScalar(Variant& to, TVarType type, Int64 bits) {
    if (type == varInteger) {
        to.SetOrdinal(type, static_cast<std::int32_t>(bits));
        return;
    }
    if (type == varDouble || type == varDate) {
        to.SetFloat(type, std::bit_cast<double>(bits));
        return;
    }
    switch (type) {
        case varSmallint: to.SetOrdinal(type, static_cast<std::int16_t>(bits)); return;
        case varShortInt: to.SetOrdinal(type, static_cast<std::int8_t>(bits)); return;
        case varByte: to.SetOrdinal(type, static_cast<std::uint8_t>(bits)); return;
        case varWord: to.SetOrdinal(type, static_cast<std::uint16_t>(bits)); return;
        case varLongWord: to.SetOrdinal(type, static_cast<std::uint32_t>(bits)); return;
        case varBoolean: to.SetOrdinal(type, bits != 0 ? -1 : 0); return;
        case varEmpty:
        case varInt64:
        case varCurrency: to.SetOrdinal(type, bits); return;
        case varSingle: to.SetFloat(type, static_cast<float>(std::bit_cast<double>(bits))); return;
        default: to.SetOrdinal(varNull, 0); return;
    }
}

// Gives `to` the value of a view in place.
inline void AssignVariant(Variant& to, const TValueView& view) {
    if (view.Type == varString) to.SetText(view.Text ? view.Text : "", view.Size);
    else AssignScalar(to, view.Type, view.Int);
}

// The Variant of a view.
Variant MakeVariant(const TValueView& view);
// Whether ViewOf can see `type` (a simple type code; no array or reference).
bool IsViewable(TVarType type);
// The view of `value`, whose VarType IsViewable; text views point into `value`.
TValueView ViewOf(const Variant& value, String& textHolder);
