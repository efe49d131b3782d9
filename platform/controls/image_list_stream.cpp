// An image list's images in form files: the binary property "Bitmap".
//
// Layout, every number little-endian:
//   4 bytes   "QZIL"
//   2 bytes   version, 1
//   4 bytes   width of an image, at least 1
//   4 bytes   height of an image, at least 1
//   4 bytes   count of images, 0 or more
// then for each image, row by row from the top:
//   width x height x 4 bytes   its pixels as plain RGB colours (0x00BBGGRR)
//   width x height bytes       its mask: 0 where the pixel is drawn, 1 where it is left out
// and nothing after the last image.
#include <cstring>

#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/controls/image_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

const bool imageListRegistered = [] {
    RegisterClass(TImageList::StaticClass());
    return true;
}();

constexpr char imagesMagic[4] = {'Q', 'Z', 'I', 'L'};
constexpr Word imagesVersion = 1;
constexpr Int64 headerSize = 4 + 2 + 4 + 4 + 4;
constexpr Int64 bytesPerPixel = 4 + 1;  // colour and mask

[[noreturn]] void BadImages() { throw EReadError("Invalid stream format"); }

class TBytesReader {
public:
    explicit TBytesReader(const std::vector<Byte>& bytes) : FBytes(bytes) {}
    Cardinal U32() {
        Cardinal value = 0;
        for (int i = 0; i < 4; ++i) value |= Cardinal(FBytes[FPos++]) << (8 * i);
        return value;
    }
    Word U16() {
        const Word value = Word(FBytes[FPos] | FBytes[FPos + 1] << 8);
        FPos += 2;
        return value;
    }
    Byte U8() { return FBytes[FPos++]; }
    // Whether the next bytes are `expected`; moves past them either way.
    bool Match(const char* expected, size_t count) {
        const bool same = std::memcmp(FBytes.data() + FPos, expected, count) == 0;
        FPos += count;
        return same;
    }

private:
    const std::vector<Byte>& FBytes;
    size_t FPos = 0;
};

void PutU32(std::vector<Byte>& out, Cardinal value) {
    for (int i = 0; i < 4; ++i) out.push_back(Byte(value >> (8 * i)));
}

}  // namespace

void TCustomImageList::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    bool hasData = Count() > 0;
    if (const auto* ancestor = dynamic_cast<const TCustomImageList*>(filer.Ancestor())) {
        TMemoryStream mine;
        TMemoryStream theirs;
        WriteImages(mine);
        ancestor->WriteImages(theirs);
        hasData = mine.Size() != theirs.Size() ||
                  (mine.Size() > 0 && std::memcmp(mine.Memory(), theirs.Memory(), size_t(mine.Size())) != 0);
    }
    filer.DefineBinaryProperty(
        "Bitmap", [this](TStream& stream) { ReadImages(stream); },
        [this](TStream& stream) { WriteImages(stream); }, hasData);
}

// Everything is checked before anything changes: a damaged block raises and
// leaves the list as it was.
void TCustomImageList::ReadImages(TStream& stream) {
    const Int64 size = stream.Size() - stream.Position();
    if (size < headerSize) BadImages();
    std::vector<Byte> bytes(static_cast<size_t>(size));
    stream.ReadBuffer(bytes.data(), size);
    TBytesReader in(bytes);
    if (!in.Match(imagesMagic, sizeof imagesMagic) || in.U16() != imagesVersion) BadImages();
    const auto width = Integer(in.U32());
    const auto height = Integer(in.U32());
    const auto count = Integer(in.U32());
    if (width < 1 || height < 1 || count < 0) BadImages();
    // The sizes are checked against the bytes there by division, so that no
    // product of damaged numbers can overflow.
    const Int64 body = size - headerSize;
    const Int64 pixels = Int64(width) * height;
    if (count == 0) {
        if (body != 0) BadImages();
    } else {
        if (pixels > body / bytesPerPixel) BadImages();
        const Int64 imageSize = pixels * bytesPerPixel;
        if (body % imageSize != 0 || body / imageSize != count) BadImages();
    }

    std::vector<TImage> images(static_cast<size_t>(count));
    for (TImage& image : images) {
        image.Pixels.resize(size_t(pixels));
        image.Hidden.resize(size_t(pixels));
        for (TColor& pixel : image.Pixels) {
            const Cardinal value = in.U32();
            if (value > 0xFFFFFF) BadImages();
            pixel = TColor(value);
        }
        for (size_t i = 0; i < image.Hidden.size(); ++i) {
            const Byte hidden = in.U8();
            if (hidden > 1) BadImages();
            image.Hidden[i] = hidden == 1;
        }
    }
    FWidth = width;
    FHeight = height;
    FImages = std::move(images);
    Change();
}

void TCustomImageList::WriteImages(TStream& stream) const {
    std::vector<Byte> out(imagesMagic, imagesMagic + 4);
    out.push_back(Byte(imagesVersion));
    out.push_back(Byte(imagesVersion >> 8));
    PutU32(out, Cardinal(FWidth));
    PutU32(out, Cardinal(FHeight));
    PutU32(out, Cardinal(Count()));
    for (const TImage& image : FImages) {
        for (TColor pixel : image.Pixels) PutU32(out, Cardinal(pixel));
        for (bool hidden : image.Hidden) out.push_back(hidden ? 1 : 0);
    }
    stream.WriteBuffer(out.data(), Int64(out.size()));
}
