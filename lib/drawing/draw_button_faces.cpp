/*
 * Works out the regions of shaped and image buttons and paints their border, face and frame.
 * ButtonRegion supplies the bare region and face rectangle for both CreateShapedButtonRegion,
 * which grows the region, and DrawShapedButtonFace, which returns or paints it;
 * DrawImageRegionFrame derives its own from one or two images. Painting goes in a fixed order: the
 * border from shifted copies of the region, then the clip, then the face, then the pen's frame.
 * Regions stay in logical coordinates, and only copies made for clipping are converted to device
 * units.
 */
#include "lib/drawing/draw_button_faces.h"

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_rects.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/drawing/draw_skins.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

// The button's own region and the rectangle its face is painted in.
HRGN ButtonRegion(const TRect& rect, TQzButtonStyle style, bool border, TQzShapeOrientation orientation,
                  bool reflection, TQzShapes shape, TQzMemoryImage* image, TRect& face) {
    // The region returned belongs to the caller and is null when the image does not resolve. With
    // a border the face gives up one pixel on each side for it.
    face = border ? Inset(rect, 1) : rect;
    if (style == btsShape) {
        HRGN region = nullptr;
        DrawShapePath(nullptr, face, shape, reflection, orientation, &region);
        return region;
    }
    TQzPkgImagesImage* resolved = image ? image->GetImage() : nullptr;
    if (!resolved) return nullptr;
    if (resolved->Skin()) return CreateSkinRegion(face, image, true);
    // An image without an outline of its own counts as a full rectangle of its size.
    HRGN region =
        resolved->HasRegion() ? resolved->CreateRegion() : CreateRectRgn(0, 0, resolved->Width(), resolved->Height());
    const int shift = border ? 1 : 0;
    OffsetRgn(region, rect.Left + shift, rect.Top + shift);
    // The face takes the size of the image, not of the button's rectangle.
    face = Rect(rect.Left + shift, rect.Top + shift, rect.Left + shift + resolved->Width(),
                rect.Top + shift + resolved->Height());
    return region;
}

// Each shift is undone after its fill, so the region comes back where it was. For a region
// covering 1 to 10 both ways, the three shifts up and left reach column 0 and row 0, the three
// down and right reach column 11 and row 11; the face painted later over the region leaves those
// rims as the border.
void FillShifted(HDC dc, HRGN region, std::initializer_list<std::pair<int, int>> offsets, TColor color) {
    const TBrushHandle brush(CreateSolidBrush(ColorRgb(PaletteColor(color))));
    for (auto [dx, dy] : offsets) {
        OffsetRgn(region, dx, dy);
        FillRgn(dc, region, brush.Get());
        OffsetRgn(region, -dx, -dy);
    }
}

}  // namespace

