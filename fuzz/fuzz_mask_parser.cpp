// Mask texts chosen by designers and read from form files: every text is
// either a mask or refused with the mask error, never a crash, a hang or a
// picture without bound; what parses must show values and blank texts.
#include <cstddef>
#include <cstdint>

#include "lib/foundation/masks/mask_chars.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/mask_info.h"
#include "platform/rtl/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const auto dataType = static_cast<TQzDataType>(data[0] % 7);
    const auto dateYear = static_cast<TQzDateYear>(data[1] % 3);
    const String text(reinterpret_cast<const char*>(data + 2), size - 2);
    TQzFormatLocale locale;
    if (data[1] & 0x80) {
        locale.DateOrder = 2;
        locale.TimeSeparator = "\xE2\x88\xB6";  // a ratio sign: one character, three bytes
        locale.TimeAMString = "vorm.";
    }
    TQzMaskInfo info;
    try {
        BuildMaskInfo(nullptr, info, dataType, text, dateYear, locale);
    } catch (const Exception&) {
        return 0;
    }
    const TQzCharList picture = SplitChars(info.Picture);
    if (static_cast<Integer>(picture.size()) > MaxPictureLength) __builtin_trap();
    // The blank text has the picture's shape and reads back as no value.
    const String blank = MaskBlankText(info);
    if (SplitChars(blank).size() != picture.size()) __builtin_trap();
    if (IsTextDataType(dataType) && !UnmaskText(info, blank, locale).empty() && info.BlankChar != " ") __builtin_trap();
    FormatMaskValue(info, Variant(-1234.5), 12, dateYear, 2, locale);
    FormatMaskEdit(info, Variant(45351.75), 12, dateYear, -1, locale);
    FormatMaskCurrency(info, Variant(Int64(7)), 0, 3, "EUR", dateYear, 0, locale);
    return 0;
}
