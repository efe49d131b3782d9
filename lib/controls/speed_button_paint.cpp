// How a speed button is sized and painted, and which of its pixels take the
// mouse: the image and background of the state, the pressed and flat looks,
// the drop shadow, glyph and caption, and the drop part.
#include <algorithm>

#include "lib/controls/button_content.h"
#include "lib/controls/defined_parts.h"
#include "lib/controls/speed_button.h"
#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_design_marks.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/drawing/draw_skins.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Positive values shrink the rectangle on all four sides, so the width drops by twice dx. Nothing
// is clamped: a 1 px wide rectangle inset by 1 ends with its right edge left of its left edge.
TRect Inset(const TRect& rect, int dx, int dy) {
    return TRect{rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
}

// A missing image, or one without loaded pixels, counts as no skin. Callers that need a real image
// must therefore test GetImage() themselves, as FixedImage does.
bool IsSkin(TQzMemoryImage* image) {
    TQzPkgImagesImage* pixels = image ? image->GetImage() : nullptr;
    return pixels && pixels->Skin();
}

}  // namespace

// The look of one part (the face, or the drop part): where its style, shape,
// state images and backgrounds come from.
struct TQzPartLook {
    // All pointers are borrowed from the button or its drop part and are gathered anew by each
    // call of Look, so nothing here is freed or kept between paints.
    TQzButtonStyle Style = btsShape;
    TQzButtonShape* Shape = nullptr;
    TQzMemoryImage* ImageUp = nullptr;
    TQzMemoryImage* ImageDown = nullptr;
    TQzMemoryImage* ImageOver = nullptr;
    // Stays nil for the drop part, synced or not, because TQzImagesButtonDown has no such image.
    // InGroup is false for the drop part, which keeps StateImage from reading it.
    TQzMemoryImage* ImageExclusive = nullptr;
    TQzMemoryImage* ImageDisabled = nullptr;
    TQzSetBackGround* BGUp = nullptr;
    TQzSetBackGround* BGDown = nullptr;
    TQzSetBackGround* BGOver = nullptr;
    TQzSetBackGround* BGExclusive = nullptr;
    TQzSetBackGround* BGDisabled = nullptr;
};

// Holds nothing but a reference to the button, so it is cheap to create for one call. Measuring,
// painting and hit testing share the same rectangle methods, which keeps the sizes, the pixels and
// the mouse region in agreement.
struct TQzSpeedButtonPainter {
    TQzCustomSpeedButton& B;

    TQzPartLook Look(bool dropPart) const {
        TQzPartLook look;
        // A synced drop part reads the main face's settings at each call, so a change to the face
        // reaches it without copying. Only the exclusive look is held back from it.
        if (!dropPart || B.FButtonDown->Sync()) {
            look.Style = B.FStyle;
            look.Shape = B.FShape.get();
            look.ImageUp = B.FImagesButton->ImageUp();
            look.ImageDown = B.FImagesButton->ImageDown();
            look.ImageOver = B.FImagesButton->ImageOver();
            look.ImageDisabled = B.FImagesButton->ImageDisabled();
            look.BGUp = B.FBGsButton->SetBGUp();
            look.BGDown = B.FBGsButton->SetBGDown();
            look.BGOver = B.FBGsButton->SetBGOver();
            look.BGDisabled = B.FBGsButton->SetBGDisabled();
            if (!dropPart) {
                look.ImageExclusive = B.FImagesButton->ImageExclusive();
                look.BGExclusive = B.FBGsButton->SetBGExclusive();
            }
            return look;
        }
        TQzSpeedButtonDown& down = *B.FButtonDown;
        look.Style = down.Style();
        look.Shape = down.Shape();
        look.ImageUp = down.ImagesButton()->ImageUp();
        look.ImageDown = down.ImagesButton()->ImageDown();
        look.ImageOver = down.ImagesButton()->ImageOver();
        look.ImageDisabled = down.ImagesButton()->ImageDisabled();
        look.BGUp = down.BGsButton()->SetBGUp();
        look.BGDown = down.BGsButton()->SetBGDown();
        look.BGOver = down.BGsButton()->SetBGOver();
        look.BGDisabled = down.BGsButton()->SetBGDisabled();
        return look;
    }

