#pragma once
// TGIFImage: the first frame of a GIF file. The file's bytes are saved
// unchanged until other pixels are assigned, which are then written as a
// GIF of at most 256 colours.
#include <vector>

#include "platform/graphics/codecs/gif_codec.h"
#include "platform/graphics/graphic.h"

// The clipboard format "GIF Image", registered on first use; its data is a
// global memory block holding a GIF file.
Word GIFClipboardFormat();

class TGIFImage : public TGraphic {
    QZ_OBJECT(TGIFImage, TGraphic)
public:
    TGIFImage();
    ~TGIFImage() override;

    // Another TGIFImage is copied; any other graphic gives its pixels; null empties.
    void Assign(const TPersistent* source) override;

    // Follows the data: both raise EAbstractError.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // A transparent colour index in the file makes the image transparent.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // The "GIF Image" format only.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FImage.Empty(); }
    int GetWidth() const override { return FImage.Width; }
    int GetHeight() const override { return FImage.Height; }

private:
    // The file bytes; empty while the pixels were assigned and not yet written.
    std::vector<Byte> FData;
    TRaster FImage;
};
