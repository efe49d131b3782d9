/*
 * Converts between PNG bytes in memory and rasters through libpng's simplified interface. Reading
 * goes from the signature to the header, then the size check, and only then to the pixels, so
 * nothing large is allocated for a rejected size. Files with 16-bit samples take a separate route
 * that undoes linear light and premultiplied alpha. Writing picks three or four channels by
 * looking at the pixels, then calls libpng twice, first for the size and then for the data.
 */
#include "platform/graphics/codecs/png_codec.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace {

// The simplified libpng interface keeps libpng's error jumps inside libpng:
// failures come back as a zero result and a message.
struct TPngHandle {
    png_image Image;
    TPngHandle() {
        // libpng expects a zeroed structure with the version set before the first call.
        std::memset(&Image, 0, sizeof Image);
        Image.version = PNG_IMAGE_VERSION;
    }
    // Runs on the exception paths too, so a failed read or write releases what libpng holds.
    ~TPngHandle() { png_image_free(&Image); }
    TPngHandle(const TPngHandle&) = delete;
    TPngHandle& operator=(const TPngHandle&) = delete;
};

// Linear light (0..65535) as an 8-bit sRGB value.
uint8_t ToSrgb(uint32_t linear) {
    // Built once on first use, with one entry per 16-bit value, so that converting a pixel needs
    // no call to pow.
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t(65536);
        for (size_t i = 0; i < t.size(); ++i) {
            const double v = double(i) / 65535;
            const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
            t[i] = uint8_t(std::lround(std::clamp(encoded, 0.0, 1.0) * 255));
        }
        return t;
    }();
    return table[std::min<uint32_t>(linear, 65535)];
}

// Files of 16 bits per sample are read at 16 bits: libpng's reduction to 8
// bits garbles the rows of interlaced ones. Its 16-bit output is linear light
// with premultiplied alpha, brought here to straight 8-bit sRGB as its 8-bit
// output would be.
TRaster DecodeSixteenBits(const TByteView& file, png_image& image) {
    image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
    const size_t width = image.width, height = image.height;
    std::vector<uint16_t> samples(width * height * 4);
    // For 16-bit formats the row stride counts samples, not bytes.
    if (!png_image_finish_read(&image, nullptr, samples.data(), int(width * 4), nullptr)) file.Fail(image.message);
    TRaster raster{int(width), int(height)};
    for (size_t i = 0; i < width * height; ++i) {
        const uint16_t* p = &samples[4 * i];
        const uint32_t alpha = p[3];
        // A fully transparent pixel has no colour to recover, and dividing by its alpha would
        // fail.
        if (alpha == 0) {
            raster.Pixels[i] = 0;
            continue;
        }
        // Adding half the divisor rounds to nearest: alpha 32768 becomes 128.
        uint32_t pixel = ((alpha * 255 + 32767) / 65535) << 24;
        // Divides the alpha out before the sRGB step, because premultiplication was done in linear
        // light. A sample of 16384 under alpha 32768 gives 32768, which encodes as 188. The
        // largest product plus its rounding term, 4294868992, still fits 32 bits.
        for (int k = 0; k < 3; ++k)
            pixel |= uint32_t(ToSrgb((uint32_t(p[k]) * 65535 + alpha / 2) / alpha)) << (16 - 8 * k);
        raster.Pixels[i] = pixel;
    }
    return raster;
}

}  // namespace

bool IsPngSignature(const Byte* data, size_t size) {
    static const Byte signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first so that memcmp does not read past a short buffer.
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

TRaster DecodePng(const TByteView& file) {
    if (!IsPngSignature(file.Data(), file.Size())) file.Fail("not a PNG file");
    TPngHandle png;
    if (!png_image_begin_read_from_memory(&png.Image, file.Data(), file.Size())) file.Fail(png.Image.message);
    CheckImageSize(png.Image.width, png.Image.height, int64_t(file.Size()), file.InvalidText());
    if (png.Image.format & PNG_FORMAT_FLAG_LINEAR) return DecodeSixteenBits(file, png.Image);
    // In little-endian memory the bytes B, G, R, A form the raster's 0xAARRGGBB, so libpng can
    // write straight into the pixels.
    png.Image.format = PNG_FORMAT_BGRA;
    TRaster raster(int(png.Image.width), int(png.Image.height));
    if (!png_image_finish_read(&png.Image, nullptr, raster.Pixels.data(), int(raster.Width * 4), nullptr))
        file.Fail(png.Image.message);
    return raster;
}

std::vector<Byte> EncodePng(const TRaster& image) {
    if (image.Empty()) throw EInvalidGraphic("Cannot save an empty image as PNG");
    TPngHandle png;
    png.Image.width = png_uint_32(image.Width);
    png.Image.height = png_uint_32(image.Height);
    std::vector<Byte> rgb;
    const void* buffer = image.Pixels.data();
    int stride = image.Width * 4;
    if (image.HasTransparency()) {
        png.Image.format = PNG_FORMAT_BGRA;
    } else {
        png.Image.format = PNG_FORMAT_BGR;
        rgb.resize(image.Pixels.size() * 3);
        // Blue is the lowest byte: 0xFF112233 is stored as 33 22 11 in hexadecimal.
        for (size_t i = 0; i < image.Pixels.size(); ++i) {
            rgb[3 * i] = Byte(image.Pixels[i]);
            rgb[3 * i + 1] = Byte(image.Pixels[i] >> 8);
            rgb[3 * i + 2] = Byte(image.Pixels[i] >> 16);
        }
        buffer = rgb.data();
        stride = image.Width * 3;
    }
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call must get the same
    // image, format and stride.
    if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, buffer, stride, nullptr))
        throw EInvalidGraphic(String("Cannot write the PNG image: ") + png.Image.message);
    std::vector<Byte> bytes(size);
    if (!png_image_write_to_memory(&png.Image, bytes.data(), &size, 0, buffer, stride, nullptr))
        throw EInvalidGraphic(String("Cannot write the PNG image: ") + png.Image.message);
    bytes.resize(size);
    return bytes;
}
