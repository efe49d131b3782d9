#pragma once
// The "System" pictures the library's controls look up in a display
// package (check marks, radio items, arrows, the bars' and bit buttons'
// glyphs, the caption buttons, the record buttons of grids and navigators,
// the message boxes' pictures),
// drawn by the programs' builders, since no icon theme has them in the
// sizes and numbers the controls ask for.
#include "platform/rtl/types.h"

class TBitmap;
class TQzPkgImages;
class TQzPkgImagesImage;

void AddSystemPictures(TQzPkgImages& package);
// Stores `bitmap` as image `id` of `package`, as the package reader reads it back.
TQzPkgImagesImage& StorePackageBitmap(TQzPkgImages& package, Integer id, TBitmap& bitmap);
