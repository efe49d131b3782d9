// TPaintBox: the owner draws it in OnPaint, on a canvas that starts with the
// box's colour, and form files place it by its class name.
#include "platform/controls/stock/paint_box.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

TEST_F(TControlsTest, APaintBoxIsDrawnByItsOnPaintWithItsColour) {
    TForm* form = NewForm(100, 100);
    form->SetColor(clWhite);
    auto* box = new TPaintBox(form);
    box->SetParent(form);
    box->SetBounds(10, 20, 40, 30);
    box->SetColor(clYellow);
    int paints = 0;
    box->OnPaint = [&](TObject*) {
        ++paints;
        box->Canvas()->FillRect({0, 0, 20, 30});
    };
    form->Show();
    Settle();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(Display->GetScreenPixel(100 + 10 + 5, 100 + 20 + 5), RGB(255, 255, 0));
    // The rest of the box is left to the form's background.
    EXPECT_EQ(Display->GetScreenPixel(100 + 10 + 30, 100 + 20 + 5), RGB(255, 255, 255));
}

TEST_F(TControlsTest, FormFilesPlaceAPaintBox) {
    TForm* form = NewForm();
    ReadFormText(form,
                 "object Form1: TForm\n"
                 "  object PaintBox1: TPaintBox\n"
                 "    Left = 8\n    Top = 9\n    Width = 50\n    Height = 60\n"
                 "  end\n"
                 "end\n");
    auto* box = dynamic_cast<TPaintBox*>(form->FindComponent("PaintBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->BoundsRect(), (TRect{8, 9, 58, 69}));
    EXPECT_EQ(box->Parent(), form);
}

}  // namespace
