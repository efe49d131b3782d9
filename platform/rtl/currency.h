#pragma once
// Currency: a fixed-point number with four decimals, held as a 64-bit count of
// ten-thousandths so that money adds up exactly.
#include <compare>
#include <concepts>

#include "platform/rtl/types.h"

class Currency {
public:
    static constexpr Int64 Scale = 10000;

    constexpr Currency() = default;

    // Whole units; an integer too large for the scaled range raises EOverflow.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Currency(T units) : FRaw(ScaleUnits(static_cast<Int64>(units))) {
        if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(Int64)) {
            if (units > static_cast<T>(INT64_MAX)) RaiseOverflow();
        }
    }

    // Rounded to four decimals, halves to even; NaN, infinities and values out
    // of range raise EConvertError.
    template <std::floating_point T>
    explicit Currency(T value) : FRaw(RawFromFloat(static_cast<Extended>(value))) {}

    // The scaled value itself, for exact storage: FromRaw(12345) is 1.2345.
    static constexpr Currency FromRaw(Int64 raw) {
        Currency c;
        c.FRaw = raw;
        return c;
    }
    constexpr Int64 Raw() const { return FRaw; }

    explicit operator double() const { return static_cast<double>(static_cast<Extended>(FRaw) / Scale); }
    explicit operator Extended() const { return static_cast<Extended>(FRaw) / Scale; }

    // Sums and differences are exact; products and quotients are rounded to four
    // decimals, halves to even. Overflow raises EOverflow, a zero divisor EZeroDivide.
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    Currency operator-() const;
    Currency operator+() const { return *this; }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    static constexpr Int64 MaxUnits = INT64_MAX / Scale;

    static constexpr Int64 ScaleUnits(Int64 units) {
        if (units > MaxUnits || units < -MaxUnits) RaiseOverflow();
        return units * Scale;
    }
    [[noreturn]] static void RaiseOverflow();
    static Int64 RawFromFloat(Extended value);

    Int64 FRaw = 0;
};
