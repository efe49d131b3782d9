#pragma once
// Picture bytes for rich edit tests, made by the platform's own encoders.
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"

// A width x height PNG: a red field with a blue square in its top-left quarter.
inline std::string MakePngBytes(int width, int height) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(0x0000FF);
    bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
    bitmap.Canvas()->Brush()->SetColor(0xFF0000);
    bitmap.Canvas()->FillRect(TRect{0, 0, width / 2, height / 2});
    TPNGImage png;
    png.Assign(&bitmap);
    TMemoryStream stream;
    png.SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}
