// Pictures of list boxes as a user sees them: a check list with grayed and
// checked marks, item images and a disabled item; a list in columns with a
// horizontal bar; a multi-select list with its chosen rows. Compared with
// the reviewed references.
#include "lib/groups/text_groups.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/lists/list_box.h"
#include "platform/graphics/bitmap.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/lists/list_pictures.h"
#include "tests/lib/panels/graphic_controls_fixture.h"
#include "tests/support/driver.h"

namespace {

class ListBoxPicture : public GraphicControlsTest {
protected:
    TQzListBox* List(TForm* form, const char* name, TRect bounds, int count, const char* prefix) {
        auto* list = new TQzListBox(form);
        list->SetName(name);
        list->SetParent(form);
        list->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        list->Items()->BeginUpdate();
        for (int i = 0; i < count; ++i) list->Items()->Add()->SetDescription(prefix + std::to_string(i + 1));
        list->Items()->EndUpdate();
        return list;
    }
};

TEST_F(ListBoxPicture, ChecksImagesAndColumns) {
    TForm* form = NewForm(460, 180);
    form->SetName("Form1");
    AddSquareImage(FDisplay->UserImages(), 1, 16, RGB(220, 60, 60));
    AddSquareImage(FDisplay->UserImages(), 2, 16, RGB(60, 160, 60));
    TQzListBox* checks = List(form, "Checks", TRect{10, 30, 160, 170}, 6, "Fruit ");
    checks->SetModeSelection(lmsCheck);
    checks->SetAllowGrayed(true);
    // Marks written as texts of their own, not the package's labels.
    checks->Checks()->SetStyle(cksText);
    TQzCheckText& marks = *checks->Checks()->Text();
    for (TQzMemoryLabel* id : {marks.UnCheckedId(), marks.GrayedId(), marks.CheckedId()}) id->SetId(-1);
    marks.SetUnChecked("-");
    marks.SetGrayed("?");
    marks.SetChecked("X");
    marks.SetBox(true);
    checks->Images()->SetVisible(true);
    for (Integer i = 0; i < 6; ++i) checks->Items()->Items(i)->Image()->SetImage("User", 1 + i % 2);
    checks->Items()->Items(3)->SetEnabled(false);
    checks->SetValue(String("10213141"));

    TQzListBox* columns = List(form, "Columns", TRect{170, 30, 330, 100}, 11, "Col ");
    columns->SetColumns(2);
    columns->SetValue(String("6"));

    TQzListBox* multi = List(form, "Multi", TRect{340, 30, 450, 170}, 5, "Pick ");
    multi->SetModeSelection(lmsMulti);
    multi->SetValue(String("13"));

    ShowAndSettle(form);
    for (TQzListBox* list : {checks, columns, multi}) list->UpdateState();
    checks->SetFocus();
    ProcessPendingMessages();
    EXPECT_EQ(columns->ScrollMode(), 1);
    EXPECT_EQ(checks->Items()->Items(1)->State(), cksGrayed);
    TDriver driver(*form);
    std::unique_ptr<TBitmap> picture = driver.Capture("Form1");
    EXPECT_TRUE(MatchesReferencePicture(*picture, "list_boxes"));
}

}  // namespace
