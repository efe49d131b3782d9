// The picture of a combo box with its drop-down list open over the form, as
// the screen shows it: the list is a window of its own, so the picture is
// read from the screen, with the arrow of the drop-down button. Compared with
// the reviewed reference.
#include "lib/lists/combo_box.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/entry/edit_icons.h"
#include "tests/lib/lists/list_pictures.h"
#include "tests/lib/panels/graphic_controls_fixture.h"

namespace {

class ComboBoxPicture : public GraphicControlsTest {};

TEST_F(ComboBoxPicture, AnOpenDropDown) {
    TForm* form = NewForm(260, 220);
    AddSquareImage(FDisplay->UserImages(), 1, 16, RGB(220, 60, 60));
    AddSquareImage(FDisplay->UserImages(), 2, 16, RGB(60, 60, 220));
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
    std::unique_ptr<TBitmap> picture = ScreenPicture(*FScreen, TRect{Left, Top, Left + 260, Top + 220});
    EXPECT_TRUE(MatchesReferencePicture(*picture, "combo_box_open"));
    combo->CloseUp(false);
}

}  // namespace
