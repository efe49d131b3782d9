/*
 * Lays an image over a rectangle of any size, as a region or as pixels. Both ways share
 * ForEachSkinTile, which pairs source and destination rectangles, so a region follows the same
 * tiling as the picture. DrawSkin takes the picture and its regions from a per-thread store keyed
 * by content stamps, layout, size and centre mode, and has them built on a miss. It then paints in
 * two clipped passes: the picture where the tiles cover the region, then the background and shadow
 * in the rest of the rectangle. Kept regions stay at (0, 0) and are copied and moved for each
 * paint.
 */
#include "lib/drawing/draw_skins.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/package_bitmap.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/regions.h"

namespace {

// Repeats `source` along [from, to) of one axis; the last copy is cut.
template <class F>
void Repeat(int from, int to, int length, F place) {
    // A length of zero or less would keep `at` from advancing, and the loop below would not end.
    if (length <= 0) return;
    // From 10 to 95 with length 30, the copies start at 10, 40 and 70 and are 30, 30 and 25 long.
    for (int at = from; at < to; at += length) place(at, std::min(length, to - at));
}

// An image without a region counts as opaque over its full size. The caller owns the returned
// handle.
HRGN OuterRegion(const TQzPkgImagesImage& image) {
    if (image.HasRegion()) return image.CreateRegion();
    return CreateRectRgn(0, 0, image.Width(), image.Height());
}

// Gives nil unless the image resolves to one with a positive width and height, so one null test
// covers every case for the callers.
TQzPkgImagesImage* ImageWithPixels(TQzMemoryImage* image) {
    if (!image) return nullptr;
    TQzPkgImagesImage* found = image->GetImage();
    return found && !found->IsEmpty() && found->Width() > 0 && found->Height() > 0 ? found : nullptr;
}

// Returns a new region that the caller must delete. A plain image keeps its size and is just moved
// to the rectangle; a skin has a mask in image coordinates cut up and spread tile by tile.
HRGN SkinRegionOf(const TRect& rect, TQzPkgImagesImage& image, bool solidCentre) {
    const int w = rect.Width(), h = rect.Height();
    TRegionHandle outer(OuterRegion(image));
    if (!image.Skin()) {
        if (!solidCentre && image.HasInnerRegion()) {
            TRegionHandle inner(image.CreateInnerRegion());
            CombineRgn(outer.Get(), outer.Get(), inner.Get(), RGN_DIFF);
        }
        OffsetRgn(outer.Get(), rect.Left, rect.Top);
        return outer.Release();
    }
    TRegionHandle mask(CreateRectRgn(0, 0, 0, 0));
    if (solidCentre) {
        TRegionHandle bounds(CreateRectRgn(0, 0, image.Width(), image.Height()));
        // For a solid centre the mask is the reverse of the image: its region XOR its full bounds
        // leaves the transparent pixels, which are the holes to cut.
        CombineRgn(mask.Get(), outer.Get(), bounds.Get(), RGN_XOR);
    } else {
        CombineRgn(mask.Get(), outer.Get(), nullptr, RGN_COPY);
        if (image.HasInnerRegion()) {
            TRegionHandle inner(image.CreateInnerRegion());
            CombineRgn(mask.Get(), mask.Get(), inner.Get(), RGN_DIFF);
        }
    }
    // The solid case starts from the whole rectangle and XORs holes out of it; the other starts
    // empty and ORs opaque pieces in.
    TRegionHandle result(solidCentre ? CreateRectRgn(0, 0, w, h) : CreateRectRgn(0, 0, 0, 0));
    const int mode = solidCentre ? RGN_XOR : RGN_OR;
    // CombineRgn writes into an existing region, so this scratch one is made once and overwritten
    // for each tile.
    TRegionHandle piece(CreateRectRgn(0, 0, 0, 0));
    // Centre tiles are left out for a solid centre, so holes in the middle of the image do not
    // reach the result.
    ForEachSkinTile(image.Width(), image.Height(), SkinCornersOf(image), Rect(0, 0, w, h), !solidCentre,
                    [&](TQzSkinPart, const TQzSkinTile& t) {
                        TRegionHandle cut(CreateRectRgnIndirect(t.Source));
                        CombineRgn(piece.Get(), mask.Get(), cut.Get(), RGN_AND);
                        // Moves the cut piece from image to target coordinates: a tile taken at x
                        // = 10 and laid at x = 40 moves by 30.
                        OffsetRgn(piece.Get(), t.Dest.Left - t.Source.Left, t.Dest.Top - t.Source.Top);
                        CombineRgn(result.Get(), result.Get(), piece.Get(), mode);
                    });
    OffsetRgn(result.Get(), rect.Left, rect.Top);
    return result.Release();
}

// Laying a skin over a form means thousands of tiles, and cutting its region
// from them again on every paint. So the skin laid over a size is kept for
// the paints that follow, per thread (a worker paints with its own): its
// region at (0, 0), its tiles put together into one picture, and the part of
// the region the tiles cover, which is all the picture may paint.
struct TLaidOutSkinKey {
    // The two pointers are compared as addresses and not followed through the key. The stamps
    // beside them make the key differ when the content behind an unchanged address has a new
    // stamp.
    const TQzPkgImagesImage* Pixels;
    UInt64 PixelsStamp;
    const TQzPkgImagesImage* Layout;
    UInt64 LayoutStamp;
    bool LayoutSkin;
    TQzSkinCorners Corners;
    int Width, Height;
    bool SolidCentre;
    bool operator==(const TLaidOutSkinKey&) const = default;
};

// Owns one laid-out result. Picture is set in every kept entry, which PicturePixels relies on.
struct TLaidOutSkin {
    TLaidOutSkinKey Key;
    TRegionHandle Region;
    TRegionHandle Covered;
    std::unique_ptr<TBitmap> Picture;
    unsigned LastUse = 0;
};

// A few full-HD forms' worth; the least recently used go first.
constexpr long long LaidOutSkinPixels = 4LL * 1920 * 1080;

long long PicturePixels(const TLaidOutSkin& skin) {
    // The cast comes first so that the product is computed in 64 bits.
    return static_cast<long long>(skin.Picture->Width()) * skin.Picture->Height();
}

// Gives nil when the bitmap cannot be loaded. The pixels come from one image and the tiling from
// the other, which may be the same one.
std::unique_ptr<TLaidOutSkin> LayOutSkin(const TLaidOutSkinKey& key, TQzPkgImagesImage& pixels,
                                         TQzPkgImagesImage& layout) {
    auto skin = std::make_unique<TLaidOutSkin>();
    skin->Key = key;
    skin->Picture = LoadPackageBitmap(&pixels);
    if (!skin->Picture) return nullptr;
    skin->Region.Reset(SkinRegionOf(Rect(0, 0, key.Width, key.Height), layout, key.SolidCentre));
    TRegionHandle covered(CreateRectRgn(0, 0, skin->Picture->Width(), skin->Picture->Height()));
    if (layout.Skin()) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetSize(key.Width, key.Height);
        HDC source = skin->Picture->Canvas()->Handle();
        HDC target = picture->Canvas()->Handle();
        // For a skin the covered area starts empty and grows by each tile's destination; a plain
        // image covers its own bitmap's size.
        SetRectRgn(covered.Get(), 0, 0, 0, 0);
        ForEachSkinTile(layout.Width(), layout.Height(), key.Corners, Rect(0, 0, key.Width, key.Height), true,
                        [&](TQzSkinPart, const TQzSkinTile& t) {
                            BitBlt(target, t.Dest.Left, t.Dest.Top, t.Dest.Width(), t.Dest.Height(), source,
                                   t.Source.Left, t.Source.Top, SRCCOPY);
                            TRegionHandle tile(CreateRectRgnIndirect(t.Dest));
                            CombineRgn(covered.Get(), covered.Get(), tile.Get(), RGN_OR);
                        });
        // `source` belongs to the old bitmap, so the old bitmap must live until the last tile is
        // copied.
        skin->Picture = std::move(picture);
    }
    skin->Covered = std::move(covered);
    CombineRgn(skin->Covered.Get(), skin->Covered.Get(), skin->Region.Get(), RGN_AND);
    return skin;
}

