// How a bit button paints itself: the face by state (image, flat, shaped or
// rectangular) into an off-screen bitmap, its glyph and caption, and, through
// the paint box beneath its window, the shadow and the focus or default mark
// 3 px around it.
#include <algorithm>

#include "lib/controls/button.h"
#include "lib/controls/button_content.h"
#include "lib/controls/defined_parts.h"
#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_design_marks.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/drawing/draw_rects.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/panel_paint_bitmaps.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Must hold the widest thing painted around the button: marks reach 2 px outwards, the shadow is
// moved by the full 3 px.
constexpr int PaintBoxMargin = 3;

// Lines at 45 degrees every 2 px inside the clip of `canvas`.
void DrawDiagonals(TCanvas& canvas, const TRect& rect) {
    // Lines rise to the left and overrun the rectangle, so the caller must set a clip. For
    // 0,0,10,4 x runs from 0 to 14 and each line goes from (x,4) to (x-5,-1); the starts beyond
    // the right edge fill the top right corner. The end lies one row above the top because LineTo
    // leaves out its last pixel.
    const int height = rect.Height();
    for (int x = rect.Left; x < rect.Right + height + 1; x += 2) {
        canvas.MoveTo(x, rect.Bottom);
        canvas.LineTo(x - height - 1, rect.Top - 1);
    }
}

}  // namespace

// ---------------------------------------------------------------- paint box

TBitbtnPaintBox::TBitbtnPaintBox(TQzCustomBitBtn* button) : TGraphicControl(button), FButton(button) {
    // The box paints only the shadow and marks, so the parent must still paint everything between
    // them.
    TControlStyle style = ControlStyle();
    style.Exclude(csOpaque);
    SetControlStyle(style);
}

void TBitbtnPaintBox::Paint() {
    TCanvasGuard guard(*Canvas(), true);
    // Undoes the enlargement made in UpdatePaintBox: a 100x30 button has a 106x36 box, and the
    // button's rectangle in it is 3,3,103,33.
    FButton->PaintFrame(*Canvas(), Inset(ClientRect(), PaintBoxMargin));
}

void TBitbtnPaintBox::WndProc(TMessage& message) {
    // A zero result means not hit, so the search for the control under the mouse goes on past the
    // box.
    if (message.Msg == CM_HITTEST) {
        message.Result = 0;
        return;
    }
    TGraphicControl::WndProc(message);
}

bool TQzCustomBitBtn::NeedsPaintBox() const {
    // The box lives on the parent's surface, so it needs a parent; a hidden button gets one only
    // at design time.
    if (!(Designing() || IsVisibleEffective()) || !Parent()) return false;
    return FShadow || FStyle == btsImage || FShape->Shape() != shaRectangle || FFocusStyle != fcsNone ||
           FDefaultStyle != fcsNone;
}

// Creates, moves or removes the box to match the current properties, so it has to run after a
// change to position, size, parent, visibility or any property NeedsPaintBox reads.
// RefreshPaintBox is enough when only the look changes.
void TQzCustomBitBtn::UpdatePaintBox() {
    if (Destroying()) return;
    if (!NeedsPaintBox()) {
        delete FPaintBox;
        // PaintBox() reports nil for no box, and a later call tests this pointer to decide whether
        // to create a new one.
        FPaintBox = nullptr;
        return;
    }
    if (!FPaintBox) FPaintBox = new TBitbtnPaintBox(this);
    FPaintBox->SetBounds(Left() - PaintBoxMargin, Top() - PaintBoxMargin, Width() + 2 * PaintBoxMargin,
                         Height() + 2 * PaintBoxMargin);
    // The bounds are relative to the parent, so both controls must share it. Bringing the box to
    // the front orders it among the graphic controls only; the button is a window and stays above
    // it.
    FPaintBox->SetParent(Parent());
    FPaintBox->BringToFront();
    FPaintBox->SetVisible(true);
    FPaintBox->Invalidate();
}

void TQzCustomBitBtn::RefreshPaintBox() {
    if (FPaintBox && !Destroying()) FPaintBox->Invalidate();
}

// ---------------------------------------------------------------- frame routine

