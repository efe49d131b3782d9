// A picture of one row of every kind of cell, each drawn by the grid's
// standard cell content into its own rectangle: a formatted number, a combo
// box item with its image, a lookup text, a fitted picture, a check mark, a
// wrapped memo, a cell button, a progress bar with its inverted percentage,
// a package image and rich text. Compared with the reviewed reference. And
// the check mark a check-box cell shows for each stored text.
#include <memory>

#include "lib/controls/check_box.h"
#include "lib/drawing/draw_background.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "lib/grid/memory_grid.h"
#include "lib/groups/text_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/panels/graphic_controls_fixture.h"

namespace {

// Draws grid cells off screen or in a shown window and checks the pixels that come out. The
// fixture paints small bitmaps, which the tests register as package images before a grid refers to
// them by package and Id. A test then sets up columns, rebuilds the grid, fills nodes through the
// columns' Ids, and either calls DefaultDrawCell on a bitmap of its own or reads the grid's window
// with Pixel. FSwatch is shared by the pictures of a test, so the order of Swatch calls matters.
class GridCellPicture : public GraphicControlsTest {
protected:
    // A 16 x 12 "User" picture: two coloured halves.
    TBitmap& Swatch(TColor left, TColor right) {
        // The same bitmap is repainted by each call and returned by reference, so a caller must
        // have finished with one picture before it asks for the next.
        FSwatch.SetSize(16, 12);
        TCanvas& canvas = *FSwatch.Canvas();
        canvas.Brush()->SetColor(left);
        canvas.FillRect(TRect{0, 0, 8, 12});
        canvas.Brush()->SetColor(right);
        canvas.FillRect(TRect{8, 0, 16, 12});
        return FSwatch;
    }
    static void LoadText(TQzCustomGridNode* node, Integer id, const std::string& text) {
        TMemoryStream stream;
        stream.Write(text.data(), static_cast<Int64>(text.size()));
        // Writing leaves the position at the end of the stream; without the rewind a read from
        // there would find no bytes.
        stream.SetPosition(0);
        node->LoadBlobFromStream(id, &stream);
    }
    // A "System" image of one colour in a white ring (the ring's colour is
    // the transparent one), as the check marks' images are.
    void AddSystemSwatch(Integer id, TColor color) {
        TBitmap bitmap;
        bitmap.SetSize(10, 10);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect{0, 0, 10, 10});
        bitmap.Canvas()->Brush()->SetColor(color);
        // The square covers pixels 2 to 7 both ways, since a rectangle's right and bottom edges
        // are left out, so the white ring is two pixels wide.
        bitmap.Canvas()->FillRect(TRect{2, 2, 8, 8});
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        FDisplay->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    }
    TBitmap FSwatch;
};

