/*
 * Expands a format string with a list of typed arguments. TFormatter::Run copies literal text, and
 * at each percent sign ParseSpec reads the specifier, NextArg supplies the argument, Convert makes
 * the text and Pad brings it to the width. FNext is the shared argument cursor: a '*' advances it,
 * an index resets it, and the converted argument is taken last. Malformed specifiers, missing
 * arguments and mismatched types end in Invalid, which raises EConvertError. Floating-point and
 * Currency arguments go through TFloatDecimal and FormatDecimal.
 */
#include "platform/rtl/format.h"

#include <algorithm>
#include <limits>

#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/float_decimal.h"
#include "platform/rtl/unicode.h"

namespace {

// A width or precision beyond this is a mistake, not a request for megabytes
// of padding.
constexpr int MaxFieldSize = 1 << 16;

// A Width or Precision of -1 means not given, which differs from 0: "%.0f" shows no decimals, "%f"
// shows two.
struct TSpec {
    bool LeftAlign = false;
    int Width = -1;
    int Precision = -1;
    char Type = 0;  // lower case
};

// Good for one Run, since FNext is not reset. It keeps views and a reference, so the format,
// arguments and settings must outlive it.
class TFormatter {
public:
    TFormatter(std::string_view fmt, std::span<const TVarRec> args, const TFormatSettings& settings)
        : FFormat(fmt), FArgs(args), FSettings(settings) {}

