#pragma once
// Metafiles built record by record for the player tests, and playing them
// onto a surface whose pixels the tests read back.
#include <initializer_list>
#include <string>
#include <vector>

#include "image_fixture.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/metafile.h"
#include "surface_fixture.h"

// WMF records: the size in words, the function, then 16-bit parameters.
class TWmfBytes {
public:
    // With the placeable header when `box` is given: bounding box and units per inch.
    explicit TWmfBytes(const TRect* box = nullptr, int inch = 96) {
        if (box) {
            FFile.U32(0x9AC6CDD7)
                .U16(0)
                .I16(box->Left)
                .I16(box->Top)
                .I16(box->Right)
                .I16(box->Bottom)
                .U16(uint32_t(inch))
                .U32(0);
            uint16_t sum = 0;
            for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(FFile.data()[i] | FFile.data()[i + 1] << 8);
            FFile.U16(sum);
        }
        FHeaderAt = FFile.size();
        FFile.U16(1).U16(9).U16(0x0300).U32(0).U16(8).U32(0).U16(0);
    }
    // `words`, then the bytes of `tail` padded to a word, then `after`.
    TWmfBytes& Record(uint16_t function, std::initializer_list<int> words, const std::vector<Byte>& tail = {},
                      std::initializer_list<int> after = {}) {
        FFile.U32(uint32_t(3 + words.size() + (tail.size() + 1) / 2 + after.size())).U16(function);
        for (int w : words) FFile.I16(w);
        FFile.Append(tail);
        if (tail.size() % 2) FFile.U8(0);
        for (int w : after) FFile.I16(w);
        return *this;
    }
    std::vector<Byte> File() {
        Record(0x0000, {});
        FFile.Patch32(FHeaderAt + 6, uint32_t((FFile.size() - FHeaderAt) / 2));
        return FFile.data();
    }

private:
    TFileBytes FFile;
    size_t FHeaderAt = 0;
};

// An EMF whose frame is `width` x `height` pixels at 96 per inch, so that
// logical units are the pixels of a surface of that size.
class TEmfBytes {
public:
    TEmfBytes(int width, int height) {
        FFile.U32(1).U32(88).I32(0).I32(0).I32(width - 1).I32(height - 1).I32(0).I32(0);
        FFile.I32(width * 2540 / 96).I32(height * 2540 / 96);
        FFile.U32(0x464D4520).U32(0x10000).U32(0).U32(0).U16(16).U16(0).U32(0).U32(0).U32(0);
        FFile.I32(960).I32(960).I32(254).I32(254);
    }
    // A record of 32-bit values, then `tail` padded to 4 bytes.
    TEmfBytes& Record(uint32_t type, std::initializer_list<int> values, const std::vector<Byte>& tail = {}) {
        return Record(type, std::vector<int>(values), tail);
    }
    TEmfBytes& Record(uint32_t type, const std::vector<int>& values, const std::vector<Byte>& tail = {}) {
        const size_t padded = (tail.size() + 3) / 4 * 4;
        FFile.U32(type).U32(uint32_t(8 + 4 * values.size() + padded));
        for (int v : values) FFile.I32(v);
        FFile.Append(tail).Zeros(padded - tail.size());
        ++FRecords;
        return *this;
    }
    std::vector<Byte> File() {
        Record(14, {0, 16, 20});
        FFile.Patch32(48, uint32_t(FFile.size()));
        FFile.Patch32(52, FRecords + 1);
        return FFile.data();
    }

private:
    TFileBytes FFile;
    uint32_t FRecords = 0;
};

// The metafile in `bytes` drawn onto a `width` x `height` surface of
// `background`, fitted to the whole surface; saved for viewing as `picture`.
class TPlayedMetafile {
public:
    TPlayedMetafile(const std::vector<Byte>& bytes, int width, int height, uint32_t background, const char* picture)
        : FSurface(width, height, sfRGB, background) {
        TMetafile metafile;
        LoadBytes(metafile, bytes);
        TCanvas canvas;
        canvas.SetHandle(FSurface.DC());
        canvas.StretchDraw(Rect(0, 0, width, height), &metafile);
        canvas.SetHandle(nullptr);
        SaveForViewing(FSurface.Bitmap(), picture);
    }
    const TTestSurface& Surface() const { return FSurface; }
    uint32_t Pixel(int x, int y) const { return FSurface.Pixel(x, y); }
    int Count(uint32_t pixel) const { return FSurface.Count(pixel); }
    // How many pixels of `pixel` the area holds.
    int CountIn(uint32_t pixel, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += FSurface.Pixel(x, y) == pixel;
        return n;
    }

private:
    TTestSurface FSurface;
};

// EMF record types the tests write.
enum : uint32_t {
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrMoveTo = 27,
    EmrLineTo = 54,
    EmrRectangle = 43,
    EmrEllipse = 42,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrush = 39,
    EmrExtCreatePen = 95,
    EmrSetBkMode = 18,
};

// Stock objects selected with the high bit set.
enum : int {
    StockWhiteBrush = int(0x80000000u),
    StockBlackBrush = int(0x80000004u),
    StockNullBrush = int(0x80000005u),
    StockBlackPen = int(0x80000007u),
    StockNullPen = int(0x80000008u),
};
