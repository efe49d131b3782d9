/*
 * Draws on a device context with a font, pen and brush that are selected only when a call needs
 * them. FState records what the context currently holds: RequiredState selects what is missing,
 * and a change to a tool clears its flag and puts a stock object in its place. Methods that draw
 * call Changing, then RequiredState, then the drawing function, then Changed. BrushCopy builds a
 * colour copy and a mask in scratch bitmaps for transparent drawing. Lock and Unlock pair the
 * canvas's own lock with the shared paint lock.
 */
#include "platform/graphics/canvas.h"

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/paint_lock.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TCanvas)

namespace {

// Outlined and filled shapes need no font, so drawing them does not select one.
const TCanvasState DrawingState{csHandleValid, csPenValid, csBrushValid};

// A memory context holding a bitmap for the length of a scope.
class TScratchDC {
public:
    explicit TScratchDC(HBITMAP bitmap) : FDC(CreateCompatibleDC(nullptr)), FOld(SelectObject(FDC, bitmap)) {}
    // Puts the old object back first, so the bitmap is no longer selected when its owner deletes
    // it.
    ~TScratchDC() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    TScratchDC(const TScratchDC&) = delete;
    TScratchDC& operator=(const TScratchDC&) = delete;
    HDC DC() const { return FDC; }

private:
    // Must stay ahead of FOld: members are initialised in this order, and FOld's initialiser
    // selects into FDC.
    HDC FDC;
    HGDIOBJ FOld;
};

// Owns a bitmap for a scope. It must be declared before the TScratchDC that selects it, so that it
// is destroyed after that context. The handle is null if the surface could not be created.
class TScratchBitmap {
public:
    TScratchBitmap(int width, int height, TSurfaceFormat format)
        : FBitmap(CreateBitmapSurface(width, height, format)) {}
    ~TScratchBitmap() { DeleteObject(FBitmap); }
    TScratchBitmap(const TScratchBitmap&) = delete;
    TScratchBitmap& operator=(const TScratchBitmap&) = delete;
    HBITMAP Handle() const { return FBitmap; }

private:
    HBITMAP FBitmap;
};

}  // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    FFont->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
    FPen->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
    FBrush->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

// Runs before the members are destroyed, so the context no longer has the canvas's font, pen or
// brush selected when they go. The context itself is not deleted here.
TCanvas::~TCanvas() { SetHandle(nullptr); }

// A later change to a tool puts a stock object into the context, so code drawing directly should
// fetch the handle again after such a change.
HDC TCanvas::Handle() {
    // Whoever draws on the context itself draws with the canvas's font, pen
    // and brush, as set.
    RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
    return FHandle;
}

// The old context is cleared of the canvas's tools while FHandle still refers to it. The tool
// flags are then empty, so the first drawing on the new context selects everything afresh. Setting
// the same handle again changes nothing.
void TCanvas::SetHandle(HDC value) {
    if (value == FHandle) return;
    if (FHandle) {
        DeselectHandles();
        FState.Exclude(csHandleValid);
    }
    FHandle = value;
    if (value) FState.Include(csHandleValid);
}

// Replaces only the tools whose flags say the canvas selected them, and leaves csHandleValid set.
void TCanvas::DeselectHandles() {
    if (!FHandle) return;
    if (FState.Contains(csPenValid)) SelectObject(FHandle, GetStockObject(BLACK_PEN));
    if (FState.Contains(csBrushValid)) SelectObject(FHandle, GetStockObject(WHITE_BRUSH));
    if (FState.Contains(csFontValid)) SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    FState -= TCanvasState{csPenValid, csBrushValid, csFontValid};
}

