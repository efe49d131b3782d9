#include "lib/drawing/draw_skins.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/package_bitmap.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"

namespace {

// Repeats `source` along [from, to) of one axis; the last copy is cut.
template <class F> void Repeat(int from, int to, int length, F place) {
    if (length <= 0) return;
    for (int at = from; at < to; at += length) place(at, std::min(length, to - at));
}

// A region handle deleted on every path.
class TRegion {
public:
    explicit TRegion(HRGN handle = nullptr) : FHandle(handle) {}
    ~TRegion() {
        if (FHandle) DeleteObject(FHandle);
    }
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;
    HRGN Get() const { return FHandle; }
    HRGN Release() {
        HRGN h = FHandle;
        FHandle = nullptr;
        return h;
    }

private:
    HRGN FHandle;
};

HRGN OuterRegion(const TQzPkgImagesImage& image) {
    if (image.HasRegion()) return image.CreateRegion();
    return CreateRectRgn(0, 0, image.Width(), image.Height());
}

TQzPkgImagesImage* ImageWithPixels(TQzMemoryImage* image) {
    if (!image) return nullptr;
    TQzPkgImagesImage* found = image->GetImage();
    return found && !found->IsEmpty() && found->Width() > 0 && found->Height() > 0 ? found : nullptr;
}

HRGN SkinRegionOf(const TRect& rect, TQzPkgImagesImage& image, bool solidCentre) {
    const int w = rect.Width(), h = rect.Height();
    TRegion outer(OuterRegion(image));
    if (!image.Skin()) {
        if (!solidCentre && image.HasInnerRegion()) {
            TRegion inner(image.CreateInnerRegion());
            CombineRgn(outer.Get(), outer.Get(), inner.Get(), RGN_DIFF);
        }
        OffsetRgn(outer.Get(), rect.Left, rect.Top);
        return outer.Release();
    }
    TRegion mask(CreateRectRgn(0, 0, 0, 0));
    if (solidCentre) {
        TRegion bounds(CreateRectRgn(0, 0, image.Width(), image.Height()));
        CombineRgn(mask.Get(), outer.Get(), bounds.Get(), RGN_XOR);
    } else {
        CombineRgn(mask.Get(), outer.Get(), nullptr, RGN_COPY);
        if (image.HasInnerRegion()) {
            TRegion inner(image.CreateInnerRegion());
            CombineRgn(mask.Get(), mask.Get(), inner.Get(), RGN_DIFF);
        }
    }
    TRegion result(solidCentre ? CreateRectRgn(0, 0, w, h) : CreateRectRgn(0, 0, 0, 0));
    const int mode = solidCentre ? RGN_XOR : RGN_OR;
    TRegion piece(CreateRectRgn(0, 0, 0, 0));
    ForEachSkinTile(image.Width(), image.Height(), SkinCornersOf(image), Rect(0, 0, w, h), !solidCentre,
                    [&](TQzSkinPart, const TQzSkinTile& t) {
                        TRegion cut(CreateRectRgnIndirect(t.Source));
                        CombineRgn(piece.Get(), mask.Get(), cut.Get(), RGN_AND);
                        OffsetRgn(piece.Get(), t.Dest.Left - t.Source.Left, t.Dest.Top - t.Source.Top);
                        CombineRgn(result.Get(), result.Get(), piece.Get(), mode);
                    });
    OffsetRgn(result.Get(), rect.Left, rect.Top);
    return result.Release();
}

TQzSetBackGround* BackGroundOrDefault(TQzSetBackGround* set) {
    if (set && set->IsDefined()) return set;
    return GlobalDefaultSetBackGround();
}

}  // namespace

TQzSkinCorners SkinCornersOf(const TQzPkgImagesImage& image) {
    return {image.SkinLeftTopWidth(),     image.SkinLeftTopHeight(),     image.SkinRightTopWidth(),
            image.SkinRightTopHeight(),   image.SkinLeftBottomWidth(),   image.SkinLeftBottomHeight(),
            image.SkinRightBottomWidth(), image.SkinRightBottomHeight()};
}

