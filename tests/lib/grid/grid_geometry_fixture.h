#pragma once
// Grids on a shown form, laid out for a known client size.
#include <vector>

#include "grid_fixture.h"
#include "lib/foundation/packages/image_package.h"
#include "tests/lib/drawing/appearance_fixture.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "platform/windows/windows.h"

class GridGeometryTest : public GridTest {
protected:
    // A shown grid `width` x `height` with `columns` text columns of the
    // given width in one band, `rows` rows of values "r0".."rN".
    TQzGrid* ShownGrid(Integer width, Integer height, Integer columns = 3, Integer rows = 5, Integer columnWidth = 80) {
        TQzGrid* grid = NewGrid();
        grid->SetParent(Form.get());
        grid->SetBounds(0, 0, width, height);
        grid->BeginGridUpdate();
        for (Integer c = 0; c < columns; ++c) {
            TQzCustomGridColumn* column = grid->Columns()->Add();
            column->SetDataType(dtyString);
            column->SetCaption("C" + std::to_string(c));
            column->SetWidth(columnWidth);
        }
        if (columns > 0) grid->Bands()->Items(0)->SetWidth(columns * columnWidth);
        grid->EndGridUpdate();
        AddRows(grid, rows);
        Form->SetBounds(0, 0, width + 40, height + 40);
        Form->Show();
        ProcessPendingMessages();
        grid->Rebuild();
        return grid;
    }
    // One band per column, each as wide as its column.
    static void BandPerColumn(TQzGrid* grid) {
        const Integer count = grid->Columns()->Count();
        grid->BeginGridUpdate();
        grid->BandsCfg()->SetVisible(true);
        for (Integer b = grid->Bands()->Count(); b < count; ++b) grid->Bands()->Add();
        // Moving a column to another band moves it to the end of the collection.
        const std::vector<TQzCustomGridColumn*> columns = ColumnList(grid);
        for (Integer i = 0; i < count; ++i) {
            columns[static_cast<size_t>(i)]->SetBandIndex(i);
            grid->Bands()->Items(i)->SetWidth(columns[static_cast<size_t>(i)]->Width());
        }
        grid->EndGridUpdate();
    }
    static void AddRows(TQzGrid* grid, Integer rows) {
        const Integer id = grid->Columns()->Items(0)->Id();
        grid->BeginGridUpdate();
        for (Integer r = 0; r < rows; ++r) grid->Root()->AddChild()->SetValue(id, String("r" + std::to_string(r)));
        grid->EndGridUpdate();
    }
    static TQzCustomGridColumn* Column(TQzGrid* grid, Integer index) { return grid->Columns()->Items(index); }
    static std::vector<TQzCustomGridColumn*> ColumnList(TQzGrid* grid) {
        std::vector<TQzCustomGridColumn*> columns;
        for (Integer i = 0; i < grid->Columns()->Count(); ++i) columns.push_back(Column(grid, i));
        return columns;
    }
    static const TQzGridGeometry& G(TQzGrid* grid) { return grid->Geometry(); }
};

// With an active display whose "User" images the tests draw.
class GridImagesTest : public GridGeometryTest {
protected:
    void SetUp() override {
        GridGeometryTest::SetUp();
        FDisplay = new TQzPkgDisplay(&FPackages);
        FHost = std::make_unique<TDrawingDisplayHost>(FDisplay);
    }
    void TearDown() override {
        GridGeometryTest::TearDown();
        FHost.reset();
    }
    // A "User" image `width` x `height`: a triangle of the colour pointing
    // down, or a framed square, on white (transparent).
    void AddUserImage(Integer id, int width, int height, TColor color, bool triangle) {
        TBitmap bitmap;
        bitmap.SetSize(width, height);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect{0, 0, width, height});
        canvas.Brush()->SetColor(color);
        canvas.Pen()->SetColor(color);
        if (triangle) {
            const TPoint points[3] = {{0, 1}, {width - 1, 1}, {(width - 1) / 2, height - 2}};
            canvas.Polygon(points);
        } else {
            canvas.Brush()->SetColor(clWhite);
            canvas.Rectangle(1, 1, width - 1, height - 1);
        }
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        FDisplay->UserImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    }

    TComponent FPackages{nullptr};
    TQzPkgDisplay* FDisplay = nullptr;
    std::unique_ptr<TDrawingDisplayHost> FHost;
};
