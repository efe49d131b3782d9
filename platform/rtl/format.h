#pragma once
// Format: printf-like formatting with the runtime's specifiers
//   %[index:][-][width][.precision]type   type: d u x e f g n m p s
// where index, width and precision may be '*' (taken from the next argument)
// and "%%" writes a percent sign.
#include <cstddef>
#include <concepts>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/rtl/currency.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/types.h"

// One argument of Format: built implicitly from integers, floating-point values,
// Currency, characters, strings and pointers. A bool is no Format argument.
// It refers to the caller's string, so it lives only as long as the call.
class TVarRec {
public:
    enum TKind { vtInteger, vtInt64, vtUInt64, vtExtended, vtCurrency, vtChar, vtString, vtPointer };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TVarRec(T value) {
        if constexpr (std::signed_integral<T> && sizeof(T) <= sizeof(Integer)) {
            FKind = vtInteger;
            FInt = value;
        } else if constexpr (std::signed_integral<T> || sizeof(T) < sizeof(Int64)) {
            FKind = vtInt64;
            FInt = static_cast<Int64>(value);
        } else {
            FKind = vtUInt64;
            FInt = static_cast<Int64>(value);
        }
    }
    template <std::floating_point T>
    TVarRec(T value) : FKind(vtExtended), FFloat(value) {}
    TVarRec(Currency value) : FKind(vtCurrency), FInt(value.Raw()) {}
    TVarRec(char value) : FKind(vtChar), FInt(static_cast<unsigned char>(value)) {}
    TVarRec(const char* value) : FKind(vtString), FText(value ? value : "") {}
    TVarRec(const String& value) : FKind(vtString), FText(value) {}
    TVarRec(std::string_view value) : FKind(vtString), FText(value) {}
    TVarRec(const void* value) : FKind(vtPointer), FPointer(value) {}
    TVarRec(std::nullptr_t) : FKind(vtPointer) {}
    TVarRec(bool) = delete;

    TKind Kind() const { return FKind; }
    // The integer of vtInteger, vtInt64 and vtUInt64 (the bits of the latter),
    // the character code of vtChar and the scaled value of vtCurrency.
    Int64 IntValue() const { return FInt; }
    Extended FloatValue() const { return FFloat; }
    std::string_view Text() const { return FText; }
    const void* Pointer() const { return FPointer; }

private:
    TKind FKind = vtInteger;
    Int64 FInt = 0;
    Extended FFloat = 0;
    std::string_view FText;
    const void* FPointer = nullptr;
};

// Raises EConvertError "Format '<fmt>' invalid or incompatible with argument"
// for an unknown specifier, a missing argument or one of the wrong kind.
String Format(std::string_view fmt, std::initializer_list<TVarRec> args);
String Format(std::string_view fmt, std::initializer_list<TVarRec> args, const TFormatSettings& settings);
// For argument lists built at run time.
String Format(std::string_view fmt, std::span<const TVarRec> args);
String Format(std::string_view fmt, std::span<const TVarRec> args, const TFormatSettings& settings);
