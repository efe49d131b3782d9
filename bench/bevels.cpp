// Three-dimensional bevels drawn by the library next to bare Cairo drawing
// the same lines. Both sides draw 1,000 two-colour bevels of four one-pixel
// lines each onto the same full-HD RGB surface, pixel-aligned and without
// antialiasing, so each side sets the same pixels.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "lib/drawing/draw_frames.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/frames.h"

namespace {

constexpr int BevelSurfaceWidth = 1920;
constexpr int BevelSurfaceHeight = 1080;
constexpr int BevelCount = 1000;

TRect BevelRect(int i) {
    const int x = (i % 40) * 48, y = (i / 40) * 43;
    return Rect(x, y, x + 44, y + 40);
}

void DrawFrame3DBevels(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(BevelSurfaceWidth, BevelSurfaceHeight);
    TCanvas& canvas = *bitmap.Canvas();
    for (auto _ : state)
        for (int i = 0; i < BevelCount; ++i) DrawFrame3D(canvas, BevelRect(i), clWhite, clGray, (i & 1) != 0);
}
BENCHMARK(DrawFrame3DBevels)->Unit(benchmark::kMillisecond);

void DrawEdgeBevels(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(BevelSurfaceWidth, BevelSurfaceHeight);
    HDC dc = bitmap.Canvas()->Handle();
    for (auto _ : state)
        for (int i = 0; i < BevelCount; ++i) {
            TRect r = BevelRect(i);
            DrawEdge(dc, r, (i & 1) != 0 ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
}
BENCHMARK(DrawEdgeBevels)->Unit(benchmark::kMillisecond);

// The floor: each bevel's two L-shaped strokes with Cairo, one-pixel wide on pixel centres.
void CairoBevelsFloor(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, BevelSurfaceWidth, BevelSurfaceHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    for (auto _ : state) {
        for (int i = 0; i < BevelCount; ++i) {
            const TRect r = BevelRect(i);
            const double light = (i & 1) != 0 ? 0.5 : 1.0, shadow = (i & 1) != 0 ? 1.0 : 0.5;
            const double left = r.Left + 0.5, top = r.Top + 0.5, right = r.Right - 0.5, bottom = r.Bottom - 0.5;
            cairo_set_source_rgb(cr, light, light, light);
            cairo_move_to(cr, left, bottom - 1);
            cairo_line_to(cr, left, top);
            cairo_line_to(cr, right - 1, top);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, shadow, shadow, shadow);
            cairo_move_to(cr, left, bottom);
            cairo_line_to(cr, right, bottom);
            cairo_line_to(cr, right, top);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(CairoBevelsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
