// The picture of a combo box with its drop-down list open over the form, as
// the screen shows it: the list is a window of its own, so the picture is
// read from the screen, with the arrow of the drop-down button. Compared with
// the reviewed reference.
#include "lib/lists/combo_box.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/entry/edit_icons.h"
#include "tests/lib/panels/graphic_controls_fixture.h"

namespace {

class ComboBoxPicture : public GraphicControlsTest {
protected:
    // The screen's pixels in `rect`.
    std::unique_ptr<TBitmap> ScreenPicture(const TRect& rect) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetPixelFormat(pf24bit);
        picture->SetSize(rect.Width(), rect.Height());
        for (int y = 0; y < rect.Height(); ++y) {
            uint32_t* line = picture->ScanLine(y);
            for (int x = 0; x < rect.Width(); ++x) {
                const COLORREF c = FScreen->GetScreenPixel(rect.Left + x, rect.Top + y);
                line[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        }
        return picture;
    }
    void AddSquareImage(Integer id, TColor color) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        TCanvas& c = *bitmap.Canvas();
        c.Brush()->SetColor(color);
        c.Pen()->SetColor(RGB(40, 40, 40));
        c.Rectangle(1, 1, 15, 15);
        AddUserImage(id, bitmap);
    }
};

TEST_F(ComboBoxPicture, AnOpenDropDown) {
    TForm* form = NewForm(260, 220);
    AddSquareImage(1, RGB(220, 60, 60));
    AddSquareImage(2, RGB(60, 60, 220));
    AddEditButtonIcon(FDisplay->SystemImages().Images(), 8, TColor(0x404040), 15, 13, "");
    auto* combo = new TQzComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(20, 30, 170, 22);
    combo->DownList()->Images()->SetVisible(true);
    combo->Items()->BeginUpdate();
    const char* names[] = {"Red",  "Blue",   "Crimson", "Navy",   "Scarlet", "Azure",
                           "Ruby", "Cobalt", "Cherry",  "Indigo", "Rose",    "Sapphire"};
    for (int i = 0; i < 12; ++i) {
        TQzStateItem* item = combo->Items()->Add();
        item->SetDescription(names[i]);
        item->Image()->SetImage("User", 1 + i % 2);
    }
    combo->Items()->EndUpdate();
    combo->SetDropDownCount(8);
    combo->SetValue(String("2"));
    ShowAndSettle(form);
    combo->SetFocus();
    combo->DropDown();
    ProcessPendingMessages();
    ASSERT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->DropDownList()->ItemIndex(), 2);
    EXPECT_EQ(combo->DropDownList()->ScrollMode(), 2);
    std::unique_ptr<TBitmap> picture = ScreenPicture(TRect{Left, Top, Left + 260, Top + 220});
    EXPECT_TRUE(MatchesReferencePicture(*picture, "combo_box_open"));
    combo->CloseUp(false);
}

}  // namespace