    String Run() {
        String out;
        out.reserve(FFormat.size());
        size_t i = 0;
        while (i < FFormat.size()) {
            const auto percent = FFormat.find('%', i);
            out.append(FFormat.substr(i, percent == std::string_view::npos ? std::string_view::npos : percent - i));
            if (percent == std::string_view::npos) break;
            i = percent + 1;
            if (i < FFormat.size() && FFormat[i] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Parsed in a statement of its own, before NextArg, because a '*' takes its argument
            // first: "%*d" with 5 and 42 reads 5 as the width, then converts 42.
            const TSpec spec = ParseSpec(i);
            Pad(out, Convert(spec, NextArg()), spec);
        }
        return out;
    }

private:
    // Being noreturn, it lets the callers end a branch here without a return value.
    [[noreturn]] void Invalid() const {
        throw EConvertError("Format '" + String(FFormat) + "' invalid or incompatible with argument");
    }

    const TVarRec& NextArg() {
        // Also catches an index beyond the list, which ParseSpec stores unchecked.
        if (FNext >= FArgs.size()) Invalid();
        return FArgs[FNext++];
    }

    // Digits or '*'; -1 when neither stands at i.
    int ParseNumber(size_t& i) {
        if (i < FFormat.size() && FFormat[i] == '*') {
            ++i;
            const TVarRec& arg = NextArg();
            if (arg.Kind() != TVarRec::vtInteger && arg.Kind() != TVarRec::vtInt64) Invalid();
            if (arg.IntValue() < 0 || arg.IntValue() > MaxFieldSize) Invalid();
            return static_cast<int>(arg.IntValue());
        }
        if (i >= FFormat.size() || FFormat[i] < '0' || FFormat[i] > '9') return -1;
        int value = 0;
        for (; i < FFormat.size() && FFormat[i] >= '0' && FFormat[i] <= '9'; ++i) {
            value = value * 10 + (FFormat[i] - '0');
            // Checked after each digit, so `value` stays small enough that the next multiplication
            // cannot overflow.
            if (value > MaxFieldSize) Invalid();
        }
        return value;
    }

    // [index:][-][width][.precision]type, starting after the '%'.
    TSpec ParseSpec(size_t& i) {
        TSpec spec;
        // This number may be an index or the width; only a following ':' tells. "%1:-8.3f" reads 1
        // as the index, then left alignment, width 8 and precision 3.
        int number = ParseNumber(i);
        if (number >= 0 && i < FFormat.size() && FFormat[i] == ':') {
            // Later specifiers continue from here: "%1:s %s" uses arguments 1 and 2, and "%0:s
            // %0:s" repeats the first.
            FNext = static_cast<size_t>(number);
            ++i;
            number = -1;
        }
        // Skipped when the first number was the width, so a '-' must stand before the width, not
        // after it.
        if (number < 0) {
            if (i < FFormat.size() && FFormat[i] == '-') {
                spec.LeftAlign = true;
                ++i;
            }
            number = ParseNumber(i);
        }
        spec.Width = number;
        if (i < FFormat.size() && FFormat[i] == '.') {
            ++i;
            // A point without a number means precision 0, not "not given".
            spec.Precision = std::max(0, ParseNumber(i));
        }
        if (i >= FFormat.size()) Invalid();
        const char type = FFormat[i++];
        spec.Type = type >= 'A' && type <= 'Z' ? static_cast<char>(type - 'A' + 'a') : type;
        return spec;
    }

    static bool IsInteger(const TVarRec& arg) {
        return arg.Kind() == TVarRec::vtInteger || arg.Kind() == TVarRec::vtInt64 || arg.Kind() == TVarRec::vtUInt64;
    }

    // The length test also keeps the subtraction from going negative; a precision of -1 adds
    // nothing.
    static String ZeroPad(String digits, int precision) {
        if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
        return digits;
    }

    String Convert(const TSpec& spec, const TVarRec& arg) {
        switch (spec.Type) {
            case 'd': return Decimal(spec, arg, false);
            case 'u': return Decimal(spec, arg, true);
            case 'x': return Hex(spec, arg);
            case 'e':
            case 'f':
            case 'g':
            case 'n':
            case 'm': return Float(spec, arg);
            case 'p':
                if (arg.Kind() != TVarRec::vtPointer) Invalid();
                // Two hex digits for each byte of a pointer; the precision is not used.
                return IntToHexBits(reinterpret_cast<uintptr_t>(arg.Pointer()), 2 * sizeof(void*));
            case 's': return Text(spec, arg);
            default: Invalid();
        }
    }

    // The precision counts digits only and the minus comes on top: "%.5d" turns -42 into -00042. A
    // vtUInt64 argument reads the same under d and u.
    String Decimal(const TSpec& spec, const TVarRec& arg, bool asUnsigned) {
        if (!IsInteger(arg)) Invalid();
        UInt64 magnitude;
        bool negative = false;
        if (arg.Kind() == TVarRec::vtUInt64) {
            magnitude = static_cast<UInt64>(arg.IntValue());
        } else if (asUnsigned) {
            // A negative value reads as the unsigned number of its bits.
            magnitude = arg.Kind() == TVarRec::vtInteger ? static_cast<UInt64>(static_cast<uint32_t>(arg.IntValue()))
                                                         : static_cast<UInt64>(arg.IntValue());
        } else {
            negative = arg.IntValue() < 0;
            // Negated as unsigned, because the most negative Int64 has no positive counterpart.
            magnitude =
                negative ? UInt64{0} - static_cast<UInt64>(arg.IntValue()) : static_cast<UInt64>(arg.IntValue());
        }
        const String digits = ZeroPad(std::to_string(magnitude), spec.Precision);
        return negative ? "-" + digits : digits;
    }

    String Hex(const TSpec& spec, const TVarRec& arg) {
        if (!IsInteger(arg)) Invalid();
        // A vtInteger is cut to 32 bits first, so -1 gives eight hex digits instead of the sixteen
        // of a sign-extended value.
        const UInt64 bits = arg.Kind() == TVarRec::vtInteger ? static_cast<uint32_t>(arg.IntValue())
                                                             : static_cast<UInt64>(arg.IntValue());
        return ZeroPad(IntToHexBits(bits, 0), spec.Precision);
    }

    // Takes vtExtended and vtCurrency only; an integer argument is invalid here. For e and g the
    // precision counts significant digits, for f, n and m it counts decimals.
    String Float(const TSpec& spec, const TVarRec& arg) {
        TFloatDecimal d;
        if (arg.Kind() == TVarRec::vtExtended) d = FloatDecimal(arg.FloatValue(), MaxFloatDigits);
        else if (arg.Kind() == TVarRec::vtCurrency) d = CurrencyDecimal(Currency::FromRaw(arg.IntValue()));
        else Invalid();
        const int p = spec.Precision;
        constexpr int general = 15;
        switch (spec.Type) {
            case 'e':
                // Three exponent digits at least: "%.3e" of 1234.5 gives 1.23E+003.
                return FormatDecimal(d, ffExponent, std::clamp(p < 0 ? general : p, 1, MaxFloatDigits), 3, FSettings);
            case 'g':
                return FormatDecimal(d, ffGeneral, std::clamp(p < 0 ? general : p, 1, MaxFloatDigits), 0, FSettings);
            // Fifteen significant digits, so a value from 1E15 up does not fit the fixed form and
            // FormatDecimal switches to the general one.
            case 'f': return FormatDecimal(d, ffFixed, general, p < 0 ? 2 : p, FSettings);
            case 'n': return FormatDecimal(d, ffNumber, general, p < 0 ? 2 : p, FSettings);
            default: return FormatDecimal(d, ffCurrency, general, p < 0 ? FSettings.CurrencyDecimals : p, FSettings);
        }
    }

    String Text(const TSpec& spec, const TVarRec& arg) {
        // A local copy that `text` may point to, so it must live until the String is built at the
        // end.
        const char ch = static_cast<char>(arg.IntValue());
        std::string_view text;
        if (arg.Kind() == TVarRec::vtChar) text = std::string_view(&ch, 1);
        else if (arg.Kind() == TVarRec::vtString) text = arg.Text();
        else Invalid();
        // The precision counts characters, so the cut is converted to a byte position and does not
        // split a UTF-8 sequence.
        if (spec.Precision >= 0) text = text.substr(0, Utf8Prefix(text, spec.Precision));
        return String(text);
    }

    // Bytes of the first `count` characters.
    static size_t Utf8Prefix(std::string_view text, int count) {
        return static_cast<size_t>(CharToByteIndex(text, count));
    }

    static int CharCount(std::string_view text) { return static_cast<int>(Utf8CharCount(text)); }

    static void Pad(String& out, const String& text, const TSpec& spec) {
        // Counts characters rather than bytes, so accented text lines up. Without a width, or with
        // longer text, the fill is not positive and the text goes out whole.
        const int fill = spec.Width - CharCount(text);
        if (fill > 0 && !spec.LeftAlign) out.append(fill, ' ');
        out += text;
        if (fill > 0 && spec.LeftAlign) out.append(fill, ' ');
    }

    std::string_view FFormat;
    std::span<const TVarRec> FArgs;
    const TFormatSettings& FSettings;
    size_t FNext = 0;
};

}  // namespace

// The list's array lives until the caller's full expression ends, so the span over it stays valid
// for the call.
String Format(std::string_view fmt, std::initializer_list<TVarRec> args) {
    return Format(fmt, std::span<const TVarRec>(args.begin(), args.size()), FormatSettings());
}

String Format(std::string_view fmt, std::initializer_list<TVarRec> args, const TFormatSettings& settings) {
    return Format(fmt, std::span<const TVarRec>(args.begin(), args.size()), settings);
}

String Format(std::string_view fmt, std::span<const TVarRec> args) { return Format(fmt, args, FormatSettings()); }

String Format(std::string_view fmt, std::span<const TVarRec> args, const TFormatSettings& settings) {
    return TFormatter(fmt, args, settings).Run();
}