    bool Enabled() const { return B.IsEnabledEffective(); }
    bool Designing() const { return B.Designing(); }

    // A flat or disabled button has no shadow. At design time the shadow shows even if the button
    // is not effectively visible. Sizes and face rectangles depend on this result, so a change
    // here also moves the face.
    bool ShadowShown() const { return B.FShadow && !B.FFlat && Enabled() && (Designing() || B.IsVisibleEffective()); }

    // Group state belongs to the main face alone; group index 0 means no group, whatever FDown
    // says.
    bool InGroup(bool dropPart) const { return !dropPart && B.FGroupIndex > 0 && B.FDown; }

    // The state image: nil when the up image is not defined either.
    TQzMemoryImage* StateImage(const TQzPartLook& look, bool pressed, bool dropPart) const {
        if (!Enabled()) return Defined(look.ImageDisabled) ? look.ImageDisabled : look.ImageUp;
        // A pressed state without its own image falls through to the hover image and then to the
        // up image. A grouped button that is down tries exclusive first, then down.
        if (pressed) {
            if (InGroup(dropPart) && Defined(look.ImageExclusive)) return look.ImageExclusive;
            if (Defined(look.ImageDown)) return look.ImageDown;
        }
        if (B.FHovering && Defined(look.ImageOver)) return look.ImageOver;
        return look.ImageUp;
    }

    // The state background; nil means none at all (disabled without its own).
    TQzSetBackGround* StateBackground(const TQzPartLook& look, bool pressed, bool dropPart) const {
        // Unlike StateImage, a disabled part does not fall back to its up look: nil makes
        // PaintShapeFace use a clear brush, so the shape is not filled.
        if (!Enabled()) return Defined(look.BGDisabled) ? look.BGDisabled : nullptr;
        if (pressed) {
            if (InGroup(dropPart) && Defined(look.BGExclusive)) return look.BGExclusive;
            if (Defined(look.BGDown)) return look.BGDown;
        }
        if (B.FHovering && Defined(look.BGOver)) return look.BGOver;
        if (Defined(look.BGUp)) return look.BGUp;
        // Last resort when no state background is defined: the brush of the shape itself, so an
        // enabled part always takes this path rather than returning nil on purpose.
        return look.Shape->Brush()->SetBackGround();
    }

    // Whether the face moves 1 px right and down while pressed.
    bool FaceMoves(const TQzPartLook& look) const {
        // A shape stays put only when a 3D border and a plain background already show the press.
        // An image stays put only when it has a down image and no 3D border. In every other case
        // the shift is the visible sign of the press, and PaintedFace reserves room for it.
        const bool border3D = look.Shape->BorderStyle() == bos3D;
        if (look.Style == btsShape) return !(border3D && look.Shape->Brush()->SetBackGround()->IsPlain());
        return !(Defined(look.ImageDown) && !border3D);
    }

    bool FixedImage(const TQzPartLook& look) const {
        // A skin stretches to any size, so only a plain up image with loaded pixels fixes the
        // size. The up image decides for all states.
        return look.Style == btsImage && look.ImageUp && look.ImageUp->GetImage() && !IsSkin(look.ImageUp);
    }

    // Pixels added on each side of a fixed image: 1 when flat, else 0 to 2, one for a border and
    // one for the shadow or the press shift. Shadow and shift share a single pixel per side, they
    // do not add up.
    int SideAddition(const TQzPartLook& look) const {
        if (B.FFlat) return 1;
        return (look.Shape->BorderStyle() != bosNone ? 1 : 0) + (ShadowShown() || FaceMoves(look) ? 1 : 0);
    }

    TSize FixedSize(bool dropPart) const {
        const TQzPartLook look = Look(dropPart);
        if (!FixedImage(look)) return TSize{0, 0};
        // Doubled because both sides get the addition. A 16 px wide image with a single border and
        // a shadow has 1 + 1 per side, so it needs 16 + 4 = 20 px. The result never falls below 4
        // px either way.
        const int add = 2 * SideAddition(look);
        return TSize{std::max(4, look.ImageUp->GetWidth() + add), std::max(4, look.ImageUp->GetHeight() + add)};
    }

