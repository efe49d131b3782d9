/*
 * Measures and draws check and radio marks by choosing what belongs to the state and leaving the
 * painting to the image, caption and shape functions. Both entry points have two separate modes:
 * measuring sets markRect at the origin and returns, while drawing leaves markRect alone and
 * centres the mark in rect. The text size comes from one helper in both modes, so the box drawn
 * around a text matches the size reported for it.
 */
#include "lib/drawing/draw_marks.h"

#include <algorithm>
#include <climits>

#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_rects.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"

namespace {

TRect Centred(const TRect& rect, int w, int h) {
    // A mark larger than rect is not cut but overhangs both sides: a width of 14 in a rectangle
    // from 0 to 10 runs from -2 to 12.
    const int x = rect.Left + (rect.Width() - w) / 2, y = rect.Top + (rect.Height() - h) / 2;
    return Rect(x, y, x + w, y + h);
}

TQzTextOptions CentredText() {
    TQzTextOptions o;
    o.Alignment = aliCenter;
    o.Layout = layCenter;
    return o;
}

TSize MeasureText(TCanvas& canvas, const String& text, TQzSetFont* font) {
    TRect r;
    // The empty rectangle and default options let the caption call report the text's own extent in
    // r.
    DrawCaption(canvas, Rect(0, 0, 0, 0), fosNormal, r, text, font, nullptr, nullptr, nullptr, true, 1, true, false,
                TQzTextOptions{});
    return {r.Width(), r.Height()};
}

TSize CheckTextSize(TCanvas& canvas, const TQzSingleCheckLook& c, bool allowGrayed) {
    TSize size{0, 0};
    // Takes the largest width and height over the states, so the mark keeps its size when the
    // state changes. The grayed text counts only if that state can occur.
    auto take = [&](const String& text) {
        const TSize s = MeasureText(canvas, text, c.SetFont);
        size.cx = std::max(size.cx, s.cx);
        size.cy = std::max(size.cy, s.cy);
    };
    take(c.TextUnChecked);
    if (allowGrayed) take(c.TextGrayed);
    take(c.TextChecked);
    // The 2 extra pixels leave one on each side for the outline: texts of 20 x 12 and 26 x 12 give
    // 28 x 14.
    return {size.cx + 2, size.cy + 2};
}

TSize CheckImageSize(TCanvas& canvas, const TQzSingleCheckLook& c) {
    // Both sides must be set for the configured size to count; otherwise the images are measured.
    if (c.Image.Width >= 1 && c.Image.Height >= 1) return {c.Image.Width, c.Image.Height};
    // Starting from INT_MAX lets the first image set the size. Width and height then shrink
    // separately, so images of 16 x 12 and 14 x 14 give 14 x 12. Measuring as istUp counts one
    // frame of a strip.
    int w = INT_MAX, h = INT_MAX;
    for (TQzMemoryImage* image : {c.Checked, c.UnChecked, c.Grayed}) {
        TRect r;
        DrawMemoryImage(canvas, Rect(0, 0, 0, 0), image, r, false, 0, 0, false, false, istUp, true);
        w = std::min(w, r.Width());
        h = std::min(h, r.Height());
    }
    return {w, h};
}

void DrawMarkShape(TCanvas& canvas, const TRect& rect, const TQzMarkShapeLook& shape, TQzSetBackGround* fill, bool down,
                   bool enabled) {
    const TRect r = Inset(Centred(rect, shape.Width, shape.Height), 1);
    DrawPenBrushShape(canvas, r, shape.BorderStyle, 1, shape.Shape, shape.Reflection, shape.Orientation, down, fill,
                      nullptr, nullptr, shape.Pen, enabled, 0);
}

void DrawMarkImage(TCanvas& canvas, const TRect& rect, TQzMemoryImage* image, const TQzMarkImageLook& look) {
    TRect r;
    // The state is istUp even for disabled marks, because the caller has already picked the image;
    // istDisabled would add the generated grey look to it.
    DrawMemoryImage(canvas, rect, image, r, false, look.Height, look.Width, look.Stretch, look.Transparent, istUp,
                    false);
}

bool Named(TQzSetColor* set) { return set && set->IsDefined(); }
bool Named(TQzSetBackGround* set) { return set && set->IsDefined(); }

}  // namespace

