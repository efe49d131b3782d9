#pragma once
// TPNGImage: a PNG file with its alpha. The file's bytes are saved unchanged
// until other pixels are assigned, which are then written as a new PNG.
#include <vector>

#include "platform/graphics/codecs/png_codec.h"
#include "platform/graphics/graphic.h"

class TPNGImage : public TGraphic {
    QZ_OBJECT(TPNGImage, TGraphic)
public:
    TPNGImage();
    ~TPNGImage() override;

    // Another TPNGImage is copied; any other graphic gives its pixels; null empties.
    void Assign(const TPersistent* source) override;

    // Follows the data: both raise EAbstractError.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // An image with alpha is transparent.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // Through CF_BITMAP, as a bitmap does.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FImage.Empty(); }
    int GetWidth() const override { return FImage.Width; }
    int GetHeight() const override { return FImage.Height; }

private:
    std::vector<Byte> FData;  // empty while assigned pixels are not yet written
    TRaster FImage;
};
