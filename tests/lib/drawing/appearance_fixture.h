#pragma once
// What the drawing tests share: a bitmap to draw on with its pixels read
// back as 0x00RRGGBB, an active application with one display package whose
// background sets the tests fill in, and package images made of bitmaps.
#include <gtest/gtest.h>

#include <memory>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/streams.h"

// The active application as far as set and image references ask for it.
class TDrawingDisplayHost : public TQzDisplayHost {
public:
    explicit TDrawingDisplayHost(TQzPkgDisplay* display) : FDisplay(display) { SetActiveDisplayHost(this); }
    ~TDrawingDisplayHost() override { SetActiveDisplayHost(nullptr); }
    TDrawingDisplayHost(const TDrawingDisplayHost&) = delete;
    TDrawingDisplayHost& operator=(const TDrawingDisplayHost&) = delete;
    TQzPkgDisplay* PkgDisplay() const override { return FDisplay; }
    Integer ScaleSizeFrom(Integer size, Integer) const override { return size; }
    Integer ScaleSize(Integer size) const override { return size; }

private:
    TQzPkgDisplay* FDisplay;
};

// A bitmap canvas of a fixed size, filled with one colour.
class TPaper {
public:
    TPaper(int width, int height, uint32_t fill = 0xFFFFFF) {
        FBitmap.SetSize(width, height);
        Fill(fill);
    }
    TCanvas& Canvas() { return *FBitmap.Canvas(); }
    TBitmap& Bitmap() { return FBitmap; }
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }
    uint32_t Pixel(int x, int y) { return FBitmap.ScanLine(y)[x] & 0xFFFFFF; }
    void Fill(uint32_t pixel) {
        for (int y = 0; y < FBitmap.Height(); ++y)
            for (int x = 0; x < FBitmap.Width(); ++x) FBitmap.ScanLine(y)[x] = pixel;
    }

private:
    TBitmap FBitmap;
};

// 0x00RRGGBB of a colour given as RGB().
inline uint32_t Px(COLORREF rgb) { return (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb); }

// Makes `image` a skin with `corner`-pixel corners whose outline is
// `outline` (image coordinates), read back as an image entry as packages
// store it.
inline void MakeSkinEntry(TQzPkgImagesImage& image, int corner, HRGN outline) {
    std::vector<Byte> region(GetRegionData(outline, 0, nullptr));
    GetRegionData(outline, static_cast<uint32_t>(region.size()), region.data());
    TMemoryStream entry;
    {
        TWriter w(entry);
        const int id = image.Id(), width = image.Width(), height = image.Height();
        const Byte head[8] = {Byte(id),    Byte(id >> 8),    Byte(id >> 16), Byte(id >> 24),
                              Byte(width), Byte(width >> 8), Byte(height),   Byte(height >> 8)};
        w.Write(head, 8);
        w.WriteString("TBitmap");
        w.WriteBoolean(false);
        TMemoryStream* data = image.GetData();
        w.WriteInteger(static_cast<Integer>(data->Size()));
        w.Write(data->Memory(), data->Size());
        w.WriteInteger(static_cast<Integer>(region.size()));
        w.Write(region.data(), static_cast<Int64>(region.size()));
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i) w.WriteInteger(corner);
        w.WriteInteger(0);
        w.WriteBoolean(false);
    }
    entry.SetPosition(0);
    TReader reader(entry);
    image.ReadEntry(reader, 7, true);
}

// A package image made of a bitmap, with a reference resolved to it.
class TTestImage {
public:
    explicit TTestImage(TBitmap& bitmap) : FImage(nullptr) {
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        FImage.LoadFromGraphicStream(&stream, TBitmap::StaticClass());
        FImage.SetId(1);
        FRef = TQzMemoryImage::CreateForImage(&FImage);
    }
    // Damages the stored bytes the way a bad file would: they are decoded
    // only when the image is drawn.
    void Damage() {
        auto* bytes = static_cast<Byte*>(FImage.GetData()->Memory());
        for (int i = 14; i < 18; ++i) bytes[i] = 0xFF;  // the bitmap header's size
    }
    // A skin with `corner`-pixel corners whose outline is `outline` (image
    // coordinates), read back as an image entry as packages store it.
    void MakeSkin(int corner, HRGN outline) { MakeSkinEntry(FImage, corner, outline); }
    TQzPkgImagesImage& Image() { return FImage; }
    TQzMemoryImage* Ref() { return FRef.get(); }

private:
    TQzPkgImagesImage FImage;
    std::unique_ptr<TQzMemoryImage> FRef;
};

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() {
        CreateDefaultSets();
        FForm.SetName("Form1");
        FDisplay = new TQzPkgDisplay(&FForm);
        FDisplay->SetName("Display1");
        FHost = std::make_unique<TDrawingDisplayHost>(FDisplay);
    }
    ~DrawingTest() override { FHost.reset(); }

public:
    // A bitmap whose pixels `paint` chooses.
    template <class F>
    static std::unique_ptr<TBitmap> MakeBitmap(int width, int height, F paint) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(width, height);
        bitmap->SetPixelFormat(pf24bit);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap->ScanLine(y)[x] = paint(x, y);
        return bitmap;
    }

protected:
    TQzPkgDisplaySetBackGround* AddBackGround(const String& name) { return FDisplay->SetsBackGround().Add(name); }

    TComponent FForm{nullptr};
    TQzPkgDisplay* FDisplay;
    std::unique_ptr<TDrawingDisplayHost> FHost;
};
