#pragma once
// Nine-part skins: a package image laid over a rectangle of any size with
// its corners unscaled and its edges and centre repeated, as pixels with the
// background showing through and a soft shadow, or as a window region.
#include <functional>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TQzMemoryImage;
class TQzPkgImagesImage;
class TQzSetBackGround;

// The corner sizes of a skin image.
struct TQzSkinCorners {
    int LeftTopWidth = 0, LeftTopHeight = 0, RightTopWidth = 0, RightTopHeight = 0;
    int LeftBottomWidth = 0, LeftBottomHeight = 0, RightBottomWidth = 0, RightBottomHeight = 0;
    bool operator==(const TQzSkinCorners&) const = default;
};
TQzSkinCorners SkinCornersOf(const TQzPkgImagesImage& image);

// One repetition of a piece: `source` in image pixels drawn at `dest`,
// already cut to its stretch.
struct TQzSkinTile {
    TRect Source;
    TRect Dest;
};
enum TQzSkinPart { skpCorner, skpTop, skpCentre, skpBottom, skpLeft, skpRight };
// The tiles of an iw x ih skin over `target`, in painting order (corners, top
// edge, centre rows, bottom, left and right edges). Centre rows are not cut
// at the bottom: the bottom edge paints over them.
void ForEachSkinTile(int iw, int ih, const TQzSkinCorners& corners, const TRect& target, bool withCentre,
                     const std::function<void(TQzSkinPart, const TQzSkinTile&)>& tile);

// The region of the image laid over `rect` (nine-part for skins), or nil for
// an empty rectangle or an image that does not resolve. With SolidCentre the
// transparent parts of the border pieces are cut away from the whole
// rectangle; without, the pieces of the outline minus the inner region.
HRGN CreateSkinRegion(const TRect& rect, TQzMemoryImage* image, bool solidCentre);

// Paints an image or nine-part skin over `rect`, the background set behind
// its transparent parts and, with Shadow, a soft shadow MarginSh steps wide
// fading by 100 - SmoothSh per channel. `regionImage` (may be nil) gives the
// layout while the pixels stay `image`'s.
void DrawSkin(const TRect& rect, TCanvas& canvas, TQzMemoryImage* image, TQzMemoryImage* regionImage,
              TQzSetBackGround* setBackGround, bool shadow, int smoothSh, int marginSh);
