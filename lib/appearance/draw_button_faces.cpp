/*
 * Works out the outline of a shaped or image button as a GDI region and paints the button's face
 * through it. Both public functions start from the same helper, which yields the region and the
 * rectangle the face fills. One grows that region by a margin and hands it to the caller; the
 * other either hands back the outline with its border or paints border, face and pen line in that
 * order. Regions are plain handles, so each path has to delete or pass on the ones it made.
 */
#include "lib/appearance/draw_button_faces.h"

#include "lib/appearance/canvas_guard.h"
#include "lib/appearance/draw_background.h"
#include "lib/appearance/draw_colors.h"
#include "lib/appearance/draw_images.h"
#include "lib/appearance/draw_shapes.h"
#include "lib/appearance/draw_skins.h"
#include "lib/foundation/default_sets.h"
#include "lib/foundation/image_entry.h"
#include "lib/foundation/image_references.h"
#include "lib/foundation/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

TRect Inset(TRect r, int d) { return Rect(r.Left + d, r.Top + d, r.Right - d, r.Bottom - d); }

TColor Default(const char* name, TColor fallback) {
    TQzDefaultSetColor* set = FindDefaultSetColor(name);
    return set ? set->GetColor() : fallback;
}

// The button's own region and the rectangle its face is painted in.
HRGN ButtonRegion(const TRect& rect, TQzButtonStyle style, bool border, TQzShapeOrientation orientation,
                  bool reflection, TQzShapes shape, TQzMemoryImage* image, TRect& face) {
    // A border takes one pixel on each side, where its shifted copies will show: (0, 0, 20, 10)
    // leaves a face of (1, 1, 19, 9).
    face = border ? Inset(rect, 1) : rect;
    if (style == btsShape) {
        HRGN region = nullptr;
        DrawShapePath(nullptr, face, shape, reflection, orientation, &region);
        return region;
    }
    TQzPkgImagesImage* resolved = image ? image->GetImage() : nullptr;
    if (!resolved) return nullptr;
    // A skin is fitted to the face rectangle, whereas a plain image below keeps its own size and
    // replaces the face.
    if (resolved->Skin()) return CreateSkinRegion(face, image, true);
    HRGN region = resolved->HasRegion() ? resolved->CreateRegion()
                                        : CreateRectRgn(0, 0, resolved->Width(), resolved->Height());
    const int shift = border ? 1 : 0;
    OffsetRgn(region, rect.Left + shift, rect.Top + shift);
    // The right and bottom of the given rectangle play no part here: a 16 pixel wide image at Left
    // 10 with a border gets a face from 11 to 27, even if the button is narrower.
    face = Rect(rect.Left + shift, rect.Top + shift, rect.Left + shift + resolved->Width(),
                rect.Top + shift + resolved->Height());
    return region;
}

// Moves the region and moves it back for each offset, so offsets don't add up and the caller's
// region ends where it was.
void FillShifted(HDC dc, HRGN region, std::initializer_list<std::pair<int, int>> offsets, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorRgb(PaletteColor(color)));
    for (auto [dx, dy] : offsets) {
        OffsetRgn(region, dx, dy);
        FillRgn(dc, region, brush);
        OffsetRgn(region, -dx, -dy);
    }
    DeleteObject(brush);
}

}  // namespace

