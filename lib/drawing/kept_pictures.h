#pragma once
// The pictures of package images that backgrounds paint again and again: an
// image as decoded (over a colour where it is transparent) and the same
// stretched to a size. Decoding and stretching on every paint cost more than
// the rest of a panel's paint, so they are kept per thread (a worker paints
// with its own) and made again when their image changes.
#include "platform/graphics/colors.h"

class TBitmap;
class TQzMemoryImage;

// Nil when the image resolves to nothing or does not decode. Valid until the
// next call on this thread.
TBitmap* KeptImagePicture(TQzMemoryImage* image, bool transparent, TColor color);
// The same stretched to width x height.
TBitmap* KeptStretchedPicture(TQzMemoryImage* image, bool transparent, TColor color, int width, int height);
