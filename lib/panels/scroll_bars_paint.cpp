// Painting the custom-drawn bars in the non-client area: each bar through an
// off-screen bitmap of its own size, copied to the window in one step, and
// the corner square between two bars.
#include <memory>

#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/scroll_bars.h"
#include "lib/panels/single_panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/raster_ops.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// A window DC, or the container's canvas while it paints into a foreign
// canvas; released however the painting ends.
class TNonClientSurface {
public:
    explicit TNonClientSurface(TQzSinglePanel* control) : FControl(control) {
        // FForeign decides who owns the DC: one from GetWindowDC must be released here, while the
        // container's canvas handle is only borrowed.
        FForeign = control->PaintToDC();
        FDC = FForeign ? control->Canvas()->Handle() : GetWindowDC(control->Handle());
        if (FDC) FCanvas.SetHandle(FDC);
    }
    ~TNonClientSurface() {
        // The canvas lets go of the handle before the DC is released, so it is not left holding a
        // dead one.
        FCanvas.SetHandle(nullptr);
        if (FDC && !FForeign) ReleaseDC(FControl->Handle(), FDC);
    }
    // A copy would release the same window DC a second time.
    TNonClientSurface(const TNonClientSurface&) = delete;
    TNonClientSurface& operator=(const TNonClientSurface&) = delete;

    HDC DC() const { return FDC; }
    TCanvas& Canvas() { return FCanvas; }

private:
    TQzSinglePanel* FControl;
    bool FForeign = false;
    HDC FDC = nullptr;
    TCanvas FCanvas;
};

// Takes one pixel off each side, so {10, 10, 27, 27} becomes {11, 11, 26, 26} and the bar's own
// ground shows as a thin line around a part.
TRect Shrunk(TRect rect) {
    InflateRect(rect, -1, -1);
    return rect;
}

// The look of a button or thumb in one state.
struct TPartLook {
    // ButtonLook and ThumbLook fill this by position, so the order of the fields must match their
    // lists. The pointers are borrowed from the bar's settings and are not freed here.
    TQzShapes Shape;
    bool Reflection;
    TQzShapeOrientation Orientation;
    TQzBorderStyle BorderStyle;
    Integer BoxWidth;
    TQzSetBackGround* BackGrounds[3];  // up, over, down
    TQzSetColor* ColBox;
    TQzSetColor* ColSelBox;
};

// A state without a fill of its own falls back: down to over to up, and over to up. The up fill is
// returned unchecked, as there is nothing further to fall back on.
TQzSetBackGround* PartFill(const TPartLook& look, bool pressed, bool hot) {
    if (pressed) {
        if (look.BackGrounds[spsDown]->IsDefined()) return look.BackGrounds[spsDown];
        if (look.BackGrounds[spsOver]->IsDefined()) return look.BackGrounds[spsOver];
    } else if (hot && look.BackGrounds[spsOver]->IsDefined()) {
        return look.BackGrounds[spsOver];
    }
    return look.BackGrounds[spsUp];
}

void PaintPart(TCanvas& canvas, const TRect& rect, const TPartLook& look, bool pressed, bool hot) {
    // Pressed and hot share one frame colour; ColBox serves when ColSelBox is not defined.
    TQzSetColor* frame = (pressed || hot) && look.ColSelBox->IsDefined() ? look.ColSelBox : look.ColBox;
    DrawShapeSets(canvas, Shrunk(rect), look.BorderStyle, look.Shape, look.Reflection, look.Orientation, false,
                  PartFill(look, pressed, hot), frame, look.BoxWidth);
}

// Falls back in the same order as PartFill. The up image may be undefined too, so the caller has
// to test the result before drawing it.
TQzMemoryImage* ButtonImage(const TQzScrollBarImages& images, bool pressed, bool hot) {
    if (pressed) {
        if (images.ImageDown()->IsDefined()) return images.ImageDown();
        if (images.ImageOver()->IsDefined()) return images.ImageOver();
    } else if (hot && images.ImageOver()->IsDefined()) {
        return images.ImageOver();
    }
    return images.ImageUp();
}

