// Raster speed of the drawing layer on a full-HD surface, next to memset and
// memcpy of the same bytes: the limits a fill and a copy can approach.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/raster_ops.h"

namespace {

// Measures how fast the drawing calls cover a 1920 by 1080 surface, with plain memory loops as the
// yardstick. Each benchmark prepares its surfaces, brushes or font before the timed loop, repeats
// a single call inside it, and releases what it made afterwards. Apart from the text case, each
// reports iterations times the bytes of one surface, so their rates compare directly. A TSurface
// ties a bitmap to a memory DC for as long as the benchmark runs.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
// 1920 * 1080 * 4 = 8,294,400 bytes. A copy counts these once, not once for reading and once for
// writing.
constexpr size_t SurfaceBytes = size_t(ScreenWidth) * ScreenHeight * 4;

class TSurface {
public:
    TSurface() : FBitmap(CreateBitmapSurface(ScreenWidth, ScreenHeight, sfRGB)), FDC(CreateCompatibleDC(nullptr)) {
        FOld = SelectObject(FDC, FBitmap);
    }
    ~TSurface() {
        // By GDI's rules a bitmap must not be deleted while selected, so the previous object goes
        // back first.
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
        DeleteObject(FBitmap);
    }
    HDC DC() const { return FDC; }

private:
    HBITMAP FBitmap;
    HDC FDC;
    HGDIOBJ FOld;
};

void MemsetFullHD(benchmark::State& state) {
    std::vector<unsigned char> pixels(SurfaceBytes);
    for (auto _ : state) {
        std::memset(pixels.data(), 0x40, pixels.size());
        // The buffer is never read, so without these two calls the compiler could drop the memset.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(MemsetFullHD);

void FillRectFullHD(benchmark::State& state) {
    TSurface s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    const TRect all = Rect(0, 0, ScreenWidth, ScreenHeight);
    for (auto _ : state) FillRect(s.DC(), all, brush);
    DeleteObject(brush);
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(FillRectFullHD);

void MemcpyFullHD(benchmark::State& state) {
    // Construction writes both buffers, so the first touch of their memory falls outside the timed
    // loop.
    std::vector<unsigned char> from(SurfaceBytes, 1), to(SurfaceBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), SurfaceBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(MemcpyFullHD);

void BitBltCopyFullHD(benchmark::State& state) {
    TSurface from, to;
    for (auto _ : state) BitBlt(to.DC(), 0, 0, ScreenWidth, ScreenHeight, from.DC(), 0, 0, SRCCOPY);
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(BitBltCopyFullHD);

// The operations masks, skins and shaped fills use, each in a loop of its own;
// the argument is the raster operation.
void BitBltRopFullHD(benchmark::State& state) {
    TSurface from, to;
    const auto rop = static_cast<uint32_t>(state.range(0));
    HBRUSH brush = CreateSolidBrush(RGB(120, 60, 240));
    // PATINVERT and MERGECOPY combine the brush selected into the target, so it has to be in place
    // before the loop.
    HGDIOBJ old = SelectObject(to.DC(), brush);
    // The target is not reset between passes: SRCAND settles after the first one, while SRCINVERT
    // undoes itself on every second.
    for (auto _ : state) BitBlt(to.DC(), 0, 0, ScreenWidth, ScreenHeight, from.DC(), 0, 0, rop);
    SelectObject(to.DC(), old);
    DeleteObject(brush);
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(BitBltRopFullHD)
    ->Arg(SRCAND)
    ->Arg(SRCPAINT)
    ->Arg(SRCINVERT)
    ->Arg(NOTSRCCOPY)
    ->Arg(PATINVERT)
    ->Arg(MERGECOPY)
    ->Arg(0x00E20746);

// A masked copy: a monochrome mask onto a colour surface (text and background colours).
void BitBltMonoMaskFullHD(benchmark::State& state) {
    TSurface to;
    HBITMAP mask = CreateBitmapSurface(ScreenWidth, ScreenHeight, sfMono);
    HDC maskDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(maskDC, mask);
    const auto rop = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) BitBlt(to.DC(), 0, 0, ScreenWidth, ScreenHeight, maskDC, 0, 0, rop);
    SelectObject(maskDC, old);
    DeleteDC(maskDC);
    DeleteObject(mask);
    // Counts the colour surface written, not the mask read, to stay comparable with the other
    // copies.
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(BitBltMonoMaskFullHD)->Arg(SRCAND)->Arg(SRCPAINT)->Arg(0x00E20746)->Arg(0x00220326);

// A raster operation without a loop of its own: the truth table is evaluated per pixel.
void BitBltTernaryFullHD(benchmark::State& state) {
    TSurface from, to;
    for (auto _ : state) BitBlt(to.DC(), 0, 0, ScreenWidth, ScreenHeight, from.DC(), 0, 0, 0x00B8074A);
    state.SetBytesProcessed(int64_t(state.iterations()) * SurfaceBytes);
}
BENCHMARK(BitBltTernaryFullHD);

void DrawTextWrappedFullHD(benchmark::State& state) {
    TSurface s;
    LOGFONT lf;
    // A negative height asks GDI for the character height, without the internal leading.
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "Tahoma");
    HFONT font = CreateFontIndirect(lf);
    SelectObject(s.DC(), font);
    SetBkMode(s.DC(), TRANSPARENT);
    const String paragraph =
        "Every control paints its background, frame and caption through these primitives; "
        "the text engine wraps, aligns and clips a caption to its rectangle. ";
    String text;
    for (int i = 0; i < 8; ++i) text += paragraph;
    for (auto _ : state) {
        // Made anew in each pass, so wrapping starts from the same 640 by 1080 box even if the
        // call changes its rectangle.
        TRect r = Rect(0, 0, ScreenWidth / 3, ScreenHeight);
        benchmark::DoNotOptimize(DrawText(s.DC(), text, r, DT_WORDBREAK | DT_EXPANDTABS));
    }
    // Selecting a stock font releases the created one, which can then be deleted.
    SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(DrawTextWrappedFullHD);

}  // namespace
