/*
 * Paints a background style into a rectangle: a solid colour, gradient bands, a tiled, stretched
 * or placed picture, or a checker. FillBackGroundEx reads the set and passes other styles than
 * plain to FillShapeBackGround, which sends a simple rectangle straight to PaintBackGroundStyle
 * and builds other shapes from a mask and a work bitmap. Gradients go through one cache shared by
 * all threads, whose bitmaps may be used only while its lock is held. The painting helpers leave
 * the brush, and in one case the clip, changed, so the entry points hold a TCanvasGuard around
 * them.
 */
#include "lib/drawing/draw_background.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_palette.h"
#include "lib/drawing/draw_shapes.h"
#include "lib/drawing/kept_pictures.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/raster_ops.h"
#include "platform/rtl/numeric.h"

namespace {

// Styles 5 to 8 run from the edge colour to the middle and back again; 1 to 4 run once across.
bool IsMirrored(int style) { return style >= 5 && style <= 8; }
bool AlongHeight(int style) { return style == 1 || style == 2 || style == 7 || style == 8; }

// The bitmap goes first, since a brush that still holds one would paint its pattern instead of the
// colour. The brush stays changed afterwards.
void FillWith(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush()->SetBitmap(nullptr);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(PaletteColor(color));
    canvas.FillRect(rect);
}

// Odd styles swap the two colours, so each odd and even pair shares one direction. Style 1 starts
// at the top with color2, style 2 with color1.
void PaintGradient(TCanvas& canvas, const TRect& rect, int style, TColor color1, TColor color2, int maxBands) {
    const bool vertical = AlongHeight(style);
    const int extent = vertical ? rect.Height() : rect.Width();
    // With extent 300 and maxBands 0 this gives 100 bands of 3 pixels; extent 40 gives 40 bands of
    // one pixel.
    const int count = GradientBandCount(extent, maxBands);
    const bool odd = style % 2 == 1;
    const std::vector<TColor> colors = GradientColors(odd ? color2 : color1, odd ? color1 : color2, count);
    for (const TQzGradientBand& band : GradientBands(style, extent, count)) {
        const TRect r = vertical ? Rect(rect.Left, rect.Top + band.From, rect.Right, rect.Top + band.To)
                                 : Rect(rect.Left + band.From, rect.Top, rect.Left + band.To, rect.Bottom);
        FillWith(canvas, r, colors[band.ColorIndex]);
    }
}

// Painting a gradient costs a fill per band. The panels of a form repaint the
// same few gradients at the same sizes again and again, so a gradient is
// painted once into a bitmap of its size and copied from there afterwards;
// the copy gives the very pixels the bands would. On a palette display the
// bands are painted directly, as the copy would go through the palette.
struct TGradientKey {
    // The position is left out, so equal gradients at different places share one bitmap. The
    // colours must already be resolved to RGB, or a changed system colour would still find the old
    // picture.
    int Style, Width, Height, MaxBands;
    TColor Color1, Color2;
    bool operator==(const TGradientKey&) const = default;
};

struct TCachedGradient {
    TGradientKey Key;
    // Held by pointer, so the bitmap keeps its address when the vector grows or entries before it
    // are erased.
    std::unique_ptr<TBitmap> Bitmap;
    unsigned LastUse;
};

// Enough for the gradients of several full-HD forms; the least recently used
// go first.
constexpr long long GradientCachePixels = 8LL * 1920 * 1080;

// One cache for every thread. A worker thread (a progress bar running
// beside a long task) may not wait on it, so whoever finds it taken paints
// the bands directly: the same pixels, only slower.
struct TGradientCache {
    std::mutex Lock;
    std::vector<TCachedGradient> Entries;
    // Counts lookups and stamps the entry each one uses; it orders entries for eviction and has
    // nothing to do with time. Like Entries, it is touched only under Lock.
    unsigned Clock = 0;
};

// The static local is built on the first call, and the language makes that first construction
// thread-safe.
TGradientCache& SharedGradientCache() {
    static TGradientCache cache;
    return cache;
}

// Called with the cache's lock held; the bitmap stays valid while it is held.
TBitmap* CachedGradient(TGradientCache& cache, const TGradientKey& key) {
    auto& entries = cache.Entries;
    ++cache.Clock;
    for (TCachedGradient& entry : entries)
        if (entry.Key == key) {
            entry.LastUse = cache.Clock;
            return entry.Bitmap.get();
        }
    // Widened before multiplying, so the product is not computed in int.
    const long long pixels = static_cast<long long>(key.Width) * key.Height;
    // A gradient larger than the whole budget is refused before anything is evicted for it; null
    // makes the caller paint the bands directly.
    if (pixels > GradientCachePixels) return nullptr;
    // The count starts with the new bitmap, so the loop below makes room for it in advance. Eight
    // entries of 1920 x 1080 fill the budget exactly; a ninth drives out the least recently used
    // one and then fits.
    long long used = pixels;
    for (const TCachedGradient& entry : entries) used += static_cast<long long>(entry.Key.Width) * entry.Key.Height;
    while (used > GradientCachePixels && !entries.empty()) {
        auto oldest = std::min_element(entries.begin(), entries.end(),
                                       [](const auto& a, const auto& b) { return a.LastUse < b.LastUse; });
        used -= static_cast<long long>(oldest->Key.Width) * oldest->Key.Height;
        entries.erase(oldest);
    }
    // Painted completely before it joins the entries, so an exception on the way leaves no
    // half-made gradient in the cache.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(key.Width, key.Height);
    PaintGradient(*bitmap->Canvas(), Rect(0, 0, key.Width, key.Height), key.Style, key.Color1, key.Color2,
                  key.MaxBands);
    entries.push_back({key, std::move(bitmap), cache.Clock});
    return entries.back().Bitmap.get();
}

void PaintGradientCached(TCanvas& canvas, const TRect& rect, int style, TColor color1, TColor color2, int maxBands) {
    TGradientCache& cache = SharedGradientCache();
    // Held to the end of the function, not just for the lookup: another thread could otherwise
    // evict the bitmap while it is being copied.
    std::unique_lock lock(cache.Lock, std::try_to_lock);
    // System colours are looked up now: a changed system colour is another gradient.
    const TColor rgb1 = static_cast<TColor>(ColorRgb(color1)), rgb2 = static_cast<TColor>(ColorRgb(color2));
    // The lock is tested first, so the cache is neither read nor changed without it.
    TBitmap* gradient = !lock || PaletteDisplay()
                            ? nullptr
                            : CachedGradient(cache, {style, rect.Width(), rect.Height(), maxBands, rgb1, rgb2});
    if (!gradient) {
        PaintGradient(canvas, rect, style, color1, color2, maxBands);
        return;
    }
    BitBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), gradient->Canvas()->Handle(), 0, 0,
           SRCCOPY);
}

