/*
 * Draws a shape in layers: the border first, then a styled background if the set has one, and last
 * the plain fill and outline. Colours come from the given sets, or from the library's defaults
 * where a set is missing. Each border that takes up room shrinks the working rectangle, so the
 * later layers stay inside it. DrawPenBrushShape works from pen and brush looks and DrawShapeSets
 * from bare sets; DrawFullShape merely unpacks a look for the former.
 */
#include "lib/drawing/draw_shape_painters.h"

#include <algorithm>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_rects.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"

namespace {

// The fallback applies only to a missing set; a set that is present is asked for its colour even
// if it is not defined.
TColor ColorOf(TQzSetColor* set, TDefaultColorId fallbackId, TColor fallback) {
    return set ? set->GetColor() : DefaultColor(fallbackId, fallback);
}

TColor FillColorOf(TQzSetBackGround* set) {
    if (set) return set->GetColor();
    TQzDefaultSetBackGround* fallback = GlobalDefaultSetBackGround();
    return fallback ? fallback->GetColor() : clBtnFace;
}

// Three outlines towards the upper left in the first colour, three towards the lower right in the second.
void SixOutlines(TCanvas& canvas, const TRect& r, int b, TQzShapes shape, bool reflection,
                 TQzShapeOrientation orientation, TColor first, TColor second, int width) {
    // These reach b pixels beyond r on the upper left, and the second three as far on the lower
    // right, so callers shrink the rectangle by b first.
    for (auto [dx, dy] : {std::pair{-b, 0}, std::pair{-b, -b}, std::pair{0, -b}})
        DrawShape(canvas, Moved(r, dx, dy), 1, shape, reflection, orientation, brsClear, first, pesSolid, first, width);
    for (auto [dx, dy] : {std::pair{b, 0}, std::pair{b, b}, std::pair{0, b}})
        DrawShape(canvas, Moved(r, dx, dy), 1, shape, reflection, orientation, brsClear, second, pesSolid, second,
                  width);
}

}  // namespace

void DrawPenBrushShape(TCanvas& canvas, TRect rect, TQzBorderStyle borderStyle, int borderWidth, TQzShapes shape,
                       bool reflection, TQzShapeOrientation orientation, bool down, TQzSetBackGround* setBackGround,
                       TQzSetColor* setColor, const TQzBrushLook* brush, const TQzPenLook* pen, bool enabled,
                       int penWidth) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // A positive penWidth overrides the look; without either the width is 1.
    const int width = penWidth > 0 ? penWidth : (pen ? pen->Width : 1);
    const TQzPenStyle penStyle = pen ? pen->Style : pesClear;
    const TColor penColor = ColorOf(pen ? pen->SetColor : nullptr, dciColBox, clBlack);
    // The border is never wider than the pen: a border of 5 with a pen of 3 becomes 3. The
    // outlines are moved by this amount, and a larger move would leave gaps between them.
    borderWidth = std::clamp(borderWidth, 1, std::max(width, 1));

    TQzSetBackGround* fillSet = nullptr;
    TQzBrushStyle fillStyle = brsClear;
    if (brush) {
        // Beside a brush look the separate set wins only when it is defined. Without a brush look
        // any set given is used, with a solid fill.
        fillSet = setBackGround && setBackGround->IsDefined() ? setBackGround : brush->SetBackGround;
        fillStyle = brush->Style;
    } else if (setBackGround) {
        fillSet = setBackGround;
        fillStyle = brsSolid;
    }
    const TColor fillColor = FillColorOf(fillSet);
    const bool visiblePen = penStyle != pesClear;

    if (borderStyle == bosSingle || borderStyle == bos3D) {
        // The disabled colour comes before the colour set, so a disabled shape ignores its own
        // border colour.
        const TColor single = !enabled                            ? DefaultColor(dci3DMLight, clSilver)
                              : setColor && setColor->IsDefined() ? setColor->GetColor()
                                                                  : DefaultColor(dciColBox, clBlack);
        TColor first = DefaultColor(dci3DLight, clBtnHighlight), second = DefaultColor(dci3DShadow, clBtnShadow);
        if (borderStyle == bosSingle) first = second = single;
        if (shape == shaRectangle && borderWidth == 1) {
            if (borderStyle == bosSingle) DrawFrame3D(canvas, rect, single, single, false);
            else DrawFrame3D(canvas, rect, first, second, down);
            rect = Inset(rect, 1);
        } else {
            // The outlines have no pressed state of their own, so it is shown by exchanging the
            // light and the dark colour.
            if (borderStyle == bos3D && down) std::swap(first, second);
            // Six outlines are used only when a fill or pen follows to draw over the shape they
            // surround. With neither, their inner lines would stay visible, so one outline, or a
            // light and dark pair, is drawn instead.
            if (fillStyle != brsClear || visiblePen) {
                rect = Inset(rect, borderWidth);
                SixOutlines(canvas, rect, borderWidth, shape, reflection, orientation, first, second, width);
            } else if (borderStyle == bosSingle) {
                DrawShape(canvas, rect, 1, shape, reflection, orientation, brsClear, single, pesSolid, single, width);
            } else {
                // One pixel is taken off so that the second outline, moved by 1, 1, still ends at
                // the original edge: 0 to 20 becomes 0 to 19, then 1 to 20.
                const TRect narrowed = Rect(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1);
                DrawShape(canvas, narrowed, 1, shape, reflection, orientation, brsClear, first, pesSolid, first, width);
                DrawShape(canvas, Moved(narrowed, 1, 1), 1, shape, reflection, orientation, brsClear, second, pesSolid,
                          second, width);
            }
        }
    }
    if (fillStyle == brsSolid && fillSet) {
        TQzPkgDisplaySetBackGround* record = fillSet->GetSet();
        if (record && record->Style() != bgsPlain) {
            FillShapeBackGround(canvas, rect, record->Style(), record->Color1(), record->Color2(), record->Color(),
                                shape, reflection, orientation, &record->Image(), record->Transparent(), width,
                                penStyle, down, 0);
            // The background is already painted; clearing the style leaves only the outline to the
            // call below, which would otherwise cover it with the plain colour.
            fillStyle = brsClear;
        }
    }
    // Skipped when both are clear, because DrawShape replaces a clear pen by one in the brush's
    // colour and would still leave a line.
    if (fillStyle != brsClear || visiblePen)
        DrawShape(canvas, rect, 2, shape, reflection, orientation, fillStyle, fillColor, penStyle, penColor, width);
}