void DrawSingleCheck(TCanvas& canvas, const TRect& rect, const TQzSingleCheckLook& c, TRect& markRect, bool measure,
                     bool enabled, TQzSetColor* setColor, bool allowGrayed, TQzCheckState state) {
    if (measure) {
        TSize size{0, 0};
        if (c.Style == cksText) size = CheckTextSize(canvas, c, allowGrayed);
        else if (c.Style == cksImage) size = CheckImageSize(canvas, c);
        else size = {c.Shape.Width, c.Shape.Height};
        markRect = Rect(0, 0, size.cx, size.cy);
        return;
    }
    // Done ahead of the switch so that all three styles treat a grayed state that is not allowed
    // as unchecked.
    if (state == cksGrayed && !allowGrayed) state = cksUnChecked;
    switch (c.Style) {
        case cksImage: {
            // A disabled mark uses its own image with no fallback to the enabled one; a null image
            // draws nothing.
            TQzMemoryImage* image = state == cksChecked  ? (enabled ? c.Checked : c.DisChecked)
                                    : state == cksGrayed ? (enabled ? c.Grayed : c.DisGrayed)
                                                         : (enabled ? c.UnChecked : c.DisUnChecked);
            DrawMarkImage(canvas, rect, image, c.Image);
            break;
        }
        case cksShape: {
            TQzSetBackGround* fill = state == cksChecked  ? c.SetBGChecked
                                     : state == cksGrayed ? c.SetBGGrayed
                                                          : c.SetBGUnChecked;
            DrawMarkShape(canvas, rect, c.Shape, fill, state == cksChecked, enabled);
            break;
        }
        case cksText: {
            TQzSetColor* stateSet = state == cksChecked  ? c.SetColChecked
                                    : state == cksGrayed ? c.SetColGrayed
                                                         : c.SetColUnChecked;
            // The caller's colour set comes first and is not tested for being defined, then the
            // state's set if defined, then the general text set. That last one may be null, hence
            // the test before the frame colour is read.
            TQzSetColor* colour = setColor ? setColor : Named(stateSet) ? stateSet : c.SetColText;
            if (c.Box) {
                const TSize size = CheckTextSize(canvas, c, allowGrayed);
                const TColor frame = colour ? colour->GetColor() : clWindowText;
                // The same colour for both sides turns the 3D frame into a plain outline.
                DrawFrame3D(canvas, Centred(rect, size.cx, size.cy), frame, frame, false);
            }
            const String& text = state == cksChecked  ? c.TextChecked
                                 : state == cksGrayed ? c.TextGrayed
                                                      : c.TextUnChecked;
            TRect r;
            DrawCaption(canvas, rect, fosNormal, r, text, c.SetFont, colour, nullptr, nullptr, false, 1, enabled, false,
                        CentredText());
            break;
        }
    }
}

void DrawRadioMark(TCanvas& canvas, const TRect& rect, const TQzSingleRadioLook& radio, TRect& markRect, bool measure,
                   bool enabled, bool checked) {
    if (measure) {
        // Only the configured sizes count here: unlike the check marks, the images are not
        // measured, so a size of 0 is reported as 0.
        markRect = radio.Style == rasImage ? Rect(0, 0, radio.Image.Width, radio.Image.Height)
                                           : Rect(0, 0, radio.Shape.Width, radio.Shape.Height);
        return;
    }
    if (radio.Style == rasImage) {
        // One disabled image serves both checked and unchecked. If it is null or empty, the image
        // for the checked state is drawn instead.
        TQzMemoryImage* image = !enabled && radio.Disabled && !radio.Disabled->IsEmpty() ? radio.Disabled
                                : checked                                                ? radio.Checked
                                                                                         : radio.UnChecked;
        DrawMarkImage(canvas, rect, image, radio.Image);
        return;
    }
    // The fills follow the same order: a disabled fill counts only when defined, and otherwise the
    // checked state decides.
    TQzSetBackGround* fill = !enabled && Named(radio.SetBGDisabled) ? radio.SetBGDisabled
                             : checked                              ? radio.SetBGChecked
                                                                    : radio.SetBGUnChecked;
    DrawMarkShape(canvas, rect, radio.Shape, fill, checked, enabled);
}
