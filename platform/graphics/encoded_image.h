#pragma once
// TEncodedImage: what the GIF and PNG images share. The file's bytes are kept
// and saved unchanged until other pixels are assigned, which are then encoded
// anew; the decoded pixels are what is drawn.
#include <vector>

#include "platform/graphics/codecs/byte_view.h"
#include "platform/graphics/codecs/raster.h"
#include "platform/graphics/graphic.h"

class TEncodedImage : public TGraphic {
    QZ_OBJECT(TEncodedImage, TGraphic)
public:
    ~TEncodedImage() override;

    // An image of the same class is copied; any other graphic gives its
    // pixels; null empties.
    void Assign(const TPersistent* source) override;

    // Follows the data: both raise EAbstractError.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Nothing is replaced when the file does not decode.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

protected:
    struct TDecodedImage {
        TRaster Image;
        bool Transparent = false;
    };

    // `invalidText` begins the errors of a file that cannot be read.
    explicit TEncodedImage(const char* invalidText);

    virtual TDecodedImage Decode(const TByteView& file) const = 0;
    virtual std::vector<Byte> Encode(const TRaster& image) const = 0;

    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FImage.Empty(); }
    int GetWidth() const override { return FImage.Width; }
    int GetHeight() const override { return FImage.Height; }

private:
    const char* FInvalidText;
    std::vector<Byte> FData;  // empty while assigned pixels are not yet written
    TRaster FImage;
};