void DrawShapeSets(TCanvas& canvas, TRect rect, TQzBorderStyle borderStyle, TQzShapes shape, bool reflection,
                   TQzShapeOrientation orientation, bool down, TQzSetBackGround* setBackGround, TQzSetColor* setColor,
                   int penWidth) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    int width = std::max(penWidth, 1);
    // The requested width counts only for a single border; otherwise the shape is drawn with a
    // width of 1.
    if (borderStyle != bosSingle) width = 1;
    if (borderStyle == bos3D) {
        TColor first = DefaultColor(dci3DLight, clBtnHighlight), second = DefaultColor(dci3DShadow, clBtnShadow);
        if (down) std::swap(first, second);
        if (shape == shaRectangle) {
            // The colours were already exchanged for the pressed state, so the frame is given
            // false.
            DrawFrame3D(canvas, rect, first, second, false);
            rect = Inset(rect, 1);
        } else {
            rect = Inset(rect, 1);
            SixOutlines(canvas, rect, 1, shape, reflection, orientation, first, second, 1);
        }
    }
    bool plainFill = true;
    TColor fillColor = FillColorOf(setBackGround);
    if (TQzPkgDisplaySetBackGround* record = setBackGround ? setBackGround->GetSet() : nullptr) {
        // The record's own colour replaces the one from the set, also for the plain style.
        fillColor = record->Color();
        if (record->Style() != bgsPlain) {
            FillShapeBackGround(canvas, rect, record->Style(), record->Color1(), record->Color2(), record->Color(),
                                shape, reflection, orientation, &record->Image(), record->Transparent(), width,
                                pesSolid, down, 0);
            plainFill = false;
        }
    }
    // After a styled fill only a single border still needs drawing, with a clear brush. A plain
    // fill without that border passes a clear pen, which DrawShape turns into the fill colour.
    if (plainFill || borderStyle == bosSingle) {
        const TColor lineColor = ColorOf(setColor, dciColBox, clBlack);
        DrawShape(canvas, rect, 2, shape, reflection, orientation, plainFill ? brsSolid : brsClear, fillColor,
                  borderStyle == bosSingle ? pesSolid : pesClear, lineColor, width);
    }
}

void DrawFullShape(TCanvas& canvas, const TRect& rect, const TQzFullShapeLook& s, TQzSetBackGround* setBackGround) {
    // A pen width of 0 lets the pen look decide.
    DrawPenBrushShape(canvas, rect, s.BorderStyle, s.BorderWidth, s.Shape, s.Reflection, s.Orientation, s.Down,
                      setBackGround, nullptr, s.Brush, s.Pen, true, 0);
}

void DrawFullShapeShadow(TCanvas& canvas, const TRect& rect, const TQzFullShapeLook& s) {
    const TColor shadow = DefaultColor(dciColShadow, clBtnShadow);
    // A hatched or missing brush casts only an outline, while solid and grid brushes cast a filled
    // silhouette.
    const bool solid = s.Brush && (s.Brush->Style == brsSolid || s.Brush->Style == brsGrid);
    DrawShape(canvas, rect, 2, s.Shape, s.Reflection, s.Orientation, solid ? brsSolid : brsClear, shadow, pesSolid,
              shadow, s.Pen ? s.Pen->Width : 1);
}