TPartLook ButtonLook(const TQzScrollBarButton& button) {
    const TQzScrollBarBGs& bgs = *button.SetBGs();
    return {button.Shape(),       button.Reflection(),  button.Orientation(),
            button.BorderStyle(), button.BoxWidth(),    {bgs.SetBGUp(), bgs.SetBGOver(), bgs.SetBGDown()},
            button.SetColBox(),   button.SetColSelBox()};
}

TPartLook ThumbLook(const TQzScrollBarThumb& thumb) {
    const TQzScrollBarBGs& bgs = *thumb.SetBGs();
    return {thumb.Shape(),       thumb.Reflection(),  thumb.Orientation(),
            thumb.BorderStyle(), thumb.BoxWidth(),    {bgs.SetBGUp(), bgs.SetBGOver(), bgs.SetBGDown()},
            thumb.SetColBox(),   thumb.SetColSelBox()};
}

}  // namespace

void TQzScrollBars::PaintNonClient(TMessage& message) {
    if (!Control()->HandleAllocated()) return;
    TNonClientSurface surface(Control());
    if (!surface.DC()) return;
    TQzCanvasState state;
    SaveCanvasState(&surface.Canvas(), state);
    {
        // The inner block makes the canvas state return while the DC is still held; the surface
        // gives the DC up only when the function ends.
        TScopeExit restoreCanvasState([&] { RestoreCanvasState(&surface.Canvas(), state); });
        NCPaint(surface.Canvas());
    }
    // Only the custom style sets the result here; with the other styles it stays as it came in.
    if (FStyle == sbsCustom) message.Result = 0;
}

void TQzScrollBars::NCPaint(TCanvas& canvas) {
    TRect window;
    GetWindowRect(Control()->Handle(), &window);
    const Integer width = window.Width(), height = window.Height();
    const Integer ix = InsetX(), iy = InsetY();
    // With the other styles only the corner is painted here, sized by the system's scroll bar
    // metrics. In a 200 by 100 window with insets of 2 and bars of 17 it is {181, 81, 198, 98}.
    if (FStyle != sbsCustom) {
        if (FVertBar && FVertBar->IsScrollable() && FHorzBar && FHorzBar->IsScrollable())
            PaintCorner(canvas, {width - ix - GetSystemMetrics(SM_CXVSCROLL),
                                 height - iy - GetSystemMetrics(SM_CYHSCROLL), width - ix, height - iy});
        return;
    }
    // An empty BarRect means the bar is not shown. The test also keeps PaintBar from being asked
    // for a bitmap without any size.
    const bool vertical = !IsRectEmpty(FVertGeometry.BarRect);
    const bool horizontal = !IsRectEmpty(FHorzGeometry.BarRect);
    if (vertical) PaintBar(canvas, sbVertical);
    if (horizontal) PaintBar(canvas, sbHorizontal);
    if (vertical && horizontal)
        PaintCorner(canvas, {width - ix - FVertGeometry.BarRect.Width(), height - iy - FHorzGeometry.BarRect.Height(),
                             width - ix, height - iy});
}

