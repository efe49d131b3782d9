#pragma once
// TQzImageIMQZ: one package image as a graphic of its own, as ".imqz" files,
// "QZ_IMAGE" clipboard data and a picture's graphic hold it (the 34-byte
// header with tag "QzPkgImage", then one image entry).
#include <memory>

#include "lib/foundation/packages/image_entry.h"
#include "platform/graphics/graphic.h"

class TBitmap;

class TQzImageIMQZ : public TGraphic {
    QZ_OBJECT(TQzImageIMQZ, TGraphic)
public:
    TQzImageIMQZ();
    ~TQzImageIMQZ() override;

    TQzPkgImagesImage& Image() { return *FImage; }
    const TQzPkgImagesImage& Image() const { return *FImage; }

    // Another single image is copied through the single-image format; an
    // empty one leaves this one empty.
    void Assign(const TPersistent* source) override;

    // The image's own size; it cannot be resized.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // From and to the stream's current position.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // "QZ_IMAGE" only; a `data` of 0 takes the clipboard's.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    // The single image in a new global memory block, also put on the
    // clipboard as "QZ_IMAGE"; `data` is 0 when no block can be had.
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    // To a TBitmap: the image's pixels.
    void AssignTo(TPersistent* dest) const override;
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool Equals(TGraphic* graphic) override;
    bool GetEmpty() const override { return FImage->IsEmpty(); }
    int GetWidth() const override { return FImage->Width(); }
    int GetHeight() const override { return FImage->Height(); }
    HPALETTE GetPalette() const override;
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;

private:
    // The image's pixels, made on first demand; null when the image has none.
    TBitmap* CachedBitmap() const;
    void ImageReplaced();

    std::unique_ptr<TQzPkgImagesImage> FImage;
    mutable std::unique_ptr<TBitmap> FBitmap;
};