// Valid until the next call on this thread; nil when the image does not decode.
const TLaidOutSkin* LaidOutSkin(TQzPkgImagesImage& pixels, TQzPkgImagesImage& layout, int width, int height,
                                bool solidCentre) {
    // Entries are held by pointer, so growth of the vector does not move the skin a caller was
    // given.
    thread_local std::vector<std::unique_ptr<TLaidOutSkin>> kept;
    thread_local unsigned clock = 0;
    const TLaidOutSkinKey key{&pixels,       pixels.ContentStamp(), &layout, layout.ContentStamp(),
                              layout.Skin(), SkinCornersOf(layout), width,   height,
                              solidCentre};
    ++clock;
    for (const std::unique_ptr<TLaidOutSkin>& skin : kept)
        if (skin->Key == key) {
            skin->LastUse = clock;
            return skin.get();
        }
    std::unique_ptr<TLaidOutSkin> skin = LayOutSkin(key, pixels, layout);
    if (!skin) return nullptr;
    skin->LastUse = clock;
    long long used = PicturePixels(*skin);
    for (const std::unique_ptr<TLaidOutSkin>& other : kept) used += PicturePixels(*other);
    // The new picture counts towards the limit before it is stored. With four 1920 x 1080 pictures
    // kept, a fifth drops one. A single picture above the limit empties the store and is still
    // kept, so the caller gets a result.
    while (used > LaidOutSkinPixels && !kept.empty()) {
        auto oldest = std::min_element(kept.begin(), kept.end(),
                                       [](const auto& a, const auto& b) { return a->LastUse < b->LastUse; });
        used -= PicturePixels(**oldest);
        kept.erase(oldest);
    }
    kept.push_back(std::move(skin));
    return kept.back().get();
}

