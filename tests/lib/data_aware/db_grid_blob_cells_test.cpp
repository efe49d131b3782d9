// The data-aware grid reading its records directly draws what a blob field
// holds, read back from the pixels: a picture cell shows the stored picture,
// a rich-text cell the formatted notes, and a button column its buttons.
#include <gtest/gtest.h>

#include "data_controls_fixture.h"
#include "lib/data_aware/db_grid.h"
#include "lib/data_aware/db_image.h"
#include "lib/controls/focus_image.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/data/fields.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "support/driver.h"

namespace {

constexpr Integer BlobCellsRowHeight = 40;

class DbGridBlobCellsTest : public DataControlsTest {
protected:
    // Product 1 holds a teal picture with a yellow centre.
    void StorePicture(TForm* form, TTable* products) {
        TBitmap square;
        square.SetSize(40, 30);
        square.Canvas()->Brush()->SetColor(clTeal);
        square.Canvas()->FillRect(TRect{0, 0, 40, 30});
        square.Canvas()->Brush()->SetColor(clYellow);
        square.Canvas()->FillRect(TRect{10, 8, 30, 22});
        products->First();
        products->Edit();
        TQzDbImage loader(nullptr);
        loader.SetDataSource(SourceOf(form, products));
        loader.SetDataField("Picture");
        loader.Blob()->Assign(&square);
        products->Post();
        products->First();
    }

    TQzDbGrid* BlobGrid(TForm* form, TTable* products) {
        auto* grid = new TQzDbGrid(form);
        grid->SetName("BlobGrid");
        grid->SetParent(form);
        grid->SetBounds(8, 8, 380, 200);
        grid->RowsCfg()->SetMinHeight(BlobCellsRowHeight);
        TQzDbGridColumn* button = grid->GetColumns()->Add();
        button->SetInplaceType(gitButton);
        button->SetWidth(24);
        TQzDbGridColumn* picture = grid->GetColumns()->Add();
        picture->SetFieldName("Picture");
        picture->SetInplaceType(gitImage);
        grid->GetColumns()->Add()->SetFieldName("Name");
        grid->SetDataSource(SourceOf(form, products));
        return grid;
    }

    static Integer CountOf(TBitmap& shot, const TRect& cell, TColor color) {
        Integer count = 0;
        for (Integer y = cell.Top; y < cell.Bottom; ++y)
            for (Integer x = cell.Left; x < cell.Right; ++x)
                if (ColorToRGB(shot.Canvas()->Pixels(x, y)) == color) ++count;
        return count;
    }

    static TRect CellOf(TQzDbGrid& grid, Integer col, Integer row) {
        const auto& column = grid.ColumnGeometry(col);
        const auto& line = grid.RowGeometry(row);
        // Inset so that the grid's border and lines never count.
        return TRect{column.Left + 3, line.Top + 3, column.Right - 3, line.Bottom - 3};
    }
};

TEST_F(DbGridBlobCellsTest, APictureCellDrawsTheStoredPictureOnlyWhenShownWithoutRequest) {
    TForm* form = NewForm(400, 220);
    form->SetName("Blobs");
    TTable* products = OpenTable(form, "Products");
    StorePicture(form, products);
    TQzDbGrid* grid = BlobGrid(form, products);
    grid->GetColumns()->Items(1)->InpImage()->SetAutoDisplay(true);
    Settle();
    TDriver ui(*form);
    ui.SavePng("Blobs/BlobGrid", TestOutputFile("db_grid_blob_cells.png"));
    std::unique_ptr<TBitmap> shot = ui.Capture("Blobs/BlobGrid");
    EXPECT_GT(CountOf(*shot, CellOf(*grid, 1, 0), ColorToRGB(clYellow)), 100);
    EXPECT_GT(CountOf(*shot, CellOf(*grid, 1, 0), ColorToRGB(clTeal)), 200);
    // Product 2 has no picture: nothing of product 1's spills into it.
    EXPECT_EQ(CountOf(*shot, CellOf(*grid, 1, 1), ColorToRGB(clYellow)), 0);

    grid->GetColumns()->Items(1)->InpImage()->SetAutoDisplay(false);
    Settle();
    shot = ui.Capture("Blobs/BlobGrid");
    EXPECT_EQ(CountOf(*shot, CellOf(*grid, 1, 0), ColorToRGB(clYellow)), 0);
}

TEST_F(DbGridBlobCellsTest, EveryRowOfAButtonColumnDrawsItsButton) {
    TForm* form = NewForm(400, 220);
    form->SetName("Blobs");
    TTable* products = OpenTable(form, "Products");
    TQzDbGrid* grid = BlobGrid(form, products);
    Settle();
    TDriver ui(*form);
    std::unique_ptr<TBitmap> shot = ui.Capture("Blobs/BlobGrid");
    ASSERT_EQ(grid->Root()->Count(), 3);
    for (Integer row = 0; row < 3; ++row) {
        const TRect cell = CellOf(*grid, 0, row);
        const TColor paper = ColorToRGB(shot->Canvas()->Pixels(cell.Left + 1, cell.Top + 1));
        const Integer drawn = cell.Width() * cell.Height() - CountOf(*shot, cell, paper);
        EXPECT_GT(drawn, 30) << "row " << row;
    }
}

// A picture the field refuses is reported while the editor is still open,
// not dropped when the stream goes; once the field takes it, it is stored.
TEST_F(DbGridBlobCellsTest, APictureTheFieldRefusesKeepsTheEditorOpenAndIsWrittenLater) {
    TForm* form = NewForm(400, 220);
    form->SetName("Blobs");
    TTable* products = OpenTable(form, "Products");
    TQzDbGrid* grid = BlobGrid(form, products);
    bool refuse = true;
    // Only a picture is refused: emptying the field before writing is allowed.
    products->FieldByName("Picture")->OnValidate = [&](TField* field) {
        if (refuse && !field->IsNull()) throw Exception("Not now");
    };
    Settle();
    Focus(grid);
    grid->FocusCell(1, 0);
    grid->ShowEditor(1, 0);
    auto* editor = dynamic_cast<TQzCustomFocusImage*>(grid->EditorControl());
    ASSERT_NE(editor, nullptr);
    TBitmap square;
    square.SetSize(20, 10);
    square.Canvas()->Brush()->SetColor(clRed);
    square.Canvas()->FillRect(TRect{0, 0, 20, 10});
    Clipboard()->Assign(&square);
    PressWith(VK_CONTROL, 'V');
    ASSERT_FALSE(editor->IsEmpty());
    grid->CloseEditor();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Not now");
    EXPECT_TRUE(grid->IsEditorOpen()) << "the refused picture stays in the editor";
    refuse = false;
    EXPECT_TRUE(grid->CloseEditor());
    products->Post();
    EXPECT_FALSE(products->FieldByName("Picture")->IsNull());
}

}  // namespace
