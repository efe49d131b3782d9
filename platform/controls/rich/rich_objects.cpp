/*
 * Turns the bytes of an embedded picture into a graphic that can be drawn, and builds such objects
 * from picture files. Both constructors end in the same decoding step, which picks a graphic class
 * by the picture's kind and loads it from memory, so an object that was constructed has a graphic
 * and bad data raises instead. Size comes from the picture's stated measures first and from the
 * decoded graphic only when those give nothing. Making an object from a file decodes twice: once
 * to test the file and learn its size, once for the object returned.
 */
#include "platform/controls/rich/rich_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/rich/rich_bitmap.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format.h"
#include "platform/rtl/streams.h"

namespace {

const char* const InvalidPicture = "Invalid picture in rich text";

void PutLe32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rich text holds a bitmap without the file header a bitmap file starts with.
std::string DibToBitmapFile(const std::string& dib) {
    // The fixed reads below reach up to byte 35, so this check keeps them all inside the data.
    if (dib.size() < 40) throw EInvalidGraphic(InvalidPicture);
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<Byte>(dib[at])) |
               static_cast<uint32_t>(static_cast<Byte>(dib[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<Byte>(dib[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<Byte>(dib[at + 3])) << 24;
    };
    const uint32_t headerSize = le32(0);
    const unsigned bits = static_cast<Byte>(dib[14]) | static_cast<Byte>(dib[15]) << 8;
    uint32_t colors = le32(32);
    // A count of 0 means the full palette for the depth: 8 bits give 256 colours.
    if (colors == 0 && bits <= 8) colors = 1u << bits;
    // Pixels follow the file header, the info header, the palette and, for compression 3 with a
    // 40-byte header, three colour masks. An 8-bit picture with a full palette gives 14 + 40 +
    // 1024 = 1078.
    const uint64_t offset = 14ull + headerSize + 4ull * colors + (le32(16) == 3 && headerSize == 40 ? 12 : 0);
    std::string file = "BM";
    PutLe32(file, static_cast<uint32_t>(14 + dib.size()));
    PutLe32(file, 0);
    PutLe32(file, static_cast<uint32_t>(offset));
    return file + dib;
}

std::shared_ptr<TGraphic> GraphicFor(TRichPictureKind kind) {
    switch (kind) {
        case rpkDib: return std::make_shared<TBitmap>();
        case rpkPng: return std::make_shared<TPNGImage>();
        case rpkJpeg: return std::make_shared<TJPEGImage>();
        case rpkWmf:
        case rpkEmf: return std::make_shared<TMetafile>();
        case rpkBitmap: break;  // rich text holds it bare: DecodeDeviceBitmap
    }
    return nullptr;
}

}  // namespace

TRichObject::TRichObject(TRichPicture picture) : FPicture(std::move(picture)) { Decode(); }

TRichObject::TRichObject(String className, std::string objectData, TRichPicture picture)
    : FIsObject(true),
      FClassName(std::move(className)),
      FObjectData(std::move(objectData)),
      FPicture(std::move(picture)) {
    Decode();
}

TRichObject::~TRichObject() = default;

void TRichObject::Decode() {
    if (FPicture.Data.empty()) throw EInvalidGraphic(InvalidPicture);
    // Must come before GraphicFor, which answers null for this kind.
    if (FPicture.Kind == rpkBitmap) {
        FGraphic = DecodeDeviceBitmap(FPicture);
        if (!FGraphic) throw EInvalidGraphic(InvalidPicture);
        return;
    }
    FGraphic = GraphicFor(FPicture.Kind);
    const std::string bytes = FPicture.Kind == rpkDib ? DibToBitmapFile(FPicture.Data) : FPicture.Data;
    TMemoryStream stream;
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing left the position at the end; loading has to start from the first byte.
    stream.SetPosition(0);
    try {
        FGraphic->LoadFromStream(stream);
    } catch (const Exception&) {
        throw EInvalidGraphic(InvalidPicture);
    }
    if (FGraphic->Empty()) throw EInvalidGraphic(InvalidPicture);
}

TSize TRichObject::DisplaySize() const {
    auto scaled = [](int pixels, int percent) {
        return static_cast<int>(static_cast<long long>(pixels) * percent / 100);
    };
    int width = 0;
    int height = 0;
    // Goal sizes win, but only when both are set: 1440 twips make 96 pixels. Metafiles count 2540
    // units to the inch, so 5080 gives 192.
    if (FPicture.GoalWidth > 0 && FPicture.GoalHeight > 0) {
        width = FPicture.GoalWidth * 96 / 1440;
        height = FPicture.GoalHeight * 96 / 1440;
    } else if (FPicture.Kind == rpkWmf || FPicture.Kind == rpkEmf) {
        width = static_cast<int>(FPicture.Width * 96LL / 2540);
        height = static_cast<int>(FPicture.Height * 96LL / 2540);
    } else {
        width = FPicture.Width;
        height = FPicture.Height;
    }
    // Also reached when a tiny goal rounds down: 14 twips give 0 pixels. Both sides are then
    // replaced, which keeps the graphic's proportions.
    if ((width <= 0 || height <= 0) && FGraphic) {
        width = FGraphic->Width();
        height = FGraphic->Height();
    }
    // Percentages apply last, whichever source gave the size; the lower bound keeps a side from
    // vanishing.
    return {std::clamp(scaled(width, FPicture.ScaleX), 1, 10000),
            std::clamp(scaled(height, FPicture.ScaleY), 1, 10000)};
}

void TRichObject::Draw(TCanvas& canvas, const TRect& rect) const { canvas.StretchDraw(rect, FGraphic.get()); }

std::shared_ptr<const TRichObject> RichObjectFromFile(const String& fileName) {
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    std::string bytes(static_cast<size_t>(stream.Size()), '\0');
    if (!bytes.empty()) std::memcpy(bytes.data(), stream.Memory(), bytes.size());

    TRichPicture picture;
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        picture.Kind = rpkPng;
        picture.Data = bytes;
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
        picture.Kind = rpkJpeg;
        picture.Data = bytes;
    } else if (bytes.size() > 14 && bytes.compare(0, 2, "BM") == 0) {
        picture.Kind = rpkDib;
        // The 14-byte file header goes, as rich text holds the bitmap bare; decoding builds a new
        // one. The object's own data keeps the whole file.
        picture.Data = bytes.substr(14);
    } else {
        throw EConvertError(Format("Cannot insert '%s': not a picture", {fileName}));
    }
    try {
        // Width and height are still 0 here, so the size answered is the decoded graphic's own, at
        // 100 percent.
        TRichObject probe(picture);
        const TSize size = probe.DisplaySize();
        picture.Width = size.cx;
        picture.Height = size.cy;
    } catch (const EInvalidGraphic&) {
        throw EConvertError(Format("Cannot insert '%s': not a picture", {fileName}));
    }
    return std::make_shared<TRichObject>("Package", std::move(bytes), std::move(picture));
}
