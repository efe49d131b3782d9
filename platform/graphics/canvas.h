#pragma once
// TCanvas: drawing with a font, a pen and a brush on a device context. The
// canvas selects its objects into the context when a drawing call needs them
// and again after they change; detaching the context deselects them.
#include <atomic>
#include <memory>
#include <mutex>
#include <span>

#include "platform/classes/persistent.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/raster_ops.h"
#include "platform/rtl/events.h"
#include "platform/rtl/geometry.h"

class TGraphic;

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

// A raster operation for CopyRect.
using TCopyMode = uint32_t;
constexpr TCopyMode cmBlackness = BLACKNESS;
constexpr TCopyMode cmDstInvert = DSTINVERT;
constexpr TCopyMode cmMergeCopy = MERGECOPY;
constexpr TCopyMode cmMergePaint = MERGEPAINT;
constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
constexpr TCopyMode cmPatCopy = PATCOPY;
constexpr TCopyMode cmPatInvert = PATINVERT;
constexpr TCopyMode cmPatPaint = PATPAINT;
constexpr TCopyMode cmSrcAnd = SRCAND;
constexpr TCopyMode cmSrcCopy = SRCCOPY;
constexpr TCopyMode cmSrcErase = SRCERASE;
constexpr TCopyMode cmSrcInvert = SRCINVERT;
constexpr TCopyMode cmSrcPaint = SRCPAINT;
constexpr TCopyMode cmWhiteness = WHITENESS;

class TCanvas : public TPersistent {
    QZ_OBJECT(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    // The device context, made by CreateHandle when there is none, with the
    // canvas's font, pen and brush selected; raises EInvalidOperation "Canvas
    // does not allow drawing" when it cannot be made.
    HDC Handle();
    // Attaches a context the caller keeps (null detaches).
    void SetHandle(HDC value);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* value) { FPen->Assign(value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush* value) { FBrush->Assign(value); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode value) { FCopyMode = value; }
    void SetPenPos(TPoint value) { MoveTo(value.X, value.Y); }
    // The clip box in logical coordinates.
    TRect ClipRect();
    // CLR_INVALID as a TColor (-1) outside the clip.
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(const TRect& rect);
    // With `color` instead of the brush, which stays as it is.
    void FillSolidRect(const TRect& rect, TColor color);
    void FrameRect(const TRect& rect);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void Polygon(std::span<const TPoint> points);
    void Polyline(std::span<const TPoint> points);
    void DrawFocusRect(const TRect& rect);

    // Moves the pen position to the end of the text.
    void TextOut(int x, int y, const String& text);
    // Clipped to `rect`, which is filled with the brush unless it is clear.
    void TextRect(const TRect& rect, int x, int y, const String& text);
    TSize TextExtent(const String& text);
    int TextWidth(const String& text) { return TextExtent(text).cx; }
    int TextHeight(const String& text);

    // Copies with CopyMode, scaling `source` of `canvas` onto `dest`.
    void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);
    // Copies `source` of `bitmap` onto `dest`, its pixels of `color` replaced
    // by the brush (left alone when the brush is clear).
    void BrushCopy(const TRect& dest, HBITMAP bitmap, const TRect& source, TColor color);
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& rect, TGraphic* graphic);

    // Recursive for the thread that holds it; another thread waits (Lock) or
    // gets false (TryLock). Locking takes the paint lock first, so a thread
    // holding a canvas may paint on windows, and waits while another paints.
    void Lock();
    bool TryLock();
    void Unlock();
    int LockCount() const { return FLockCount; }

    // Deselects the objects; the next drawing call selects them again.
    void Refresh();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changing();
    virtual void Changed();
    // Makes a context when drawing needs one and there is none.
    virtual void CreateHandle() {}
    void RequiredState(TCanvasState state);

private:
    void FontChanged(TObject* sender);
    void PenChanged(TObject* sender);
    void BrushChanged(TObject* sender);
    void DeselectHandles();

    HDC FHandle = nullptr;
    TCanvasState FState;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TCopyMode FCopyMode = cmSrcCopy;
    std::recursive_mutex FLock;
    std::atomic<int> FLockCount{0};
};
