/*
 * Runs the library's image editor against an image control on a main form and checks what comes
 * back to that control. Each test sets its WhenShown handler first, because Execute returns only
 * once the dialog has closed and it is the handler that closes it. The handler acts on the
 * editor's own copy of the picture and notes what it sees in local variables. The expectations
 * after the call compare those notes with the control's picture width and with the count of its
 * OnStartEdit events.
 */
#include "lib/dialogs/image_editor_dialog.h"

#include <memory>

#include "dialog_fixture.h"
#include "lib/controls/button.h"
#include "lib/controls/focus_image.h"
#include "lib/controls/image.h"
#include "lib/controls/image_menu.h"
#include "lib/controls/image_picture.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/panels/custom_panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

class ImageEditorTest : public DialogTest {
protected:
    // The caller owns the bitmap. Where Filled(...).get() is passed on, the bitmap dies at the end
    // of that statement, so the receiver has to copy the pixels and not keep the pointer.
    static std::unique_ptr<TBitmap> Filled(TColor color, int width, int height) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(width, height);
        bitmap->Canvas()->Brush()->SetColor(color);
        bitmap->Canvas()->FillRect(TRect{0, 0, width, height});
        return bitmap;
    }
    // An image on the main form showing a red 40 x 30 picture.
    TQzImage* RedImage() {
        auto* image = new TQzImage(FMain);
        image->SetParent(FMain);
        image->SetBounds(10, 10, 60, 60);
        image->Picture()->SetGraphic(Filled(clRed, 40, 30).get());
        // Hooked up after the red picture is set, so that setting it cannot add to the count.
        image->OnStartEdit = [this](TObject*) { ++Starts; };
        image->UpdateState();
        Settle();
        return image;
    }
    static int PictureWidth(const TQzImage& image) { return image.Picture()->Width(); }

    // OnStartEdit calls of the images made by RedImage. It runs on across images, so a test that
    // makes several resets it for each.
    int Starts = 0;
};

}  // namespace

// A changed copy is written back however the dialog closes, but by Cancel: a
// picture edited and closed with Escape or the close box is never lost.
TEST_F(ImageEditorTest, EveryWayOfClosingButCancelWritesTheChangedCopyBack) {
    StartApplication();
    enum TClose { ByOk, ByEscape, ByCloseBox, ByCancel };
    for (const TClose close : {ByOk, ByEscape, ByCloseBox, ByCancel}) {
        // A fresh image for each way of closing, since the case before may have left its picture
        // 20 wide.
        TQzImage* image = RedImage();
        Starts = 0;
        int copyWidth = 0;
        WhenShown<TFrImageE>([&](TFrImageE& editor) {
            // Read before the copy is changed: 40 shows that the editor started from the control's
            // picture.
            copyWidth = editor.Image()->Picture()->Width();
            // 20 x 10 against the original 40 x 30, so the width alone tells which picture the
            // control ends up with.
            editor.Image()->Blob()->Assign(Filled(clBlue, 20, 10).get());
            if (close == ByOk) ClickControl(*editor.BtOk());
            else if (close == ByCancel) ClickControl(*editor.BtCancel());
            else if (close == ByEscape) PressKey(VK_ESCAPE);
            else editor.Close();
        });
        const std::unique_ptr<TFrImageE> editor(new TFrImageE(nullptr));
        const bool written = close != ByCancel;
        EXPECT_EQ(editor->Execute("Image Editor", image), written) << int(close);
        EXPECT_EQ(copyWidth, 40) << "the editor works on a copy of the picture";
        EXPECT_EQ(PictureWidth(*image), written ? 20 : 40) << int(close);
        // A write-back starts one edit on the control, and Cancel starts none.
        EXPECT_EQ(Starts, written ? 1 : 0) << int(close);
        delete image;
    }
}

// The picture fills the dialog with no caption label of its own above it.
TEST_F(ImageEditorTest, ThePictureShowsNoCaptionLabel) {
    StartApplication();
    TQzImage* image = RedImage();
    // Both start as true, the failing value, so the test cannot pass if the handler never runs.
    bool labelShown = true, labelControlShown = true;
    WhenShown<TFrImageE>([&](TFrImageE& editor) {
        labelShown = editor.Image()->LabelShown();
        TQzPanelCaptionLabel* label = editor.Image()->CaptionLabel();
        // A copy without any label object counts as showing none.
        labelControlShown = label && label->Control()->Visible();
        PressKey(VK_ESCAPE);
    });
    const std::unique_ptr<TFrImageE> editor(new TFrImageE(nullptr));
    editor->Execute("Image Editor", image);
    EXPECT_FALSE(labelShown);
    EXPECT_FALSE(labelControlShown);
}

TEST_F(ImageEditorTest, ClosingWithoutAChangeLeavesTheControlAlone) {
    StartApplication();
    TQzImage* image = RedImage();
    // Escape writes a changed copy back, so the false result here comes from the missing change
    // and not from the key.
    WhenShown<TFrImageE>([&](TFrImageE&) { PressKey(VK_ESCAPE); });
    const std::unique_ptr<TFrImageE> editor(new TFrImageE(nullptr));
    EXPECT_FALSE(editor->Execute("Image Editor", image));
    EXPECT_EQ(Starts, 0);
    EXPECT_EQ(PictureWidth(*image), 40);
}

TEST_F(ImageEditorTest, AReadOnlyImageGivesAReadOnlyCopyWithoutTheEditorItem) {
    StartApplication();
    TQzImage* image = RedImage();
    image->SetReadOnly(true);
    // Each flag starts opposite to what is expected, so a handler that never ran would fail all
    // three checks.
    bool copyReadOnly = false, canModify = true, editItem = true;
    WhenShown<TFrImageE>([&](TFrImageE& editor) {
        copyReadOnly = editor.Image()->ReadOnly();
        canModify = editor.Image()->CanModify();
        editItem = editor.Image()->ShowEditItem();
        PressKey(VK_ESCAPE);
    });
    const std::unique_ptr<TFrImageE> editor(new TFrImageE(nullptr));
    editor->Execute("Image Editor", image);
    EXPECT_TRUE(copyReadOnly);
    EXPECT_FALSE(canModify);
    EXPECT_FALSE(editItem);
}

TEST_F(ImageEditorTest, TheImagesEditorItemOpensTheLibrarysEditor) {
    StartApplication();
    TQzImage* image = RedImage();
    String caption;
    WhenShown<TFrImageE>([&](TFrImageE& editor) {
        caption = editor.Caption();
        PressKey(VK_ESCAPE);
    });
    // No editor is created here: the menu item has to open one itself, with a title the test never
    // passes in.
    TQzPopupMenu* menu = CreateImagePopupMenu(*image, true);
    // The item is found by its caption's id, not by its place in the menu. If none matched, the
    // caption would stay empty and the last check would fail.
    for (int i = 0; i < menu->Items()->Count(); ++i)
        if (menu->Items()->Items(i)->CaptionId()->Id() == imlEdit) RunImagePopupItem(*image, *menu->Items()->Items(i));
    delete menu;
    EXPECT_EQ(caption, "Image Editor");
}