void ForEachSkinTile(int iw, int ih, const TQzSkinCorners& c, const TRect& target, bool withCentre,
                     const std::function<void(TQzSkinPart, const TQzSkinTile&)>& tile) {
    const int l = target.Left, t = target.Top, r = target.Right, b = target.Bottom;
    auto emit = [&](TQzSkinPart part, int sx, int sy, int dx, int dy, int w, int h) {
        if (w > 0 && h > 0) tile(part, {Rect(sx, sy, sx + w, sy + h), Rect(dx, dy, dx + w, dy + h)});
    };
    // Corners, unscaled.
    emit(skpCorner, 0, 0, l, t, c.LeftTopWidth, c.LeftTopHeight);
    emit(skpCorner, iw - c.RightTopWidth, 0, r - c.RightTopWidth, t, c.RightTopWidth, c.RightTopHeight);
    emit(skpCorner, 0, ih - c.LeftBottomHeight, l, b - c.LeftBottomHeight, c.LeftBottomWidth, c.LeftBottomHeight);
    emit(skpCorner, iw - c.RightBottomWidth, ih - c.RightBottomHeight, r - c.RightBottomWidth, b - c.RightBottomHeight,
         c.RightBottomWidth, c.RightBottomHeight);
    // Top edge.
    const int topH = std::min(c.LeftTopHeight, c.RightTopHeight);
    Repeat(l + c.LeftTopWidth, r - c.RightTopWidth, iw - c.LeftTopWidth - c.RightTopWidth,
           [&](int at, int len) { emit(skpTop, c.LeftTopWidth, 0, at, t, len, topH); });
    // Centre rows, each of the centre's full height, cut only at the right.
    if (withCentre) {
        const int cw = iw - c.LeftTopWidth - c.RightTopWidth, ch = ih - c.LeftTopHeight - c.LeftBottomHeight;
        if (cw > 0 && ch > 0)
            for (int y = t + c.LeftTopHeight; y < b - c.LeftBottomHeight; y += ch)
                Repeat(l + c.LeftTopWidth, r - c.RightTopWidth, cw,
                       [&](int at, int len) { emit(skpCentre, c.LeftTopWidth, c.LeftTopHeight, at, y, len, ch); });
    }
    // Bottom edge.
    const int bottomH = std::min(c.LeftBottomHeight, c.RightBottomHeight);
    Repeat(l + c.LeftBottomWidth, r - c.RightBottomWidth, iw - c.LeftBottomWidth - c.RightBottomWidth,
           [&](int at, int len) { emit(skpBottom, c.LeftBottomWidth, ih - bottomH, at, b - bottomH, len, bottomH); });
    // Left and right edges.
    const int leftW = std::min(c.LeftTopWidth, c.LeftBottomWidth);
    Repeat(t + c.LeftTopHeight, b - c.LeftBottomHeight, ih - c.LeftTopHeight - c.LeftBottomHeight,
           [&](int at, int len) { emit(skpLeft, 0, c.LeftTopHeight, l, at, leftW, len); });
    const int rightW = std::min(c.RightTopWidth, c.RightBottomWidth);
    Repeat(t + c.RightTopHeight, b - c.RightBottomHeight, ih - c.RightTopHeight - c.RightBottomHeight,
           [&](int at, int len) { emit(skpRight, iw - rightW, c.RightTopHeight, r - rightW, at, rightW, len); });
}

HRGN CreateSkinRegion(const TRect& rect, TQzMemoryImage* image, bool solidCentre) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return nullptr;
    TQzPkgImagesImage* resolved = ImageWithPixels(image);
    if (!resolved) return nullptr;
    return SkinRegionOf(rect, *resolved, solidCentre);
}

