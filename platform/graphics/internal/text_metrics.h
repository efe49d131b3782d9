#pragma once
// The TEXTMETRIC of a realised font, shared by GetTextMetrics and font enumeration.
#include "platform/graphics/internal/fonts.h"
#include "platform/graphics/text_output.h"

namespace gdi {

TEXTMETRIC TextMetricsOf(const TFontFace& face);

}  // namespace gdi