HRGN TQzCustomBitBtn::MarkRegion(const TRect& rect, int grow) const {
    // The caller owns the returned region and must delete it. A plain rectangle, or a shape for
    // which no region could be made, ends in the rectangular fallback: 3,3,103,33 grown by 2 gives
    // 1,1,105,35.
    HRGN region = nullptr;
    if (FStyle == btsImage || FShape->Shape() != shaRectangle)
        region =
            CreateShapedButtonRegion(rect, FStyle, FShape->BorderStyle() != bosNone, grow, 0, FShape->Orientation(),
                                     FShape->Reflection(), FShape->Shape(), FImagesButton->ImageUp());
    if (!region) region = CreateRectRgn(rect.Left - grow, rect.Top - grow, rect.Right + grow, rect.Bottom + grow);
    return region;
}

void TQzCustomBitBtn::PaintMark(TCanvas& canvas, const TRect& rect, TQzFocusStyle style, TColor color) {
    if (style == fcsNone) return;
    HDC dc = canvas.Handle();
    // The grid styles hatch the whole grown region. Painted by the box, only the rim shows,
    // because the button's window covers the middle.
    if (style == fcsNotGrid || style == fcsColGrid) {
        const TRegionHandle clip(MarkRegion(rect, 2));
        const TSavedDC saved(dc);
        SelectClipRgn(dc, clip.Get());
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetColor(color);
        // pmNot inverts the pixels already there, so the colour matters only for fcsColGrid.
        canvas.Pen()->SetMode(style == fcsNotGrid ? pmNot : pmCopy);
        // Without this the inverting mode would stay on the pen for the next drawing on this
        // canvas.
        TScopeExit copyMode([&] { canvas.Pen()->SetMode(pmCopy); });
        DrawDiagonals(canvas, Inset(rect, -2));
        return;
    }
    // FrameRgn draws inside the region's edge, so growth and width together place the line. With
    // the button's left edge at 3, fcsInLine paints column 2, fcsOutLine column 1 with a gap of
    // one pixel, and fcsDouble columns 1 and 2.
    const int grow = style == fcsInLine ? 1 : 2;
    const int width = style == fcsDouble ? 2 : 1;
    const TRegionHandle region(MarkRegion(rect, grow));
    const TBrushHandle brush(CreateSolidBrush(ColorToRGB(color)));
    FrameRgn(dc, region.Get(), brush.Get(), width, width);
}

void TQzCustomBitBtn::PaintFrame(TCanvas& canvas, const TRect& rect) {
    // The shadow comes first so that a mark lies over it, and it vanishes while the mouse holds
    // the button down.
    if (FShadow && !FMousePressed) {
        const TColor shadow = DefaultColor(dciColShadow, clBtnShadow);
        const bool shaped = FStyle == btsImage || FShape->Shape() != shaRectangle;
        const TRegionHandle region(shaped ? MarkRegion(rect, 0) : nullptr);
        if (region) {
            // A button at 3,3,103,33 casts its shadow at 6,6,106,36, exactly to the edge of its
            // 106x36 box; only the strips to the right and below stay visible beside a rectangular
            // button.
            OffsetRgn(region.Get(), PaintBoxMargin, PaintBoxMargin);
            const TBrushHandle brush(CreateSolidBrush(ColorToRGB(shadow)));
            FillRgn(canvas.Handle(), region.Get(), brush.Get());
        } else {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(shadow);
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetColor(shadow);
            canvas.Rectangle(rect.Left + PaintBoxMargin, rect.Top + PaintBoxMargin, rect.Right + PaintBoxMargin,
                             rect.Bottom + PaintBoxMargin);
        }
    }
    // Focus takes precedence even when its style is fcsNone: a focused default button then shows
    // no default mark here.
    if (Focused()) PaintMark(canvas, rect, FFocusStyle, FSetColFocus->GetColor());
    else if (FActiveDefault) PaintMark(canvas, rect, FDefaultStyle, FSetColDefault->GetColor());
}

// ---------------------------------------------------------------- owner drawing

