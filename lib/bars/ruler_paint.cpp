// Painting of the ruler. It is worked out for a ruler on top of a page,
// along (x) and across from the outer edge (y); the painter maps those
// coordinates for the other three positions, so a bottom ruler mirrors a top
// one and the side rulers turn it, with their numbers in a turned font.
#include "lib/bars/ruler.h"
#include "lib/bars/ruler_scale.h"
#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/text_groups.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/rtl/numeric.h"
#include "platform/windows/window_dc_guard.h"

namespace {

// The turn of the numbers of a left and a right ruler, in degrees.
constexpr int RulerLeftAngle = 90;
constexpr int RulerRightAngle = 270;

}  // namespace

// Takes a snapshot of the ruler's geometry when constructed, then draws from it. Paint and
// DrawHairLine each build a fresh one, so it must not be kept across a change of size or settings.
class TQzCustomRuler::TPainter {
public:
    TPainter(TQzCustomRuler& ruler, TCanvas& canvas) : FRuler(ruler), FCanvas(canvas) {
        const bool vertical = ruler.Vertical();
        const TRect client = ruler.ClientRect();
        FLength = vertical ? client.Height() : client.Width();
        FThickness = vertical ? client.Width() : client.Height();
        const int insetAlong = vertical ? ruler.GetInsetY() : ruler.GetInsetX();
        const int marginAlong = vertical ? ruler.MarginTopBottom() : ruler.MarginLeftRight();
        const int insetAcross = vertical ? ruler.GetInsetX() : ruler.GetInsetY();
        const int marginAcross = vertical ? ruler.MarginLeftRight() : ruler.MarginTopBottom();
        // A corner is a square whose side is the ruler's thickness; 0 stands for no corner. With a
        // corner the scale begins right after it, otherwise after the inset and margin.
        StartCorner = ruler.FOptions.Contains(ruoCornerLeftTop) ? FThickness : 0;
        EndCorner = ruler.FOptions.Contains(ruoCornerRightBottom) ? FThickness : 0;
        ScaleStart = StartCorner ? StartCorner : insetAlong + marginAlong;
        ScaleEnd = FLength - (EndCorner ? EndCorner : insetAlong + marginAlong);
        // Across the ruler each edge builds on the one before. With an inset of 1, no margins and
        // bands of 10, 14 and 7, Outer is 1, LabelStart 11, LabelEnd 25, TickEnd 32 and BaseLine
        // 31, the last pixel row of the ticks.
        Outer = insetAcross + marginAcross;
        LabelStart = Outer + ruler.FTopZoneHeight;
        LabelEnd = LabelStart + ruler.FLabelZoneHeight;
        TickEnd = LabelEnd + ruler.FTickZoneHeight;
        BaseLine = TickEnd - ruler.FTickZoneMarginBottom - 1;
        // Scrolling forward moves the scale back, hence the minus; the margin moves it on.
        Shift = Extended(ruler.FScaleMargin) - ruler.OffsetPixels();
    }

    // The client rectangle of [a1, a2) along and [c1, c2) across.
    TRect Place(int a1, int c1, int a2, int c2) const {
        // Ranges are half-open, so mirroring swaps the two across edges as well as subtracting
        // them. With a thickness of 33, the band 11 to 25 lies at 8 to 22 on a bottom ruler. The
        // along direction is not reversed in any position.
        switch (FRuler.FPosition) {
            case rupTop: return TRect{a1, c1, a2, c2};
            case rupBottom: return TRect{a1, FThickness - c2, a2, FThickness - c1};
            case rupLeft: return TRect{c1, a1, c2, a2};
            case rupRight: return TRect{FThickness - c2, a1, FThickness - c1, a2};
        }
        return TRect{a1, c1, a2, c2};
    }

    void Fill(int a1, int c1, int a2, int c2, TQzSetBackGround* background) {
        if (a2 > a1 && c2 > c1) FillBackGround(FCanvas, Place(a1, c1, a2, c2), background);
    }

