#include "lib/grid/grid_geometry_measure.h"

#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/set_references.h"

Integer GridLineHeight(TQzSetFont* font) { return GridCaptionHeight("Hg", font, 1000, false); }

Integer GridCaptionHeight(const String& text, TQzSetFont* font, Integer width, bool wordWrap, Integer angle) {
    TQzMeasureCanvas measure;
    TRect measured;
    const TRect area{0, 0, width, 1};
    if (angle == 0) {
        DrawCaptionText(measure.Canvas(), area, text, measured, font->GetFont(), clBlack, true, aliLeft, layTop,
                        wordWrap, false, true, false, 0);
    } else {
        TQzTextOptions options;
        options.Angle = angle;
        options.ShowAccelChar = false;
        DrawRotatedText(measure.Canvas(), area, text, measured, font->GetFont(), clBlack, clBlack, true, options);
    }
    return measured.Height();
}