void TQzScrollBars::PaintBar(TCanvas& target, TScrollBarKind kind) {
    const TQzBarGeometry& g = Geometry(kind);
    // The bar must exist, since the pointer is not tested; NCPaint comes here only when the
    // geometry holds a rectangle for it.
    const TQzScrollBar& bar = *Bar(kind);
    const bool vertical = kind == sbVertical;
    const Integer barWidth = g.BarRect.Width(), barHeight = g.BarRect.Height();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(barWidth, barHeight);
    TCanvas& canvas = *bitmap->Canvas();
    // The parts' rectangles are in window coordinates.
    const auto local = [&](TRect rect) {
        // Shifts by the bar's own corner: in a bar that starts at (181, 2), a thumb whose top is
        // 40 is drawn at 38 in the bitmap.
        OffsetRect(rect, -g.BarRect.Left, -g.BarRect.Top);
        return rect;
    };

    // The ground goes first, then a held page area, the thumb and the buttons, so each step may
    // cover what lies below it.
    DrawShapeSets(canvas, TRect{0, 0, barWidth, barHeight}, FBorderStyle, shaRectangle, false, sorDefault, true,
                  bar.SetBackGround(), FSetColBox.get(), 1);
    const Integer pageDec = vertical ? sbpVertPageDec : sbpHorzPageDec;
    const Integer pageInc = vertical ? sbpVertPageInc : sbpHorzPageInc;
    // Page areas have no look of their own at rest. While the pointer is off a held one
    // FPressedPart is sbpNone, and just the ground shows.
    if (FPressedPart == pageDec || FPressedPart == pageInc) {
        const TRect& held = FPressPart == pageDec ? g.PageDecRect : g.PageIncRect;
        DrawPenBrushShape(canvas, Shrunk(local(held)), bosNone, 0, shaRectangle, false, sorDefault, false,
                          bar.SetBGPages(), nullptr, nullptr, nullptr, true, 0);
    }
    const Integer thumbPart = vertical ? sbpVertThumb : sbpHorzThumb;
    // The thumb's rectangle may be empty, and then the bar is drawn with its buttons alone.
    if (!IsRectEmpty(g.ThumbRect))
        PaintPart(canvas, local(g.ThumbRect), ThumbLook(*bar.Thumb()), FPressedPart == thumbPart,
                  FHoverPart == thumbPart);
    const std::pair<const TQzScrollBarButton*, Integer> buttons[] = {
        {bar.ButtonDec(), vertical ? sbpVertDec : sbpHorzDec},
        {bar.ButtonInc(), vertical ? sbpVertInc : sbpHorzInc},
    };
    for (const auto& [button, part] : buttons) {
        const TRect rect = local(button->IsDecrement() ? g.DecRect : g.IncRect);
        const bool pressed = FPressedPart == part, hot = !pressed && FHoverPart == part;
        PaintPart(canvas, rect, ButtonLook(*button), pressed, hot);
        TQzMemoryImage* image = ButtonImage(*button->Images(), pressed, hot);
        // A button without an image still has its shape and fill from PaintPart.
        if (!image->IsDefined()) continue;
        TRect imageRect;
        // The arrows' bitmaps mark their ground with a transparent colour: the
        // button's own fill shows there.
        DrawMemoryImage(canvas, Shrunk(rect), image, imageRect, false, 0, 0, false, true, istAll, false);
    }

    TRect window;
    GetWindowRect(Control()->Handle(), &window);
    // The vertical bar stands against the right inset and the horizontal one against the bottom
    // inset: a 17 wide bar in a 200 wide window with an inset of 2 lands at 181.
    const Integer x = vertical ? window.Width() - barWidth - InsetX() : InsetX();
    const Integer y = vertical ? InsetY() : window.Height() - barHeight - InsetY();
    BitBlt(target.Handle(), x, y, barWidth, barHeight, canvas.Handle(), 0, 0, SRCCOPY);
}

void TQzScrollBars::PaintCorner(TCanvas& canvas, const TRect& corner) {
    DrawParentBackGround(canvas, corner, TRect{}, Control(), true, false, FOwner->SetBGCorner(),
                         Control()->Transparent());
}

void TQzScrollBars::RepaintFrame() {
    TQzSinglePanel* control = Control();
    if (!control->HandleAllocated()) return;
    const HWND handle = control->Handle();
    TRect pending;
    // Read before anything is invalidated, because ValidateRect below empties the whole update
    // region, including client parts that were still waiting to be painted.
    GetUpdateRect(handle, &pending, false);
    // RDW_FRAME has an effect only together with RDW_INVALIDATE, which marks the client area as
    // well; the next call takes that mark off again.
    RedrawWindow(handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    ValidateRect(handle, nullptr);
    UpdateWindow(handle);
    // Hands back the client painting that was pending before. It is the bounding rectangle, so two
    // separate small areas return as one larger one.
    if (!IsRectEmpty(pending)) InvalidateRect(handle, &pending, true);
}