void BlitFrom(TCanvas& canvas, int x, int y, int w, int h, TBitmap& bitmap, int sx, int sy) {
    BitBlt(canvas.Handle(), x, y, w, h, bitmap.Canvas()->Handle(), sx, sy, SRCCOPY);
}

// The last column and row of tiles are cut to the rectangle. A 32-pixel picture over 100 pixels
// gives three whole tiles and one 4 pixels wide.
void PaintTiled(TCanvas& canvas, const TRect& rect, TBitmap& bitmap) {
    const int iw = bitmap.Width(), ih = bitmap.Height();
    for (int y = rect.Top; y < rect.Bottom; y += ih)
        for (int x = rect.Left; x < rect.Right; x += iw)
            BlitFrom(canvas, x, y, std::min(iw, rect.Right - x), std::min(ih, rect.Bottom - y), bitmap, 0, 0);
}

// Source and target offsets along one axis for the near (0), middle (1) and far (2) placement.
void PlaceAxis(int place, int imageSize, int size, int& source, int& target) {
    // The visible part is the smaller of the two sizes, so one of the two offsets is always 0. In
    // the middle, a picture of 30 in a space of 100 gets target 35; a picture of 100 in a space of
    // 30 gets source 35.
    const int part = std::min(size, imageSize);
    source = 0;
    target = 0;
    if (place == 1) {
        if (imageSize > size) source = (imageSize - size) / 2;
        target = (size - part) / 2;
    } else if (place == 2) {
        if (imageSize > size) source = imageSize - size;
        target = size - part;
    }
}

