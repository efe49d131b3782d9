#pragma once
// TJPEGImage: a JPEG file held as its compressed bytes, decoded to pixels
// at the chosen scale. The bytes are saved unchanged until new pixels are
// assigned, which are compressed when the image is saved.
#include <vector>

#include "platform/graphics/codecs/jpeg_codec.h"
#include "platform/graphics/graphic.h"

enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };
enum TJPEGPixelFormat { jf24Bit, jf8Bit };
enum TJPEGPerformance { jpBestQuality, jpBestSpeed };
using TJPEGQualityRange = int;  // 1..100

class TJPEGImage : public TGraphic {
    QZ_OBJECT(TJPEGImage, TGraphic)
public:
    TJPEGImage();
    ~TJPEGImage() override;

    // Another TJPEGImage is copied with its settings; any other graphic gives
    // its pixels (compressed on saving); null empties.
    void Assign(const TPersistent* source) override;

    // Follows the data and the scale: both raise EAbstractError.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Decoding: at 1/1, 1/2, 1/4 or 1/8 of the full size, which Width and
    // Height report.
    TJPEGScale Scale() const { return FScale; }
    void SetScale(TJPEGScale value);
    bool Grayscale() const { return FGrayscale; }
    void SetGrayscale(bool value);
    TJPEGPixelFormat PixelFormat() const { return FPixelFormat; }
    // jf8Bit reduces the decoded pixels to 256 colours.
    void SetPixelFormat(TJPEGPixelFormat value);
    TJPEGPerformance Performance() const { return FPerformance; }
    void SetPerformance(TJPEGPerformance value);
    // Used when pixels are compressed; 90 by default.
    TJPEGQualityRange CompressionQuality() const { return FCompressionQuality; }
    void SetCompressionQuality(TJPEGQualityRange value);

    // Compresses the pixels now (when they are not compressed already).
    void Compress();
    // Decodes the data now (when it is not decoded already).
    void DIBNeeded();

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // Through CF_BITMAP, as a bitmap does.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    // To a TBitmap: the decoded pixels (8 bits with their palette for jf8Bit).
    void AssignTo(TPersistent* dest) const override;
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FData.empty() && FPixels.Empty(); }
    int GetWidth() const override;
    int GetHeight() const override;
    // As form files hold it: the length (Int32), then the JPEG file.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;

private:
    TRaster Decode(const std::vector<Byte>& data) const;
    // Drops the decoded pixels; they are decoded again when needed.
    void Redecode();

    std::vector<Byte> FData;  // the compressed file; empty when the pixels are newer
    TJpegHeader FHeader;      // of FData
    TRaster FPixels;          // decoded FData, or pixels not yet compressed
    bool FDecoded = false;
    TJPEGScale FScale = jsFullSize;
    bool FGrayscale = false;
    TJPEGPixelFormat FPixelFormat = jf24Bit;
    TJPEGPerformance FPerformance = jpBestQuality;
    TJPEGQualityRange FCompressionQuality = 90;
};