    int DropWidth() const {
        // A hidden drop part takes no room, so FaceRect then covers the whole part and DropRect is
        // empty.
        if (!B.FButtonDown->Visible()) return 0;
        const TSize fixed = FixedSize(true);
        // A fixed image overrules the Width property. With Sync on, that image is the main face's
        // up image, since FixedSize goes through Look.
        return fixed.cx > 0 ? fixed.cx : B.FButtonDown->Width();
    }

    // PaintTo draws at the button's bounds, a normal paint at the client origin. FPaintTarget is
    // what tells the two apart, so it must be set before any rectangle is asked for.
    TRect PartRect() const { return B.FPaintTarget ? B.BoundsRect() : B.ClientRect(); }

    // Face and drop part meet at Right - DropWidth() with no gap or overlap: a part 100 px wide
    // with a 13 px drop part splits at 87.
    TRect FaceRect(const TRect& part) const {
        return TRect{part.Left, part.Top, part.Right - DropWidth(), part.Bottom};
    }
    TRect DropRect(const TRect& part) const {
        return TRect{part.Right - DropWidth(), part.Top, part.Right, part.Bottom};
    }

    // Step 3 of the face: the painted face inside the part's rectangle.
    TRect PaintedFace(const TQzPartLook& look, const TRect& area, bool pressed) const {
        TRect face = area;
        if (B.FFlat) face = Inset(face, 1, 1);
        else if (ShadowShown()) face = TRect{face.Left, face.Top, face.Right - 2, face.Bottom - 2};
        else if (FaceMoves(look)) face = Inset(face, 1, 1);
        // The shift stays inside the area because room was left above: with a shadow the 75 x 25
        // face moves to 1,1 to 74,24; without one it goes from 1,1 to 74,24 to 2,2 to 75,25. Flat
        // faces never move.
        if (pressed && FaceMoves(look) && !B.FFlat)
            face = TRect{face.Left + 1, face.Top + 1, face.Right + 1, face.Bottom + 1};
        // The shape's margins come off last, so they apply equally to the resting and the pressed
        // face.
        return Inset(face, look.Shape->MarginLeftRight(), look.Shape->MarginTopBottom());
    }

    // An image face is drawn at the image's height, centred vertically; a skin fills the face.
    TRect ImageRect(TQzMemoryImage* image, const TRect& face) const {
        if (!image || IsSkin(image) || !image->GetImage()) return face;
        const int w = image->GetWidth(), h = image->GetHeight();
        // Only the height is centred; the image starts at the left edge of the face. A 16 px high
        // image in a 23 px face starts (23 - 16) / 2 = 3 px down. A taller image gives a negative
        // offset and sticks out above and below.
        const int top = face.Top + (face.Height() - h) / 2;
        return TRect{face.Left, top, face.Left + w, top + h};
    }

    TQzSetColor* FrameColor() const {
        // The hover colour counts only when it is defined; otherwise the frame keeps its normal
        // colour under the mouse.
        if (B.FHovering && B.FSetColSelBox->IsDefined()) return B.FSetColSelBox.get();
        return B.FSetColBox.get();
    }

    void PaintShadow(TCanvas& canvas, const TQzPartLook& look, const TRect& area, bool pressed) {
        if (!ShadowShown()) return;
        // Computed for the unpressed face on purpose: the shadow stays where it is while the face
        // moves towards it.
        const TRect face = PaintedFace(look, area, false);
        const TRect shadow{face.Left + 2, face.Top + 2, face.Right + 2, face.Bottom + 2};
        if (look.Style == btsShape) {
            // A pressed shape drops its shadow altogether, so it looks pushed down onto the form.
            if (pressed) return;
            const TColor color = DefaultColor("Dft_ColShadow", clBtnShadow);
            DrawShape(canvas, shadow, smoFill, look.Shape->Shape(), look.Shape->Reflection(), look.Shape->Orientation(),
                      brsSolid, color, pesSolid, color, 1);
            return;
        }
        // A pressed image keeps its shadow only if it has a down image of its own. The shadow
        // takes its outline from the up image in either case.
        if (pressed && !Defined(look.ImageDown)) return;
        TQzMemoryImage* image = look.ImageUp;
        const TQzPenLook pen{B.FSetColBox.get(), pesSolid, 1};
        DrawImageRegionFrame(canvas, ImageRect(image, shadow), bosNone, &pen, 1, image, image, B.FSetColBox.get(),
                             nullptr, false);
    }

