#pragma once
// Grids drawn for pictures: a form with one grid "Grid1" whose expand,
// collapse and row images are small glyphs of the "User" images, captured
// through the test driver once the form shows.
#include <memory>

#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/memory_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/panels/graphic_controls_fixture.h"
#include "tests/support/driver.h"

class GridPicture : public GraphicControlsTest {
protected:
    // A small glyph of the "User" images: a box with a plus or a minus, an
    // arrow, or, on a white margin that the drawing takes as transparent, a
    // check box empty ('o'), ticked ('v') or filled ('g') or an expand box
    // with a plus ('p') or a minus ('m').
    void AddGlyph(Integer id, char kind) {
        TBitmap bitmap;
        bitmap.SetSize(9, 9);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect{0, 0, 9, 9});
        canvas.Pen()->SetColor(RGB(90, 90, 90));
        if (kind == '>') {
            for (int i = 0; i < 4; ++i) {
                canvas.MoveTo(2 + i, 1 + i);
                canvas.LineTo(2 + i, 8 - i);
            }
        } else if (kind == 'o' || kind == 'v' || kind == 'g' || kind == 'p' || kind == 'm') {
            canvas.Brush()->SetStyle(bsClear);
            canvas.Rectangle(0, 0, 8, 8);
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(RGB(90, 90, 90));
            if (kind == 'g') canvas.FillRect(TRect{2, 2, 6, 6});
            if (kind == 'p' || kind == 'm') canvas.FillRect(TRect{2, 3, 6, 4});
            if (kind == 'p') canvas.FillRect(TRect{3, 2, 4, 6});
            for (int i = 0; kind == 'v' && i < 4; ++i)
                canvas.FillRect(TRect{2 + i, i < 2 ? 3 + i : 6 - i, 3 + i, i < 2 ? 5 + i : 8 - i});
        } else {
            canvas.Brush()->SetStyle(bsClear);
            canvas.Rectangle(0, 0, 9, 9);
            canvas.MoveTo(2, 4);
            canvas.LineTo(7, 4);
            if (kind == '+') {
                canvas.MoveTo(4, 2);
                canvas.LineTo(4, 7);
            }
        }
        AddUserImage(id, bitmap);
    }

    TQzGrid* NewGrid(TForm* form, TRect bounds) {
        AddGlyph(1, '+');
        AddGlyph(2, '-');
        AddGlyph(3, '>');
        auto* grid = new TQzGrid(form);
        grid->SetName("Grid1");
        grid->SetParent(form);
        grid->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        grid->Tree()->ImageExpand()->SetImage("User", 1);
        grid->Tree()->ImageContract()->SetImage("User", 2);
        grid->Indicator()->RowImage()->SetImage("User", 3);
        return grid;
    }
    TQzGridColumn* AddColumn(TQzGrid* grid, const char* caption, TQzDataType type, Integer width) {
        TQzGridColumn* column = grid->Columns()->Add();
        column->SetCaption(caption);
        column->SetDataType(type);
        column->SetWidth(width);
        return column;
    }
    std::unique_ptr<TBitmap> Capture(TForm* form) {
        ShowAndSettle(form);
        TDriver driver(*form);
        return driver.Capture("Form1/Grid1");
    }
};