// The caller owns the region returned; it is null when an image button has no image to show.
HRGN CreateShapedButtonRegion(const TRect& rect, TQzButtonStyle style, bool hasBorder, int grow, int offset,
                              TQzShapeOrientation orientation, bool reflection, TQzShapes shape,
                              TQzMemoryImage* image) {
    TRect face;
    HRGN region = ButtonRegion(rect, style, hasBorder, orientation, reflection, shape, image, face);
    if (!region) return nullptr;
    // The face was inset by one pixel for the border, so one more step of growth brings the
    // outline back over it.
    if (hasBorder) ++grow;
    OffsetRgn(region, offset, offset);
    if (grow <= 0) return region;
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(result, region, nullptr, RGN_COPY);
    // Around the square from (-grow, -grow) to (grow, grow), one pixel at a time.
    const std::pair<int, int> legs[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    // With grow 1 the walk visits (0,-1), (1,-1), (1,0), (1,1), (0,1), (-1,1), (-1,0), (-1,-1) and
    // (0,-1) again. The region does not return to its start, which is harmless because it is
    // deleted afterwards.
    const int lengths[] = {grow, grow, 2 * grow, 2 * grow, 2 * grow, grow};
    for (int leg = 0; leg < 6; ++leg)
        for (int step = 0; step < lengths[leg]; ++step) {
            OffsetRgn(region, legs[leg].first, legs[leg].second);
            CombineRgn(result, result, region, RGN_OR);
        }
    DeleteObject(region);
    return result;
}

// With `region` given nothing is painted and the canvas may be null: the outline is stored there
// for the caller to delete, or null if there is none. Without it the face is painted and the
// region stays internal.
void DrawShapedButtonFace(TCanvas* canvas, const TRect& rect, TQzButtonStyle style, HRGN* region,
                          const TQzPenLook* pen, TQzSetColor* setColor, TQzSetBackGround* setBackGround,
                          TQzShapeOrientation orientation, bool reflection, TQzShapes shape, TQzMemoryImage* image,
                          bool shiftDown, bool pressed, TQzBorderStyle borderStyle) {
    const bool border = borderStyle != bosNone;
    TRect face;
    HRGN own = ButtonRegion(rect, style, border, orientation, reflection, shape, image, face);
    if (region) {
        *region = own;
        if (!own || !border) return;
        HRGN base = CreateRectRgn(0, 0, 0, 0);
        HRGN moved = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(base, own, nullptr, RGN_COPY);
        // These are the six shifts the border is painted with below, so the outline covers just
        // those pixels. Each starts from the untouched `base`, since `own` grows on the way.
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{-1, -1}, std::pair{0, -1}, std::pair{0, 1}, std::pair{1, 1},
                              std::pair{1, 0}}) {
            CombineRgn(moved, base, nullptr, RGN_COPY);
            OffsetRgn(moved, dx, dy);
            CombineRgn(own, own, moved, RGN_OR);
        }
        DeleteObject(base);
        DeleteObject(moved);
        return;
    }
    if (!own || !canvas) {
        if (own) DeleteObject(own);
        return;
    }
    TCanvasGuard guard(*canvas, true);
    HDC dc = canvas->Handle();
    if (border) {
        TColor first = Default("Dft_3DLight", clBtnHighlight), second = Default("Dft_3DShadow", clBtnShadow);
        if (borderStyle == bosSingle) {
            first = second = setColor && setColor->IsDefined() ? setColor->GetColor() : Default("Dft_ColBox", clBlack);
        } else if (pressed) {
            // Swapping light and shadow makes the pressed button look sunken; a single border has
            // one colour and ignores the state.
            std::swap(first, second);
        }
        // The whole shape is filled at each offset, not just its rim, so the face must be painted
        // afterwards to leave a one pixel edge.
        FillShifted(dc, own, {{-1, 0}, {-1, -1}, {0, -1}}, first);
        FillShifted(dc, own, {{0, 1}, {1, 1}, {1, 0}}, second);
    }
    TPoint window, viewport;
    GetWindowOrgEx(dc, &window);
    GetViewportOrgEx(dc, &viewport);
    // Clip regions are in device units while the drawing is in logical ones. With the viewport
    // origin at 100 and the window origin at 0, logical 10 becomes device 110; only the origins
    // are mapped, not a scale.
    const int toDeviceX = viewport.X - window.X, toDeviceY = viewport.Y - window.Y;
    auto clipTo = [&](HRGN logical) {
        HRGN device = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(device, logical, nullptr, RGN_COPY);
        OffsetRgn(device, toDeviceX, toDeviceY);
        // Selecting replaces the earlier clip and copies the region, so the copy can be deleted at
        // once and a second call is not confined to the first shape.
        SelectClipRgn(dc, device);
        DeleteObject(device);
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    };
    clipTo(own);
    if (shiftDown && pressed) {
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(dc, rect, black);
        DeleteObject(black);
        // The black shape stays behind while outline, face and clip move by one pixel, which
        // leaves a dark edge at the top and left.
        OffsetRgn(own, 1, 1);
        face = Rect(face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1);
        clipTo(own);
    }
    if (style == btsShape) {
        FillBackGround(*canvas, face, setBackGround);
    } else {
        // `image` cannot be null here: without one, an image style has no region and has already
        // returned.
        TQzPkgImagesImage* resolved = image->GetImage();
        if (resolved && (resolved->Skin() || resolved->HasInnerRegion())) {
            DrawSkin(face, *canvas, image, image, setBackGround, false, 0, 0);
        } else {
            TRect drawn;
            DrawMemoryImage(*canvas, face, image, drawn, false, 0, 0, false, false, istAll, false);
        }
    }
    if (pen && pen->Style != pesClear) {
        const TColor color = pen->SetColor ? pen->SetColor->GetColor() : Default("Dft_ColBox", clBlack);
        HBRUSH brush = CreateSolidBrush(ColorRgb(PaletteColor(color)));
        // Drawn last so the face cannot cover it; the line lies inside the outline and follows the
        // pressed shift.
        FrameRgn(dc, own, brush, pen->Width, pen->Width);
        DeleteObject(brush);
    }
    DeleteObject(own);
}