// Brings the context up to the requested flags and does no work for those already set. The handle
// comes first because the tools are selected into it, so callers ask for csHandleValid along with
// any tool. Throws if CreateHandle leaves no context.
void TCanvas::RequiredState(TCanvasState state) {
    const TCanvasState needed = state - FState;
    if (needed.Empty()) return;
    if (needed.Contains(csHandleValid)) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
        FState.Include(csHandleValid);
    }
    if (needed.Contains(csFontValid)) {
        SelectObject(FHandle, FFont->Handle());
        // The text colour travels with the font, as the pen mode does with the pen and the
        // background colour and mode do with the brush.
        SetTextColor(FHandle, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
        FState.Include(csFontValid);
    }
    if (needed.Contains(csPenValid)) {
        SelectObject(FHandle, FPen->Handle());
        SetROP2(FHandle, PenModeToRop2(FPen->Mode()));
        FState.Include(csPenValid);
    }
    if (needed.Contains(csBrushValid)) {
        SelectObject(FHandle, FBrush->Handle());
        SetBkColor(FHandle, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
        // Only a solid brush paints behind text and between hatch lines.
        SetBkMode(FHandle, FBrush->Style() == bsSolid ? OPAQUE : TRANSPARENT);
        FState.Include(csBrushValid);
    }
}

// The stock font releases the context from the font selected before, and the cleared flag makes
// the next RequiredState select the new one. If the flag is clear, nothing of the canvas's is
// selected and there may be no context at all.
void TCanvas::FontChanged(TObject*) {
    if (!FState.Contains(csFontValid)) return;
    FState.Exclude(csFontValid);
    SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
}

void TCanvas::PenChanged(TObject*) {
    if (!FState.Contains(csPenValid)) return;
    FState.Exclude(csPenValid);
    SelectObject(FHandle, GetStockObject(BLACK_PEN));
}

void TCanvas::BrushChanged(TObject*) {
    if (!FState.Contains(csBrushValid)) return;
    FState.Exclude(csBrushValid);
    SelectObject(FHandle, GetStockObject(WHITE_BRUSH));
}

// Makes the next drawing select its tools again, along with their colours and modes, for use after
// other code has altered the context.
void TCanvas::Refresh() { DeselectHandles(); }

// Comes before RequiredState in the drawing methods, so a handler that alters the handle or a tool
// still affects the drawing it announces.
void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// Even a query like this may create the context, and throws when there is none to be had.
TRect TCanvas::ClipRect() {
    RequiredState({csHandleValid});
    TRect r;
    GetClipBox(FHandle, &r);
    return r;
}

TColor TCanvas::Pixels(int x, int y) {
    RequiredState({csHandleValid});
    return static_cast<TColor>(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Changing();
    // The pen is requested for its mode, which RequiredState sets on the context together with it.
    RequiredState({csHandleValid, csPenValid});
    SetPixel(FHandle, x, y, static_cast<COLORREF>(ColorToRGB(color)));
    Changed();
}

// Moves the current position without touching pixels, so no change is announced.
void TCanvas::MoveTo(int x, int y) {
    RequiredState({csHandleValid});
    MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    RequiredState(DrawingState);
    ::LineTo(FHandle, x, y);
    Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    Changing();
    // The brush is passed directly as well, but selecting it also sets the background colour and
    // mode that go with it.
    RequiredState({csHandleValid, csBrushValid});
    ::FillRect(FHandle, rect, FBrush->Handle());
    Changed();
}

void TCanvas::FillSolidRect(const TRect& rect, TColor color) {
    Changing();
    // The colour is an argument, so the canvas's brush need not be selected.
    RequiredState({csHandleValid});
    ::FillSolidRect(FHandle, rect, static_cast<COLORREF>(ColorToRGB(color)));
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::FrameRect(FHandle, rect, FBrush->Handle());
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Changing();
    RequiredState(DrawingState);
    ::Rectangle(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    Changing();
    RequiredState(DrawingState);
    ::RoundRect(FHandle, x1, y1, x2, y2, x3, y3);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Changing();
    RequiredState(DrawingState);
    ::Ellipse(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    Changing();
    RequiredState(DrawingState);
    ::Polygon(FHandle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    Changing();
    RequiredState(DrawingState);
    ::Polyline(FHandle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::DrawFocusRect(FHandle, rect);
    Changed();
}

void TCanvas::TextOut(int x, int y, const String& text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    ExtTextOut(FHandle, x, y, 0, nullptr, text);
    // Moves the current position to the end of the text: x = 10 and a width of 35 leave it at 45,
    // with y unchanged.
    TSize size;
    GetTextExtentPoint32(FHandle, text, &size);
    MoveToEx(FHandle, x + size.cx, y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const String& text) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // Any brush but a clear one fills the rectangle behind the text, a hatched one too, with the
    // background colour.
    const unsigned options = ETO_CLIPPED | (FBrush->Style() != bsClear ? unsigned(ETO_OPAQUE) : 0u);
    ExtTextOut(FHandle, x, y, options, &rect, text);
    Changed();
}

// A line is as high as the font's cell whatever its text, so the text is
// not shaped for it.
int TCanvas::TextHeight(const String&) {
    RequiredState({csHandleValid, csFontValid});
    TEXTMETRIC metrics;
    GetTextMetrics(FHandle, &metrics);
    return metrics.tmHeight;
}

TSize TCanvas::TextExtent(const String& text) {
    RequiredState({csHandleValid, csFontValid});
    TSize size;
    GetTextExtentPoint32(FHandle, text, &size);
    return size;
}

// The font and brush are needed for their colours: a mono source is drawn in this context's text
// and background colours, while colour copied onto mono is compared with the source's background,
// hence the brush of the other canvas. That canvas must not be null.
void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source) {
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    canvas->RequiredState({csHandleValid, csBrushValid});
    StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), canvas->FHandle, source.Left, source.Top,
               source.Width(), source.Height(), FCopyMode);
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, HBITMAP bitmap, const TRect& source, TColor color) {
    const TSurfacePixels pixels = GetSurfacePixels(bitmap);
    if (!pixels.Bits || IsRectEmpty(dest) || IsRectEmpty(source)) return;
    const int w = source.Width(), h = source.Height();
    const COLORREF transparent = static_cast<COLORREF>(ColorToRGB(color)) & 0xFFFFFF;
    // The source rectangle, copied by its pixels: the bitmap may be selected
    // elsewhere. What lies beyond the bitmap counts as transparent.
    TScratchBitmap copy(w, h, sfRGB);
    const TSurfacePixels target = GetSurfacePixels(copy.Handle());
    // Returning before Changing means that a copy too large to create announces no change.
    if (!target.Bits) return;
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    // COLORREF keeps red in the low byte and a surface pixel keeps blue there, so the two are
    // swapped: red 0x0000FF becomes 0xFF0000.
    const uint32_t transparentPixel = ((transparent & 0xFF) << 16) | (transparent & 0xFF00) | (transparent >> 16);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(target.Bits + static_cast<size_t>(y) * target.Stride);
        const int sy = source.Top + y;
        for (int x = 0; x < w; ++x) {
            const int sx = source.Left + x;
            const bool inside = sx >= 0 && sy >= 0 && sx < pixels.Width && sy < pixels.Height;
            out[x] =
                inside ? reinterpret_cast<const uint32_t*>(pixels.Bits + static_cast<size_t>(sy) * pixels.Stride)[sx] &
                             0xFFFFFF
                       : transparentPixel;
        }
    }
    // A mask of the copy: white where the pixel has the transparent colour.
    TScratchBitmap mask(w, h, sfMono);
    TScratchDC copyDC(copy.Handle()), maskDC(mask.Handle());
    // A colour to mono copy turns pixels equal to the source context's background white and the
    // rest black, so this setting decides what the mask marks.
    SetBkColor(copyDC.DC(), transparent);
    BitBlt(maskDC.DC(), 0, 0, w, h, copyDC.DC(), 0, 0, SRCCOPY);
    // With black text and white background the mask expands to 0x000000 and 0xFFFFFF on a colour
    // destination, whole values that AND and the brush selection can work with.
    const COLORREF text = SetTextColor(FHandle, 0x000000);
    const COLORREF back = SetBkColor(FHandle, 0xFFFFFF);
    // When the copy is blackened, set mask bits expand to copyDC's background, still the
    // transparent colour. The pixels there have that same colour, so D & ~S gives 0: 0x00FF00 &
    // ~0x00FF00.
    if (FBrush->Style() == bsClear) {
        // Keep the destination under the mask, then add the copy with its transparent pixels made black.
        BitBlt(copyDC.DC(), 0, 0, w, h, maskDC.DC(), 0, 0, 0x00220326);  // D & ~S
        // White mask pixels keep the destination and black ones clear it to 0, so the OR that
        // follows adds the copy only where it is opaque.
        StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), maskDC.DC(), 0, 0, w, h, SRCAND);
        StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), copyDC.DC(), 0, 0, w, h, SRCPAINT);
    } else {
        // The copy first, then the brush wherever the mask is set: S ? P : D.
        StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), copyDC.DC(), 0, 0, w, h, SRCCOPY);
        // Where the mask is black the destination stays, which by now is the copy; where it is
        // white the brush replaces the transparent colour.
        StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), maskDC.DC(), 0, 0, w, h, 0x00E20746);
    }
    // The state flags still count the font's and brush's colours as set, so later drawing would
    // use black and white if these were not put back.
    SetTextColor(FHandle, text);
    SetBkColor(FHandle, back);
    Changed();
}

// A null or empty graphic is ignored without any notification. Otherwise the graphic draws itself
// into a rectangle of its own size; StretchDraw lets the caller choose the rectangle.
void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid});
    graphic->Draw(*this, {x, y, x + graphic->Width(), y + graphic->Height()});
    Changed();
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid});
    graphic->Draw(*this, rect);
    Changed();
}

// The paint lock comes first: painting holds it while it locks the canvases
// it paints with, and a canvas drawing on a window takes it for its context.
void TCanvas::Lock() {
    SharedPaintLock().lock();
    FLock.lock();
    // Counted only once both locks are held, so FLock guards the counter.
    ++FLockCount;
}

bool TCanvas::TryLock() {
    if (!SharedPaintLock().try_lock()) return false;
    // The shared lock must be given back if the second one fails, or a call that reports failure
    // would keep it.
    if (!FLock.try_lock()) {
        SharedPaintLock().unlock();
        return false;
    }
    ++FLockCount;
    return true;
}

// The count drops while the locks are still held, and they are released in the reverse of the
// order in which Lock takes them.
void TCanvas::Unlock() {
    --FLockCount;
    FLock.unlock();
    SharedPaintLock().unlock();
}
