// How the image control draws itself: shadow, frame, background, and the
// picture fitted into its rectangle.
#include "lib/controls/image.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_frames.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/draw_text.h"

// The inset PaintFrame leaves on its rectangle, counted in one-pixel rings. GetImageRect builds on
// this number, so a border style needs the same width here and in PaintFrame, or the picture
// overlaps its frame.
int TQzCustomImage::FrameWidth() const {
    switch (FBorderStyle) {
        case ibsNone: return 0;
        case ibsSingle:
        case ibs3DTop:
        case ibs3DBottom: return 1;
        case ibs3DTopBottom:
        case ibs3DBottomTop: return 2;
    }
    return 0;
}

// At design time a hidden control keeps its shadow. Paint and GetImageRect both ask here, so the
// strips drawn and the space set aside for them agree.
bool TQzCustomImage::ShadowShown() const {
    return FShadow && (Designing() || FVisible) && !(FLink && IsUpdating()) && !FTransparent;
}

TRect TQzCustomImage::GetImageRect() const {
    TRect inner = ClientRect();
    if (ShadowShown()) {
        inner.Right -= 2;
        inner.Bottom -= 2;
    }
    // The extra pixel is the gap between frame and picture. A client area of 100 by 60 with a
    // shadow and ibs3DTop shrinks to 98 by 58, then by 2 on each side to 94 by 54, and the picture
    // is fitted into that.
    InflateRect(inner, -(FrameWidth() + 1), -(FrameWidth() + 1));
    return FitPicture(inner);
}

// Comes back with `r` reduced to the area inside the frame, which Paint then fills with the
// background.
void TQzCustomImage::PaintFrame(TRect& r) {
    TCanvas& canvas = *Canvas();
    const TColor light = FindDefaultSetColor("Dft_3DLight")->GetColor();
    const TColor shadow = FindDefaultSetColor("Dft_3DShadow")->GetColor();
    switch (FBorderStyle) {
        case ibsSingle: {
            const TColor box = FSetColBox->GetColor();
            DrawFrame3D(canvas, r, box, box, false);
            break;
        }
        case ibs3DTop: DrawFrame3D(canvas, r, light, shadow, false); break;
        case ibs3DBottom: DrawFrame3D(canvas, r, light, shadow, true); break;
        case ibs3DTopBottom:
            DrawFrame3D(canvas, r, light, shadow, false);
            InflateRect(r, -1, -1);
            DrawFrame3D(canvas, r, light, shadow, true);
            break;
        case ibs3DBottomTop:
            DrawFrame3D(canvas, r, light, shadow, true);
            InflateRect(r, -1, -1);
            DrawFrame3D(canvas, r, light, shadow, false);
            break;
        case ibsNone:
            if (Designing()) {
                canvas.Pen()->SetStyle(psDash);
                canvas.Brush()->SetStyle(bsClear);
                canvas.Rectangle(0, 0, Width(), Height());
            }
            break;
    }
    // The double styles already moved in by one between their two rings, so this step brings them
    // to 2 and the single ones to 1, as FrameWidth reports.
    if (FBorderStyle != ibsNone) InflateRect(r, -1, -1);
}

void TQzCustomImage::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    if (ShadowShown()) {
        const TColor color = PaletteColor(FindDefaultSetColor("Dft_ColShadow")->GetColor());
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetColor(color);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(color);
        // Both strips start 2 pixels in, which makes the shadow look cast to the lower right.
        canvas.FillRect(TRect{r.Right - 2, 2, r.Right, r.Bottom});
        canvas.FillRect(TRect{2, r.Bottom - 2, r.Right, r.Bottom});
        r.Right -= 2;
        r.Bottom -= 2;
    }
    PaintFrame(r);
    if (!FTransparent) FillBackGround(canvas, r, FSetBackGround.get());
    InflateRect(r, -1, -1);
    if (Designing()) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.Font()->SetColor(FindDefaultSetColor("Dft_3DMLight")->GetColor());
        DrawText(canvas.Handle(), Name(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Drawn last, so that the picture covers the background and the design-time name.
    PaintPicture();
}