// A copy of `region` moved by (dx, dy).
TRegionHandle MovedRegion(HRGN region, int dx, int dy) {
    // The kept regions serve later paints at other positions, so a copy is moved and not the
    // region itself.
    TRegionHandle copy(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(copy.Get(), region, nullptr, RGN_COPY);
    OffsetRgn(copy.Get(), dx, dy);
    return copy;
}

// The default may itself be nil or undefined, so the caller tests the result again.
TQzSetBackGround* BackGroundOrDefault(TQzSetBackGround* set) {
    if (set && set->IsDefined()) return set;
    return GlobalDefaultSetBackGround();
}

}  // namespace

// The values fill the struct by position. They are all ints, so a changed order would compile and
// swap corners silently.
TQzSkinCorners SkinCornersOf(const TQzPkgImagesImage& image) {
    return {image.SkinLeftTopWidth(),     image.SkinLeftTopHeight(),    image.SkinRightTopWidth(),
            image.SkinRightTopHeight(),   image.SkinLeftBottomWidth(),  image.SkinLeftBottomHeight(),
            image.SkinRightBottomWidth(), image.SkinRightBottomHeight()};
}

// Later tiles may overlap earlier ones, so the order of the calls below decides which pixels stay
// on top.
void ForEachSkinTile(int iw, int ih, const TQzSkinCorners& c, const TRect& target, bool withCentre,
                     const std::function<void(TQzSkinPart, const TQzSkinTile&)>& tile) {
    const int l = target.Left, t = target.Top, r = target.Right, b = target.Bottom;
    auto emit = [&](TQzSkinPart part, int sx, int sy, int dx, int dy, int w, int h) {
        // Drops empty pieces, so a corner of size zero or an edge without thickness makes no call.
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
        // The centre is bounded by the left corners' heights and the top corners' widths. A step
        // of zero or less would keep the row loop from ending, hence the test below.
        const int cw = iw - c.LeftTopWidth - c.RightTopWidth, ch = ih - c.LeftTopHeight - c.LeftBottomHeight;
        if (cw > 0 && ch > 0)
            for (int y = t + c.LeftTopHeight; y < b - c.LeftBottomHeight; y += ch)
                Repeat(l + c.LeftTopWidth, r - c.RightTopWidth, cw,
                       [&](int at, int len) { emit(skpCentre, c.LeftTopWidth, c.LeftTopHeight, at, y, len, ch); });
    }
    // Bottom edge.
    const int bottomH = std::min(c.LeftBottomHeight, c.RightBottomHeight);
    // The bottom strip is as high as the lower of its two corners and is anchored to the bottom of
    // both image and target.
    Repeat(l + c.LeftBottomWidth, r - c.RightBottomWidth, iw - c.LeftBottomWidth - c.RightBottomWidth,
           [&](int at, int len) { emit(skpBottom, c.LeftBottomWidth, ih - bottomH, at, b - bottomH, len, bottomH); });
    // Left and right edges.
    const int leftW = std::min(c.LeftTopWidth, c.LeftBottomWidth);
    Repeat(t + c.LeftTopHeight, b - c.LeftBottomHeight, ih - c.LeftTopHeight - c.LeftBottomHeight,
           [&](int at, int len) { emit(skpLeft, 0, c.LeftTopHeight, l, at, leftW, len); });
    // The right strip is anchored to the right side in the same way, so its source starts at iw -
    // rightW.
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

// Returns without painting when the image or the rectangle has no pixels, or when the picture
// cannot be loaded.
void DrawSkin(const TRect& rect, TCanvas& canvas, TQzMemoryImage* image, TQzMemoryImage* regionImage,
              TQzSetBackGround* setBackGround, bool shadow, int smoothSh, int marginSh) {
    TQzPkgImagesImage* pixels = ImageWithPixels(image);
    if (!pixels || rect.Width() <= 0 || rect.Height() <= 0) return;
    TQzSetBackGround* set = BackGroundOrDefault(setBackGround);
    const bool named = set && set->IsDefined();
    TQzPkgImagesImage* layout = ImageWithPixels(regionImage);
    if (!layout) layout = pixels;
    // Without a defined background nothing would fill the middle, so the centre is then taken as
    // solid.
    const TLaidOutSkin* laidOut = LaidOutSkin(*pixels, *layout, rect.Width(), rect.Height(), !named);
    if (!laidOut) return;

    // The device context comes back as found, also when painting raises.
    TCanvasGuard guard(canvas, true);
    HDC dc = canvas.Handle();
    TPoint windowOrigin;
    GetWindowOrgEx(dc, &windowOrigin);
    TPoint viewportOrigin;
    GetViewportOrgEx(dc, &viewportOrigin);
    // SelectClipRgn takes device coordinates, while drawing calls take logical ones. With viewport
    // origin 20 and window origin 0, a logical x of 30 is device x 50.
    const int toDeviceX = viewportOrigin.X - windowOrigin.X, toDeviceY = viewportOrigin.Y - windowOrigin.Y;
    // The clip as found, in device coordinates: the rectangle when there is none.
    TRegionHandle savedClip(CreateRectRgn(0, 0, 0, 0));
    if (GetClipRgn(dc, savedClip.Get()) != 1)
        SetRectRgn(savedClip.Get(), rect.Left + toDeviceX, rect.Top + toDeviceY, rect.Right + toDeviceX,
                   rect.Bottom + toDeviceY);
    TRegionHandle clip = MovedRegion(laidOut->Covered.Get(), rect.Left + toDeviceX, rect.Top + toDeviceY);
    CombineRgn(clip.Get(), clip.Get(), savedClip.Get(), RGN_AND);
    SelectClipRgn(dc, clip.Get());
    // IntersectClipRect takes logical coordinates, so the rectangle goes in unshifted. It also
    // holds back a plain image larger than the rectangle.
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    TBitmap& picture = *laidOut->Picture;
    BitBlt(dc, rect.Left, rect.Top, picture.Width(), picture.Height(), picture.Canvas()->Handle(), 0, 0, SRCCOPY);

    if (named) {
        TRegionHandle around(CreateRectRgn(rect.Left + toDeviceX, rect.Top + toDeviceY, rect.Right + toDeviceX,
                                           rect.Bottom + toDeviceY));
        const TRegionHandle skin = MovedRegion(laidOut->Region.Get(), rect.Left + toDeviceX, rect.Top + toDeviceY);
        // The rectangle XOR the skin's region leaves the area around and inside the skin, where
        // the background belongs.
        CombineRgn(around.Get(), around.Get(), skin.Get(), RGN_XOR);
        CombineRgn(around.Get(), around.Get(), savedClip.Get(), RGN_AND);
        SelectClipRgn(dc, around.Get());
        IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        FillBackGround(canvas, rect, set);
        smoothSh = std::max(smoothSh, 0);
        // The clip set for the background still holds here, so the shadow cannot paint over the
        // skin's region. A smoothness of 100 or more would darken nothing.
        if (shadow && marginSh > 0 && smoothSh < 100) {
            const COLORREF base = ColorRgb(set->GetColor());
            const int channel[3] = {GetRValue(base), GetGValue(base), GetBValue(base)};
            int darken[3];
            // Capping the drop at the channel's own value keeps every step from going below zero.
            for (int i = 0; i < 3; ++i) darken[i] = std::min(channel[i], 100 - smoothSh);
            // In logical coordinates: the shadow is filled there.
            const TRegionHandle logicalSkin =
                MovedRegion(laidOut->Region.Get(), rect.Left + 2 * marginSh, rect.Top + 2 * marginSh);
            // Paints from the farthest and lightest copy to the nearest and darkest. With marginSh
            // 4, smoothSh 60 and a channel of 200, the offsets 8, 6, 4 and 2 get the values 200,
            // 190, 180 and 170.
            for (int n = 0; n < marginSh; ++n) {
                auto step = [&](int i) {
                    return static_cast<int>(std::nearbyint(channel[i] - static_cast<double>(n) * darken[i] / marginSh));
                };
                const TBrushHandle brush(CreateSolidBrush(ColorRgb(PaletteColor(RGB(step(0), step(1), step(2))))));
                FillRgn(dc, logicalSkin.Get(), brush.Get());
                OffsetRgn(logicalSkin.Get(), -2, -2);
            }
        }
    }
}
