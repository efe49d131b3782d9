#include "platform/rtl/format_settings.h"

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}
