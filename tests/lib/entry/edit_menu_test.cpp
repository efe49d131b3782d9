/*
 * Checks the popup menu an edit makes for itself: its commands and their order, when each is
 * enabled, and what a click does to the text and the clipboard. MenuOf fetches the menu and runs
 * its popup handler by hand, so the items take their state from the edit as it is then, and
 * Command finds an item by its tag. The edit makes the menu anew on each request, so the tests
 * fetch it again for each state they look at.
 */
#include <vector>

#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/text_references.h"
#include "platform/controls/core/clipboard_object.h"
#include "platform/controls/core/menus.h"
#include "tests/lib/entry/edit_fixture.h"

namespace {

class EditMenuTest : public EditTest {
protected:
    // The edit's own menu as it would come up now.
    static TQzPopupMenu* MenuOf(TQzCustomEdit& edit) {
        // The cast gives null when there is no menu or one of another class, and null is passed on
        // to the caller.
        auto* menu = dynamic_cast<TQzPopupMenu*>(edit.GetPopupMenu());
        if (menu && menu->OnPopup) menu->OnPopup(menu);
        return menu;
    }
    static TQzMenuItem* Command(TQzPopupMenu& menu, TQzEditMenuItem command) {
        // Separators are left out by their caption, so one that shares a tag with a command is not
        // taken for it. The result is null when no item matches.
        for (int i = 0; i < menu.Items()->Count(); ++i)
            if (menu.Items()->Items(i)->Tag() == command && menu.Items()->Items(i)->Caption() != "-")
                return menu.Items()->Items(i);
        return nullptr;
    }
    // Answers in the fixed order of the list below, which the expected vectors follow. Each
    // command must exist, as the result of Command is used unchecked.
    static std::vector<bool> Enabled(TQzPopupMenu& menu) {
        std::vector<bool> enabled;
        for (const TQzEditMenuItem command : {emiUndo, emiCut, emiCopy, emiPaste, emiDelete, emiSelectAll})
            enabled.push_back(Command(menu, command)->Enabled());
        return enabled;
    }
};

}  // namespace

TEST_F(EditMenuTest, TheOwnMenuHoldsSevenCommandsAndTwoSeparators) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form);
    TQzPopupMenu* menu = MenuOf(*edit);
    ASSERT_NE(menu, nullptr);
    std::vector<Integer> labels;
    std::vector<String> separators;
    for (int i = 0; i < menu->Items()->Count(); ++i) {
        TQzMenuItem* item = menu->Items()->Items(i);
        if (item->Caption() == "-") separators.push_back(std::to_string(i));
        else labels.push_back(item->CaptionId()->Id());
    }
    EXPECT_EQ(labels, (std::vector<Integer>{41, 37, 38, 40, 106, 107}));
    // Undo stands at 0, the four clipboard and delete commands at 2 to 5, and Select All at 7,
    // with lines between the groups.
    EXPECT_EQ(separators, (std::vector<String>{"1", "6"}));
    EXPECT_FALSE(Command(*menu, emiUndo)->CheckValuesPending()) << "undo takes the typing back";
    EXPECT_TRUE(Command(*menu, emiCut)->CheckValuesPending());
    TQzPopupMenu* again = MenuOf(*edit);
    EXPECT_EQ(edit->AutoPopupMenu(), again) << "made anew on each call";
}

TEST_F(EditMenuTest, CommandsAreEnabledByTheTextAndDoTheirWork) {
    TForm* form = NewForm();
    TQzEdit* edit = NewEdit(form);
    edit->SetValue(Variant("Delft"));
    Focus(edit);
    // Whatever an earlier program or test left there would enable Paste.
    Clipboard()->Clear();
    // Undo, Cut, Copy, Paste, Delete, Select All.
    EXPECT_EQ(Enabled(*MenuOf(*edit)), (std::vector<bool>{false, true, true, false, true, false}))
        << "all selected on entry";
    // End drops the selection made on entry, so Cut, Copy and Delete go off, and the typed "s"
    // gives Undo something to take back.
    Press(VK_END);
    Type("s");
    EXPECT_EQ(Enabled(*MenuOf(*edit)), (std::vector<bool>{true, false, false, false, false, true}));
    Command(*MenuOf(*edit), emiUndo)->Click();
    Settle();
    EXPECT_EQ(edit->Text(), "Delft");
    // Selects "De", so Cut leaves "lft" and puts the two letters on the clipboard, which in turn
    // enables Paste.
    edit->SetSelStart(0);
    edit->SetSelLength(2);
    Command(*MenuOf(*edit), emiCut)->Click();
    Settle();
    EXPECT_EQ(edit->Text(), "lft");
    EXPECT_EQ(Clipboard()->AsText(), "De");
    EXPECT_TRUE(Command(*MenuOf(*edit), emiPaste)->Enabled());
    Command(*MenuOf(*edit), emiSelectAll)->Click();
    Command(*MenuOf(*edit), emiDelete)->Click();
    Settle();
    EXPECT_EQ(edit->Text(), "");
    edit->SetReadOnly(true);
    // With text on the clipboard, being read-only is what keeps Paste off.
    Clipboard()->SetAsText("x");
    EXPECT_FALSE(Command(*MenuOf(*edit), emiPaste)->Enabled()) << "read-only";
}
