// How a panel paints: through a bitmap of its clip box when that is neither
// empty nor huge, directly otherwise; its background and bevels first, then
// its windowless elements, then whatever the control draws itself.
#include "lib/panels/single_panel.h"

#include <vector>

#include "lib/panels/panel_paint_bitmaps.h"
#include "platform/graphics/canvas_lock.h"

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_palette.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/raster_ops.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

namespace {

// Moves the origin of the window by (dx, dy), so that (dx, dy) becomes (0, 0).
void MoveWindowOrg(HDC dc, int dx, int dy) {
    TPoint origin;
    GetWindowOrgEx(dc, &origin);
    SetWindowOrgEx(dc, origin.X - dx, origin.Y - dy, nullptr);
}

// Clears a one-pixel ring of `rect` from the clip.
void ExcludeFrameLine(HDC dc, const TRect& rect) {
    ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Top + 1);
    ExcludeClipRect(dc, rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom);
    ExcludeClipRect(dc, rect.Left, rect.Top, rect.Left + 1, rect.Bottom);
    ExcludeClipRect(dc, rect.Right - 1, rect.Top, rect.Right, rect.Bottom);
}

// The rectangles of the windowed children that `dc` shows nothing of, as
// when the window clips its children: the paint needs no pixels there.
// Leaving them out makes every drawing call clip to a finer region, which
// pays only where they hide most of the clip box (a form full of panels).
std::vector<TRect> UnseenChildren(const TWinControl& panel, HDC dc, const TRect& clip) {
    std::vector<TRect> unseen;
    long long hidden = 0;
    for (int i = 0; i < panel.ControlCount(); ++i) {
        const auto* child = As<TWinControl>(panel.Controls(i));
        TRect rect;
        if (!child || !IntersectRect(rect, child->BoundsRect(), clip) || RectVisible(dc, rect)) continue;
        unseen.push_back(rect);
        hidden += static_cast<long long>(rect.Width()) * rect.Height();
    }
    if (2 * hidden < static_cast<long long>(clip.Width()) * clip.Height()) unseen.clear();
    return unseen;
}

// The part of the client area a plain panel's background paints over
// whatever lay there: PaintBevels lays an opaque set of the panel's own over
// its whole window. A transparent panel shows its parent's, one being
// destroyed paints none, and a class of its own may paint its background
// otherwise.
TRect BackgroundCover(TQzSinglePanel& panel) {
    if (panel.ClassType() != TQzSinglePanel::StaticClass() || panel.Transparent() ||
        panel.ComponentState().Contains(csDestroying) || !panel.HandleAllocated() ||
        !FillsEveryPixel(panel.SetBackGround()))
        return TRect{};
    TRect client;
    GetClientRect(panel.Handle(), &client);
    TRect cover;
    IntersectRect(cover, client, TRect{0, 0, panel.Width(), panel.Height()});
    return cover;
}

// A palette selected into a context for the scope of a paint.
class TPaletteScope {
public:
    explicit TPaletteScope(HDC dc) : FDC(dc), FOld(SelectHalftonePalette(dc)) {}
    ~TPaletteScope() { RestorePalette(FDC, FOld); }
    TPaletteScope(const TPaletteScope&) = delete;
    TPaletteScope& operator=(const TPaletteScope&) = delete;

private:
    HDC FDC;
    HPALETTE FOld;
};

// The three bevel styles on `rect`; besSingle in `single`.
void DrawBevel(TCanvas& canvas, const TRect& rect, TQzBevelStyle style, TColor single) {
    switch (style) {
        case besSingle: DrawFrame3D(canvas, rect, single, single, false); break;
        case bes3DTop: DrawFrame3D(canvas, rect, DefaultColor(dci3DMLight), DefaultColor(dci3DShadow), false); break;
        case bes3DBottom: DrawFrame3D(canvas, rect, DefaultColor(dci3DMLight), DefaultColor(dci3DShadow), true); break;
        case besNone: break;
    }
}

}  // namespace

bool TQzSinglePanel::CanPaintBuffered(HDC dc) const { return FBufferedPaint && CanDoubleBuffer(dc); }

