/*
 * Computes tick spacing and numbers for a ruler from its unit and zoom. Spacing and number are
 * multiplied by the same label factor, so a tick keeps matching the length its number states.
 */
#include "lib/bars/ruler_scale.h"

#include "lib/foundation/masks/value_format.h"
#include "lib/foundation/values/format_locale.h"

namespace {

// The label factors by the highest zoom each one serves.
struct TRulerFactorStep {
    Integer UpToZoom;
    Extended Factor;
};
// The first entry that reaches the zoom wins, so the limits must stay ascending. They are
// inclusive: 125 gives 1, 126 gives 0.5.
constexpr TRulerFactorStep RulerFactorSteps[] = {{4, 25}, {8, 20},  {14, 10},   {25, 5},     {35, 4},
                                                 {50, 2}, {125, 1}, {250, 0.5}, {400, 0.25}, {500, 0.2}};

}  // namespace

Extended RulerLabelFactor(Integer zoom) {
    // A zoom of 1 gives 100 and 2 gives 50. The caller must pass a zoom above 0.
    if (zoom < 3) return 100.0L / Extended(zoom);
    for (const TRulerFactorStep& step : RulerFactorSteps)
        if (zoom <= step.UpToZoom) return step.Factor;
    return 0.1L;
}

Extended RulerTickStep(TQzUnit units, Integer zoom, Integer pixelsPerInch) {
    Extended base = 10;
    switch (units) {
        case ruuCentimeter:
        case ruuMillimeter: base = Extended(pixelsPerInch) / 2.54L / 5; break;
        case ruuInch: base = Extended(pixelsPerInch) / 5; break;
        case ruuPixel: base = 10; break;
    }
    // At 96 pixels per inch, centimetres step by about 7.56 pixels at zoom 100, and again at 200,
    // where the factor is 0.5.
    return Extended(zoom) * base / 100 * RulerLabelFactor(zoom);
}

Extended RulerLabelValue(TQzUnit units, Integer tick, Integer zoom) {
    // Tick 5 at zoom 100 reads 1 centimetre or inch, 10 millimetres or 50 pixels.
    Extended base = Extended(tick) / 5;
    if (units == ruuMillimeter) base = Extended(tick) * 2;
    else if (units == ruuPixel) base = Extended(tick) * 10;
    return base * RulerLabelFactor(zoom);
}

String RulerLabelText(Extended value) { return FormatFloatEdit(double(value), ">&", 0, 2, ActiveFormatLocale()); }