TEST_F(GridCellPicture, EveryKindOfCell) {
    TForm* form = NewForm(200, 100);
    AddUserImage(1, Swatch(RGB(200, 40, 40), RGB(40, 40, 200)));
    AddUserImage(2, Swatch(RGB(40, 160, 40), RGB(240, 200, 0)));
    AddBackGround("Bar", RGB(40, 90, 170));
    auto* grid = new TQzGrid(form);
    grid->SetParent(form);
    auto* combo = new TQzComboBox(form);
    combo->SetParent(form);
    combo->DownList()->Images()->SetVisible(true);
    combo->DownList()->Images()->SetWidth(16);
    combo->DownList()->Images()->SetHeight(12);
    combo->DownList()->Images()->SetTransparent(false);
    for (const char* text : {"Apples", "Pears"}) {
        TQzStateItem* item = combo->Items()->Add();
        item->SetDescription(text);
        // Count already includes the item just added, so Apples gets image 1 and Pears image 2,
        // the Ids registered above.
        item->Image()->SetImage("User", combo->Items()->Count());
    }
    auto* check = new TQzCheckBox(form);
    check->SetParent(form);
    check->Check()->SetStyle(cksShape);
    struct TKind {
        const char* Caption;
        TQzGridInplaceType Type;
        TQzDataType DataType;
        Integer Width;
    };
    // The order of this table is the order of the columns: the code below reaches them by
    // position, such as Items(3) for the picture, and the drawing loop reads kinds[i] for column
    // i. The widths add up to 676, which with the left margin of 2 fits the sheet's 700 pixels.
    const TKind kinds[] = {{"Edit", gitEdit, dtyDouble, 70},         {"Combo", gitComboBox, dtyString, 80},
                           {"Lookup", gitLookup, dtyString, 70},     {"Image", gitImage, dtyBinary, 50},
                           {"Check", gitCheckBox, dtyString, 36},    {"Memo", gitMemo, dtyString, 90},
                           {"Button", gitButton, dtyString, 40},     {"Progress", gitProgressBar, dtyInteger, 90},
                           {"Package", gitPkgImage, dtyInteger, 40}, {"Rich", gitRichEdit, dtyBinary, 110}};
    for (const TKind& kind : kinds) {
        TQzGridColumn* column = grid->Columns()->Add();
        column->SetCaption(kind.Caption);
        column->SetDataType(kind.DataType);
        column->SetInplaceType(kind.Type);
        column->SetWidth(kind.Width);
    }
    TQzGridColumns& columns = *grid->Columns();
    columns.Items(1)->SetInplaceEdit(combo);
    columns.Items(3)->InpImage()->SetAutoDisplay(true);
    columns.Items(4)->SetInplaceEdit(check);
    columns.Items(5)->InpMemo()->SetAutoDisplay(true);
    columns.Items(8)->InpPkgImage()->SetPkgName("User");
    columns.Items(9)->InpRichEdit()->SetAutoDisplay(true);
    TQzSetBackGround bar;
    bar.SetName("Bar");
    columns.Items(7)->InpProgressBar()->SetSetBGProgress(&bar);
    grid->Rebuild();
    TQzCustomGridNode* node = grid->Root()->AddChild();
    node->SetValue(columns.Items(0)->Id(), Variant(1234.5));
    node->SetValue(columns.Items(1)->Id(), Variant(String("1")));
    node->SetValue(columns.Items(2)->Id(), Variant(String("Looked up")));
    // Picture cells hold the picture with its class name.
    TQzPicture holder;
    holder.SetStoreClassName(true);
    holder.SetGraphic(&Swatch(RGB(0, 120, 120), RGB(250, 250, 250)));
    TMemoryStream picture;
    holder.SaveToStream(picture);
    picture.SetPosition(0);
    node->LoadBlobFromStream(columns.Items(3)->Id(), &picture);
    node->SetValue(columns.Items(4)->Id(), Variant(String("1")));
    LoadText(node, columns.Items(5)->Id(), "A memo that wraps onto lines");
    node->SetValue(columns.Items(7)->Id(), Variant(25));
    // The integer is the Id of an image in the column's package: 2 is the green and yellow swatch.
    node->SetValue(columns.Items(8)->Id(), Variant(2));
    LoadText(node, columns.Items(9)->Id(), "{\\rtf1\\ansi Plain {\\b bold} {\\i italic}\\par}");
    grid->Rebuild();
    // Rich text renders through a window of the grid's.
    ShowAndSettle(form);

    TBitmap sheet;
    sheet.SetSize(700, 40);
    TCanvas& canvas = *sheet.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, 700, 40});
    Integer x = 2;
    for (Integer i = 0; i < columns.Count(); ++i) {
        // The cell is 4 pixels narrower than its column's share. The first one runs from x = 2 to
        // 68 and its frame from 1 to 69; the next starts at 2 + 70 = 72 with its frame at 71, so
        // neighbouring frames do not touch.
        const TRect cell{x, 4, x + kinds[i].Width - 4, 36};
        canvas.Pen()->SetColor(RGB(200, 200, 200));
        // A clear brush lets Rectangle draw the outline alone. Pen and brush are set again in each
        // turn because drawing a cell may leave the canvas with others.
        canvas.Brush()->SetStyle(bsClear);
        canvas.Rectangle(cell.Left - 1, cell.Top - 1, cell.Right + 1, cell.Bottom + 1);
        grid->DefaultDrawCell(canvas, i, TQzGridDrawState(), cell, 0);
        x += kinds[i].Width;
    }
    EXPECT_TRUE(MatchesReferencePicture(sheet, "grid_cell_kinds"));
}

