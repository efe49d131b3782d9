#include "platform/classes/extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr int ExponentBias = 16383;
constexpr uint16_t MaxExponent = 0x7FFF;
constexpr uint64_t IntegerBit = uint64_t{1} << 63;
constexpr uint64_t QuietNaN = uint64_t{3} << 62;

// Whether long double is itself the x87 format, so that every extended value
// has a long double of exactly the same value.
constexpr bool LongDoubleIsExtended =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

struct TParts {
    bool Negative;
    uint16_t Exponent;  // biased
    uint64_t Mantissa;  // the integer bit included
};

TExtended80 Pack(const TParts& p) {
    TExtended80 bytes{};
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<Byte>(p.Mantissa >> (8 * i));
    const uint16_t top = static_cast<uint16_t>(p.Exponent | (p.Negative ? 0x8000 : 0));
    bytes[8] = static_cast<Byte>(top);
    bytes[9] = static_cast<Byte>(top >> 8);
    return bytes;
}

TParts Unpack(const TExtended80& bytes) {
    uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
    const uint16_t top = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
    return {(top & 0x8000) != 0, static_cast<uint16_t>(top & MaxExponent), mantissa};
}

// The x87 treats a non-zero exponent without the integer bit (an "unnormal")
// and an all-ones exponent with anything but the lone integer bit as not a
// number.
bool IsNaN(const TParts& p) {
    if (p.Exponent == MaxExponent) return p.Mantissa != IntegerBit;
    return p.Exponent != 0 && (p.Mantissa & IntegerBit) == 0;
}

bool IsInfinite(const TParts& p) { return p.Exponent == MaxExponent && p.Mantissa == IntegerBit; }

// A finite value is Mantissa * 2^Power2(p); denormals (exponent 0) share the
// power of exponent 1.
int Power2(const TParts& p) { return std::max<int>(p.Exponent, 1) - ExponentBias - 63; }

double DoubleFromBits(bool negative, uint64_t bits) {
    return std::bit_cast<double>(bits | (negative ? uint64_t{1} << 63 : 0));
}

// Shifts right by `shift` (1..64), rounding to nearest with ties to even.
uint64_t ShiftRounded(uint64_t value, int shift) {
    const uint64_t kept = shift >= 64 ? 0 : value >> shift;
    const uint64_t rest = shift >= 64 ? value : value & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) return kept + 1;
    return kept;
}

}  // namespace

TExtended80 DoubleToExtended80(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        // An infinity, or a NaN whose payload (quiet bit first) moves up with it.
        return Pack({negative, MaxExponent, IntegerBit | (fraction << 11)});
    }
    if (exponent == 0) {
        if (fraction == 0) return Pack({negative, 0, 0});
        // Double denormals are normal numbers in the wider exponent range.
        const int shift = std::countl_zero(fraction);
        return Pack({negative, static_cast<uint16_t>(ExponentBias - 1011 - shift), fraction << shift});
    }
    return Pack({negative, static_cast<uint16_t>(exponent - 1023 + ExponentBias), IntegerBit | (fraction << 11)});
}

double Extended80ToDouble(const TExtended80& bytes) {
    const TParts p = Unpack(bytes);
    if (IsInfinite(p)) return DoubleFromBits(p.Negative, uint64_t{0x7FF} << 52);
    if (IsNaN(p)) {
        uint64_t fraction = (p.Mantissa & ~IntegerBit) >> 11;
        if (p.Exponent != MaxExponent || fraction == 0) fraction = uint64_t{1} << 51;
        return DoubleFromBits(p.Negative, (uint64_t{0x7FF} << 52) | fraction);
    }
    if (p.Mantissa == 0) return DoubleFromBits(p.Negative, 0);

    const int leading = std::countl_zero(p.Mantissa);
    const uint64_t mantissa = p.Mantissa << leading;
    // The value is 1.f * 2^unbiased with the top bit of `mantissa` as the 1.
    const int unbiased = Power2(p) - leading + 63;
    if (unbiased > 1023) return DoubleFromBits(p.Negative, uint64_t{0x7FF} << 52);
    if (unbiased >= -1022) {
        uint64_t significand = ShiftRounded(mantissa, 11);
        int biased = unbiased + 1023;
        if (significand >> 53) {  // rounding carried into a new bit
            significand >>= 1;
            ++biased;
        }
        if (biased > 2046) return DoubleFromBits(p.Negative, uint64_t{0x7FF} << 52);
        return DoubleFromBits(p.Negative, (uint64_t(biased) << 52) | (significand & ((uint64_t{1} << 52) - 1)));
    }
    // A double denormal counts units of 2^-1074; rounding up into the smallest
    // normal number sets the exponent bit by itself.
    const int shift = -1011 - unbiased;
    if (shift > 64) return DoubleFromBits(p.Negative, 0);
    return DoubleFromBits(p.Negative, ShiftRounded(mantissa, shift));
}

TExtended80 ExtendedToExtended80(Extended value) {
    if constexpr (!LongDoubleIsExtended) {
        return DoubleToExtended80(static_cast<double>(value));
    } else {
        const bool negative = std::signbit(value);
        if (std::isnan(value)) return Pack({negative, MaxExponent, QuietNaN});
        if (std::isinf(value)) return Pack({negative, MaxExponent, IntegerBit});
        if (value == 0) return Pack({negative, 0, 0});
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
        const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
        const int biased = exponent - 1 + ExponentBias;
        if (biased >= 1) return Pack({negative, static_cast<uint16_t>(biased), mantissa});
        return Pack({negative, 0, mantissa >> (1 - biased)});
    }
}

Extended Extended80ToExtended(const TExtended80& bytes) {
    if constexpr (!LongDoubleIsExtended) {
        return Extended80ToDouble(bytes);
    } else {
        const TParts p = Unpack(bytes);
        const long double sign = p.Negative ? -1.0L : 1.0L;
        if (IsInfinite(p)) return sign * std::numeric_limits<long double>::infinity();
        if (IsNaN(p)) return std::copysign(std::numeric_limits<long double>::quiet_NaN(), sign);
        return sign * std::ldexp(static_cast<long double>(p.Mantissa), Power2(p));
    }
}