void PaintPlaced(TCanvas& canvas, const TRect& rect, int style, TColor color, TBitmap* bitmap) {
    if (bitmap) {
        // The nine positions run down each column before moving right: index / 3 is the column,
        // index % 3 the row. Style 13 has index 2, which is left and bottom; style 15 has index 4,
        // the centre.
        const int index = style - bgsFirstPlaced;
        const int w = rect.Width(), h = rect.Height();
        const int a = std::min(w, bitmap->Width()), b = std::min(h, bitmap->Height());
        int sx, tx, sy, ty;
        PlaceAxis(index / 3, bitmap->Width(), w, sx, tx);
        PlaceAxis(index % 3, bitmap->Height(), h, sy, ty);
        BlitFrom(canvas, rect.Left + tx, rect.Top + ty, a, b, *bitmap, sx, sy);
        // Takes the picture out of the clip, so the fill below colours only what surrounds it and
        // the picture is not painted twice. The caller's guard must have saved the device context,
        // or the hole would stay in the clip.
        ExcludeClipRect(canvas.Handle(), rect.Left + tx, rect.Top + ty, rect.Left + tx + a, rect.Top + ty + b);
    }
    FillWith(canvas, rect, color);
}

// The fill moved one pixel right and down inside a (W+1) x (H+1) bitmap, its
// last column and row copied to the front.
void WrapDownShift(TBitmap& work, int w, int h) {
    // The fill lies at (1, 1) to (w + 1, h + 1). Its last column goes to column 0, its last row to
    // row 0, and its last pixel to the corner, which the first two copies miss. The top left w x h
    // pixels then hold the whole shifted picture.
    HDC dc = work.Canvas()->Handle();
    BitBlt(dc, 0, 1, 1, h, dc, w, 1, SRCCOPY);
    BitBlt(dc, 1, 0, w, 1, dc, 1, h, SRCCOPY);
    BitBlt(dc, 0, 0, 1, 1, dc, w, h, SRCCOPY);
}

}  // namespace

int GradientBandCount(int extent, int maxBands) {
    int count = extent;
    if (maxBands > 0 && extent >= maxBands) count = maxBands;
    // At least one band, also for an empty extent, so callers can divide by the count.
    return std::clamp(count, 1, MaxGradientBands);
}

std::vector<TColor> GradientColors(TColor start, TColor end, int count) {
    count = std::max(count, 1);
    const COLORREF s = ColorRgb(start), e = ColorRgb(end);
    auto channel = [count](int from, int to, int i) {
        // Each entry is computed from the start colour, not from the entry before it, so rounding
        // errors do not add up. From 0 to 100 in 4 steps gives 0, 25, 50 and 75.
        const double step = static_cast<double>(to - from) / count;
        return static_cast<int>(std::nearbyint(from + step * i));
    };
    std::vector<TColor> colors(count);
    for (int i = 0; i < count; ++i)
        colors[i] = PaletteColor(
            static_cast<TColor>(RGB(channel(GetRValue(s), GetRValue(e), i), channel(GetGValue(s), GetGValue(e), i),
                                    channel(GetBValue(s), GetBValue(e), i))));
    return colors;
}