HRGN CreateShapedButtonRegion(const TRect& rect, TQzButtonStyle style, bool hasBorder, int grow, int offset,
                              TQzShapeOrientation orientation, bool reflection, TQzShapes shape,
                              TQzMemoryImage* image) {
    TRect face;
    TRegionHandle region(ButtonRegion(rect, style, hasBorder, orientation, reflection, shape, image, face));
    if (!region) return nullptr;
    // The border lies outside the bare region, so it counts as one more pixel of growth.
    if (hasBorder) ++grow;
    // Moved before the growing, so the offset holds for both ways out of the function.
    OffsetRgn(region.Get(), offset, offset);
    if (grow <= 0) return region.Release();
    // CombineRgn needs an existing region to write its result into, hence the empty one.
    TRegionHandle result(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(result.Get(), region.Get(), nullptr, RGN_COPY);
    // Around the square from (-grow, -grow) to (grow, grow), one pixel at a time.
    const std::pair<int, int> legs[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    // The legs lead up from the centre, right to the corner and once round the square, each step
    // adding a copy of the region. With grow 1 that is 9 steps through (0, -1), (1, -1), (1, 1),
    // (-1, 1), (-1, -1) and back to (0, -1). The lengths must match the legs one for one.
    const int lengths[] = {grow, grow, 2 * grow, 2 * grow, 2 * grow, grow};
    for (int leg = 0; leg < 6; ++leg)
        for (int step = 0; step < lengths[leg]; ++step) {
            OffsetRgn(region.Get(), legs[leg].first, legs[leg].second);
            CombineRgn(result.Get(), result.Get(), region.Get(), RGN_OR);
        }
    return result.Release();
}

void DrawShapedButtonFace(TCanvas* canvas, const TRect& rect, TQzButtonStyle style, HRGN* region, const TQzPenLook* pen,
                          TQzSetColor* setColor, TQzSetBackGround* setBackGround, TQzShapeOrientation orientation,
                          bool reflection, TQzShapes shape, TQzMemoryImage* image, bool shiftDown, bool pressed,
                          TQzBorderStyle borderStyle) {
    const bool border = borderStyle != bosNone;
    TRect face;
    HRGN own = ButtonRegion(rect, style, border, orientation, reflection, shape, image, face);
    if (region) {
        *region = own;
        // From here on the region belongs to the caller; without a border it is already complete.
        if (!own || !border) return;
        // Keeps the bare region, because `own` grows in the loop. Shifting copies of `own` instead
        // would widen the border with every round.
        const TRegionHandle base(CreateRectRgn(0, 0, 0, 0));
        const TRegionHandle moved(CreateRectRgn(0, 0, 0, 0));
        CombineRgn(base.Get(), own, nullptr, RGN_COPY);
        // The same six shifts that paint the border below, so the stored region covers just what
        // gets painted.
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{-1, -1}, std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 1},
                              std::pair{1, 0}}) {
            CombineRgn(moved.Get(), base.Get(), nullptr, RGN_COPY);
            OffsetRgn(moved.Get(), dx, dy);
            CombineRgn(own, own, moved.Get(), RGN_OR);
        }
        return;
    }
    // Deletes the region on every way out from here; the branch above must not reach this, as its
    // caller keeps the region.
    const TRegionHandle ownedRegion(own);
    if (!own || !canvas) return;
    // The device context is saved as well, because the clip is replaced below.
    TCanvasGuard guard(*canvas, true);
    HDC dc = canvas->Handle();
    if (border) {
        TColor first = DefaultColor("Dft_3DLight", clBtnHighlight), second = DefaultColor("Dft_3DShadow", clBtnShadow);
        if (borderStyle == bosSingle) {
            // A single border has one colour all round, so pressing the button does not change it;
            // only the other styles swap light and shadow.
            first = second =
                setColor && setColor->IsDefined() ? setColor->GetColor() : DefaultColor("Dft_ColBox", clBlack);
        } else if (pressed) {
            std::swap(first, second);
        }
        // Must come before the clip is set, since the border lies outside the region the clip lets
        // through.
        FillShifted(dc, own, {{-1, 0}, {-1, -1}, {0, -1}}, first);
        FillShifted(dc, own, {{0, 1}, {1, 1}, {1, 0}}, second);
    }
    TPoint window, viewport;
    GetWindowOrgEx(dc, &window);
    GetViewportOrgEx(dc, &viewport);
    // SelectClipRgn expects device units, while the region is in logical ones. With one unit to a
    // pixel the difference is a plain shift: window origin (10, 0) and viewport origin (50, 20)
    // give (40, 20).
    const int toDeviceX = viewport.X - window.X, toDeviceY = viewport.Y - window.Y;
    auto clipTo = [&](HRGN logical) {
        // Works on a copy, so `own` stays in logical coordinates for the later move and the frame.
        const TRegionHandle device(CreateRectRgn(0, 0, 0, 0));
        CombineRgn(device.Get(), logical, nullptr, RGN_COPY);
        OffsetRgn(device.Get(), toDeviceX, toDeviceY);
        SelectClipRgn(dc, device.Get());
        // Selecting a region replaces the clip that was there, so the button's rectangle is
        // applied again; it also cuts off what a shifted face would paint outside.
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    };
    clipTo(own);
    if (shiftDown && pressed) {
        // Blackens the region at its old place first. The face then moves one pixel right and
        // down, and the strip it uncovers at the top and left stays black.
        FillRect(dc, rect, TBrushHandle(CreateSolidBrush(RGB(0, 0, 0))).Get());
        OffsetRgn(own, 1, 1);
        face = Rect(face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1);
        clipTo(own);
    }
    if (style == btsShape) {
        FillBackGround(*canvas, face, setBackGround);
    } else {
        // `image` cannot be null here: an image button without a resolving image got no region and
        // returned earlier.
        TQzPkgImagesImage* resolved = image->GetImage();
        if (resolved && (resolved->Skin() || resolved->HasInnerRegion())) {
            DrawSkin(face, *canvas, image, image, setBackGround, false, 0, 0);
        } else {
            TRect drawn;
            DrawMemoryImage(*canvas, face, image, drawn, false, 0, 0, false, false, istAll, false);
        }
    }
    if (pen && pen->Style != pesClear) {
        const TColor color = pen->SetColor ? pen->SetColor->GetColor() : DefaultColor("Dft_ColBox", clBlack);
        // FrameRgn paints inward from the region's edge, so the frame lies on the face and has to
        // be drawn after it.
        FrameRgn(dc, own, TBrushHandle(CreateSolidBrush(ColorRgb(PaletteColor(color)))).Get(), pen->Width, pen->Width);
    }
}