    void PaintFlatFrame(TCanvas& canvas, const TQzPartLook& look, const TRect& area, bool pressed) {
        // At rest a flat button has no frame at run time; the designer always shows one so that
        // the button can be found on the form.
        if (!(B.FHovering || pressed || Designing())) return;
        if (look.Shape->BorderStyle() == bosSingle && B.FSetColSelBox->IsDefined()) {
            const TColor color = B.FSetColSelBox->GetColor();
            // The same colour on the light and the dark sides makes a plain line instead of a
            // raised edge. Other shapes get an outline that follows their form.
            if (look.Style == btsImage || look.Shape->Shape() == shaRectangle)
                DrawFrame3D(canvas, area, color, color, false);
            else
                DrawShape(canvas, area, smoOutline, look.Shape->Shape(), look.Shape->Reflection(),
                          look.Shape->Orientation(), brsClear, color, pesSolid, color, 1);
            return;
        }
        DrawFrame3D(canvas, area, DefaultColor("Dft_3DLight", clBtnHighlight),
                    DefaultColor("Dft_3DShadow", clBtnShadow), pressed && !(B.FHovering && !pressed));
    }

    void PaintImageFace(TCanvas& canvas, const TQzPartLook& look, const TRect& area, bool pressed, bool dropPart) {
        TQzMemoryImage* image = StateImage(look, pressed, dropPart);
        // The up image is required for every state: without it nothing is painted at run time,
        // even if the current state has an image. The designer draws a hatch instead, so the empty
        // button stays visible.
        if (!look.ImageUp || !look.ImageUp->GetImage()) {
            if (Designing())
                DrawDesignHatch(canvas, area, DefaultColor("Dft_3DLight", clBtnHighlight), clNone, 4, true, false,
                                false, false);
            return;
        }
        if (B.FFlat) {
            TRect drawn;
            const TRect face = PaintedFace(look, area, pressed);
            DrawMemoryImage(canvas, ImageRect(image, face), image, drawn, false, 0, 0, IsSkin(image), true, istAll,
                            false);
            // Comes after the image so that the frame lies on top. It uses the whole area, while
            // the image was drawn in the face 1 px inside it.
            PaintFlatFrame(canvas, look, area, pressed);
            return;
        }
        const TRect face = PaintedFace(look, area, pressed);
        const TQzPenLook pen = look.Shape->Pen()->Look();
        DrawImageRegionFrame(canvas, ImageRect(image, face), look.Shape->BorderStyle(), &pen, 0, image, image,
                             FrameColor(), StateBackground(look, pressed, dropPart), pressed);
    }

    void PaintShapeFace(TCanvas& canvas, const TQzPartLook& look, const TRect& area, bool pressed, bool dropPart) {
        TQzButtonShape& shape = *look.Shape;
        TQzSetBackGround* background = StateBackground(look, pressed, dropPart);
        // Without a background the brush is clear, whatever style the shape's own brush has.
        const TQzBrushLook brush =
            background ? TQzBrushLook{background, shape.Brush()->Style()} : TQzBrushLook{nullptr, brsClear};
        const TQzPenLook pen = shape.Pen()->Look();
        const TRect face = PaintedFace(look, area, pressed);
        if (!B.FFlat) {
            DrawPenBrushShape(canvas, face, shape.BorderStyle(), shape.BorderWidth(), shape.Shape(), shape.Reflection(),
                              shape.Orientation(), pressed, background, Enabled() ? FrameColor() : nullptr, &brush,
                              &pen, Enabled(), 0);
            return;
        }
        // Drawn with pressed set to false, since a flat face does not sink; the frame painted at
        // the end carries the pressed look. With any other border style a flat shape has no body
        // at rest.
        if (shape.BorderStyle() == bosSingle)
            DrawPenBrushShape(canvas, face, bosSingle, 1, shape.Shape(), shape.Reflection(), shape.Orientation(), false,
                              background, Enabled() ? FrameColor() : nullptr, &brush, &pen, Enabled(), 0);
        // Marks a flat button that is down while the mouse is elsewhere, as a group member stays
        // after its click. The grid colour comes from the exclusive background, then the state's
        // background, then the default. The 1 px inset leaves room for the frame.
        if (pressed && !B.FHovering) {
            TQzSetBackGround* dither = Defined(B.FBGsButton->SetBGExclusive()) ? B.FBGsButton->SetBGExclusive()
                                       : background                            ? background
                                                                               : nullptr;
            const TColor color = dither ? dither->GetColor() : DefaultColor("Dft_3DMLight", clSilver);
            DrawShape(canvas, Inset(area, 1, 1), smoFill, shaRectangle, false, sorDefault, brsGrid, color, pesClear,
                      color, 1);
        }
        PaintFlatFrame(canvas, look, area, pressed);
    }

