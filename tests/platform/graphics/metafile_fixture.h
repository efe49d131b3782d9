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
class WmfBytes {
public:
    // With the placeable header when `box` is given: bounding box and units per inch.
    explicit WmfBytes(const TRect* box = nullptr, int inch = 96) {
        if (box) {
            FFile.u32(0x9AC6CDD7)
                .u16(0)
                .i16(box->Left)
                .i16(box->Top)
                .i16(box->Right)
                .i16(box->Bottom)
                .u16(uint32_t(inch))
                .u32(0);
            uint16_t sum = 0;
            for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(FFile.data()[i] | FFile.data()[i + 1] << 8);
            FFile.u16(sum);
        }
        FHeaderAt = FFile.size();
        FFile.u16(1).u16(9).u16(0x0300).u32(0).u16(8).u32(0).u16(0);
    }
    // `words`, then the bytes of `tail` padded to a word, then `after`.
    WmfBytes& record(uint16_t function, std::initializer_list<int> words, const std::vector<Byte>& tail = {},
                     std::initializer_list<int> after = {}) {
        FFile.u32(uint32_t(3 + words.size() + (tail.size() + 1) / 2 + after.size())).u16(function);
        for (int w : words) FFile.i16(w);
        FFile.append(tail);
        if (tail.size() % 2) FFile.u8(0);
        for (int w : after) FFile.i16(w);
        return *this;
    }
    std::vector<Byte> file() {
        record(0x0000, {});
        FFile.patch32(FHeaderAt + 6, uint32_t((FFile.size() - FHeaderAt) / 2));
        return FFile.data();
    }

private:
    FileBytes FFile;
    size_t FHeaderAt = 0;
};

// An EMF whose frame is `width` x `height` pixels at 96 per inch, so that
// logical units are the pixels of a surface of that size.
class EmfBytes {
public:
    EmfBytes(int width, int height) {
        FFile.u32(1).u32(88).i32(0).i32(0).i32(width - 1).i32(height - 1).i32(0).i32(0);
        FFile.i32(width * 2540 / 96).i32(height * 2540 / 96);
        FFile.u32(0x464D4520).u32(0x10000).u32(0).u32(0).u16(16).u16(0).u32(0).u32(0).u32(0);
        FFile.i32(960).i32(960).i32(254).i32(254);
    }
    // A record of 32-bit values, then `tail` padded to 4 bytes.
    EmfBytes& record(uint32_t type, std::initializer_list<int> values, const std::vector<Byte>& tail = {}) {
        return record(type, std::vector<int>(values), tail);
    }
    EmfBytes& record(uint32_t type, const std::vector<int>& values, const std::vector<Byte>& tail = {}) {
        const size_t padded = (tail.size() + 3) / 4 * 4;
        FFile.u32(type).u32(uint32_t(8 + 4 * values.size() + padded));
        for (int v : values) FFile.i32(v);
        FFile.append(tail).zeros(padded - tail.size());
        ++FRecords;
        return *this;
    }
    std::vector<Byte> file() {
        record(14, {0, 16, 20});
        FFile.patch32(48, uint32_t(FFile.size()));
        FFile.patch32(52, FRecords + 1);
        return FFile.data();
    }

private:
    FileBytes FFile;
    uint32_t FRecords = 0;
};

// The metafile in `bytes` drawn onto a `width` x `height` surface of
// `background`, fitted to the whole surface; saved for viewing as `picture`.
class PlayedMetafile {
public:
    PlayedMetafile(const std::vector<Byte>& bytes, int width, int height, uint32_t background, const char* picture)
        : FSurface(width, height, sfRGB, background) {
        TMetafile metafile;
        LoadBytes(metafile, bytes);
        TCanvas canvas;
        canvas.SetHandle(FSurface.DC());
        canvas.StretchDraw(Rect(0, 0, width, height), &metafile);
        canvas.SetHandle(nullptr);
        SaveForViewing(FSurface.Bitmap(), picture);
    }
    const TestSurface& Surface() const { return FSurface; }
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
    TestSurface FSurface;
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