void DrawImageRegionFrame(TCanvas& canvas, const TRect& rect, TQzBorderStyle borderStyle, const TQzPenLook* pen,
                          int mode, TQzMemoryImage* regionImage, TQzMemoryImage* image, TQzSetColor* setColor,
                          TQzSetBackGround* setBackGround, bool pressed) {
    TQzPkgImagesImage* pixels = image ? image->GetImage() : nullptr;
    if (!pixels) return;
    TQzPkgImagesImage* outline = regionImage ? regionImage->GetImage() : nullptr;
    const bool framed = mode == 2 || mode == 3;
    // The frame modes need the spare pixel even when the border style is none.
    const bool inset = borderStyle != bosNone || framed;
    const int shift = inset ? 1 : 0;
    TRect face;
    HRGN region = nullptr;
    if (outline && outline->Skin()) {
        face = inset ? Inset(rect, 1) : rect;
        // A skin is fitted to the face rectangle, so its region is made for that size; otherwise
        // the face has the size of the image.
        region = CreateSkinRegion(face, regionImage, true);
    } else {
        face = Rect(rect.Left + shift, rect.Top + shift, rect.Left + shift + pixels->Width(),
                    rect.Top + shift + pixels->Height());
        // The image's own region comes first, then the outline image's, and a plain rectangle is
        // the last resort.
        region = pixels->HasRegion()               ? pixels->CreateRegion()
                 : outline && outline->HasRegion() ? outline->CreateRegion()
                                                   : CreateRectRgn(0, 0, pixels->Width(), pixels->Height());
        if (region) OffsetRgn(region, rect.Left + shift, rect.Top + shift);
    }
    if (!region) return;
    const TRegionHandle ownedRegion(region);
    TCanvasGuard guard(canvas, true);
    HDC dc = canvas.Handle();
    TColor first = DefaultColor("Dft_3DLight", clBtnHighlight), second = DefaultColor("Dft_3DShadow", clBtnShadow);
    if (pressed) std::swap(first, second);
    if ((mode == 0 || mode == 1) && (borderStyle == bosSingle || borderStyle == bos3D)) {
        TColor a = first, b = second;
        // In shadow mode both sides get the same colour, so neither the border style nor `pressed`
        // shows in the border.
        if (mode == 1) a = b = DefaultColor("Dft_ColShadow", clBtnShadow);
        else if (borderStyle == bosSingle)
            a = b = setColor && setColor->IsDefined() ? setColor->GetColor() : DefaultColor("Dft_ColBox", clBlack);
        FillShifted(dc, region, {{-1, 0}, {-1, -1}, {0, -1}}, a);
        FillShifted(dc, region, {{0, 1}, {1, 1}, {1, 0}}, b);
    }
    if (framed) {
        const TBrushHandle light(CreateSolidBrush(ColorRgb(PaletteColor(first))));
        const TBrushHandle dark(CreateSolidBrush(ColorRgb(PaletteColor(second))));
        // The light frame is drawn one pixel up and left, the dark one at the region's own place
        // in mode 2 and one pixel down and right in mode 3. The last move is 0 or -1 and brings
        // the region back to where it began, which the clip below relies on.
        OffsetRgn(region, -1, -1);
        FrameRgn(dc, region, light.Get(), 1, 1);
        const int step = mode == 2 ? 1 : 2;
        OffsetRgn(region, step, step);
        FrameRgn(dc, region, dark.Get(), 1, 1);
        OffsetRgn(region, 1 - step, 1 - step);
    }
    TPoint window, viewport;
    GetWindowOrgEx(dc, &window);
    GetViewportOrgEx(dc, &viewport);
    const TRegionHandle device(CreateRectRgn(0, 0, 0, 0));
    // The clip gets a shifted copy, since `region` is still needed in logical coordinates for the
    // pen's frame.
    CombineRgn(device.Get(), region, nullptr, RGN_COPY);
    OffsetRgn(device.Get(), viewport.X - window.X, viewport.Y - window.Y);
    SelectClipRgn(dc, device.Get());
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (mode == 1) {
        const TBrushHandle shadow(CreateSolidBrush(ColorRgb(PaletteColor(DefaultColor("Dft_3DShadow", clBtnShadow)))));
        // Fills the whole rectangle; the clip gives the shadow its outline.
        FillRect(dc, face, shadow.Get());
    } else if (mode == 0) {
        if (pixels->Skin() || pixels->HasInnerRegion()) {
            DrawSkin(face, canvas, image, nullptr, setBackGround, false, 0, 0);
        } else {
            TRect drawn;
            DrawMemoryImage(canvas, face, image, drawn, false, 0, 0, false, false, istAll, false);
        }
        if (pen && pen->Style != pesClear) {
            const TColor color = pen->SetColor ? pen->SetColor->GetColor() : DefaultColor("Dft_ColBox", clBlack);
            const TBrushHandle brush(CreateSolidBrush(ColorRgb(PaletteColor(color))));
            FrameRgn(dc, region, brush.Get(), pen->Width, pen->Width);
        }
    } else if (mode == 3 && pressed) {
        // The grid takes its colour from the given set, else from the global default, else
        // clBtnFace. In mode 2, and in mode 3 when not pressed, the face is left as it is.
        TQzSetBackGround* set = setBackGround ? setBackGround : GlobalDefaultSetBackGround();
        const TColor color = set ? set->GetColor() : clBtnFace;
        DrawShape(canvas, face, 2, shaRectangle, false, sorDefault, brsGrid, color, pesClear, color, 1);
    }
}
