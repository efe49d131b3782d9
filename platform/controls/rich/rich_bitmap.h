#pragma once
// The device-dependent bitmaps of rich text (\wbitmap): a bare bitmap header
// in the control words (\picw, \pich, \wbmbitspixel, \wbmplanes,
// \wbmwidthbytes) and the rows of pixels, top row first, each
// \wbmwidthbytes long. Such a bitmap has no colour table: one bit is black
// and white, four and eight bits index the standard palette of that size,
// and 24 bits are blue, green and red bytes.
#include <memory>

#include "platform/controls/rich/rich_objects.h"

class TBitmap;

// The bitmap the picture describes; null when its header or data do not
// make one (an unknown depth, several planes, rows too short, too little data).
std::shared_ptr<TBitmap> DecodeDeviceBitmap(const TRichPicture& picture);