void TQzCustomBitBtn::PaintFace(TCanvas& canvas, bool pressed, bool focused) {
    // Paints from back to front: the design preview, the face, glyph and caption, the OnPaint
    // handler, then the focus rectangle. Later steps rely on the face having overwritten the
    // previous picture.
    const bool enabled = IsEnabledEffective();
    const TRect rect = ClientRect();
    const TQzPenLook pen = FShape->Pen()->Look();

    TQzMemoryImage* stateImage = FImagesButton->ImageUp();
    TQzSetBackGround* background = FBGsButton->SetBGUp();
    // Image and background are chosen independently, and each state counts only if its part is
    // defined. A pressed button under the mouse with no down image therefore shows the over image,
    // and without that the up image.
    if (enabled) {
        if (pressed && Defined(FImagesButton->ImageDown())) stateImage = FImagesButton->ImageDown();
        else if (FHovering && Defined(FImagesButton->ImageOver())) stateImage = FImagesButton->ImageOver();
        if (pressed && Defined(FBGsButton->SetBGDown())) background = FBGsButton->SetBGDown();
        else if (FHovering && Defined(FBGsButton->SetBGOver())) background = FBGsButton->SetBGOver();
    } else {
        // A disabled button ignores press and hover and goes straight from the disabled part to
        // the up part.
        if (Defined(FImagesButton->ImageDisabled())) stateImage = FImagesButton->ImageDisabled();
        if (Defined(FBGsButton->SetBGDisabled())) background = FBGsButton->SetBGDisabled();
    }
    // The shape's own background is the last fallback, after the state background and the up
    // background.
    if (!Defined(background)) background = FShape->SetBackGround();

    const bool preview = Designing() && FGrid;
    // The preview repeats the shadow and marks inside the button's own picture. The face is drawn
    // over it, so it remains only where the face leaves the rectangle open.
    if (preview) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(rect);
        const TColor hatch = DefaultColor(dci3DLight, clBtnHighlight);
        DrawDesignHatch(canvas, rect, hatch, hatch, 4, true, false, false, false);
        PaintFrame(canvas, rect);
    }

    TRect face = rect;
    // Decides at the end whether glyph and caption keep 1 px clear of the edge; the flat branch
    // clears it when it draws no frame.
    bool border = FShape->BorderStyle() != bosNone;
    if (FStyle == btsImage) {
        // The up image decides whether there is a face at all; with it defined, stateImage is
        // defined too, since that is its fallback.
        if (Defined(FImagesButton->ImageUp())) {
            DrawShapedButtonFace(&canvas, rect, btsImage, nullptr, &pen, FSetColBox.get(), background,
                                 FShape->Orientation(), FShape->Reflection(), FShape->Shape(), stateImage, false,
                                 pressed, FShape->BorderStyle());
        } else {
            const TColor hatch = DefaultColor(dci3DLight, clBtnHighlight);
            DrawDesignHatch(canvas, rect, hatch, hatch, 3, true, true, false, false);
        }
    } else if (FFlat) {
        // A flat face has no fill of its own, so the background chosen above is not used and the
        // parent's is painted instead.
        DrawParentBackGround(canvas, rect, TRect{0, 0, 0, 0}, this, false, false, nullptr, true);
        // At run time the 3D frame appears only under the mouse on an enabled button; at design
        // time it is always drawn, so the button can be seen.
        if (Designing() || (FHovering && enabled)) {
            DrawFrame3D(
                canvas, rect,
                (pressed ? DefaultColor(dci3DShadow, clBtnHighlight) : DefaultColor(dci3DLight, clBtnHighlight)),
                (pressed ? DefaultColor(dci3DLight, clBtnShadow) : DefaultColor(dci3DShadow, clBtnShadow)), false);
        } else if (!FSetColBox->Name().empty()) {
            const TColor box = FSetColBox->GetColor();
            DrawFrame3D(canvas, rect, box, box, false);
        } else {
            border = false;
        }
    } else if (FShape->Shape() != shaRectangle) {
        DrawShapedButtonFace(&canvas, rect, btsShape, nullptr, &pen, FSetColBox.get(), background,
                             FShape->Orientation(), FShape->Reflection(), FShape->Shape(), FImagesButton->ImageUp(),
                             false, pressed, FShape->BorderStyle());
    } else {
        // With no default style set, the default or focused state is shown by a one-pixel frame
        // inside the window, and the face shrinks to make room: 0,0,100,30 becomes 1,1,99,29. With
        // a style set, the paint box draws the mark outside instead.
        if (FDefaultStyle == fcsNone && (FActiveDefault || focused || (Designing() && FDefault))) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(FSetColDefault->GetColor());
            canvas.FrameRect(face);
            face = Inset(face, 1);
        }
        const TQzBrushLook brush{background, brsSolid};
        // A button with a shadow shows the press by losing that shadow, so only one without a
        // shadow is drawn pressed in.
        DrawPenBrushShape(canvas, face, FShape->BorderStyle(), 1, shaRectangle, false, sorDefault, pressed && !FShadow,
                          background, FSetColBox.get(), &brush, &pen, enabled, 0);
    }

    TQzButtonContent content;
    content.Text = FText.get();
    content.Image = FImage.get();
    content.Caption = Caption();
    // The button's own glyph wins over the state images. With btsImage the state image is already
    // the face, so it must not be drawn again as a glyph.
    content.Glyph = Defined(FImage->Image()) ? FImage->Image() : nullptr;
    if (!content.Glyph && FStyle == btsShape && Defined(stateImage)) content.Glyph = stateImage;
    content.GlyphState = enabled ? (pressed ? istDown : istUp) : istDisabled;
    content.Margin = FMargin;
    content.Pressed = pressed;
    content.Enabled = enabled;
    content.HotText = FHotText;
    content.Hovering = FHovering;
    content.Designing = Designing();
    PaintButtonContent(canvas, border ? Inset(face, 1) : face, content);
    // Called after the content so that the handler can draw on top of it.
    if (OnPaint) OnPaint(this);

    // Used only when no focus mark is drawn outside. DrawFocusRect inverts pixels, so a second
    // call on the same picture would erase it; each paint starts from a fresh face.
    if (FFocusStyle == fcsNone && FStyle == btsShape && FShape->Shape() == shaRectangle && FActiveDefault && focused)
        canvas.DrawFocusRect(Inset(rect, 3));
}

