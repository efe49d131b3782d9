// Drawing primitives of the library next to the bare Cairo and Pango calls
// that do the same work: the floor each of them is measured against.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <string>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_skins.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_names.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"

namespace {

// Times three kinds of drawing at 1920 x 1080, each as a pair: a library call onto the canvas of a
// TBitmap, and a loop of bare Cairo or Pango calls onto an RGB24 image surface of the same size.
// Bitmaps, surfaces, fonts and the skin are made before the timed loop, so their cost is not
// counted. Both skin cases take their pixels from one TSkinImage, made while a TBenchHost is
// active. The Cairo loops flush the surface in every round, so that no drawing is left pending
// when the round ends.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr int CaptionCount = 1000;

void GradientFillFullHD(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(ScreenWidth, ScreenHeight);
    TCanvas& canvas = *bitmap.Canvas();
    for (auto _ : state)
        PaintBackGroundStyle(canvas, Rect(0, 0, ScreenWidth, ScreenHeight), 1, RGB(250, 250, 255), RGB(40, 80, 160),
                             clWhite, nullptr, false, 0);
}
BENCHMARK(GradientFillFullHD)->Unit(benchmark::kMillisecond);

void CairoGradientFloorFullHD(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ScreenWidth, ScreenHeight);
    cairo_t* cr = cairo_create(surface);
    // Both ends have x = 0, so the colour changes only with y: the top row starts at (40, 80,
    // 160), the bottom reaches (250, 250, 255), and half way down, at y = 540, it is about (145,
    // 165, 207).
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, ScreenHeight);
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

// A 64 x 64 skin with 16-pixel corners, as a package image.
class TSkinImage {
public:
    TSkinImage() : FImage(nullptr) {
        TBitmap bitmap;
        bitmap.SetSize(64, 64);
        // Each pixel differs from its neighbours, so a piece taken from the wrong place would
        // show. At x = 10, y = 20 the value is 40 << 16 | 80 << 8 | 0x80 = 0x285080; the largest
        // step, 63 * 4 = 252, still fits its byte.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                bitmap.ScanLine(y)[x] = static_cast<uint32_t>((x * 4) << 16 | (y * 4) << 8 | 0x80);
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        // Saving leaves the position at the end of the stream; the load has to start at its
        // beginning.
        stream.SetPosition(0);
        FImage.LoadFromGraphicStream(&stream, TBitmap::StaticClass());
        FImage.SetId(1);
        FImage.SetSkin(true);
        // Corners of 16 on all sides leave a middle of 64 - 2 * 16 = 32 pixels, the 32 that the
        // Cairo pieces use.
        for (int i = 0; i < TQzPkgImagesImage::SkinCornerCount; ++i)
            FImage.SetSkinCorner(static_cast<TQzPkgImagesImage::TSkinCorner>(i), 16);
        FRef = TQzMemoryImage::CreateForImage(&FImage);
    }
    TQzMemoryImage* Ref() { return FRef.get(); }
    // Decodes the package image's stream on the first call and keeps the result, so the Cairo case
    // starts from the stored pixels. The reference is valid as long as this object lives.
    TBitmap& Pixels() {
        if (!FPixels) {
            FPixels = std::make_unique<TBitmap>();
            FPixels->LoadFromStream(*FImage.GetBitmapStream());
        }
        return *FPixels;
    }

private:
    TQzPkgImagesImage FImage;
    // Made from the address of FImage. Members are destroyed in reverse order, so this reference
    // goes before the image.
    std::unique_ptr<TQzMemoryImage> FRef;
    std::unique_ptr<TBitmap> FPixels;
};

// The image references resolve only with an application; the skin needs no display package.
class TBenchHost : public TQzDisplayHost {
public:
    // The host registers itself for the whole program, and the destructor sets null rather than an
    // earlier host, so two of them must not overlap.
    TBenchHost() { SetActiveDisplayHost(this); }
    ~TBenchHost() override { SetActiveDisplayHost(nullptr); }
    TQzPkgDisplay* PkgDisplay() const override { return nullptr; }
    Integer ScaleSizeFrom(Integer size, Integer) const override { return size; }
    Integer ScaleSize(Integer size) const override { return size; }
};

void NinePartSkinFullHD(benchmark::State& state) {
    // Declared before the skin, so the host is active when the image reference is made and is
    // still there when the skin is destroyed.
    TBenchHost host;
    TSkinImage skin;
    TBitmap bitmap;
    bitmap.SetSize(ScreenWidth, ScreenHeight);
    for (auto _ : state)
        DrawSkin(Rect(0, 0, ScreenWidth, ScreenHeight), *bitmap.Canvas(), skin.Ref(), nullptr, nullptr, false, 0, 0);
}
BENCHMARK(NinePartSkinFullHD)->Unit(benchmark::kMillisecond);