// Rich text keeps its own colours; in a selected row it stands on the row's
// colour, where it can be read, not on the selection's.
TEST_F(GridCellPicture, RichTextInASelectedRowStandsOnTheRowColour) {
    TForm* form = NewForm(240, 120);
    AddBackGround("Row", RGB(255, 255, 220));
    AddBackGround("Selection", RGB(0, 0, 128));
    auto* grid = new TQzGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 240, 120);
    TQzGridOptions options = grid->Options();
    options.Include(gopRowSelect);
    options.Include(gopAlwaysShowSelection);
    grid->SetOptions(options);
    grid->RowsCfg()->SetBGLines1()->SetName("Row");
    grid->Text()->SetBGSelected()->SetName("Selection");
    TQzGridColumn* column = grid->Columns()->Add();
    column->SetDataType(dtyBinary);
    column->SetInplaceType(gitRichEdit);
    column->SetWidth(150);
    column->InpRichEdit()->SetAutoDisplay(true);
    grid->Rebuild();
    LoadText(grid->Root()->AddChild(), column->Id(), "{\\rtf1\\ansi Notes\\par}");
    grid->Rebuild();
    grid->FocusCell(0, 0);
    ShowAndSettle(form);
    // Without a selected cell the count of selection pixels would be zero for the wrong reason, so
    // the test stops here.
    ASSERT_TRUE(grid->IsCellSelected(column, grid->Root()->Items(0)));

    const TQzGridColumnGeometry& cell = grid->ColumnGeometry(0);
    const TQzGridNodeGeometry& row = grid->RowGeometry(0);
    Integer rowColour = 0, selection = 0, ink = 0;
    for (Integer y = row.Top + 2; y < row.Bottom - 2; ++y)
        for (Integer x = cell.Left + 3; x < cell.Right - 3; ++x) {
            const uint32_t pixel = Pixel(grid, x, y);
            // Pixel gives red in the high byte: RGB(255, 255, 220) reads as 0xFFFFDC and RGB(0, 0,
            // 128) as 0x000080.
            rowColour += pixel == 0xFFFFDC;
            selection += pixel == 0x000080;
            // Ink is a pixel with little red, such as black. The selection's navy has no red
            // either and so has to be left out explicitly, while the row colour's red of 0xFF is
            // far above the limit.
            ink += (pixel >> 16) < 0x60 && pixel != 0x000080;
        }
    EXPECT_EQ(selection, 0) << "the text does not stand on the selection";
    EXPECT_GT(rowColour, 0);
    EXPECT_GT(ink, 0) << "the text is drawn";
}

TEST_F(GridCellPicture, CheckBoxCellShowsTheStateItsTextMatches) {
    AddSystemSwatch(28, RGB(200, 0, 0));  // unchecked
    AddSystemSwatch(29, RGB(0, 0, 200));  // grayed
    AddSystemSwatch(30, RGB(0, 160, 0));  // checked
    TForm* form = NewForm(100, 60);
    auto* grid = new TQzGrid(form);
    grid->SetParent(form);
    TQzGridColumn* column = grid->Columns()->Add();
    column->SetInplaceType(gitCheckBox);
    // Null is compared as "{NULL}", ignoring case.
    column->InpCheckBox()->SetValueGrayed("{null}");
    grid->Rebuild();
    for (const Variant& value : {Variant(String("1")), Variant(String("0")), Variant(String("x")), Null()})
        grid->Root()->AddChild()->SetValue(column->Id(), value);
    // One colour per row: "1" is checked and green, "0" unchecked and red, "x" matches no state
    // and falls back to red, and Null matches the grayed value and is blue.
    const TColor expected[] = {RGB(0, 160, 0), RGB(200, 0, 0), RGB(200, 0, 0), RGB(0, 0, 200)};
    TBitmap paper;
    paper.SetSize(40, 20);
    for (Integer row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Rows 1 and 2 both expect red, so a mark left over from the row before would hide one
        // that was not drawn; the paper is wiped first.
        paper.Canvas()->Brush()->SetColor(clWhite);
        paper.Canvas()->FillRect(TRect{0, 0, 40, 20});
        grid->DefaultDrawCell(*paper.Canvas(), 0, TQzGridDrawState(), TRect{0, 0, 40, 20}, row);
        // A 10 x 10 mark centred on 40 x 20 paper covers x 15 to 24 and y 5 to 14, so this pixel
        // lies in its coloured square, not in the ring.
        EXPECT_EQ(ColorToRGB(paper.Canvas()->Pixels(20, 10)), expected[row]);
    }
}

}  // namespace