std::vector<TQzGradientBand> GradientBands(int style, int extent, int bands) {
    std::vector<TQzGradientBand> result;
    if (extent < 1 || bands < 1) return result;
    if (!IsMirrored(style)) {
        // A band ends on the same expression the next one starts with, so rounding leaves no gap
        // or overlap. Extent 10 in 3 bands gives 0 to 3, 3 to 7 and 7 to 10.
        for (int i = 0; i < bands; ++i) result.push_back({MulDiv(i, extent, bands), MulDiv(i + 1, extent, bands), i});
        return result;
    }
    const int n = bands / 2;
    if (n == 0) {
        result.push_back({0, extent, 0});
        return result;
    }
    // Takes every second colour on the way in and the same ones on the way back, so the number of
    // bands stays near the one asked for. Six entries give the colour indexes 0, 2, 4, 4, 2, 0.
    // With an odd count the last entry is not used.
    for (int j = 0; j < 2 * n; ++j)
        result.push_back({MulDiv(j, extent, 2 * n), MulDiv(j + 1, extent, 2 * n), j < n ? 2 * j : 2 * (2 * n - 1 - j)});
    return result;
}

void PaintBackGroundStyle(TCanvas& canvas, const TRect& rect, int style, TColor color1, TColor color2, TColor color,
                          TQzMemoryImage* image, bool transparent, int maxBands) {
    if (rect.Width() < 1 || rect.Height() < 1 || style < 0 || style > bgsChecker) return;
    const bool placed = style >= bgsFirstPlaced && style <= bgsLastPlaced;
    // Only the placed styles change the clip, so only they pay for saving the device context.
    TCanvasGuard guard(canvas, placed);
    if (style == bgsPlain) {
        FillWith(canvas, rect, color);
    } else if (style <= bgsLastGradient) {
        PaintGradientCached(canvas, rect, style, color1, color2, maxBands);
    } else if (style == bgsTile) {
        TBitmap* bitmap = KeptImagePicture(image, transparent, color);
        if (!bitmap) FillWith(canvas, rect, color);
        else PaintTiled(canvas, rect, *bitmap);
    } else if (style == bgsStretch && PaletteDisplay()) {
        TBitmap* bitmap = KeptImagePicture(image, transparent, color);
        if (!bitmap) FillWith(canvas, rect, color);
        else canvas.CopyRect(rect, bitmap->Canvas(), Rect(0, 0, bitmap->Width(), bitmap->Height()));
    } else if (style == bgsStretch) {
        // The stretched picture is made for exactly this size, so it can be copied here pixel for
        // pixel.
        TBitmap* stretched = KeptStretchedPicture(image, transparent, color, rect.Width(), rect.Height());
        if (!stretched) FillWith(canvas, rect, color);
        else BlitFrom(canvas, rect.Left, rect.Top, rect.Width(), rect.Height(), *stretched, 0, 0);
    } else if (placed) {
        PaintPlaced(canvas, rect, style, color, KeptImagePicture(image, transparent, color));
    } else {
        // Only the checker is left here, as the range test at the top turned away higher style
        // numbers.
        canvas.Brush()->SetColor(PaletteColor(color));
        // The shared bitmap keeps its handle while its pixels change: the brush is made again.
        canvas.Brush()->SetBitmap(nullptr);
        canvas.Brush()->SetBitmap(GetCheckerBitmap(color)->Handle());
        canvas.FillRect(rect);
    }
}

