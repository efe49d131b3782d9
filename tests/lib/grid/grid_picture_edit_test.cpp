// A picture cell edited in place: a picture pasted into the open editor is
// in the cell once the user leaves it, a cell the application keeps from
// editing takes no paste, and the editor stands on the ground of the grid's
// other editors.
#include "grid_keys_fixture.h"
#include "lib/controls/focus_image.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

class GridPictureEditTest : public GridKeysTest {
protected:
    TQzGrid* PictureGrid() {
        // Both cells start out null, so a picture found later can only have come from the paste.
        TQzGrid* grid = ShownGrid({dtyBinary}, {{Null()}, {Null()}});
        grid->Columns()->Items(0)->SetInplaceType(gitImage);
        grid->RowsCfg()->SetMinHeight(40);
        return grid;
    }
    static void PutBitmapOnClipboard() {
        TBitmap bitmap;
        // The size is set before drawing, so that there are pixels to fill; the rectangle's right
        // and bottom are exclusive and cover the whole 24 by 12 area.
        bitmap.SetSize(24, 12);
        bitmap.Canvas()->Brush()->SetColor(clRed);
        bitmap.Canvas()->FillRect(TRect{0, 0, 24, 12});
        Clipboard()->Assign(&bitmap);
    }
    // Aims at the middle of the first column in the given row, using the grid's geometry, and lets
    // the messages run out before returning. The tests use it to leave the edited cell.
    void ClickRow(TQzGrid* grid, Integer row) {
        const TQzGridColumnGeometry& column = grid->ColumnGeometry(0);
        const TQzGridNodeGeometry& node = grid->RowGeometry(row);
        Driver->Click("Form1/" + grid->Name(), TPoint{(column.Left + column.Right) / 2, (node.Top + node.Bottom) / 2});
        TDriver::Settle();
    }
};

TEST_F(GridPictureEditTest, APastedPictureIsInTheCellWhenTheUserLeavesIt) {
    TQzGrid* grid = PictureGrid();
    grid->FocusCell(0, 0);
    Press(VK_F2);
    ASSERT_TRUE(grid->IsEditorOpen());
    auto* editor = dynamic_cast<TQzCustomFocusImage*>(grid->EditorControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->ReadOnly());
    PutBitmapOnClipboard();
    Press('V', {ssCtrl});
    // Makes sure the paste reached the editor first; otherwise an empty cell at the end could mean
    // either a failed paste or a failed save.
    ASSERT_FALSE(editor->IsEmpty());
    ClickRow(grid, 1);
    EXPECT_FALSE(grid->IsEditorOpen());
    EXPECT_FALSE(grid->Columns()->Items(0)->IsNull(grid->NodeAtRowIndex(0))) << "the picture was saved";
    // The picture belongs to the row that was left, not to the one the click moved to.
    EXPECT_TRUE(grid->Columns()->Items(0)->IsNull(grid->NodeAtRowIndex(1)));
}

TEST_F(GridPictureEditTest, ACellTheApplicationKeepsFromEditingTakesNoPaste) {
    TQzGrid* grid = PictureGrid();
    // Refuses for whatever cell it is asked about. The editor still opens, but read-only, which is
    // why the test can find the control and try a paste on it.
    grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& canEdit) { canEdit = false; };
    grid->FocusCell(0, 0);
    grid->ShowEditor(0, 0);
    auto* editor = dynamic_cast<TQzCustomFocusImage*>(grid->EditorControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->ReadOnly());
    PutBitmapOnClipboard();
    Press('V', {ssCtrl});
    EXPECT_TRUE(editor->IsEmpty());
    ClickRow(grid, 1);
    // Checked after leaving the cell, the moment at which an accepted paste would have been saved.
    EXPECT_TRUE(grid->Columns()->Items(0)->IsNull(grid->NodeAtRowIndex(0)));
}

TEST_F(GridPictureEditTest, ThePictureEditorTakesTheGroundOfTheGridsEditors) {
    TQzGrid* grid = PictureGrid();
    // Set on the grid before the editor opens; the editor's own background must then carry the
    // same name.
    grid->InplaceEdit()->SetBackGround()->SetName("Dft_BGSelect");
    grid->FocusCell(0, 0);
    Press(VK_F2);
    auto* editor = dynamic_cast<TQzCustomFocusImage*>(grid->EditorControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SetBackGround()->Name(), "Dft_BGSelect");
}

}  // namespace