    void PaintPart(TCanvas& canvas, const TRect& area, bool dropPart) {
        const TQzPartLook look = Look(dropPart);
        // Each part has its own pressed flag, so pressing the drop part does not push the main
        // face down, and the reverse.
        const bool pressed = dropPart ? B.FDropPressed : B.FPressed;
        // The shadow must come first: the face then covers all of it but the strip at the right
        // and bottom.
        PaintShadow(canvas, look, area, pressed);
        if (look.Style == btsImage) PaintImageFace(canvas, look, area, pressed, dropPart);
        else PaintShapeFace(canvas, look, area, pressed, dropPart);
    }

    void PaintContent(TCanvas& canvas, const TRect& faceArea) {
        const TQzPartLook look = Look(false);
        TRect area = faceArea;
        // Keeps text and glyph clear of the border, the shadow or the shift room. The inset is 1
        // px in all, even if several of these apply.
        if (!B.FFlat && (ShadowShown() || FaceMoves(look) || look.Shape->BorderStyle() != bosNone))
            area = Inset(area, 1, 1);
        TQzButtonContent content;
        content.Text = B.FText.get();
        content.Image = B.FImage.get();
        content.Caption = B.Caption();
        content.Glyph = Defined(B.FImage->Image()) ? B.FImage->Image() : nullptr;
        // A shape has no use for the state images as its face, so they serve as its glyph when no
        // own image is defined. In image style the state image already is the face and must not be
        // drawn twice.
        if (!content.Glyph && look.Style == btsShape) {
            TQzMemoryImage* state = StateImage(look, B.FPressed, false);
            content.Glyph = Defined(state) ? state : nullptr;
        }
        // A glyph that already is the disabled image is not drawn in the disabled state a second
        // time. The down state needs the mouse press to be tracked, so a grouped button that
        // merely stays down gets the exclusive state.
        content.GlyphState = !B.IsEnabledEffective() && content.Glyph != look.ImageDisabled ? istDisabled
                             : B.FTracking && B.FPressed                                    ? istDown
                             : B.FDown && B.FGroupIndex > 0                                 ? istExclusive
                                                                                            : istUp;
        content.Margin = B.FMargin;
        content.Pressed = B.FPressed;
        content.Enabled = B.IsEnabledEffective();
        content.HotText = B.FHotText;
        content.Hovering = B.FHovering;
        content.Designing = Designing();
        PaintButtonContent(canvas, area, content);
    }

    void PaintDropArrow(TCanvas& canvas, const TRect& area) {
        TQzSpeedDownImage& arrow = *B.FButtonDown->Image();
        const bool pressed = B.FDropPressed;
        const TQzImageState state = !Enabled() ? istDisabled : pressed ? istDown : istUp;
        const int w = arrow.Width(), h = arrow.Height();
        TRect rect{area.Left + (area.Width() - w) / 2, area.Top + (area.Height() - h) / 2, 0, 0};
        // The arrow follows the press by 1 px. Right and bottom are filled in afterwards from the
        // final corner, so the size stays the same.
        if (pressed) rect = TRect{rect.Left + 1, rect.Top + 1, 0, 0};
        rect.Right = rect.Left + w;
        rect.Bottom = rect.Top + h;
        TRect drawn;
        DrawMemoryImage(canvas, rect, arrow.Image(), drawn, false, h, w, arrow.Stretch(), arrow.Transparent(), state,
                        false);
    }