void FillShapeBackGround(TCanvas& canvas, const TRect& rect, int style, TColor color1, TColor color2, TColor color,
                         TQzShapes shape, bool reflection, TQzShapeOrientation orientation, TQzMemoryImage* image,
                         bool transparent, int penWidth, TQzPenStyle penStyle, bool down, int maxBands) {
    const int w = rect.Width(), h = rect.Height();
    // Plain is not painted here; FillBackGroundEx handles that style itself.
    if (w < 0 || h < 0 || style == bgsPlain) return;
    // A rectangle without a visible pen wider than one pixel needs no mask and is painted straight
    // onto the canvas.
    if (shape == shaRectangle && !(penStyle != pesClear && penWidth > 1)) {
        PaintBackGroundStyle(canvas, rect, style, color1, color2, color, image, transparent, maxBands);
        return;
    }
    if (w == 0 || h == 0) return;
    TCanvasGuard guard(canvas);
    TBitmap mask, work;
    mask.SetSize(w, h);
    // One pixel larger each way than the mask, so the pressed look has room for the fill at (1,
    // 1).
    work.SetSize(w + 1, h + 1);
    SelectBitmapPalette(mask);
    SelectBitmapPalette(work);
    // Shape and outline are both drawn in solid black whatever penStyle says, so the fill also
    // covers the area under the pen.
    DrawShape(*mask.Canvas(), Rect(0, 0, w, h), smoMask, shape, reflection, orientation, brsSolid, clBlack, pesSolid,
              clBlack, penWidth);
    if (!down) {
        PaintBackGroundStyle(*work.Canvas(), Rect(0, 0, w, h), style, color1, color2, color, image, transparent,
                             maxBands);
    } else {
        PaintBackGroundStyle(*work.Canvas(), Rect(1, 1, w + 1, h + 1), style, color1, color2, color, image, transparent,
                             maxBands);
        WrapDownShift(work, w, h);
    }
    HDC dc = canvas.Handle();
    HDC maskDC = mask.Canvas()->Handle();
    HDC workDC = work.Canvas()->Handle();
    // Blackens the canvas where the mask is black and keeps it where the mask is white. This has
    // to come before the mask is inverted.
    BitBlt(dc, rect.Left, rect.Top, w, h, maskDC, 0, 0, SRCAND);
    BitBlt(maskDC, 0, 0, w, h, maskDC, 0, 0, NOTSRCCOPY);
    // With the mask inverted, the fill survives inside the shape and turns black outside. Black
    // changes nothing in the SRCPAINT copy that follows, so the canvas around the shape stays as
    // it was.
    BitBlt(workDC, 0, 0, w, h, maskDC, 0, 0, SRCAND);
    BitBlt(dc, rect.Left, rect.Top, w, h, workDC, 0, 0, SRCPAINT);
}

void FillBackGroundEx(TCanvas& canvas, const TRect& rect, TQzSetBackGround* setBackGround, int maxBands) {
    if (!setBackGround) return;
    if (TQzPkgDisplaySetBackGround* set = setBackGround->GetSet()) {
        if (set->Style() != bgsPlain) {
            FillShapeBackGround(canvas, rect, set->Style(), set->Color1(), set->Color2(), set->Color(), shaRectangle,
                                false, sorDefault, &set->Image(), set->Transparent(), 1, pesSolid, false, maxBands);
            return;
        }
        // FillShapeBackGround would return without painting for the plain style, so the colour is
        // filled here.
        TCanvasGuard guard(canvas);
        FillWith(canvas, rect, set->Color());
        return;
    }
    TCanvasGuard guard(canvas);
    FillWith(canvas, rect, setBackGround->GetColor());
}

void FillBackGround(TCanvas& canvas, const TRect& rect, TQzSetBackGround* setBackGround) {
    FillBackGroundEx(canvas, rect, setBackGround, 0);
}

// Has to agree with the branches of FillBackGroundEx and PaintBackGroundStyle: a style that may
// leave old pixels showing must not be added to the list below.
bool FillsEveryPixel(TQzSetBackGround* setBackGround) {
    if (!setBackGround) return false;
    TQzPkgDisplaySetBackGround* set = setBackGround->GetSet();
    // Without a package set the background is a single colour over the whole rectangle.
    if (!set) return true;
    const int style = set->Style();
    // A tiled or stretched picture is copied over what lay there, its
    // transparent parts laid over the set's colour first.
    return style == bgsPlain || (style >= bgsFirstGradient && style <= bgsLastGradient) || style == bgsChecker ||
           style == bgsTile || (style == bgsStretch && !PaletteDisplay());
}
