#pragma once
// Saving what was drawn as a PNG file: for tests and screenshots.
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/types.h"

// Raise EInOutError when the file cannot be written or the handle is unknown.
void SaveBitmapAsPng(HBITMAP bitmap, const String& fileName);
// The whole surface the device context draws on.
void SaveDCAsPng(HDC dc, const String& fileName);
