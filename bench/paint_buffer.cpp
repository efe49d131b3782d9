// Painting through the shared off-screen buffer once it has grown: opening,
// filling and copying out an area, against a paint nested inside another,
// which makes and frees a private bitmap every time.
#include <benchmark/benchmark.h>

#include "lib/foundation/graphics/paint_buffer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/headless_backend.h"

namespace {

void PaintOnce(TCanvas* target, const TRect& area) {
    TQzOffscreenPaint paint;
    BeginPaintBuffer(paint, area);
    paint.Canvas->Brush()->SetColor(clTeal);
    paint.Canvas->FillRect(area);
    EndPaintBuffer(paint, target);
}

void BM_SharedBuffer(benchmark::State& state) {
    UseHeadlessBackend();
    TBitmap target;
    target.SetWidth(400);
    target.SetHeight(300);
    const TRect area{10, 10, 310, 210};
    PaintOnce(target.Canvas(), area);  // the buffer grows once
    for (auto _ : state) PaintOnce(target.Canvas(), area);
}
BENCHMARK(BM_SharedBuffer);

void BM_NestedPrivateBuffer(benchmark::State& state) {
    UseHeadlessBackend();
    TBitmap target;
    target.SetWidth(400);
    target.SetHeight(300);
    const TRect area{10, 10, 310, 210};
    TQzOffscreenPaint outer;
    BeginPaintBuffer(outer, TRect{0, 0, 1, 1});
    for (auto _ : state) PaintOnce(target.Canvas(), area);
    EndPaintBuffer(outer, nullptr);
}
BENCHMARK(BM_NestedPrivateBuffer);

}  // namespace
