// Drawing primitives of the library next to the bare Cairo and Pango calls
// that do the same work: the floor each of them is measured against.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

#include "lib/appearance/draw_background.h"
#include "lib/appearance/draw_text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCaptions = 1000;

void GradientFillFullHD(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight);
    TCanvas& canvas = *bitmap.Canvas();
    for (auto _ : state)
        PaintBackGroundStyle(canvas, Rect(0, 0, kWidth, kHeight), 1, RGB(250, 250, 255), RGB(40, 80, 160), clWhite,
                             nullptr, false, 0);
}
BENCHMARK(GradientFillFullHD)->Unit(benchmark::kMillisecond);

void CairoGradientFloorFullHD(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 40 / 255.0, 80 / 255.0, 160 / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 250 / 255.0, 250 / 255.0, 1.0);
    for (auto _ : state) {
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        cairo_surface_flush(surface);
    }
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(CairoGradientFloorFullHD)->Unit(benchmark::kMillisecond);

std::string CaptionText(int i) { return "Caption " + std::to_string(i) + "\nsecond line of text"; }

void RotatedCaptions1000(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight);
    TCanvas& canvas = *bitmap.Canvas();
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-13);
    TQzTextOptions options;
    options.Alignment = aliCenter;
    options.Layout = layCenter;
    for (auto _ : state) {
        for (int i = 0; i < kCaptions; ++i) {
            const int x = (i % 40) * 48, y = (i / 40) * 43;
            options.Angle = (i * 15) % 360;
            TRect out;
            DrawRotatedText(canvas, Rect(x, y, x + 120, y + 120), CaptionText(i), out, &font, clBlack, clRed, false,
                            options);
        }
    }
}
BENCHMARK(RotatedCaptions1000)->Unit(benchmark::kMillisecond);

void PangoCaptionsFloor1000(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string("Arial 10");
    pango_layout_set_font_description(layout, description);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    for (auto _ : state) {
        for (int i = 0; i < kCaptions; ++i) {
            const int x = (i % 40) * 48, y = (i / 40) * 43;
            const std::string text = CaptionText(i);
            cairo_save(cr);
            cairo_translate(cr, x + 60, y + 60);
            cairo_rotate(cr, -((i * 15) % 360) * G_PI / 180.0);
            pango_cairo_update_layout(cr, layout);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            cairo_move_to(cr, -40, -10);
            pango_cairo_show_layout(cr, layout);
            cairo_restore(cr);
        }
        cairo_surface_flush(surface);
    }
    pango_font_description_free(description);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(PangoCaptionsFloor1000)->Unit(benchmark::kMillisecond);

}  // namespace