void DrawSkin(const TRect& rect, TCanvas& canvas, TQzMemoryImage* image, TQzMemoryImage* regionImage,
              TQzSetBackGround* setBackGround, bool shadow, int smoothSh, int marginSh) {
    TQzPkgImagesImage* pixels = ImageWithPixels(image);
    if (!pixels || rect.Width() <= 0 || rect.Height() <= 0) return;
    std::unique_ptr<TBitmap> bitmap = LoadPackageBitmap(pixels);
    if (!bitmap) return;
    TQzSetBackGround* set = BackGroundOrDefault(setBackGround);
    const bool named = set && set->IsDefined();
    TQzPkgImagesImage* layout = ImageWithPixels(regionImage);
    if (!layout) layout = pixels;

    // The device context comes back as found, also when painting raises.
    TCanvasGuard guard(canvas, true);
    HDC dc = canvas.Handle();
    TPoint windowOrigin;
    GetWindowOrgEx(dc, &windowOrigin);
    TPoint viewportOrigin;
    GetViewportOrgEx(dc, &viewportOrigin);
    const int toDeviceX = viewportOrigin.X - windowOrigin.X, toDeviceY = viewportOrigin.Y - windowOrigin.Y;
    // The clip as found, in device coordinates: the rectangle when there is none.
    TRegion savedClip(CreateRectRgn(0, 0, 0, 0));
    if (GetClipRgn(dc, savedClip.Get()) != 1)
        SetRectRgn(savedClip.Get(), rect.Left + toDeviceX, rect.Top + toDeviceY, rect.Right + toDeviceX,
                   rect.Bottom + toDeviceY);
    TRegion skin(SkinRegionOf(rect, *layout, !named));
    // Logical coordinates: the shadow is filled there.
    TRegion logicalSkin(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(logicalSkin.Get(), skin.Get(), nullptr, RGN_COPY);
    OffsetRgn(skin.Get(), toDeviceX, toDeviceY);
    TRegion clip(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(clip.Get(), skin.Get(), savedClip.Get(), RGN_AND);
    SelectClipRgn(dc, clip.Get());
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);

    HDC source = bitmap->Canvas()->Handle();
    if (layout->Skin()) {
        ForEachSkinTile(layout->Width(), layout->Height(), SkinCornersOf(*layout), rect, true,
                        [&](TQzSkinPart, const TQzSkinTile& t) {
                            BitBlt(dc, t.Dest.Left, t.Dest.Top, t.Dest.Width(), t.Dest.Height(), source,
                                   t.Source.Left, t.Source.Top, SRCCOPY);
                        });
    } else {
        BitBlt(dc, rect.Left, rect.Top, bitmap->Width(), bitmap->Height(), source, 0, 0, SRCCOPY);
    }

    if (named) {
        TRegion around(CreateRectRgn(rect.Left + toDeviceX, rect.Top + toDeviceY, rect.Right + toDeviceX,
                                     rect.Bottom + toDeviceY));
        CombineRgn(around.Get(), around.Get(), skin.Get(), RGN_XOR);
        CombineRgn(around.Get(), around.Get(), savedClip.Get(), RGN_AND);
        SelectClipRgn(dc, around.Get());
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        FillBackGround(canvas, rect, set);
        smoothSh = std::max(smoothSh, 0);
        if (shadow && marginSh > 0 && smoothSh < 100) {
            const COLORREF base = ColorRgb(set->GetColor());
            const int channel[3] = {GetRValue(base), GetGValue(base), GetBValue(base)};
            int darken[3];
            for (int i = 0; i < 3; ++i) darken[i] = std::min(channel[i], 100 - smoothSh);
            OffsetRgn(logicalSkin.Get(), 2 * marginSh, 2 * marginSh);
            for (int n = 0; n < marginSh; ++n) {
                auto step = [&](int i) {
                    return static_cast<int>(std::nearbyint(channel[i] - static_cast<double>(n) * darken[i] / marginSh));
                };
                HBRUSH brush = CreateSolidBrush(ColorRgb(PaletteColor(RGB(step(0), step(1), step(2)))));
                FillRgn(dc, logicalSkin.Get(), brush);
                DeleteObject(brush);
                OffsetRgn(logicalSkin.Get(), -2, -2);
            }
        }
    }
}