void TQzSinglePanel::PaintBackgroundToDC(HDC dc) {
    if (ComponentState().Contains(csDestroying)) return;
    const int saved = SaveDC(dc);
    Canvas()->SetHandle(dc);
    TScopeExit undo([&] {
        Canvas()->SetHandle(nullptr);
        RestoreDC(dc, saved);
    });
    PaintBackground(*Canvas());
}

void TQzSinglePanel::PaintElements(HDC dc) {
    for (int i = 0; i < PaintControlCount(); ++i) {
        TQzPaintControl* element = GetPaintControl(i);
        if (!element->Visible() || !RectVisible(dc, element->BoundsRect())) continue;
        TCanvas* canvas = element->Canvas();
        canvas->SetHandle(nullptr);
        const int saved = SaveDC(dc);
        canvas->SetHandle(dc);
        MoveWindowOrg(dc, element->Left(), element->Top());
        IntersectClipRect(dc, 0, 0, element->Width(), element->Height());
        TScopeExit undo([&] {
            canvas->SetHandle(nullptr);
            RestoreDC(dc, saved);
        });
        element->Paint();
    }
}

void TQzSinglePanel::WMEraseBkgnd(TMessage& message) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    TPaletteScope palette(dc);
    if (!FLink || !FInternalBuffer) {
        inherited::Dispatch(message);
        return;
    }
    TCanvasLock lock(*Canvas());
    message.Result = 0;
    // A buffered paint paints the background with everything else; painted
    // into another context, the panel paints as unbuffered.
    if (FPaintToDC || !CanPaintBuffered(dc)) {
        PaintBackgroundToDC(dc);
        message.Result = 1;
    }
}

void TQzSinglePanel::WMPaint(TMessage& message) {
    if (!FLink || !FInternalBuffer) {
        inherited::Dispatch(message);
        return;
    }
    TCanvasLock lock(*Canvas());
    const WPARAM entryDC = message.WParam;
    HDC dc = reinterpret_cast<HDC>(entryDC);
    PAINTSTRUCT paint;
    const bool ownPaint = dc == nullptr;
    if (ownPaint) dc = BeginPaint(Handle(), &paint);
    TScopeExit undo([&] {
        if (ownPaint) EndPaint(Handle(), &paint);
        message.WParam = entryDC;
    });
    TPaletteScope palette(dc);
    message.WParam = reinterpret_cast<WPARAM>(dc);
    if (FPaintToDC || !CanPaintBuffered(dc)) {
        if (ownPaint && paint.fErase) PaintBackgroundToDC(dc);
        if (FPaintControls) PaintElements(dc);
        PaintHandler(message);
    } else {
        TRect clip;
        GetClipBox(dc, &clip);
        const std::vector<TRect> unseen = UnseenChildren(*this, dc, clip);
        const TRect cover = BackgroundCover(*this);
        if (clip.Left >= cover.Left && clip.Top >= cover.Top && clip.Right <= cover.Right &&
            clip.Bottom <= cover.Bottom) {
            // The background lays its pixels over the whole update, so nothing
            // half-drawn shows through: the window's own buffer takes the paint
            // as it is drawn, with no bitmap to copy it from.
            const TSavedDC saved(dc);
            for (const TRect& rect : unseen) ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
            PaintBackgroundToDC(dc);
            if (FPaintControls) PaintElements(dc);
            PaintHandler(message);
            return;
        }
        std::vector<TRect> untouched = unseen;
        untouched.push_back(cover);
        for (TRect& rect : untouched) OffsetRect(rect, -clip.Left, -clip.Top);
        TPanelPaintBitmap buffer(clip.Width(), clip.Height(), untouched);
        TBitmap& bitmap = buffer.Bitmap();
        TCanvas* bitmapCanvas = bitmap.Canvas();
        TCanvasLock bitmapLock(*bitmapCanvas);
        SelectBitmapPalette(bitmap);
        TQzCanvasState state;
        SaveCanvasState(bitmapCanvas, state);
        HDC bitmapDC = bitmapCanvas->Handle();
        {
            message.WParam = reinterpret_cast<WPARAM>(bitmapDC);
            TScopeExit restore([&] {
                message.WParam = reinterpret_cast<WPARAM>(dc);
                RestoreCanvasState(bitmapCanvas, state);
            });
            SetWindowOrgEx(bitmapDC, clip.Left, clip.Top, nullptr);
            for (const TRect& rect : unseen) ExcludeClipRect(bitmapDC, rect.Left, rect.Top, rect.Right, rect.Bottom);
            PaintBackgroundToDC(bitmapDC);
            if (FPaintControls) PaintElements(bitmapDC);
            PaintHandler(message);
        }
        BitBlt(dc, clip.Left, clip.Top, bitmap.Width(), bitmap.Height(), bitmapCanvas->Handle(), 0, 0, SRCCOPY);
    }
}

