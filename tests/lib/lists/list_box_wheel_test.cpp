// The mouse wheel over a list box with the window's own scroll bar: the list
// under the pointer scrolls by the system's lines per notch, whether or not
// it has the focus.
#include "lib/foundation/runtime/mouse_wheel.h"
#include "tests/lib/lists/lists_fixture.h"

namespace {

class ListBoxWheel : public ListsTest {
protected:
    // Forty items in a list that shows a few of them.
    TQzListBox* LongList(TWinControl* parent, int left) {
        TQzListBox* list = NewList(parent, {}, 150, 100);
        list->SetLeft(left);
        list->Items()->BeginUpdate();
        for (int i = 0; i < 40; ++i) {
            TQzStateItem* item = list->Items()->Add();
            item->SetValue("v" + std::to_string(i));
            item->SetDescription("Item " + std::to_string(i));
        }
        list->Items()->EndUpdate();
        Settle();
        return list;
    }
};

TEST_F(ListBoxWheel, TheListUnderThePointerScrollsFocusedOrNot) {
    TForm* form = NewForm(100, 100, 400, 200);
    TQzListBox* focused = LongList(form, 10);
    TQzListBox* other = LongList(form, 200);
    ASSERT_EQ(other->VertScrollBar()->Style(), sbsWindows);
    focused->SetFocus();
    Settle();
    const Integer lines = WheelScrollLines();
    ASSERT_GT(lines, 0);

    MoveTo(*other, 50, 50);
    Display->Wheel(-WHEEL_DELTA);
    Settle();
    EXPECT_EQ(other->TopIndex(), lines) << "the list without the focus";
    EXPECT_EQ(focused->TopIndex(), 0);

    MoveTo(*focused, 50, 50);
    Display->Wheel(-2 * WHEEL_DELTA);
    Settle();
    EXPECT_EQ(focused->TopIndex(), 2 * lines) << "the focused list, two notches";
    Display->Wheel(WHEEL_DELTA);
    Settle();
    EXPECT_EQ(focused->TopIndex(), lines) << "back one notch";
    EXPECT_EQ(other->TopIndex(), lines);
}

}  // namespace
