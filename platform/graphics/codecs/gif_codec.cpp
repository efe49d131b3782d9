/*
 * Decoding walks the records of a GIF held in memory up to the first image, paints that frame over
 * a screen-sized raster and stops there. Encoding collects the picture's colours, turns pixels
 * into palette indexes, reducing the colours when they do not fit, and writes one frame. giflib
 * does the parsing and the compression; it reaches memory through two callbacks that find their
 * source or sink in UserData. The handles it returns sit in unique_ptr wrappers, so an exception
 * thrown midway still closes them.
 */
#include "platform/graphics/codecs/gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/rtl/exceptions.h"

namespace {

// A read cursor over borrowed bytes, which must outlive the decoder. Position stays at or below
// Size, so the subtraction in ReadBytes cannot wrap.
struct TGifSource {
    const Byte* Data;
    size_t Size;
    size_t Position = 0;
};

// A short count tells giflib that the data has ended. With 10 bytes and Position 8, a request for
// 5 gives 2, and the next one gives 0.
int ReadBytes(GifFileType* gif, GifByteType* buffer, int count) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(count, 0)), source->Size - source->Position);
    if (n) std::memcpy(buffer, source->Data + source->Position, n);
    source->Position += n;
    return int(n);
}

// Returning the full count matters: giflib takes a smaller one as a failed write.
int WriteBytes(GifFileType* gif, const GifByteType* buffer, int count) {
    auto* sink = static_cast<std::vector<Byte>*>(gif->UserData);
    sink->insert(sink->end(), buffer, buffer + count);
    return count;
}

struct TGifDecoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TGifDecoder = std::unique_ptr<GifFileType, TGifDecoderCloser>;

// Runs when encoding fails midway. On success EncodeGif releases the handle and closes it itself,
// to see the result.
struct TGifEncoderCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using TGifEncoder = std::unique_ptr<GifFileType, TGifEncoderCloser>;

struct TColorMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using TColorMap = std::unique_ptr<ColorMapObject, TColorMapFree>;

// GifErrorString gives null for a code it does not know, hence the fallback text.
[[noreturn]] void FailGif(int error) {
    RaiseInvalidGraphic(InvalidGif, GifErrorString(error) ? GifErrorString(error) : "unknown error");
}

[[noreturn]] void FailWrite(const GifFileType* gif) {
    const char* message = GifErrorString(gif->Error);
    throw EInvalidGraphic(String("Cannot write the GIF image: ") + (message ? message : "unknown error"));
}

// A file may hold no colour table at all: its indexes then take the
// standard 256-colour palette, but with black and white first, so that a
// two-colour picture comes out as one.
TColorMap DefaultColorMap() {
    std::vector<uint32_t> colours = StandardPalette(8);
    // GifMakeMapObject below reads 256 entries, so the vector must hold that many whatever length
    // the palette came with.
    colours.resize(256, 0);
    colours[0] = 0x000000;
    colours[1] = 0xFFFFFF;
    std::vector<GifColorType> palette;
    for (uint32_t c : colours) palette.push_back({Byte(c >> 16), Byte(c >> 8), Byte(c)});
    return TColorMap(GifMakeMapObject(256, palette.data()));
}

// The row of the frame that the n-th row of an interlaced frame fills.
int InterlacedRow(int n, int height) {
    static const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = height > starts[pass] ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (n < rows) return starts[pass] + n * steps[pass];
        n -= rows;
    }
    return height;  // not reached for n < height
}

}  // namespace

TGifDecoded DecodeGif(const TByteView& file) {
    TGifSource source{file.Data(), file.Size()};
    int error = 0;
    TGifDecoder gif(DGifOpen(&source, ReadBytes, &error));
    if (!gif) FailGif(error);

    // Kept across records, since the control extension comes before the image it applies to. A
    // later one replaces the value.
    int transparentIndex = NO_TRANSPARENT_COLOR;
    const TColorMap defaultMap = DefaultColorMap();
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) FailGif(gif->Error);
        if (type == TERMINATE_RECORD_TYPE) file.Fail("no image in the file");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) FailGif(gif->Error);
            // The first byte of a block is its length, and a control block needs 4 bytes after it.
            // An extension without data gives a null block.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparentIndex = control.TransparentColor;
            }
            // The remaining sub-blocks must be read up to the null that ends them, or the next
            // record type would be taken from the middle of the extension.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) FailGif(gif->Error);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;

        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) FailGif(gif->Error);
        const GifImageDesc& frame = gif->Image;
        const ColorMapObject* map = frame.ColorMap   ? frame.ColorMap
                                    : gif->SColorMap ? gif->SColorMap
                                                     : defaultMap.get();
        // Both sizes are checked before anything is allocated from them: the frame width sizes the
        // row buffer, the screen size the raster.
        CheckImageSize(frame.Width, frame.Height, int64_t(file.Size()), InvalidGif);
        int screenWidth = gif->SWidth, screenHeight = gif->SHeight;
        // A screen without a size becomes just large enough for the frame at its offset: Left 5
        // and Width 20 give 25 columns.
        if (screenWidth <= 0 || screenHeight <= 0) {
            screenWidth = frame.Left + frame.Width;
            screenHeight = frame.Top + frame.Height;
        }
        CheckImageSize(screenWidth, screenHeight, int64_t(file.Size()), InvalidGif);

        // The top byte stays 0, which makes the uncovered area transparent. Without a global table
        // the colour is black.
        uint32_t background = 0;
        if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
            const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
            background = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
        }
        TGifDecoded result;
        result.Image = TRaster(screenWidth, screenHeight, background);
        std::vector<GifPixelType> line(size_t(frame.Width));
        for (int n = 0; n < frame.Height; ++n) {
            if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) FailGif(gif->Error);
            const int y = frame.Top + (frame.Interlace ? InterlacedRow(n, frame.Height) : n);
            // Tested after the read, because the rows come out of one compressed stream in order:
            // a row off the screen still has to be decoded.
            if (y < 0 || y >= screenHeight) continue;
            uint32_t* row = result.Image.Row(y);
            for (int i = 0; i < frame.Width; ++i) {
                const int x = frame.Left + i;
                // The right edge is enough to test: the format stores the left offset as an
                // unsigned number, so x is not negative.
                if (x >= screenWidth) break;
                const int index = line[i];
                uint32_t colour = 0;
                // An index past the end of the table gives black instead of reading beyond it.
                if (index < map->ColorCount) {
                    const GifColorType& c = map->Colors[index];
                    colour = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
                }
                row[x] = index == transparentIndex ? colour : colour | Opaque;
            }
        }
        // A declared transparent index counts even when no pixel uses it.
        result.Transparent = transparentIndex != NO_TRANSPARENT_COLOR || result.Image.HasTransparency();
        return result;
    }
}

