#pragma once
// A decoded image as the codecs hand it over and take it: straight (not
// premultiplied) pixels 0xAARRGGBB, rows top to bottom, no padding.
#include <cstdint>
#include <vector>

#include "platform/rtl/types.h"

struct TRaster {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;

    TRaster() = default;
    // Filled with `fill`. The caller has checked the size (CheckImageSize).
    TRaster(int width, int height, uint32_t fill = 0)
        : Width(width), Height(height), Pixels(size_t(width) * size_t(height), fill) {}

    bool Empty() const { return Width <= 0 || Height <= 0; }
    uint32_t* Row(int y) { return Pixels.data() + size_t(y) * size_t(Width); }
    const uint32_t* Row(int y) const { return Pixels.data() + size_t(y) * size_t(Width); }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    // True when some pixel is not fully opaque.
    bool HasTransparency() const;
};

constexpr uint32_t Opaque = 0xFF000000u;

// The largest image side and area a reader accepts, whatever the file claims.
constexpr int MaxImageSide = 32767;
constexpr int64_t MaxImagePixels = int64_t(1) << 26;
// Compressed data cannot describe more pixels than this per byte of input:
// generous for every real file, and it keeps a tiny hostile header from
// asking for a huge image.
constexpr int64_t MaxPixelsPerByte = 8192;

// Raises EInvalidGraphic "<invalidText>: ..." when the size is not positive or
// beyond the limits, or when it needs more than `dataBytes` bytes of
// compressed input can hold (dataBytes < 0: no such bound).
void CheckImageSize(int64_t width, int64_t height, int64_t dataBytes, const char* invalidText);