    // A one-pixel line along or across, in the brush colour.
    void Line(int a1, int c1, int a2, int c2) {
        if (a2 > a1 && c2 > c1) FCanvas.FillRect(Place(a1, c1, a2, c2));
    }

    void PaintCorners() {
        TQzSetBackGround* background = FRuler.FScaleBackGround.get();
        const int label = FRuler.FLabelZoneHeight;
        if (StartCorner && FRuler.FOptions.Contains(ruoPaintCornerLeftTop)) {
            // The corner is painted as two joined pieces, 2 pixels clear of the scale. With a
            // corner of 33 and the bands above, the first covers 11 to 31 along in the label band,
            // the second 17 to 31 along in the tick band, ending at 30 across.
            Fill(Outer + FRuler.FTopZoneHeight, LabelStart, ScaleStart - 2, LabelEnd, background);
            Fill(ScaleStart - 2 - label, LabelEnd, ScaleStart - 2, TickEnd - 2, background);
            if (FRuler.FOptions.Contains(ruoShowUnit)) PaintUnitCaption();
        }
        if (EndCorner && FRuler.FOptions.Contains(ruoPaintCornerRightBottom)) {
            Fill(ScaleEnd + 2, LabelStart, FLength - Outer - FRuler.FTopZoneHeight, LabelEnd, background);
            Fill(ScaleEnd + 2, LabelEnd, ScaleEnd + 2 + label, TickEnd - 2, background);
        }
    }

    void PaintScale() {
        TCanvasGuard guard(FCanvas, true);
        const TRect zone = Place(ScaleStart, LabelStart, ScaleEnd, TickEnd);
        // Clipping cuts off numbers and lines that reach past the scale, so the code below may
        // start or end outside it.
        IntersectClipRect(FCanvas.Handle(), zone.Left, zone.Top, zone.Right, zone.Bottom);
        Fill(ScaleStart, LabelStart, ScaleEnd, LabelEnd, FRuler.FScaleBackGround.get());
        FCanvas.Brush()->SetColor(FRuler.FTickColor->GetColor());
        Line(int(Trunc(ScaleStart + Shift)), BaseLine, ScaleEnd, BaseLine + 1);
        SetBkMode(FCanvas.Handle(), TRANSPARENT);
        const Extended step = FRuler.TickStep();
        const int longTick = std::max(FRuler.FTickZoneHeight - FRuler.FTickZoneMarginBottom, 0);
        // Minor ticks are three quarters of the long ones, rounded down: 7 gives 5.
        const int shortTick = int(Trunc(Extended(longTick) * 3 / 4));
        // The loop compares unscrolled positions, so the offset is added to the end instead of
        // being taken from each p. It ends only because the step is positive, which SetZoom
        // ensures by refusing a zoom of 0 or less.
        const Extended limit = Extended(ScaleEnd) + FRuler.OffsetPixels();
        for (Integer i = 0;; ++i) {
            // Each position is worked out from i rather than summed up, so rounding does not build
            // up along the scale.
            const Extended p = Extended(ScaleStart) + Extended(i) * step;
            if (p >= limit) break;
            const int at = int(Trunc(p + Shift));
            // Ticks scrolled off the start are skipped together with their numbers, but i still
            // counts them, so every fifth tick stays the right one.
            if (at < ScaleStart) continue;
            const int length = i % 5 == 0 ? longTick : shortTick;
            FCanvas.Brush()->SetColor(FRuler.FTickColor->GetColor());
            Line(at, BaseLine - length + 1, at + 1, BaseLine + 1);
            if (i % 5 != 0 || i == 0) continue;
            PaintLabelText(at, RulerLabelText(RulerLabelValue(FRuler.FUnits, i, FRuler.FZoom)));
            // Two and a half steps back is midway between this number and the previous one; a
            // short mark goes there in the label band, 2 pixels high for a band of 14.
            const int half = int(Trunc(p - 2.5L * step + Shift));
            const int middle = LabelStart + FRuler.FLabelZoneHeight / 2;
            FCanvas.Brush()->SetColor(FRuler.FTickScaleColor->GetColor());
            Line(half, middle, half + 1, middle + std::max(FRuler.FLabelZoneHeight / 5, 1));
        }
    }

