// Pictures of the grid as a user sees it: a grid grouped by two columns with
// group footers, the totals footer, the indicator and tree lines; and one
// row of every kind of cell. Compared with the reviewed references.
#include <memory>

#include "lib/foundation/references/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/memory_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/panels/graphic_controls_fixture.h"
#include "tests/support/driver.h"

namespace {

class GridPicture : public GraphicControlsTest {
protected:
    // A small glyph of the "User" images: a box with a plus, a minus or an arrow.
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

TEST_F(GridPicture, GroupedGridWithFootersIndicatorAndTreeLines) {
    TForm* form = NewForm(420, 330);
    form->SetName("Form1");
    TQzGrid* grid = NewGrid(form, TRect{0, 0, 420, 330});
    TQzGridColumn* region = AddColumn(grid, "Region", dtyString, 90);
    TQzGridColumn* kind = AddColumn(grid, "Kind", dtyString, 90);
    TQzGridColumn* name = AddColumn(grid, "Name", dtyString, 110);
    TQzGridColumn* amount = AddColumn(grid, "Amount", dtyInteger, 80);
    TQzGridColumn* done = AddColumn(grid, "Done", dtyString, 50);
    done->SetInplaceType(gitCheckBox);
    amount->SetSummaryType(gstSum);
    amount->SetGroupSummary(true);
    amount->SetTotalSummary(true);
    grid->GroupSummary()->SetVisible(true);
    grid->TotalSummary()->SetVisible(true);
    grid->Grouping()->SetVisible(true);
    grid->BeginGridUpdate();
    const char* rows[][4] = {{"North", "Tools", "Hammer", "12"}, {"North", "Tools", "Saw", "7"},
                             {"North", "Paint", "Blue", "3"},    {"South", "Tools", "Drill", "20"},
                             {"South", "Paint", "Red", "5"},     {"South", "Paint", "White", "9"}};
    for (const auto& row : rows) {
        TQzCustomGridNode* node = grid->Root()->AddChild();
        node->SetValue(region->Id(), Variant(String(row[0])));
        node->SetValue(kind->Id(), Variant(String(row[1])));
        node->SetValue(name->Id(), Variant(String(row[2])));
        node->SetValue(amount->Id(), Variant(std::stoi(row[3])));
        node->SetValue(done->Id(), Variant(String(row[3][0] == '1' ? "1" : "0")));
    }
    region->SetGroupIndex(0);
    kind->SetGroupIndex(1);
    grid->EndGridUpdate();
    grid->FullExpand();
    grid->SetFocusedRowIndex(2);
    grid->SetFocusedColumnIndex(name->Index());
    std::unique_ptr<TBitmap> picture = Capture(form);
    EXPECT_TRUE(MatchesReferencePicture(*picture, "grid_grouped"));
}

}  // namespace
