// Typed dates and user-chosen formats: parsing and formatting must never
// crash, hang or grow without bound, whatever the text.
#include <cstddef>
#include <cstdint>

#include "platform/rtl/datetime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    TDateTime value = 0;
    if (TryStrToDateTime(text, value)) {
        // What was read must print and read back as a date and time.
        TDateTime again = 0;
        if (!TryStrToDateTime(DateTimeToStr(value), again)) __builtin_trap();
    }
    TFormatSettings settings;
    settings.ShortDateFormat = text;
    FormatDateTime(text, 45351.75, settings);
    FormatDateTime("c", -1.25, settings);
    return 0;
}