std::vector<Byte> EncodeGif(const TRaster& image) {
    if (image.Empty()) throw EInvalidGraphic("Cannot save an empty image as GIF");
    const size_t count = image.Pixels.size();
    bool transparent = false;
    std::vector<uint32_t> colours;
    std::unordered_map<uint32_t, Byte> indexOf;
    bool fits = true;
    for (uint32_t p : image.Pixels) {
        // Transparent pixels take no part in the colour count; they share one palette entry that
        // is added later.
        if ((p >> 24) < 128) {
            transparent = true;
            continue;
        }
        p &= 0xFFFFFF;
        if (fits && !indexOf.count(p)) {
            // The 257th colour ends the collecting but not the loop, as a transparent pixel may
            // still follow.
            if (colours.size() == 256) {
                fits = false;
                continue;
            }
            indexOf.emplace(p, Byte(colours.size()));
            colours.push_back(p);
        }
    }
    // Transparency may turn up after 256 colours were accepted. Then 256 exceeds the room of 255
    // and the picture goes through the reduction after all.
    const int room = transparent ? 255 : 256;
    if (int(colours.size()) > room) fits = false;

    std::vector<GifPixelType> indexes(count);
    std::vector<GifColorType> palette;
    if (fits) {
        for (uint32_t c : colours) palette.push_back({Byte(c >> 16), Byte(c >> 8), Byte(c)});
        for (size_t i = 0; i < count; ++i)
            if ((image.Pixels[i] >> 24) >= 128) indexes[i] = indexOf[image.Pixels[i] & 0xFFFFFF];
    } else {
        // The quantiser wants one plane per channel. Transparent pixels go in too; their indexes
        // are overwritten below.
        std::vector<GifByteType> r(count), g(count), b(count);
        for (size_t i = 0; i < count; ++i) {
            r[i] = Byte(image.Pixels[i] >> 16);
            g[i] = Byte(image.Pixels[i] >> 8);
            b[i] = Byte(image.Pixels[i]);
        }
        // Goes in as the number of colours wanted and comes back as the number made.
        int size = room;
        palette.resize(256);
        if (GifQuantizeBuffer(unsigned(image.Width), unsigned(image.Height), &size, r.data(), g.data(), b.data(),
                              indexes.data(), palette.data()) == GIF_ERROR)
            throw EInvalidGraphic("Cannot write the GIF image: the colours cannot be reduced");
        palette.resize(size_t(size));
    }
    // The transparent entry follows the last colour: three colours take indexes 0 to 2 and it
    // takes 3. At most 255 colours precede it, so the index fits a byte.
    const int transparentIndex = transparent ? int(palette.size()) : NO_TRANSPARENT_COLOR;
    if (transparent) {
        palette.push_back({0, 0, 0});
        for (size_t i = 0; i < count; ++i)
            if ((image.Pixels[i] >> 24) < 128) indexes[i] = GifPixelType(transparentIndex);
    }
    // A GIF colour table has a power-of-two length. Six entries need 3 bits, so the table is
    // padded with black to 8.
    const int mapSize = 1 << GifBitSize(int(palette.size()));
    palette.resize(size_t(mapSize), GifColorType{0, 0, 0});
    TColorMap map(GifMakeMapObject(mapSize, palette.data()));
    if (!map) throw EOutOfMemory("Out of memory");

    std::vector<Byte> bytes;
    int error = 0;
    TGifEncoder gif(EGifOpen(&bytes, WriteBytes, &error));
    if (!gif) throw EInvalidGraphic(String("Cannot write the GIF image: ") + GifErrorString(error));
    // Selects the GIF89a signature, which the control extension needs. It must precede the screen
    // descriptor, as the signature is written with that.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), image.Width, image.Height, 8, 0, map.get()) == GIF_ERROR) FailWrite(gif.get());
    if (transparent) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = 0;
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
            FailWrite(gif.get());
    }
    // The null map makes the frame use the screen's colour table.
    if (EGifPutImageDesc(gif.get(), 0, 0, image.Width, image.Height, false, nullptr) == GIF_ERROR) FailWrite(gif.get());
    for (int y = 0; y < image.Height; ++y)
        if (EGifPutLine(gif.get(), indexes.data() + size_t(y) * image.Width, image.Width) == GIF_ERROR)
            FailWrite(gif.get());
    // Closing writes the trailer and can fail, so it is done here where the result can be
    // reported. The release keeps the wrapper from closing the handle a second time.
    GifFileType* finished = gif.release();
    if (EGifCloseFile(finished, &error) == GIF_ERROR)
        throw EInvalidGraphic(String("Cannot write the GIF image: ") + GifErrorString(error));
    return bytes;
}
