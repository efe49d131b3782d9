// Typed and pasted text through a random mask: the text is either taken as
// a value or refused with the mask engine's errors, never a crash or hang;
// a number taken is shown and read back as the very same number.
#include <cstddef>
#include <algorithm>
#include <cstdint>

#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/mask_typing.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"

namespace {

// Whole numbers and currency amounts must survive their own edit text.
void CheckRoundTrip(const TQzMaskInfo& info, const Variant& value, const TQzFormatLocale& locale) {
    if (VarIsNull(value) || info.FloatFormat) return;
    if (info.DataType != dtyInteger && info.DataType != dtyCurrency) return;
    const String edit = FormatMaskEdit(info, value, 0, dyeYear4, 4, locale);
    const Variant again = MaskTextToValue(info, Null(), edit, 0, dyeYear4, 4, 0, locale);
    if (info.DataType == dtyInteger ? again.AsInt64() != value.AsInt64() : again.AsCurrency() != value.AsCurrency())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    // One byte of settings, one of mask length, the mask, then the text.
    const auto dataType = static_cast<TQzDataType>(data[0] % 7);
    const Integer maxLength = (data[0] >> 3) % 12;
    const size_t maskLength = std::min<size_t>(data[1], size - 2);
    const String mask(reinterpret_cast<const char*>(data + 2), maskLength);
    const String text(reinterpret_cast<const char*>(data + 2 + maskLength), size - 2 - maskLength);
    TQzFormatLocale locale;
    if (data[0] & 0x80) {
        locale.DecimalSeparator = ",";
        locale.ThousandSeparator = "\xC2\xA0";
        locale.DateOrder = 0;
        locale.DateSeparator = ".";
    }
    TQzMaskInfo info;
    try {
        BuildMaskInfo(nullptr, info, dataType, mask, dyeYear4, locale);
    } catch (const Exception&) {
        return 0;
    }
    try {
        CheckRoundTrip(info, MaskTextToValue(info, Null(), text, 0, dyeYear4, 4, maxLength, locale), locale);
    } catch (const Exception&) {}
    // The same text typed into an edit, then taken.
    TQzMaskTextState edit(MaskBlankText(info), 0, 0, (data[0] & 0x40) != 0);
    MaskPasteText(info, edit, 2, maxLength, text, locale);
    Word key = VK_BACK;
    MaskKeyDown(info, edit, 2, maxLength, key, locale);
    MaskDeleteSelection(info, edit, locale);
    try {
        CheckRoundTrip(
            info, MaskTextToValue(info, Variant(45351.75), edit.Text(), 1999, dyeYear4, 2, maxLength, locale), locale);
    } catch (const Exception&) {}
    return 0;
}
