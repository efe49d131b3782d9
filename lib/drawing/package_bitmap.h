#pragma once
// A package image's pixels for painting. Package images are decoded only when
// first drawn, so damaged bytes show up here; a painter must never let that
// escape, it draws nothing for such an image.
#include <memory>

class TBitmap;
class TQzMemoryImage;
class TQzPkgImagesImage;

// The bitmap of the image the reference resolves to; null when it resolves to
// nothing, is empty, or its bytes cannot be decoded.
std::unique_ptr<TBitmap> LoadPackageBitmap(TQzMemoryImage* image);
std::unique_ptr<TBitmap> LoadPackageBitmap(TQzPkgImagesImage* image);
