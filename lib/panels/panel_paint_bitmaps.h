#pragma once
// The bitmap a buffered panel paints through. Making one for every paint
// (its memory, context and surface) cost more than most panels' painting,
// so each thread keeps the bitmaps its panels painted through and hands
// them out again; a paint inside a paint takes another one.
#include <memory>
#include <vector>

#include "platform/rtl/geometry.h"

class TBitmap;

class TPanelPaintBitmap {
public:
    // width x height, white as a new bitmap would be, except inside the
    // rectangles of `untouched` (in the bitmap's pixels): the caller paints
    // over every pixel there or shows none of them, so a kept bitmap keeps
    // there what its last paint left.
    TPanelPaintBitmap(int width, int height, const std::vector<TRect>& untouched = {});
    ~TPanelPaintBitmap();
    TPanelPaintBitmap(const TPanelPaintBitmap&) = delete;
    TPanelPaintBitmap& operator=(const TPanelPaintBitmap&) = delete;

    TBitmap& Bitmap() { return *FBitmap; }

private:
    std::unique_ptr<TBitmap> FBitmap;
};
