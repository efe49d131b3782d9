/*
 * Shows a progress bar by copying parts of a ready-filled bitmap onto the canvas. DrawProgressBar
 * fills the cache, turns the position into lengths along the bar, and TBarCopier translates these
 * into BitBlt calls for the four directions. For the solid and block kinds only the filled part is
 * copied; the rest of the canvas stays as it was.
 */
#include "lib/drawing/draw_progress.h"

#include <algorithm>
#include <cmath>

#include "lib/drawing/draw_background.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"
#include "platform/graphics/raster_ops.h"

namespace {

// Copies the part [from, from + length) of the bar, counted from the end the
// bar grows from, from the cache to the same place on the canvas.
class TBarCopier {
public:
    TBarCopier(TCanvas& canvas, const TRect& rect, TBitmap& cache, TQzProgressBarOrientation orientation)
        : FCanvas(canvas), FRect(rect), FCache(cache), FOrientation(orientation) {}

    int Length() const { return Horizontal() ? FRect.Width() : FRect.Height(); }

    // Both values are cut to the bar, so callers may pass a block that sticks out. At length 100 a
    // request for 95, 10 copies 5 pixels; with pboLeft or pboUp a request for 0, 30 copies from
    // offset 70.
    void Copy(int from, int length) {
        const int l = Length();
        from = std::clamp(from, 0, l);
        length = std::clamp(length, 0, l - from);
        if (length == 0) return;
        const bool fromFar = FOrientation == pboLeft || FOrientation == pboUp;
        CopyAt(fromFar ? l - from - length : from, length);
    }

    // The cache shown rotated by q along the bar's direction.
    void Rotated(int q) {
        const int l = Length();
        const bool backwards = FOrientation == pboLeft || FOrientation == pboUp;
        // With length 100 and q = 30 a backwards bar shifts by 70. The remainder turns q = 0 into
        // 0 rather than a full length.
        const int shift = backwards ? (l - q) % l : q;
        // Cache part [0, l - shift) goes to [shift, l), the rest to the front.
        CopyPart(0, shift, l - shift);
        CopyPart(l - shift, 0, shift);
    }

private:
    bool Horizontal() const { return FOrientation == pboLeft || FOrientation == pboRight; }

    void CopyAt(int offset, int length) { CopyPart(offset, offset, length); }

    void CopyPart(int source, int target, int length) {
        if (length <= 0) return;
        HDC from = FCache.Canvas()->Handle();
        if (Horizontal())
            BitBlt(FCanvas.Handle(), FRect.Left + target, FRect.Top, length, FRect.Height(), from, source, 0, SRCCOPY);
        else BitBlt(FCanvas.Handle(), FRect.Left, FRect.Top + target, FRect.Width(), length, from, 0, source, SRCCOPY);
    }

    TCanvas& FCanvas;
    TRect FRect;
    TBitmap& FCache;
    TQzProgressBarOrientation FOrientation;
};

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void DrawProgressBar(TCanvas& canvas, const TRect& rect, std::unique_ptr<TBitmap>& cache, int min, int max,
                     int& position, int step, TQzTypeBar typeBar, TQzSetBackGround* setBackGround, int widthBlock,
                     int spacingBlock, TQzProgressBarOrientation orientation) {
    const int w = rect.Width(), h = rect.Height();
    if (w < 1 || h < 1) return;
    spacingBlock = std::max(spacingBlock, 0);
    widthBlock = std::max(widthBlock, 1);
    const bool horizontal = orientation == pboLeft || orientation == pboRight;
    const int length = horizontal ? w : h;
    if (!cache) cache = std::make_unique<TBitmap>();
    TCanvasLock lock(*cache->Canvas());
    // Only the size is compared, so a different background set shows only once the caller has
    // emptied the cache.
    if (cache->Width() != w || cache->Height() != h) {
        cache->SetSize(w, h);
        FillBackGroundEx(*cache->Canvas(), Rect(0, 0, w, h), setBackGround,
                         typeBar == tbaIndeterminate ? length / widthBlock : 0);
    }
    TBarCopier bar(canvas, rect, *cache, orientation);
    if (typeBar == tbaIndeterminate) {
        int q = position % length;
        // C++ remainders keep the sign of the dividend: position -5 at length 100 becomes 95.
        if (q < 0) q += length;
        bar.Rotated(q);
        int advance = step % length;
        if (advance < 0) advance += length;
        position = (q + advance) % length;
        return;
    }
    if (!(min < max)) return;
    const int clamped = std::clamp(position, min, max);
    if (clamped <= min) return;
    const double fraction = static_cast<double>(clamped - min) / (static_cast<double>(max) - min);
    if (typeBar == tbaSolid) {
        bar.Copy(0, RoundEven(length * fraction));
        return;
    }
    const int pitch = widthBlock + spacingBlock;
    // The length is rounded up to whole pitches so that a partial last block counts. Length 100
    // and pitch 12 give 108.
    const int total = (length + pitch - 1) / pitch * pitch;
    // The 1 taken off keeps a full bar from asking for a block too many: 107 / 12 = 8, blocks 0 to
    // 8, the last cut to 4 pixels by Copy. Half way, 53 / 12 = 4 shows five blocks.
    const int k = RoundEven(total * fraction - 1) / pitch;
    for (int i = 0; i <= k; ++i) bar.Copy(i * pitch, widthBlock);
}
