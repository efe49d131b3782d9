// Measuring and painting the page bar's caption buttons: each caption is a
// shape with its background, and inside it the page's image and caption.
#include <algorithm>

#include "lib/bars/outlook_bar.h"
#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/windows.h"

namespace {

// Each edge moves inward, so the width drops by twice dx: 100 wide with dx 3 leaves 94.
TRect OutLookShrunk(const TRect& rect, int dx, int dy) {
    return TRect{rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
}

}  // namespace

// The layout works on a copy of the area, so the caller's rectangle stays as it was. Only the text
// and image rectangles are handed back.
void TQzOutLookBar::CaptionLayout(TQzOutLookBarPage* page, TRect& area, TRect& textRect, TRect& imageRect) {
    const bool imageShown = FImages->Visible() && !page->Image()->IsEmpty();
    // The cell is 4 larger than the image in both directions. A 16 by 16 image gets 20 by 20, and
    // DrawPageImage takes 2 off each side again, which leaves room for the focus frame.
    imageRect = imageShown ? TRect{0, 0, FImages->Width() + 4, FImages->Height() + 4} : TRect{};
    TRect fitted = area;
    CalcImageTextLayout(FImages->Layout(), true, fitted, FImages->Spacing(), FTexts->Visible(), imageShown, textRect,
                        imageRect);
}

// Gives the caption's size along the bar's direction: its height in a vertical bar, otherwise its
// width. The result is cached in the page, where a negative FExtent means not measured yet, so
// whatever changes the caption's size must make FExtent negative again.
Integer TQzOutLookBar::MeasureCaption(TQzOutLookBarPage* page) {
    if (page->FExtent >= 0) return page->FExtent;
    const bool vertical = FOrientation == oloVertical;
    const TRect inner = InnerRect();
    const Integer margin = FShapes->Margin();
    // The bar fixes one direction, less margin and padding on both sides. The other gets 0x3FFF,
    // or 16383, as good as unlimited, so the text can take the length it needs.
    TRect area = vertical ? TRect{0, 0, inner.Width() - 2 * margin - 2 * FInternalLeftRight, 0x3FFF}
                          : TRect{0, 0, 0x3FFF, inner.Height() - 2 * margin - 2 * FInternalTopBottom};
    const bool imageShown = FImages->Visible() && !page->Image()->IsEmpty();
    TRect imageRect = imageShown ? TRect{0, 0, FImages->Width() + 4, FImages->Height() + 4} : TRect{};
    TRect textRect{};
    if (FTexts->Visible()) {
        // This first layout only finds the space left for the text beside the image. Its changes
        // to the area and the image rectangle go into copies, because the second layout needs the
        // plain image size.
        TRect textArea = area;
        TRect ignored = imageRect;
        CalcImageTextLayout(FImages->Layout(), true, textArea, FImages->Spacing(), true, imageShown, textRect, ignored);
        TQzTextOptions options;
        options.Width = FTexts->Width();
        options.WordWrap = true;
        options.Angle = FTexts->Angle();
        TRect measured;
        // Only the measured rectangle is used from this call. Width, angle, wrapping and font have
        // to match DrawCaptionContent, or the caption would be painted at another size than was
        // reserved.
        DrawCaption(*Canvas(), textRect, FTexts->FontStyle(), measured, page->Caption(), FTexts->SetFont(), nullptr,
                    nullptr, nullptr, true, FTexts->Spacing3D(), true, false, options);
        // The position is dropped and just the size kept, since the second layout places text and
        // image afresh.
        textRect = TRect{0, 0, measured.Width(), measured.Height()};
    }
    TRect both{0, 0, 0, 0};
    CalcImageTextLayout(FImages->Layout(), false, both, FImages->Spacing(), FTexts->Visible(), imageShown, textRect,
                        imageRect);
    // Margin and padding come back on both sides. Content 30 high with margin 2 and padding 3
    // gives 30 + 4 + 6 = 40.
    Integer extent = vertical ? both.Height() + 2 * margin + 2 * FInternalTopBottom
                              : both.Width() + 2 * margin + 2 * FInternalLeftRight;
    if (OnMeasureItem) OnMeasureItem(this, page, extent);
    // The cache is filled after the handler has run, so the handler is not asked again while the
    // value holds. Clamping to 0 keeps a negative extent from reading as not measured.
    page->FExtent = std::max<Integer>(extent, 0);
    return page->FExtent;
}

void TQzOutLookBar::InvalidateCaption(Integer index) {
    // Callers pass -1 for no caption, and that ends here. The handle is checked first because
    // asking for Handle() would create the window just to invalidate it.
    if (index < 0 || index >= PageCount() || !HandleAllocated() || !Pages(index)->HasTab()) return;
    const TRect rect = CaptionRect(Pages(index));
    InvalidateRect(Handle(), &rect, false);
}

void TQzOutLookBar::Paint() {
    TQzCustomPanel::Paint();
    TCanvas& canvas = *Canvas();
    TCanvasGuard guard(canvas, true);
    const TRect inner = InnerRect();
    // Captions that reach past the inner rectangle are cut off there and do not paint over the
    // bar's border.
    IntersectClipRect(canvas.Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
    for (Integer i = 0; i < PageCount(); ++i) {
        TQzOutLookBarPage* page = Pages(i);
        if (!page->HasTab()) continue;
        const TRect rect = CaptionRect(page);
        // Captions wholly outside the clip region are skipped, so a repaint of one caption does
        // not draw the others.
        if (!RectVisible(canvas.Handle(), rect)) continue;
        TQzOwnerDrawState state;
        if (page == FActivePage) state.Include(odsSelected);
        if (i == FHotIndex && !Designing()) state.Include(odsOver);
        // IntersectClipRect can only narrow the clip region. This guard ends with each pass of the
        // loop, so that the next caption starts from the bar's clip and not from its neighbour's.
        TCanvasGuard captionGuard(canvas, true);
        IntersectClipRect(canvas.Handle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
        DrawCaptionBack(canvas, page, rect, state);
        // A handler replaces the image and text only; the background and shape are already painted
        // by then.
        if (OnDrawItem) OnDrawItem(this, page, rect, state);
        else DrawCaptionContent(canvas, page, rect, state);
    }
}

void TQzOutLookBar::DrawCaptionBack(TCanvas& canvas, TQzOutLookBarPage* page, const TRect& rect,
                                    TQzOwnerDrawState state) {
    const TRect box = OutLookShrunk(rect, FShapes->Margin(), FShapes->Margin());
    TQzSetBackGround* background = nullptr;
    // During an animation the active page loses its selected background and falls back to the
    // common one for tabs. With neither defined, the shape is drawn with a null background.
    if (page == FActivePage && FTexts->SetBGSelected()->IsDefined() && !FAnimating)
        background = FTexts->SetBGSelected();
    else if (FSetBGTabs->IsDefined()) background = FSetBGTabs.get();
    const Integer index = IndexOfPage(page);
    // The caption looks pressed only while the mouse is over it. Dragging off raises it again,
    // though the press itself goes on until the release.
    const bool pressed = index == FPressedIndex && index == FPressHoverIndex;
    const TQzPenLook pen = FShapes->Pen()->Look();
    DrawPenBrushShape(canvas, box, FShapes->BorderStyle(), 1, FShapes->Shape(), FShapes->Reflection(),
                      FShapes->Orientation(), pressed, background, nullptr, nullptr, &pen, true, pen.Width);
    // The raised outline is for flat captions under the mouse; the others are finished here.
    if (!FShapes->Flat() || !state.Contains(odsOver)) return;
    if (FShapes->Shape() == shaRectangle) {
        DrawFrame3D(canvas, box, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), false);
        return;
    }
    // Neither fill nor pen: only the raised outline of the caption's own shape.
    DrawPenBrushShape(canvas, box, bos3D, 1, FShapes->Shape(), FShapes->Reflection(), FShapes->Orientation(), false,
                      nullptr, nullptr, nullptr, nullptr, true, 1);
}

void TQzOutLookBar::DrawPageImage(TCanvas& canvas, TQzOutLookBarPage* page, const TRect& area, bool active) {
    const int w = FImages->Width() + 4, h = FImages->Height() + 4;
    // The image cell is centred in its area: 20 wide in an area of 40 starts 10 from the left.
    const int left = area.Left + (area.Width() - w) / 2, top = area.Top + (area.Height() - h) / 2;
    const TRect box{left, top, left + w, top + h};
    if (active && FImages->FocusBox())
        DrawFrame3D(canvas, box, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), false);
    // A page that is allowed still shows a disabled image when the whole bar is not.
    const bool allowed = IsAllowed() && page->IsAllowed();
    TRect drawn;
    DrawMemoryImage(canvas, OutLookShrunk(box, 2, 2), page->Image(), drawn, false, FImages->Height(), FImages->Width(),
                    FImages->Stretch(), FImages->Transparent(), allowed ? istUp : istDisabled, false);
}

void TQzOutLookBar::DrawCaptionContent(TCanvas& canvas, TQzOutLookBarPage* page, const TRect& rect,
                                       TQzOwnerDrawState state) {
    // These are the insets MeasureCaption took off and added back, so the text gets the space it
    // was measured for.
    TRect area = OutLookShrunk(rect, FShapes->Margin() + FInternalLeftRight, FShapes->Margin() + FInternalTopBottom);
    TRect textRect, imageRect;
    CaptionLayout(page, area, textRect, imageRect);
    const bool active = page == FActivePage;
    if (FImages->Visible() && !page->Image()->IsEmpty()) DrawPageImage(canvas, page, imageRect, active);
    if (!FTexts->Visible()) return;
    TQzFontStyle style = FTexts->FontStyle();
    TQzSetColor *textSet = nullptr, *shadowSet = nullptr, *accelSet = nullptr;
    SelectFontStyleColors(style, textSet, shadowSet, accelSet, state.Contains(odsOver), FTexts->SetColShadow(),
                          FTexts->SetColText(), FTexts->SetColLight(), FTexts->SetColAccelChar(), FTexts->SetColText());
    // From here the text colour is overridden in rising order: selected, then read-only, then
    // disabled. The selected colour also drops the font style's effects.
    if (active && FTexts->SetColSelected()->IsDefined()) {
        style = fosNormal;
        textSet = FTexts->SetColSelected();
    }
    bool enabled = true;
    const bool allowed = IsAllowed() && page->IsAllowed();
    if (allowed && IsReadOnly() && FTexts->SetColReadOnly()->IsDefined()) textSet = FTexts->SetColReadOnly();
    if (!allowed) {
        // Without a disabled colour of its own, the text keeps its colour set and DrawCaption is
        // told that it is not enabled.
        if (FTexts->SetColDisabled()->IsDefined()) textSet = FTexts->SetColDisabled();
        else enabled = false;
    }
    TQzTextOptions options;
    options.Width = FTexts->Width();
    options.Alignment = FTexts->Alignment();
    options.Layout = FTexts->Layout();
    options.WordWrap = true;
    options.Angle = FTexts->Angle();
    options.ShowAccelChar = true;
    // Marks appear only in the designer, for a slanted text or a fixed width: 45 degrees gets
    // them, 90 or 180 with no width does not.
    options.BoxMarks = Designing() && (FTexts->Angle() % 90 != 0 || FTexts->Width() > 0);
    TRect drawn;
    DrawCaption(canvas, textRect, style, drawn, page->Caption(), FTexts->SetFont(), textSet, shadowSet, accelSet, false,
                FTexts->Spacing3D(), enabled, false, options);
}
