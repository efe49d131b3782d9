#pragma once
// Bare Cairo and Pango drawing of grid cells into an image of their own: the
// reference the grid benchmarks hold their grids against.
#include <cairo.h>
#include <pango/pangocairo.h>

class TBareCellCanvas {
public:
    TBareCellCanvas(int width, int height) {
        FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        FCairo = cairo_create(FSurface);
        FText = pango_cairo_create_layout(FCairo);
        PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 8");
        pango_layout_set_font_description(FText, font);
        pango_font_description_free(font);
    }
    ~TBareCellCanvas() {
        g_object_unref(FText);
        cairo_destroy(FCairo);
        cairo_surface_destroy(FSurface);
    }
    TBareCellCanvas(const TBareCellCanvas&) = delete;
    TBareCellCanvas& operator=(const TBareCellCanvas&) = delete;

protected:
    void Fill(double x, double y, double w, double h, double grey) {
        cairo_set_source_rgb(FCairo, grey, grey, grey);
        cairo_rectangle(FCairo, x, y, w, h);
        cairo_fill(FCairo);
    }

    // A cell's text in black, clipped to the cell, as the grid aligns it.
    void Text(const char* text, double left, double top, double right, double bottom, bool alignRight) {
        cairo_save(FCairo);
        cairo_rectangle(FCairo, left, top, right - left, bottom - top);
        cairo_clip(FCairo);
        cairo_set_source_rgb(FCairo, 0, 0, 0);
        pango_layout_set_text(FText, text, -1);
        double x = left + 2;
        if (alignRight) {
            int width = 0;
            pango_layout_get_pixel_size(FText, &width, nullptr);
            x = right - 3 - width;
        }
        cairo_move_to(FCairo, x, top + 1);
        pango_cairo_show_layout(FCairo, FText);
        cairo_restore(FCairo);
    }

    cairo_surface_t* FSurface;
    cairo_t* FCairo;
    PangoLayout* FText;
};
