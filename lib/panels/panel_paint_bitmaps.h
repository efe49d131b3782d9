#pragma once
// The bitmap a buffered panel paints through. Making one for every paint
// (its memory, context and surface) cost more than most panels' painting,
// so each thread keeps the bitmaps its panels painted through and hands
// them out again; a paint inside a paint takes another one.
#include <memory>

class TBitmap;

class TPanelPaintBitmap {
public:
    // width x height, white, as a new bitmap would be.
    TPanelPaintBitmap(int width, int height);
    ~TPanelPaintBitmap();
    TPanelPaintBitmap(const TPanelPaintBitmap&) = delete;
    TPanelPaintBitmap& operator=(const TPanelPaintBitmap&) = delete;

    TBitmap& Bitmap() { return *FBitmap; }

private:
    std::unique_ptr<TBitmap> FBitmap;
};