void TQzSinglePanel::Paint() {
    if (OnPaint) OnPaint(this);
}

void TQzSinglePanel::PaintBackground(TCanvas& canvas) {
    PaintBevels(canvas);
    PaintDesignName(canvas);
}

void TQzSinglePanel::PaintBevels(TCanvas& canvas) {
    DrawParentBackGround(canvas, TRect{0, 0, Width(), Height()}, TRect{}, this, false, false, FSetBackGround.get(),
                         FTransparent);
    if (FNCBorders) return;
    TRect rect = ControlState().Contains(csPaintCopy) ? TRect{0, 0, Width(), Height()} : ClientRect();
    const bool selFrame = (FFocused || FHovered) && FSetColSelBox->IsDefined();
    const TQzBevelStyle outer = selFrame ? besSingle : FBevelOuter;
    DrawBevel(canvas, rect, outer, selFrame ? FSetColSelBox->GetColor() : FSetColBox->GetColor());
    if (FBevelOuter != besNone) InflateRect(rect, -1, -1);
    if (FBevelInner != besNone) {
        InflateRect(rect, -FBorderWidth, -FBorderWidth);
        DrawBevel(canvas, rect, FBevelInner, FSetColBox->GetColor());
    }
}

void TQzSinglePanel::PaintDesignName(TCanvas& canvas) {
    if (!Designing() || !FShowDesignName || !ControlStyle().Contains(csSetCaption)) return;
    const TBrushStyle oldStyle = canvas.Brush()->Style();
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(DefaultColor("Dft_3DMLight"));
    TRect rect = ClientRect();
    InflateRect(rect, -1, -1);
    DrawText(canvas.Handle(), Name(), rect, DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    canvas.Brush()->SetStyle(oldStyle);
}

void TQzSinglePanel::PaintNonClient() {
    if (!FNCBorders || !HandleAllocated()) return;
    const bool foreign = FPaintToDC;
    HDC dc = foreign ? Canvas()->Handle() : GetWindowDC(Handle());
    if (!dc) return;
    TRect window;
    GetWindowRect(Handle(), &window);
    const int width = window.Width(), height = window.Height();
    TCanvas canvas;
    canvas.SetHandle(dc);
    TQzCanvasState state;
    SaveCanvasState(&canvas, state);
    TScopeExit undo([&] {
        RestoreCanvasState(&canvas, state);
        canvas.SetHandle(nullptr);
        if (!foreign) ReleaseDC(Handle(), dc);
    });
    TRect rect{0, 0, width, height};
    const TColor single = FSetColBox->GetColor();
    DrawBevel(canvas, rect, FBevelOuter, single);
    if (FBevelOuter != besNone) {
        ExcludeFrameLine(dc, rect);
        InflateRect(rect, -1, -1);
    }
    if (FBevelInner != besNone) {
        InflateRect(rect, -FBorderWidth, -FBorderWidth);
        DrawBevel(canvas, rect, FBevelInner, single);
        ExcludeFrameLine(dc, rect);
    }
    DrawParentBackGround(canvas, TRect{0, 0, width, height},
                         TRect{GetInsetX(), GetInsetY(), width - GetInsetX(), height - GetInsetY()}, this, true, false,
                         FSetBackGround.get(), FTransparent);
}
