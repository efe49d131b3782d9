// Numbers typed or read from files, pictures and format strings chosen by
// users, and ANSI/UTF-8 conversion: never a crash, a hang or unbounded growth,
// and what is read back must be what was written.
#include <cstddef>
#include <cstdint>

#include "platform/rtl/ansi.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);

    Int64 integer = 0;
    if (TryStrToInt64(text, integer) && StrToInt64(IntToStr(integer)) != integer) __builtin_trap();
    Currency money;
    if (TryStrToCurr(text, money) && StrToCurr(CurrToStr(money)) != money) __builtin_trap();
    Extended number = 0;
    if (TryStrToFloat(text, number)) {
        FloatToStr(number);
        FloatToStrF(number, ffCurrency, 18, 18);
    }

    FormatFloat(text, -1234.5678);
    FormatFloat(text, 0);
    try {
        Format(text, {42, -7.25, "abc", Currency::FromRaw(5), 'c', nullptr, 3});
    } catch (const EConvertError&) {}

    const std::string ansi = Utf8ToAnsi(text);
    if (ansi.size() > text.size() || Utf8ToAnsi(AnsiToUtf8(ansi)) != ansi) __builtin_trap();
    return 0;
}
