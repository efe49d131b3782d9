// The controls on ControlSheet's sheets, used through the driver by name as a
// person would: tabs and the panel menu choose sheets, the caption buttons
// size the window, and the check boxes, radio group, list box and edits take
// what they are given.
#include <chrono>
#include <thread>
#include <vector>

#include "control_sheet_fixture.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_grid_state.h"
#include "lib/controls/menu_item.h"
#include "lib/entry/edit.h"
#include "lib/lists/list_box.h"
#include "lib/panels/page_control.h"
#include "lib/panels/tab_items.h"
#include "lib/panels/tab_sheet.h"
#include "platform/controls/core/application.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/windows/headless_backend.h"

namespace {

// Answers the sheet's own Id, not its place among the tabs, and -1 when no sheet is shown. The
// first shown sheet is taken.
Integer ShownSheetId(TQzPageControl& pages) {
    for (TQzTabSheet* sheet : pages.Pages())
        if (sheet->PageShown()) return sheet->Id();
    return -1;
}

// The sums are halved as integers, so edges 10 and 15 give 12, still inside the rectangle.
TPoint CentreOf(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace

class ControlSheetControlsTest : public ControlSheetTest {
protected:
    // The sheet of the tab at `value` in tab order, as its page item shows it.
    void ShowTab(Integer value) {
        // The first item of the panel menu holds the pages, and its sub-items are indexed by tab
        // value. Clicking through the item object needs no open sub-menu and no pointer.
        TQzMenuItem* pages = Sheet->QzPanelMenu1->Items()->Items(0);
        pages->Items(value)->Click();
        TDriver::Settle();
        // A failed assertion leaves only this helper and not the test that called it, so the
        // checks after the call still run.
        ASSERT_EQ(Sheet->PageControl->Value().AsInteger(), value);
    }
    // Opens the panel menu's item `index` and clicks its sub-item `subIndex`.
    void ChooseFromPanelMenu(int index, int subIndex) {
        TQzMenuItem* root = Sheet->QzPanelMenu1->Items();
        // The item's rectangle is in the panel menu's own coordinates, which is what the driver's
        // click by path is given.
        Driver->Click("Form1/QzPanelMenu1", CentreOf(ShiftedItemRect(root, index)));
        TDriver::Settle();
        TQzMenuItem* item = root->Items(index);
        // The window is looked up only after settling, once the click has been handled, and it
        // must exist before its coordinates can be converted.
        ASSERT_NE(item->Grid().GridWindow, nullptr) << "the sub-menu did not open";
        // The sub-item's rectangle is relative to the pop-up's window, while the display is
        // clicked in screen coordinates, so the point is converted first.
        const TPoint at = item->Grid().GridWindow->ClientToScreen(CentreOf(ShiftedItemRect(item, subIndex)));
        Driver->Display().Click(at.X, at.Y);
        TDriver::Settle();
    }
};

TEST_F(ControlSheetControlsTest, ClickedTabsShowTheirSheets) {
    struct TCase {
        Integer Tab;
        Integer ShownId;
    };
    TQzPageControl& pages = *Sheet->PageControl;
    // Tab order and sheet Ids differ: tab 2 shows the sheet with Id 0 and tab 0 the one with Id 2,
    // while tabs 6 and 1 match their Ids. Checking both numbers catches a tab that is selected but
    // shows the wrong sheet.
    for (const TCase& c : {TCase{2, 0}, TCase{6, 6}, TCase{1, 1}, TCase{0, 2}}) {
        SCOPED_TRACE(c.Tab);
        Driver->Click("Form1/PageControl", CentreOf(pages.GetTabRect(pages.Tabs()->Items(c.Tab))));
        TDriver::Settle();
        EXPECT_EQ(pages.Value().AsInteger(), c.Tab);
        EXPECT_EQ(ShownSheetId(pages), c.ShownId);
    }
}

TEST_F(ControlSheetControlsTest, ThePanelMenuChoosesSheetsAndConfigurations) {
    ChooseFromPanelMenu(0, 5);  // "ProgressBars"
    EXPECT_EQ(Sheet->PageControl->Value().AsInteger(), 5);
    EXPECT_EQ(ShownSheetId(*Sheet->PageControl), 5);

    ChooseFromPanelMenu(1, 1);  // "Configuration 2"
    // The configurations exclude each other: choosing the second has to check its item and leave
    // the first unchecked.
    EXPECT_TRUE(Sheet->QzPanelMenu1->Items()->Items(1)->Items(1)->Checked());
    EXPECT_FALSE(Sheet->QzPanelMenu1->Items()->Items(1)->Items(0)->Checked());
    // The menu's check marks alone would not show that the colours changed, so a label's colour
    // reference is read as well.
    EXPECT_EQ(Sheet->Label2->Text()->SetColText()->Name(), "sc01");
}

// The panel menu shows pictures only: the pointer over each tells what it does.
TEST_F(ControlSheetControlsTest, ThePanelMenusPicturesTellWhatTheyDo) {
    struct TCase {
        int Index;
        const char* Hint;
    };
    const TCase cases[] = {{0, "Pages"}, {1, "Colour configurations"}, {2, "Close the program"}};
    TQzMenuItem* root = Sheet->QzPanelMenu1->Items();
    for (const TCase& c : cases) {
        // The display takes screen coordinates, so the item's centre is converted from the menu's
        // own. The pointer only moves there, because a click would carry out the item, and the
        // last one closes the program.
        const TPoint at = Driver->ScreenPoint("Form1/QzPanelMenu1", CentreOf(ShiftedItemRect(root, c.Index)));
        Driver->Display().MouseMove(at.X, at.Y);
        TDriver::Settle();
        EXPECT_EQ(Application->Hint(), c.Hint) << c.Index;
    }
    EXPECT_TRUE(Sheet->QzPanelMenu1->ShowHint());
}

TEST_F(ControlSheetControlsTest, CaptionButtonsSizeTheWindow) {
    // The window's state carries over from click to click. QzSpeedButton4 has to find the window
    // maximised for its return to wsNormal to mean anything, so the order of the three steps
    // matters.
    Driver->Click("Form1/QzSpeedButton2");
    TDriver::Settle();
    EXPECT_EQ(Sheet->WindowState(), wsMaximized);
    Driver->Click("Form1/QzSpeedButton4");
    TDriver::Settle();
    EXPECT_EQ(Sheet->WindowState(), wsNormal);
    Driver->Click("Form1/QzSpeedButton1");
    TDriver::Settle();
    EXPECT_EQ(Sheet->WindowState(), wsMinimized);
}

TEST_F(ControlSheetControlsTest, CheckBoxesToggleWhenClicked) {
    struct TCase {
        Integer Tab;
        const char* Path;
    };
    const TCase cases[] = {{2, "Form1/CheckBox1"}, {3, "Form1/CheckBox2"}, {3, "Form1/CheckBox3"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // The boxes stand on different sheets, and each one's sheet has to be shown before the
        // driver can click it.
        ShowTab(c.Tab);
        auto& box = Driver->Find<TQzCheckBox>(c.Path);
        // The starting state is read, not assumed. A box that starts unchecked must go to checked
        // and back, and one that starts checked the other way, so two clicks leave it as it was
        // found.
        const bool before = box.Checked();
        Driver->Click(c.Path);
        TDriver::Settle();
        EXPECT_NE(box.Checked(), before);
        Driver->Click(c.Path);
        TDriver::Settle();
        EXPECT_EQ(box.Checked(), before);
    }
}

TEST_F(ControlSheetControlsTest, TheRadioGroupAndTheListTakeTheClickedItem) {
    ShowTab(3);
    auto& radios = Driver->Find<TQzRadioGroup>("Form1/RadioGroup1");
    // The group's value is the index of the chosen item, counted from 0, so a click in the
    // rectangle of item 2 must give 2. The list box below follows the same rule with item 3.
    Driver->Click("Form1/RadioGroup1", CentreOf(radios.ItemRect(2)));
    TDriver::Settle();
    EXPECT_EQ(radios.Value().AsInteger(), 2);

    auto& list = Driver->Find<TQzListBox>("Form1/ListBox1");
    Driver->Click("Form1/ListBox1", CentreOf(list.ItemRect(3)));
    TDriver::Settle();
    EXPECT_EQ(list.Value().AsInteger(), 3);
}

TEST_F(ControlSheetControlsTest, TheEditsTakeTypedText) {
    ShowTab(2);
    for (const char* path : {"Form1/Edit1", "Form1/Edit2"}) {
        SCOPED_TRACE(path);
        auto& edit = Driver->Find<TQzEdit>(path);
        // The edit is emptied first, so that the value can equal the typed text exactly.
        edit.SetValue("");
        Driver->TypeInto(path, "Orvanta");
        // Tab moves on from the edit before the value is read, so the check covers the text as it
        // stands once entry is over.
        Driver->Press(VK_TAB);
        TDriver::Settle();
        EXPECT_EQ(edit.Value().AsString(), "Orvanta");
    }
}

namespace {

// The two indeterminate bars run: each one's picture moves on while shown.
TEST_F(ControlSheetControlsTest, TheIndeterminateBarsMove) {
    ShowTab(5);
    for (const char* path : {"Form1/ProgressBar1", "Form1/ProgressBar2"}) {
        // Each call captures the bar afresh and copies its pixels row by row, so two results can
        // be compared whole.
        const auto pixels = [&] {
            std::unique_ptr<TBitmap> picture = Driver->Capture(path);
            std::vector<TColor> all;
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x) all.push_back(picture->Canvas()->Pixels(x, y));
            return all;
        };
        const std::vector<TColor> first = pixels();
        bool moved = false;
        // Waits in steps of 20 ms, at most 100 of them, so a bar that stands still fails after
        // about two seconds plus the time the captures take. A moving bar ends the wait at the
        // first picture that differs.
        for (int wait = 0; wait < 100 && !moved; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            TDriver::Settle();
            moved = pixels() != first;
        }
        EXPECT_TRUE(moved) << path;
    }
}

}  // namespace