bool TQzCustomBitBtn::FaceCoversWindow() const {
    // Must stay in step with PaintFace: any branch there that leaves pixels unpainted or lets the
    // parent show has to be excluded here, or old pixels would remain in the window when DrawItem
    // skips the bitmap.
    if (FStyle != btsShape || FFlat || FShape->Shape() != shaRectangle || (Designing() && FGrid) || OnPaint)
        return false;
    const auto plain = [](TQzSetBackGround* set) {
        TQzPkgDisplaySetBackGround* record = set ? set->GetSet() : nullptr;
        // A set without a record counts as plain.
        return !record || record->Style() == bgsPlain;
    };
    // All state backgrounds are checked, not just the current one, so the answer does not change
    // with hover or press.
    return plain(FShape->SetBackGround()) && plain(FBGsButton->SetBGUp()) && plain(FBGsButton->SetBGDown()) &&
           plain(FBGsButton->SetBGOver()) && plain(FBGsButton->SetBGDisabled());
}

void TQzCustomBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
    if (Destroying()) return;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    // Either source is enough: the item state sent with the message or the control's own focus.
    const bool focused = (item.itemState & ODS_FOCUS) != 0 || Focused();
    if (FaceCoversWindow()) {
        // Nothing beneath shows through, so the window's own buffer takes the
        // face as it is drawn, with no bitmap to copy it from.
        const TSavedDC saved(item.hDC);
        TCanvas canvas;
        canvas.SetHandle(item.hDC);
        // The device context belongs to the sender of the message. Locals are destroyed in reverse
        // order, so the canvas lets go of the handle first and the saved state is restored last.
        TScopeExit release([&] { canvas.SetHandle(nullptr); });
        PaintFace(canvas, pressed, focused);
        return;
    }
    // Drawn off screen, then copied, so the face never flickers through its parts.
    TPanelPaintBitmap buffer(std::max(1, Width()), std::max(1, Height()));
    // The bitmap is at least 1x1 even for an empty button, while the copy below uses the real size
    // and then transfers nothing.
    PaintFace(*buffer.Bitmap().Canvas(), pressed, focused);
    BitBlt(item.hDC, 0, 0, Width(), Height(), buffer.Bitmap().Canvas()->Handle(), 0, 0, SRCCOPY);
}
