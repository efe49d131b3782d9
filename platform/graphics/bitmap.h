#pragma once
// TBitmap: a raster image on a bitmap surface, read from and written to
// .bmp streams. Pixels are always held at 32 bits (0x00RRGGBB); the pixel
// format says how the bitmap is written, and formats of 8 bits or fewer
// also carry a palette.
#include <memory>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/types.h"

class TBitmapCanvas;

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };
enum TBitmapHandleType { bmDIB, bmDDB };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
    QZ_OBJECT(TBitmap, TGraphic)
public:
    TBitmap();
    ~TBitmap() override;

    // Another TBitmap is copied (pixels, format, palette, transparency); any
    // other graphic assigns itself (by default it is drawn onto a white
    // bitmap of its size); null empties.
    void Assign(const TPersistent* source) override;

    // Draws on the bitmap; its changes fire OnChange.
    TCanvas* Canvas();

    void SetWidth(int value) override;
    void SetHeight(int value) override;
    // Keeps the pixels of the area both sizes share; new pixels are white.
    void SetSize(int width, int height);

    // The surface (null while empty). It stays the bitmap's.
    HBITMAP Handle() const { return FImage; }
    // Takes over `value`, a surface from CreateBitmapSurface or
    // CreateCompatibleBitmap; the pixel format becomes pfDevice.
    void SetHandle(HBITMAP value);
    TBitmapHandleType HandleType() const { return FPixelFormat == pfDevice ? bmDDB : bmDIB; }
    // bmDDB: pfDevice; bmDIB: pf24bit unless already a DIB format.
    void SetHandleType(TBitmapHandleType value);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // To 8 bits or fewer the pixels are mapped to the palette (the current
    // one when it has room, else the image's own colours when they fit, else
    // the standard palette of that size).
    void SetPixelFormat(TPixelFormat value);
    // A one-bit surface as devices see it: black and white only.
    bool Monochrome() const;

    // Row `row` of the 32-bit pixels (0x00RRGGBB). Raises
    // EInvalidGraphicOperation "Scan line index out of range" for a row
    // outside the bitmap.
    uint32_t* ScanLine(int row);

    // tmAuto: the bottom-left pixel (clDefault while empty); tmFixed: the colour set.
    TColor TransparentColor() const;
    // clDefault goes back to tmAuto; any other colour fixes it.
    void SetTransparentColor(TColor value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }

    // Turns the bitmap into a monochrome mask: white where the pixel is
    // `transparentColor`, black elsewhere.
    void Mask(TColor transparentColor);

    // The bitmap keeps a copy of the entries; the caller keeps the handle.
    void SetPalette(HPALETTE value) override;

    // Reads one .bmp image: to the size its file header states when that
    // fits the stream, else to the end of the stream.
    void LoadFromStream(TStream& stream) override;
    // Nothing for an empty bitmap.
    void SaveToStream(TStream& stream) override;
    // CF_BITMAP only: `data` is an HBITMAP whose pixels are copied.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    // CF_BITMAP, a new HBITMAP and a new palette (or null); the caller owns both.
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FImage == nullptr; }
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    HPALETTE GetPalette() const override;
    // As form files hold it: the size of the .bmp stream (Int32), then the stream.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;

private:
    friend class TBitmapCanvas;
    friend class TGraphic;

    // The graphic drawn onto a white bitmap of its size.
    void AssignByDrawing(const TGraphic* graphic);
    // Installs `image` (owned from now on; null: empty) in place of the current surface.
    void ReplaceImage(HBITMAP image);
    void DropPaletteHandle();
    void CanvasChanged(TObject* sender);
    TPixelFormat SaveFormat() const;

    HBITMAP FImage = nullptr;
    // The surface's pixels, which stay where they are while it lives: a
    // scan line is asked for row by row, too often to look the handle up.
    Byte* FBits = nullptr;
    int FStride = 0;
    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    std::vector<uint32_t> FPaletteEntries;  // 0x00RRGGBB
    mutable HPALETTE FPaletteHandle = nullptr;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
    std::unique_ptr<TBitmapCanvas> FCanvas;
};