    void Paint(TCanvas& canvas) {
        const TRect part = PartRect();
        const TRect face = FaceRect(part);
        PaintPart(canvas, face, false);
        PaintContent(canvas, face);
        // The handler runs after the face and caption, so it can draw over them, but before the
        // drop part, which covers whatever was drawn there. It also runs for PaintTo.
        if (B.OnPaint) B.OnPaint(&B);
        if (!B.FButtonDown->Visible()) return;
        const TRect drop = DropRect(part);
        PaintPart(canvas, drop, true);
        PaintDropArrow(canvas, drop);
    }

    // The region the mouse hits, in the part's coordinates; nil when none.
    HRGN PartRegion(const TRect& area, bool dropPart) const {
        const TQzPartLook look = Look(dropPart);
        // Taken from the unpressed face, so the region the mouse hits does not shift while the
        // button is held down.
        const TRect face = PaintedFace(look, area, false);
        if (look.Style == btsShape) {
            HRGN region = nullptr;
            DrawShapePath(nullptr, face, look.Shape->Shape(), look.Shape->Reflection(), look.Shape->Orientation(),
                          &region);
            return region;
        }
        TQzMemoryImage* image = look.ImageUp;
        // The up image alone defines the region, whichever state image is showing. An image part
        // without it has no region and cannot be hit.
        if (!image || !image->GetImage()) return nullptr;
        if (IsSkin(image)) return CreateSkinRegion(face, image, true);
        const TRect rect = ImageRect(image, face);
        TQzPkgImagesImage* pixels = image->GetImage();
        HRGN region = pixels->HasRegion() ? pixels->CreateRegion() : CreateRectRgn(0, 0, rect.Width(), rect.Height());
        // The region was made from the image's own origin, so it has to be moved to where the
        // image is drawn. The caller owns the returned handle and must free it.
        if (region) OffsetRgn(region, rect.Left, rect.Top);
        return region;
    }
};

TSize TQzCustomSpeedButton::FixedFaceSize(bool dropPart) { return TQzSpeedButtonPainter{*this}.FixedSize(dropPart); }

TRect TQzCustomSpeedButton::GetFaceRect() const {
    // The painter keeps a non-const reference because painting needs one; the rectangle methods
    // called here only read. During PaintTo the result is relative to the parent, otherwise to the
    // button.
    TQzSpeedButtonPainter painter{const_cast<TQzCustomSpeedButton&>(*this)};
    return painter.FaceRect(painter.PartRect());
}

TRect TQzCustomSpeedButton::GetDropRect() const {
    TQzSpeedButtonPainter painter{const_cast<TQzCustomSpeedButton&>(*this)};
    return painter.DropRect(painter.PartRect());
}

void TQzCustomSpeedButton::Paint() {
    TCanvasGuard guard(*Canvas(), true);
    TQzSpeedButtonPainter{*this}.Paint(*Canvas());
}

void TQzCustomSpeedButton::PaintTo(TCanvas& canvas) {
    FPaintTarget = &canvas;
    // Resets the target even if painting throws; otherwise later normal paints would use the
    // bounds instead of the client rectangle.
    TScopeExit undo([&] { FPaintTarget = nullptr; });
    TQzSpeedButtonPainter{*this}.Paint(canvas);
}

bool TQzCustomSpeedButton::HitsPaintedRegion(TPoint point) {
    TQzSpeedButtonPainter painter{*this};
    // Uses the client rectangle directly, not PartRect, because the point is in client
    // coordinates.
    const TRect part = ClientRect();
    bool hit = false;
    for (bool dropPart : {false, true}) {
        if (dropPart && !FButtonDown->Visible()) break;
        // The handle takes ownership of the region and frees it at the end of each pass. A part
        // without a region is skipped, so the other part can still be hit.
        const TRegionHandle region(
            painter.PartRegion(dropPart ? painter.DropRect(part) : painter.FaceRect(part), dropPart));
        if (!region) continue;
        hit = hit || PtInRegion(region.Get(), point.X, point.Y);
    }
    return hit;
}
