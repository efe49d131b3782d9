/*
 * Reports font metrics, measures text and draws a single line of it in a device context's selected
 * font. ExtTextOut does the drawing and TextOut forwards to it. It measures the run, finds the
 * cell's corner from the alignment, turns that by the font's escapement, then paints backgrounds
 * and lastly the glyphs. With TA_UPDATECP it also reads and moves the current position held in the
 * context's state.
 */
#include "platform/graphics/text_output.h"

#include <cmath>

#include "platform/graphics/dc.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/paint.h"
#include "platform/graphics/text_cells.h"
#include "platform/graphics/text_metrics.h"

using namespace gdi;

namespace gdi {

TEXTMETRIC TextMetricsOf(const TFontFace& face) {
    const LOGFONT& lf = face.Logical;
    TEXTMETRIC tm;
    tm.tmHeight = face.Height();
    tm.tmAscent = face.Ascent;
    tm.tmDescent = face.Descent;
    tm.tmInternalLeading = face.InternalLeading;
    tm.tmExternalLeading = face.ExternalLeading;
    tm.tmAveCharWidth = face.AveCharWidth;
    tm.tmMaxCharWidth = face.MaxCharWidth;
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // The requested family wins; the face's own is used when the request leaves it open.
    Byte family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_DONTCARE) family = face.Family;
    tm.tmPitchAndFamily =
        family | (face.FixedPitch ? 0 : TMPF_FIXED_PITCH) | (face.Outline ? TMPF_VECTOR | TMPF_TRUETYPE : 0);
    tm.tmCharSet = lf.lfCharSet;
    // A symbol face reports its own character set whatever was requested, and a default request is
    // reported as ANSI.
    if (face.Symbol) tm.tmCharSet = SYMBOL_CHARSET;
    else if (lf.lfCharSet == DEFAULT_CHARSET) tm.tmCharSet = ANSI_CHARSET;
    return tm;
}

}  // namespace gdi

bool GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
    TDcObject* dc = FindDC(handle);
    if (!dc || !metrics) return false;
    *metrics = TextMetricsOf(*dc->State().Font->Face());
    return true;
}

bool GetTextExtentPoint32(HDC handle, const String& text, TSize* size) {
    TDcObject* dc = FindDC(handle);
    if (!dc || !size) return false;
    // The face is held in a local because the run is given a raw pointer to it. The height does
    // not depend on the text, so an empty string still has a full cell's height.
    const auto face = dc->State().Font->Face();
    *size = {MeasureRun(TTextRun{face.get(), text, {}}), face->Height()};
    return true;
}

bool ExtTextOut(HDC handle, int x, int y, unsigned options, const TRect* rect, const String& text) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return false;
    TDcState& state = dc->State();
    const auto face = state.Font->Face();
    const TTextRun run{face.get(), text, {}};
    const int width = MeasureRun(run);
    const unsigned align = state.TextAlign;
    const TPoint reference = (align & TA_UPDATECP) ? state.CurrentPos : TPoint{x, y};

    // The cell's top-left corner relative to the reference point, before turning.
    double ox = 0, oy = 0;
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the wider masks
    // are compared whole and first. The halving is in integers: a width of 15 gives -7.
    if ((align & TA_CENTER) == TA_CENTER) ox = -width / 2;
    else if (align & TA_RIGHT) ox = -width;
    if ((align & TA_BASELINE) == TA_BASELINE) oy = -face->Ascent;
    else if (align & TA_BOTTOM) oy = -face->Height();
    const TTextFrame frame(face->Escapement);
    // Done before the visibility test, so the position moves even when nothing is drawn. Unturned
    // text 40 wide moves it 40 right when left-aligned, 40 left when right-aligned and not at all
    // when centred. `reference` is a copy and keeps the old point for the drawing below.
    if (align & TA_UPDATECP) {
        const double advance = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -width : width;
        const TPointF moved = frame.Turn(advance, 0);
        state.CurrentPos = {reference.X + static_cast<int>(std::lround(moved.X)),
                            reference.Y + static_cast<int>(std::lround(moved.Y))};
    }

    const TDrawTarget& target = dc->Target();
    if (target.Empty()) return true;
    TRegion clip = target.Clip;
    if (rect && (options & ETO_CLIPPED)) clip.Intersect(dc->ToDevice(*rect));
    const uint32_t background = dc->Pixel(state.BkColor);
    // Uses the target's own clip, not the narrowed one, and comes before the text so as not to
    // cover it.
    if (rect && (options & ETO_OPAQUE))
        PaintCoverage(target, TRegion(dc->ToDevice(*rect)), TPaintSource::Solid(background), R2_COPYPEN);
    const TPoint device = dc->ToDevice(reference);
    const TPointF corner = frame.Turn(ox, oy);
    const TPointF origin{device.X + corner.X, device.Y + corner.Y};
    if (state.BkMode == OPAQUE) {
        // The cell turns with the text, so it is built as a region and then cut to the clip that
        // the glyphs use.
        TRegion cell = frame.Cell(origin, width, face->Height(), clip.Bounds());
        cell.Intersect(clip);
        PaintCoverage(target, cell, TPaintSource::Solid(background), R2_COPYPEN);
    }
    DrawRun(*dc, run, origin, dc->Resolve(state.TextColor), clip);
    return true;
}

bool TextOut(HDC dc, int x, int y, const String& text) { return ExtTextOut(dc, x, y, 0, nullptr, text); }
