#include "lib/grid/grid_geometry_measure.h"

#include <optional>
#include <utility>

#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/graphics_objects.h"

namespace {

// Every layout measures each title and line height again: a context made
// for each measure would cost more than the measure.
TCanvas& GridMeasureCanvas() {
    thread_local TQzMeasureCanvas measure;
    return measure.Canvas();
}

// What a face's line height depends on.
struct TGridFaceKey {
    String Name;
    int Height = 0;
    TFontStyles Style;
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    int Orientation = 0;
    int PixelsPerInch = 0;
    bool operator==(const TGridFaceKey&) const = default;
};

TGridFaceKey GridFaceKey(const TFont& font) {
    return {font.Name(),  font.Height(),      font.Style(),        font.Charset(),
            font.Pitch(), font.Orientation(), font.PixelsPerInch()};
}

}  // namespace

Integer GridLineHeight(TQzSetFont* font) {
    // Every layout asks for it once for each band, title and row line, mostly
    // in one face: the last face measured keeps its height.
    thread_local std::optional<std::pair<TGridFaceKey, Integer>> last;
    TFont* face = font->GetFont();
    if (!face) return GridCaptionHeight("Hg", font, 1000, false);
    TGridFaceKey key = GridFaceKey(*face);
    if (!last || !(last->first == key)) last.emplace(std::move(key), GridCaptionHeight("Hg", font, 1000, false));
    return last->second;
}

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
