#include "lib/grid/grid_geometry_measure.h"

#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/set_references.h"

Integer GridLineHeight(TQzSetFont* font) { return GridCaptionHeight("Hg", font, 1000, false); }

namespace {

// Every layout measures each title and line height again: a context made
// for each measure would cost more than the measure.
TCanvas& GridMeasureCanvas() {
    thread_local TQzMeasureCanvas measure;
    return measure.Canvas();
}

}  // namespace

Integer GridCaptionHeight(const String& text, TQzSetFont* font, Integer width, bool wordWrap, Integer angle) {
    TRect measured;
    const TRect area{0, 0, width, 1};
    if (angle == 0) {
        DrawCaptionText(GridMeasureCanvas(), area, text, measured, font->GetFont(), clBlack, true, aliLeft, layTop,
                        wordWrap, false, true, false, 0);
    } else {
        TQzMeasureCanvas measure;
        TQzTextOptions options;
        options.Angle = angle;
        options.ShowAccelChar = false;
        DrawRotatedText(measure.Canvas(), area, text, measured, font->GetFont(), clBlack, clBlack, true, options);
    }
    return measured.Height();
}
