// Printing a letter of three pages of text to a PDF file through the
// printer's canvas, next to bare Cairo and Pango writing the same lines in
// the same font onto a PDF surface of the same paper: the floor.
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/controls/printing/printer.h"

namespace {

// Writes the same document in two ways, so that the difference between the two times is the cost
// of the printer's own layers. Both cases take their text, positions and font size from the
// constants and the line function here, in device pixels; a layout change in one has to be made in
// the other too, or they no longer compare. Each pass produces a complete file under the same
// name, which is removed after the loop.
constexpr int Pages = 3;
constexpr int LinesPerPage = 60;
constexpr int LineHeight = 50;  // device pixels at 300 dpi
constexpr int FontHeight = 42;  // 10 points at 300 dpi
// The last line starts at 150 + 59 * 50 = 3100 and ends at 3150, within the page's 3508 pixels.
constexpr int Margin = 150;
constexpr const char* FontName = "Liberation Sans";

std::string LineText(int page, int line) {
    return "Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
           ": the quarter's invoices, paid and open, by customer";
}

std::string OutputFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void PrinterLetter(benchmark::State& state) {
    TPrinter printer;
    const std::string file = OutputFile("qz-bench-printer.pdf");
    printer.SetFileName(file);
    for (auto _ : state) {
        printer.BeginDoc();
        TCanvas* canvas = printer.Canvas();
        canvas->Font()->SetName(FontName);
        // By the Windows convention a negative height gives the size of the characters without
        // internal leading, which matches the absolute size set for Pango below.
        canvas->Font()->SetHeight(-FontHeight);
        for (int page = 0; page < Pages; ++page) {
            // BeginDoc has already opened the first page, so three pages take two calls.
            if (page > 0) printer.NewPage();
            for (int line = 0; line < LinesPerPage; ++line)
                canvas->TextOut(Margin, Margin + line * LineHeight, LineText(page, line));
        }
        printer.EndDoc();
    }
    std::remove(file.c_str());
}
BENCHMARK(PrinterLetter)->Unit(benchmark::kMillisecond);

void CairoLetterFloor(benchmark::State& state) {
    const std::string file = OutputFile("qz-bench-cairo.pdf");
    // PDF surfaces measure in points, 72 to the inch. At 300 dpi the scale is 0.24, which turns
    // 2480 by 3508 pixels into 595.2 by 841.92 points, an A4 page, and lets the drawing below use
    // the printer's pixel coordinates.
    const double scale = 72.0 / TPrinter::PrinterResolution;
    PangoFontDescription* font = pango_font_description_from_string(FontName);
    pango_font_description_set_absolute_size(font, FontHeight * PANGO_SCALE);
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 2480 * scale, 3508 * scale);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        for (int page = 0; page < Pages; ++page) {
            for (int line = 0; line < LinesPerPage; ++line) {
                pango_layout_set_text(layout, LineText(page, line).c_str(), -1);
                cairo_move_to(cr, Margin, Margin + line * LineHeight);
                pango_cairo_show_layout(cr, layout);
            }
            cairo_show_page(cr);
        }
        g_object_unref(layout);
        cairo_destroy(cr);
        // Finishing writes out the rest of the PDF, so this cost falls inside the measured time,
        // as EndDoc does in the printer's case.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    pango_font_description_free(font);
    std::remove(file.c_str());
}
BENCHMARK(CairoLetterFloor)->Unit(benchmark::kMillisecond);

}  // namespace
