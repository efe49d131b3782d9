#pragma once
// TIcon: an icon file of one or more images. The file's bytes are kept and
// saved unchanged; drawing picks the image that suits the size drawn.
#include <vector>

#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/graphic.h"

class TIcon : public TGraphic {
    QZ_OBJECT(TIcon, TGraphic)
public:
    TIcon();
    ~TIcon() override;

    // Another TIcon is copied; null empties.
    void Assign(const TPersistent* source) override;

    // An icon's size follows its images: both raise EAbstractError.
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    // The image nearest to this size becomes the icon's Width and Height
    // (by default the largest image).
    void SetSize(int width, int height);
    int ImageCount() const { return int(FImages.size()); }

    // Icons are always drawn with their transparency.
    void SetTransparent(bool) override {}

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // The clipboard carries no icons: both raise EInvalidGraphic.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    // The image of exactly the rectangle's size, else the smallest larger
    // one, else the largest; the deepest of equal sizes.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FImages.empty(); }
    int GetWidth() const override;
    int GetHeight() const override;
    bool GetTransparent() const override { return true; }

private:
    const TIconImage* Nearest(int width, int height) const;
    // The image Width and Height report.
    const TIconImage* Current() const;

    std::vector<Byte> FData;
    std::vector<TIconImage> FImages;
    TSize FRequested;  // 0 x 0: the largest
};
