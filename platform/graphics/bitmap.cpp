/*
 * Keeps an image on a GDI surface and converts it between pixel formats, .bmp streams, the
 * clipboard and the screen. Operations that change the surface as a whole build a new one, hand it
 * to ReplaceImage, then set the size, format and palette fields that go with it and call Changed
 * last. ReplaceImage keeps FBits and FStride in step with FImage and closes the canvas's device
 * context, which must not hold a surface that is being deleted. The palette lives as a list of
 * entries, and the GDI handle made from it is a cache to be dropped whenever the entries change.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clipboard_formats.h"
#include "platform/graphics/codecs/bmp_codec.h"
#include "platform/graphics/codecs/stream_bytes.h"
#include "platform/graphics/palettes.h"
#include "platform/graphics/raster_draw.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/surface_scope.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

// The canvas of a bitmap: a memory device context holding the bitmap's
// surface, made when drawing first needs it and dropped before the surface
// is replaced.
class TBitmapCanvas : public TCanvas {
    QZ_OBJECT(TBitmapCanvas, TCanvas)
public:
    explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}
    ~TBitmapCanvas() override { FreeContext(); }

    // The order matters: the canvas lets go of the context, the surface is selected out of it, and
    // only then is the context deleted. GDI does not delete a bitmap that is still selected, so
    // this has to run before FImage is freed. Calling it with no context open does nothing.
    void FreeContext() {
        if (!FDC) return;
        SetHandle(nullptr);
        SelectObject(FDC, FOldBitmap);
        DeleteDC(FDC);
        FDC = nullptr;
        FOldBitmap = nullptr;
    }

protected:
    // An empty bitmap still gets a context, with no surface selected. ReplaceImage frees it when a
    // surface arrives, so the next drawing comes back here and selects the new one.
    void CreateHandle() override {
        if (FDC) return;
        FDC = CreateCompatibleDC(nullptr);
        if (FBitmap->FImage) FOldBitmap = SelectObject(FDC, FBitmap->FImage);
        SetHandle(FDC);
    }

private:
    // Not owned: the bitmap owns this canvas and destroys it first.
    TBitmap* FBitmap;
    HDC FDC = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
};

QZ_DEFINE_CLASS(TBitmapCanvas)
QZ_DEFINE_CLASS(TBitmap)

namespace {

constexpr uint32_t White = 0xFFFFFF;

// Stride counts bytes, so the offset is added to the byte pointer before the cast.
uint32_t* RowOfPixels(const TSurfacePixels& px, int y) {
    return reinterpret_cast<uint32_t*>(px.Bits + size_t(y) * px.Stride);
}

// TColor 0x00BBGGRR <-> surface pixel 0x00RRGGBB.
uint32_t PixelOf(TColor color) {
    // The mask leaves the 24 colour bits, so the result can be compared with masked surface
    // pixels. Red as a TColor, 0x0000FF, comes out as 0xFF0000.
    const uint32_t c = uint32_t(ColorToRGB(color)) & 0xFFFFFF;
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
}
TColor ColorOf(uint32_t pixel) { return TColor((pixel & 0xFF) << 16 | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF)); }

// pfDevice falls to the default and counts as 24 bits, so a caller to whom it matters tests for it
// separately. pf15bit and pf16bit both give 16; SaveToStream tells them apart by Rgb565.
int BitsOf(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf15bit:
        case pf16bit: return 16;
        case pf32bit: return 32;
        default: return 24;
    }
}

HBITMAP NewSurface(int width, int height, TSurfaceFormat format) {
    HBITMAP image = CreateBitmapSurface(width, height, format);
    if (!image) throw EOutOfResources("Not enough storage is available to create the bitmap");
    return image;
}

// A new surface of `format` with the pixels of `source`, each passed through `convert`.
template <class Convert>
HBITMAP ConvertedCopy(HBITMAP source, TSurfaceFormat format, Convert convert) {
    // The source must be a real surface; it is left unchanged, and the caller owns the copy. The
    // top byte is cleared before convert sees a pixel, so convert can compare it directly with a
    // PixelOf result.
    const TSurfacePixels in = GetSurfacePixels(source);
    HBITMAP copy = NewSurface(in.Width, in.Height, format);
    const TSurfacePixels out = GetSurfacePixels(copy);
    for (int y = 0; y < in.Height; ++y) {
        const uint32_t* from = RowOfPixels(in, y);
        uint32_t* to = RowOfPixels(out, y);
        for (int x = 0; x < in.Width; ++x) to[x] = convert(from[x] & 0xFFFFFF);
    }
    return copy;
}

HBITMAP CopyOfSurface(HBITMAP source) {
    // Only the difference between monochrome and colour is kept; a source that is not sfMono is
    // copied as sfRGB.
    return ConvertedCopy(source, GetSurfacePixels(source).Format == sfMono ? sfMono : sfRGB,
                         [](uint32_t p) { return p; });
}

// Reads at most 256 entries. A null palette gives an empty list, which PaletteOf turns back into
// null.
std::vector<uint32_t> PaletteEntries(HPALETTE palette) {
    std::vector<uint32_t> result;
    if (!palette) return result;
    PALETTEENTRY entries[256];
    const unsigned count = GetPaletteEntries(palette, 0, 256, entries);
    for (unsigned i = 0; i < count; ++i)
        result.push_back(uint32_t(entries[i].peRed) << 16 | uint32_t(entries[i].peGreen) << 8 | entries[i].peBlue);
    return result;
}

HPALETTE PaletteOf(const std::vector<uint32_t>& entries) {
    if (entries.empty()) return nullptr;
    TLogPaletteBuffer buffer(int(entries.size()));
    buffer.Palette().palNumEntries = uint16_t(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        PALETTEENTRY& e = buffer.Entries()[i];
        e.peRed = Byte(entries[i] >> 16);
        e.peGreen = Byte(entries[i] >> 8);
        e.peBlue = Byte(entries[i]);
    }
    return CreatePalette(buffer.Palette());
}

// The pixels mapped to their nearest palette entries.
void MapToPalette(HBITMAP image, const std::vector<uint32_t>& palette) {
    if (palette.empty()) return;
    const TSurfacePixels px = GetSurfacePixels(image);
    // Remembers the answer for each distinct colour, so the palette is searched once per colour
    // and not once per pixel: a million pixels in five colours need five searches.
    std::unordered_map<uint32_t, uint32_t> nearest;
    for (int y = 0; y < px.Height; ++y) {
        uint32_t* row = RowOfPixels(px, y);
        for (int x = 0; x < px.Width; ++x) {
            const uint32_t p = row[x] & 0xFFFFFF;
            auto found = nearest.find(p);
            if (found == nearest.end()) found = nearest.emplace(p, palette[NearestPaletteIndex(palette, p)]).first;
            row[x] = found->second;
        }
    }
}

}  // namespace

TBitmap::TBitmap() = default;

// The canvas goes first, because its context may still hold FImage selected. Left to the member
// destructors it would go only after the surface had been deleted.
TBitmap::~TBitmap() {
    FCanvas.reset();
    if (FImage) DeleteObject(FImage);
    DropPaletteHandle();
}

// Must not be given the current surface, which it would delete. With null, FWidth and FHeight keep
// their values and the caller sets them. It does not call Changed, since the caller still has
// fields to bring in line.
void TBitmap::ReplaceImage(HBITMAP image) {
    if (FCanvas) FCanvas->FreeContext();
    if (FImage) DeleteObject(FImage);
    FImage = image;
    FBits = nullptr;
    FStride = 0;
    if (image) {
        const TSurfacePixels px = GetSurfacePixels(image);
        FWidth = px.Width;
        FHeight = px.Height;
        FBits = px.Bits;
        FStride = px.Stride;
    }
}

void TBitmap::DropPaletteHandle() {
    if (FPaletteHandle) DeleteObject(FPaletteHandle);
    FPaletteHandle = nullptr;
}

void TBitmap::CanvasChanged(TObject*) { Changed(this); }

// The canvas object stays the same when the surface is replaced; only its device context is closed
// and reopened.
TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TBitmapCanvas>(this);
        FCanvas->OnChange = TNotifyEvent(this, &TBitmap::CanvasChanged);
    }
    return FCanvas.get();
}

void TBitmap::Assign(const TPersistent* source) {
    if (!source) {
        ReplaceImage(nullptr);
        FWidth = FHeight = 0;
        Changed(this);
        return;
    }
    if (const TBitmap* bitmap = As<TBitmap>(source)) {
        if (bitmap == this) return;
        // The copy is made before the current surface is given up, so a failure to allocate it
        // leaves this bitmap as it was.
        HBITMAP copy = bitmap->FImage ? CopyOfSurface(bitmap->FImage) : nullptr;
        ReplaceImage(copy);
        // Copied separately because a bitmap with no surface can still have a width or a height,
        // as after SetSize(10, 0).
        FWidth = bitmap->FWidth;
        FHeight = bitmap->FHeight;
        FPixelFormat = bitmap->FPixelFormat;
        FPaletteEntries = bitmap->FPaletteEntries;
        DropPaletteHandle();
        FTransparentColor = bitmap->FTransparentColor;
        FTransparentMode = bitmap->FTransparentMode;
        if (bitmap->Transparent() != Transparent()) SetTransparent(bitmap->Transparent());
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

void TBitmap::AssignByDrawing(const TGraphic* graphic) {
    const int width = graphic->Width(), height = graphic->Height();
    HBITMAP image = width > 0 && height > 0 ? NewSurface(width, height, sfRGB) : nullptr;
    if (image) {
        const TSurfacePixels px = GetSurfacePixels(image);
        for (int y = 0; y < height; ++y) std::fill_n(RowOfPixels(px, y), width, White);
    }
    // The white surface has to be installed before the drawing below, because the canvas opens its
    // context on FImage.
    ReplaceImage(image);
    FWidth = width;
    FHeight = height;
    FPixelFormat = pfDevice;
    FPaletteEntries.clear();
    DropPaletteHandle();
    // Drawing needs a graphic it may change (a JPEG decodes on first drawing).
    if (image) Canvas()->StretchDraw(Rect(0, 0, width, height), const_cast<TGraphic*>(graphic));
    Changed(this);
}

void TBitmap::SetWidth(int value) { SetSize(value, FHeight); }

void TBitmap::SetHeight(int value) { SetSize(FWidth, value); }

// Negative sizes count as 0, and an unchanged size returns without a change event. A surface
// exists only when both sides are positive, but the other side is remembered: SetWidth(10) and
// then SetHeight(5) on an empty bitmap give 10 by 5.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight) return;
    HBITMAP image = nullptr;
    if (width > 0 && height > 0) {
        image = NewSurface(width, height, Monochrome() ? sfMono : sfRGB);
        const TSurfacePixels out = GetSurfacePixels(image);
        const TSurfacePixels in = GetSurfacePixels(FImage);
        for (int y = 0; y < height; ++y) {
            uint32_t* to = RowOfPixels(out, y);
            std::fill_n(to, width, White);
            // Growing from 3 by 2 to 5 by 4 copies 3 pixels into each of rows 0 and 1 and leaves
            // their last 2 white; rows 2 and 3 stay white. With no old surface there is nothing to
            // copy.
            if (in.Bits && y < in.Height)
                std::memcpy(to, RowOfPixels(in, y), sizeof(uint32_t) * std::min(width, in.Width));
        }
    }
    ReplaceImage(image);
    FWidth = width;
    FHeight = height;
    Changed(this);
}

void TBitmap::SetHandle(HBITMAP value) {
    // Also protects the surface: ReplaceImage would delete the very handle it was asked to
    // install.
    if (value == FImage) return;
    ReplaceImage(value);
    if (!value) FWidth = FHeight = 0;
    FPixelFormat = pfDevice;
    Changed(this);
}

void TBitmap::SetHandleType(TBitmapHandleType value) {
    if (value == HandleType()) return;
    // Once past the test above, a request for bmDIB can only come from pfDevice, so an existing
    // DIB format is never changed to pf24bit.
    SetPixelFormat(value == bmDDB ? pfDevice : pf24bit);
}

bool TBitmap::Monochrome() const { return FImage && GetSurfacePixels(FImage).Format == sfMono; }

void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == FPixelFormat) return;
    // A monochrome surface is widened to colour first, with its pixels unchanged, so that it can
    // take the colours of the new format.
    if (Monochrome() && value != pf1bit) ReplaceImage(ConvertedCopy(FImage, sfRGB, [](uint32_t p) { return p; }));
    const int bits = BitsOf(value);
    if (value != pfDevice && bits <= 8) {
        // A palette is kept when it fits: 16 entries serve both pf4bit and pf8bit, while 256
        // entries are replaced on going to pf4bit, which has room for 1 << 4 = 16.
        if (FPaletteEntries.empty() || FPaletteEntries.size() > (size_t(1) << bits))
            FPaletteEntries = FImage ? ChoosePalette(RasterOfSurface(FImage), bits) : StandardPalette(bits);
        // This overwrites the pixels, so going back to a deeper format later does not bring the
        // lost colours back.
        if (FImage) MapToPalette(FImage, FPaletteEntries);
    } else {
        FPaletteEntries.clear();
    }
    DropPaletteHandle();
    FPixelFormat = value;
    Changed(this);
}

// The pointer is good until the surface is replaced, for instance by SetSize or SetPixelFormat.
// Writing through it fires no change event.
uint32_t* TBitmap::ScanLine(int row) {
    if (!FImage || row < 0 || row >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
    return reinterpret_cast<uint32_t*>(FBits + size_t(row) * FStride);
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (!FImage) return clDefault;
    // Row 0 is the top of the image, so the bottom-left pixel is the first one of row FHeight - 1.
    return ColorOf(reinterpret_cast<const uint32_t*>(FBits + size_t(FHeight - 1) * FStride)[0]);
}

void TBitmap::SetTransparentColor(TColor value) {
    // The mode has to agree as well as the colour before the call is taken as no change.
    if (value == FTransparentColor && (value == clDefault) == (FTransparentMode == tmAuto)) return;
    FTransparentColor = value;
    FTransparentMode = value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::Mask(TColor transparentColor) {
    if (!FImage) return;
    const uint32_t key = PixelOf(transparentColor);
    // The key is matched exactly, without tolerance. The old colours are gone afterwards, as the
    // mask takes the place of the image.
    ReplaceImage(ConvertedCopy(FImage, sfMono, [key](uint32_t p) { return p == key ? White : 0u; }));
    FPixelFormat = pf1bit;
    FPaletteEntries = {0x000000, White};
    DropPaletteHandle();
    Changed(this);
}

// The handle is made on first request and stays the bitmap's. It is deleted when the palette or
// format changes, so a caller should not hold on to it.
HPALETTE TBitmap::GetPalette() const {
    if (FPaletteEntries.empty() || BitsOf(FPixelFormat) > 8 || FPixelFormat == pfDevice) return nullptr;
    if (!FPaletteHandle) FPaletteHandle = PaletteOf(FPaletteEntries);
    return FPaletteHandle;
}

// Replaces the entries only; the pixels are not mapped to them. A null handle leaves the bitmap
// without a palette.
void TBitmap::SetPalette(HPALETTE value) {
    FPaletteEntries = PaletteEntries(value);
    DropPaletteHandle();
    SetPaletteModified(true);
    Changed(this);
}

// The surface decides before the field does: a monochrome one is saved at 1 bit even when
// FPixelFormat is pfDevice. For other pfDevice bitmaps the depth depends on the display.
TPixelFormat TBitmap::SaveFormat() const {
    if (Monochrome()) return pf1bit;
    if (FPixelFormat == pfDevice) return PaletteDisplay() ? pf8bit : pf24bit;
    return FPixelFormat;
}

void TBitmap::LoadFromStream(TStream& stream) {
    // The file header's size field is often wrong (OS/2 and V5 writers leave
    // it small), so the image is decoded from all the stream holds; the field
    // only says where a stream holding more goes on, when it covers the image.
    const Int64 start = stream.Position();
    const Int64 rest = stream.Size() - start;
    std::vector<Byte> bytes = ReadStreamBytes(stream, rest, InvalidBitmap);
    const TDib dib = DecodeBmpFile(TByteView(bytes.data(), bytes.size(), InvalidBitmap));
    // The whole rest of the stream was read, so the position is moved back to the end of this
    // image, counted from where it began.
    stream.SetPosition(start + Int64(BmpFileEnd(bytes, dib)));
    // The handle owner frees the surface if anything throws before Release. The current image is
    // replaced only after the new surface is known to exist.
    TBitmapHandle image(SurfaceOfRaster(dib.Image));
    if (!image.Get()) throw EOutOfResources("Not enough storage is available to create the bitmap");

    ReplaceImage(image.Release());
    switch (dib.Format.BitCount) {
        case 1: FPixelFormat = pf1bit; break;
        case 4: FPixelFormat = pf4bit; break;
        case 8: FPixelFormat = pf8bit; break;
        // Both 16-bit layouts report the same bit count, so the 565 flag chooses between them.
        case 16: FPixelFormat = dib.Format.Rgb565 ? pf16bit : pf15bit; break;
        case 32: FPixelFormat = pf32bit; break;
        default: FPixelFormat = pf24bit;
    }
    FPaletteEntries = dib.Format.Palette;
    DropPaletteHandle();
    Changed(this);
}

void TBitmap::SaveToStream(TStream& stream) {
    if (!FImage) return;
    const TPixelFormat saved = SaveFormat();
    TDibFormat format;
    format.BitCount = BitsOf(saved);
    format.Rgb565 = saved == pf16bit;
    const TRaster raster = RasterOfSurface(FImage);
    // A palette is needed from 8 bits down. The bitmap's own is used if it fits the depth;
    // otherwise, as for a pfDevice bitmap without entries on a palette display, one is chosen from
    // the pixels.
    if (format.BitCount <= 8) {
        if (Monochrome()) format.Palette = {0x000000, White};
        else if (!FPaletteEntries.empty() && FPaletteEntries.size() <= (size_t(1) << format.BitCount))
            format.Palette = FPaletteEntries;
        else format.Palette = ChoosePalette(raster, format.BitCount);
    }
    WriteStreamBytes(stream, EncodeBmpFile(raster, format));
}

void TBitmap::ReadData(TStream& stream) {
    Integer size = 0;
    stream.ReadBuffer(&size, sizeof size);
    TMemoryStream image;
    // Taking exactly size bytes into a stream of their own leaves the outer stream right after
    // them, whatever the image's header says, so the next item of the form is read from the right
    // place.
    const std::vector<Byte> bytes = ReadStreamBytes(stream, size, InvalidBitmap);
    WriteStreamBytes(image, bytes);
    image.SetPosition(0);
    LoadFromStream(image);
}

// The image goes to memory first because its size has to be written ahead of it. An empty bitmap
// writes just the size, 0.
void TBitmap::WriteData(TStream& stream) {
    TMemoryStream image;
    SaveToStream(image);
    const Integer size = Integer(image.Size());
    stream.WriteBuffer(&size, sizeof size);
    if (size > 0) stream.WriteBuffer(image.Memory(), size);
}

void TBitmap::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) {
    if (format != CF_BITMAP) throw EInvalidGraphic("Unsupported clipboard format");
    const HBITMAP source = reinterpret_cast<HBITMAP>(data);
    // Tested before ReplaceImage, so a bad handle leaves the current image in place.
    if (!GetSurfacePixels(source).Bits) throw EInvalidGraphic(String(InvalidBitmap) + ": no bitmap on the clipboard");
    ReplaceImage(CopyOfSurface(source));
    FPixelFormat = pfDevice;
    FPaletteEntries = PaletteEntries(palette);
    DropPaletteHandle();
    Changed(this);
}

void TBitmap::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    format = CF_BITMAP;
    // A copy is handed out because the caller becomes its owner, while FImage stays with this
    // bitmap.
    data = FImage ? reinterpret_cast<uintptr_t>(CopyOfSurface(FImage)) : 0;
    palette = PaletteOf(FPaletteEntries);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    if (!FImage) return;
    HDC dest = canvas.Handle();
    if (Transparent()) {
        // The bitmap with its transparent pixels left out: a mask keeps the
        // destination there, then the other pixels are added over black.
        const uint32_t key = PixelOf(TransparentColor());
        TBitmapHandle mask(ConvertedCopy(FImage, sfMono, [key](uint32_t p) { return p == key ? White : 0u; }));
        TBitmapHandle rest(ConvertedCopy(FImage, sfRGB, [key](uint32_t p) { return p == key ? 0u : p; }));
        TSurfaceDC maskDC(mask.Get()), restDC(rest.Get());
        // When a monochrome source is drawn in colour, GDI paints its 0 bits in the text colour
        // and its 1 bits in the background colour. Black and white make the mask all zeros or all
        // ones; the caller's colours are put back below.
        const COLORREF text = SetTextColor(dest, 0x000000);
        const COLORREF back = SetBkColor(dest, 0xFFFFFF);
        const int mode = SetStretchBltMode(dest, COLORONCOLOR);
        // Over a destination of 0x336699, a transparent pixel gives 0x336699 AND 0xFFFFFF, then OR
        // 0, which is unchanged. A pixel of 0xFF8000 gives AND 0, then OR 0xFF8000, which is its
        // own colour. The canvas's CopyMode plays no part here.
        StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), maskDC.DC(), 0, 0, FWidth, FHeight, SRCAND);
        StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), restDC.DC(), 0, 0, FWidth, FHeight,
                   SRCPAINT);
        SetStretchBltMode(dest, mode);
        SetTextColor(dest, text);
        SetBkColor(dest, back);
        return;
    }
    HDC source = Canvas()->Handle();
    const bool mono = Monochrome();
    // A monochrome bitmap draws black and white whatever the colours of the destination.
    const COLORREF text = mono ? SetTextColor(dest, 0x000000) : 0;
    const COLORREF back = mono ? SetBkColor(dest, 0xFFFFFF) : 0;
    // When shrinking, BLACKONWHITE combines the dropped lines with AND, so thin black strokes
    // survive; COLORONCOLOR simply leaves lines out and so mixes no colours.
    const int mode = SetStretchBltMode(dest, mono ? BLACKONWHITE : COLORONCOLOR);
    StretchBlt(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, FWidth, FHeight,
               canvas.CopyMode());
    SetStretchBltMode(dest, mode);
    if (mono) {
        SetTextColor(dest, text);
        SetBkColor(dest, back);
    }
}