    // Text in the label band, centred on `at` or, when it does not fit
    // before `limit`, ending there; turned on the side rulers.
    void PaintLabelText(int at, const String& text, int limit = -1) {
        // The extent is that of unturned text. Place swaps its sides for a side ruler, so the box
        // already fits the turned number.
        const TSize extent = FCanvas.TextExtent(text);
        int start = at - extent.cx / 2;
        if (limit >= 0 && start + extent.cx > limit) start = limit - extent.cx;
        const TRect box = Place(start, LabelEnd - extent.cy, start + extent.cx, LabelEnd);
        if (!FRuler.Vertical()) {
            FCanvas.TextOut(box.Left, box.Top, text);
            return;
        }
        TQzTextOptions options;
        options.Angle = FRuler.FPosition == rupLeft ? RulerLeftAngle : RulerRightAngle;
        options.ShowAccelChar = false;
        TRect drawn;
        DrawRotatedText(FCanvas, box, text, drawn, FCanvas.Font(), FCanvas.Font()->Color(), FCanvas.Font()->Color(),
                        false, options);
    }

    void PaintUnitCaption() {
        SetBkMode(FCanvas.Handle(), TRANSPARENT);
        // With a free stretch of 11 to 31, a caption 24 wide centred on 21 would end at 33, so it
        // is moved to start at 7 and end at 31.
        const int freeStart = Outer + FRuler.FTopZoneHeight, freeEnd = ScaleStart - 2;
        PaintLabelText((freeStart + freeEnd) / 2, FRuler.GetUnitCaption(), freeEnd);
    }

    // The hair line's rectangle; empty when none is shown.
    TRect HairLineRect() const {
        if (!FRuler.FHairLine || FRuler.FHairLinePos < 0) return TRect{};
        const Extended origin = Extended(StartCorner) + Shift;
        // The position counts from the end of the start corner plus Shift. With no corner, no
        // shift and position 50, hlsLine covers pixel 49 alone, while hlsFill runs from the origin
        // up to 50. Whatever lies before ScaleStart is cut off, which can leave nothing.
        int last = int(Trunc(origin + Extended(FRuler.FHairLinePos)));
        int first = FRuler.FHairLineStyle == hlsLine ? last - 1 : int(Trunc(origin));
        first = std::max(first, ScaleStart);
        last = std::max(last, ScaleStart);
        if (last <= first) return TRect{};
        return Place(first, LabelStart, last, LabelEnd);
    }

    int StartCorner = 0;
    int EndCorner = 0;
    int ScaleStart = 0;
    int ScaleEnd = 0;
    int Outer = 0;
    int LabelStart = 0;
    int LabelEnd = 0;
    int TickEnd = 0;
    int BaseLine = 0;
    // Kept as a fraction so that a position is truncated once, after everything has been added.
    Extended Shift = 0;

private:
    TQzCustomRuler& FRuler;
    TCanvas& FCanvas;
    int FLength = 0;
    int FThickness = 0;
};

void TQzCustomRuler::Paint() {
    TQzBasePanelSkin::Paint();
    // The background has just been painted over any inverted line. If the old position stayed, the
    // next move would invert it again and leave a stray line behind.
    FHairLinePos = -1;
    TCanvas& canvas = *Canvas();
    {
        TCanvasGuard guard(canvas, true);
        // The label font and colour must be on the canvas before the painter measures and draws
        // text.
        canvas.Font()->Assign(FText->SetFont()->GetFont());
        canvas.Font()->SetColor(FText->SetColText()->GetColor());
        TPainter painter(*this, canvas);
        painter.PaintCorners();
        painter.PaintScale();
    }
}

void TQzCustomRuler::DrawHairLine() {
    TPainter painter(*this, *Canvas());
    const TRect rect = painter.HairLineRect();
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // The line is inverted through the window's own DC, outside any paint cycle; the painter only
    // supplies the rectangle here.
    TWindowDCGuard dc(Handle());
    InvertRect(dc.Handle(), rect);
}
