#include "lib/grid/grid_geometry_measure.h"

#include <algorithm>
#include <limits>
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

// The font is the face of the key, told without a key of its own.
bool HasFace(const TQzGridFaceKey& key, const TFont& font) {
    return key.Height == font.Height() && key.Style == font.Style() && key.Charset == font.Charset() &&
           key.Pitch == font.Pitch() && key.Orientation == font.Orientation() &&
           key.PixelsPerInch == font.PixelsPerInch() && key.Name == font.Name();
}

TQzGridFaceKey GridFaceKey(const TFont& font) {
    return {font.Name(),  font.Height(),      font.Style(),        font.Charset(),
            font.Pitch(), font.Orientation(), font.PixelsPerInch()};
}

}  // namespace

Integer GridLineHeight(TQzSetFont* font) {
    // Every layout asks for it once for each band, title and row line, mostly
    // in one face: the last face measured keeps its height.
    thread_local std::optional<std::pair<TQzGridFaceKey, Integer>> last;
    TFont* face = font->GetFont();
    if (!face) return GridCaptionHeight("Hg", font, 1000, false);
    if (!last || !HasFace(last->first, *face))
        last.emplace(GridFaceKey(*face), GridCaptionHeight("Hg", font, 1000, false));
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

Integer TQzGridKeptCaptionHeight::Height(const String& text, TQzSetFont* font, Integer width, bool wordWrap,
                                         Integer angle) {
    // A handful of spans holds what the widths of one column come back to.
    constexpr size_t KeptSpans = 8;
    const TFont* face = font->GetFont();
    if (!face) return GridCaptionHeight(text, font, width, wordWrap, angle);
    if (!FKey || FKey->Text != text || FKey->WordWrap != wordWrap || FKey->Angle != angle ||
        !HasFace(FKey->Face, *face)) {
        FKey.emplace(TKey{text, GridFaceKey(*face), wordWrap, angle});
        FSpans.clear();
        FNextSpan = 0;
        if (angle == 0) {
            // Unwrapped, a caption is as high in every width.
            TRect measured;
            DrawCaptionText(GridMeasureCanvas(), TRect{0, 0, 1, 1}, text, measured, font->GetFont(), clBlack, true,
                            aliLeft, layTop, false, false, true, false, 0);
            FSpans.push_back({wordWrap ? measured.Width() : std::numeric_limits<Integer>::min(),
                              std::numeric_limits<Integer>::max(), measured.Height()});
        }
    }
    for (const TSpan& span : FSpans)
        if (width >= span.Low && width <= span.High) return span.Height;
    TRect measured;
    Integer height = 0;
    TSpan span{width, width, 0};
    if (angle == 0) {
        DrawCaptionText(GridMeasureCanvas(), TRect{0, 0, width, 1}, text, measured, font->GetFont(), clBlack, true,
                        aliLeft, layTop, true, false, true, false, 0);
        height = measured.Height();
        span.Low = std::min(measured.Width(), width);
    } else {
        height = GridCaptionHeight(text, font, width, wordWrap, angle);
    }
    span.Height = height;
    if (FSpans.size() < KeptSpans) {
        FSpans.push_back(span);
    } else {
        // The first span, the unwrapped one where there is one, stays.
        FSpans[1 + FNextSpan] = span;
        FNextSpan = (FNextSpan + 1) % (KeptSpans - 1);
    }
    return height;
}