// The same nine pieces as repeating Cairo patterns.
void CairoNinePartFloorFullHD(benchmark::State& state) {
    TBenchHost host;
    TSkinImage skin;
    TBitmap& pixels = skin.Pixels();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
    cairo_surface_flush(image);
    // Copied row by row because Cairo chooses the stride, which need not be 64 * 4 = 256 bytes.
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
    // RGB24 ignores the top byte of each pixel.
    for (int y = 0; y < 64; ++y)
        std::copy(pixels.ScanLine(y), pixels.ScanLine(y) + 64,
                  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                              y * cairo_image_surface_get_stride(image)));
    cairo_surface_mark_dirty(image);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ScreenWidth, ScreenHeight);
    cairo_t* cr = cairo_create(surface);
    struct TPiece {
        int sx, sy, sw, sh, dx, dy, dw, dh;
    };
    const int c = 16, w = ScreenWidth, h = ScreenHeight;
    // Four corners, four edges, then the centre, as source and destination rectangles. Corners
    // keep their size; the rest is tiled. The top edge fills 1920 - 32 = 1888 pixels, 59 tiles of
    // 32, while the left edge fills 1048, 32 tiles and a last one cut to 24.
    const TPiece pieces[9] = {{0, 0, c, c, 0, 0, c, c},
                              {64 - c, 0, c, c, w - c, 0, c, c},
                              {0, 64 - c, c, c, 0, h - c, c, c},
                              {64 - c, 64 - c, c, c, w - c, h - c, c, c},
                              {c, 0, 32, c, c, 0, w - 2 * c, c},
                              {c, 64 - c, 32, c, c, h - c, w - 2 * c, c},
                              {0, c, c, 32, 0, c, c, h - 2 * c},
                              {64 - c, c, c, 32, w - c, c, c, h - 2 * c},
                              {c, c, 32, 32, c, c, w - 2 * c, h - 2 * c}};
    for (auto _ : state) {
        for (const TPiece& p : pieces) {
            // The repeat must cover this piece alone; repeating the whole image would bring the
            // corners into the edges and the centre.
            cairo_surface_t* part = cairo_surface_create_for_rectangle(image, p.sx, p.sy, p.sw, p.sh);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // A pattern's matrix leads from the drawing to the pattern, hence the minus signs: for
            // the bottom right corner (1904, 1064) becomes (0, 0), the piece's first pixel.
            cairo_matrix_init_translate(&m, -p.dx, -p.dy);
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr, pattern);
            cairo_rectangle(cr, p.dx, p.dy, p.dw, p.dh);
            cairo_fill(cr);
            // Drops only the references held here; the context keeps its own to the pattern until
            // another source replaces it.
            cairo_pattern_destroy(pattern);
            cairo_surface_destroy(part);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(image);
}
BENCHMARK(CairoNinePartFloorFullHD)->Unit(benchmark::kMillisecond);

// Two lines of text, built inside the timed loop by both caption cases, so its cost weighs equally
// on them.
std::string CaptionText(int i) { return "Caption " + std::to_string(i) + "\nsecond line of text"; }

void RotatedCaptions1000(benchmark::State& state) {
    TBitmap bitmap;
    bitmap.SetSize(ScreenWidth, ScreenHeight);
    TCanvas& canvas = *bitmap.Canvas();
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-13);
    TQzTextOptions options;
    options.Alignment = aliCenter;
    options.Layout = layCenter;
    for (auto _ : state) {
        for (int i = 0; i < CaptionCount; ++i) {
            // Forty captions to a row, 25 rows. Boxes of 120 pixels stand 48 and 43 apart, so they
            // overlap, and the last ones, starting at (1872, 1032), run past the bitmap's edge.
            const int x = (i % 40) * 48, y = (i / 40) * 43;
            // Steps of 15 degrees give 24 different angles: caption 6 stands at 90, caption 24 is
            // level again.
            options.Angle = (i * 15) % 360;
            TRect out;
            DrawRotatedText(canvas, Rect(x, y, x + 120, y + 120), CaptionText(i), out, &font, clBlack, clRed, false,
                            options);
        }
    }
}
BENCHMARK(RotatedCaptions1000)->Unit(benchmark::kMillisecond);

void PangoCaptionsFloor1000(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ScreenWidth, ScreenHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Ten points at 96 dots per inch are about 13.3 pixels, close to the height of 13 in the
    // library's case.
    PangoFontDescription* description = pango_font_description_from_string("Arial 10");
    pango_layout_set_font_description(layout, description);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    for (auto _ : state) {
        for (int i = 0; i < CaptionCount; ++i) {
            const int x = (i % 40) * 48, y = (i / 40) * 43;
            const std::string text = CaptionText(i);
            cairo_save(cr);
            // Moves the origin to the middle of the 120-pixel box, so that the rotation turns
            // about it. Without the save and restore around them, the moves and turns of all
            // captions would add up.
            cairo_translate(cr, x + 60, y + 60);
            // With y pointing down, Cairo turns clockwise for positive angles; the minus sign
            // turns the text counter-clockwise.
            cairo_rotate(cr, -((i * 15) % 360) * G_PI / 180.0);
            // Tells the layout of the new transformation, which has just changed, before the text
            // is laid out under it.
            pango_cairo_update_layout(cr, layout);
            pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
            // A fixed start, 40 left of and 10 above the centre, so the text is not measured to
            // place it.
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
