#include "platform/graphics/codecs/png_codec.h"

#include <png.h>

#include <cstring>

#include "platform/rtl/exceptions.h"

namespace {

// The simplified libpng interface keeps libpng's error jumps inside libpng:
// failures come back as a zero result and a message.
struct TPngHandle {
    png_image Image;
    TPngHandle() {
        std::memset(&Image, 0, sizeof Image);
        Image.version = PNG_IMAGE_VERSION;
    }
    ~TPngHandle() { png_image_free(&Image); }
    TPngHandle(const TPngHandle&) = delete;
    TPngHandle& operator=(const TPngHandle&) = delete;
};

}  // namespace

bool IsPngSignature(const Byte* data, size_t size) {
    static const Byte signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

TRaster DecodePng(const TByteView& file) {
    if (!IsPngSignature(file.Data(), file.Size())) file.Fail("not a PNG file");
    TPngHandle png;
    if (!png_image_begin_read_from_memory(&png.Image, file.Data(), file.Size())) file.Fail(png.Image.message);
    CheckImageSize(png.Image.width, png.Image.height, int64_t(file.Size()), file.InvalidText());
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
        for (size_t i = 0; i < image.Pixels.size(); ++i) {
            rgb[3 * i] = Byte(image.Pixels[i]);
            rgb[3 * i + 1] = Byte(image.Pixels[i] >> 8);
            rgb[3 * i + 2] = Byte(image.Pixels[i] >> 16);
        }
        buffer = rgb.data();
        stride = image.Width * 3;
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, buffer, stride, nullptr))
        throw EInvalidGraphic(String("Cannot write the PNG image: ") + png.Image.message);
    std::vector<Byte> bytes(size);
    if (!png_image_write_to_memory(&png.Image, bytes.data(), &size, 0, buffer, stride, nullptr))
        throw EInvalidGraphic(String("Cannot write the PNG image: ") + png.Image.message);
    bytes.resize(size);
    return bytes;
}
