/*
 * Checks menus from the item tree up to the popup window and the form file. Tests build trees with
 * NewItem, whose items write their clicks to the shared EventLog, and then edit the tree, press
 * shortcuts or open the menu with the mouse. An open popup runs its own message loop, so clicks
 * and keys are queued first and handled when Settle runs. The log then shows which items ran and
 * in what order. The last tests load a menu from form text and write one out again, with a
 * published form class linking names in the text to fields and methods.
 */
#include "platform/classes/properties.h"
#include "platform/controls/core/data_module.h"
#include "platform/controls/core/menu_popup_window.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/stock/button.h"
#include "platform/rtl/shortcuts.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

class TMenuTest : public TControlsTest {
protected:
    // A key stroke waiting for the window system. A popup menu runs its own
    // message loop: everything it is to see must be queued before it opens.
    void Queue(Word key) {
        Display->KeyDown(key);
        Display->KeyUp(key);
    }
    // An item owned by `owner`, captioned and logging its clicks.
    static TMenuItem* NewItem(TComponent* owner, const String& caption, TMenuItem* parent = nullptr) {
        // The owner decides who frees the item, and the parent just gives it a place in a menu.
        // Without a parent the item stays loose until a test adds it. The handler keeps its own
        // copy of the caption.
        auto* item = new TMenuItem(owner);
        item->SetCaption(caption);
        item->OnClick = [caption](TObject*) { EventLog().push_back("click " + caption); };
        if (parent) parent->Add(item);
        return item;
    }
    // Gives the direct children in order, with the accelerator marks left in, so one comparison
    // checks both content and position.
    static std::vector<String> Captions(const TMenuItem* parent) {
        std::vector<String> captions;
        for (int i = 0; i < parent->Count(); ++i) captions.push_back(parent->Items(i)->Caption());
        return captions;
    }
};

}  // namespace

TEST_F(TMenuTest, TheTreeIsEditedInPlace) {
    TForm* form = NewForm();
    // The menu is a local owned by the form. It is destroyed as the test body ends, while the form
    // still exists.
    TPopupMenu menu(form);
    TMenuItem* root = menu.Items();
    TMenuItem* file = NewItem(form, "&File", root);
    TMenuItem* edit = NewItem(form, "&Edit", root);
    TMenuItem* view = new TMenuItem(form);
    view->SetCaption("&View");
    // Index 1 puts View between the two others and moves Edit from 1 to 2.
    root->Insert(1, view);
    EXPECT_EQ(Captions(root), (std::vector<String>{"&File", "&View", "&Edit"}));
    EXPECT_EQ(view->Parent(), root);
    EXPECT_EQ(root->IndexOf(edit), 2);
    EXPECT_EQ(root->Find("edit"), edit);  // accelerator marks and case do not count

    // Moves an item among its siblings: Edit goes from the end to the front, and the others shift
    // back by one.
    edit->SetMenuIndex(0);
    EXPECT_EQ(Captions(root), (std::vector<String>{"&Edit", "&File", "&View"}));
    // Remove takes the item out by pointer and Delete below by position. Neither frees it: both
    // items still exist with no parent, and the test deletes them itself.
    root->Remove(view);
    EXPECT_EQ(view->Parent(), nullptr);
    EXPECT_EQ(root->Count(), 2);
    root->Delete(0);
    EXPECT_EQ(Captions(root), (std::vector<String>{"&File"}));
    delete view;
    delete edit;

    // Freeing an item takes it out of its parent; freeing a parent frees its children.
    TMenuItem* open = NewItem(form, "Open", file);
    NewItem(form, "Close", file);
    delete open;
    EXPECT_EQ(Captions(file), (std::vector<String>{"Close"}));
    // Two components are left to go with File: the item itself and Close. Open was freed before
    // the count was taken, so the total falls by 2.
    const int owned = form->ComponentCount();
    delete file;
    EXPECT_EQ(root->Count(), 0);
    EXPECT_EQ(form->ComponentCount(), owned - 2);
}

TEST_F(TMenuTest, BadEditsRaiseAndLeaveTheTreeAsItWas) {
    TForm* form = NewForm();
    TPopupMenu menu(form);
    TMenuItem* root = menu.Items();
    TMenuItem* a = NewItem(form, "A", root);
    TMenuItem* b = NewItem(form, "B", root);
    // B gets a group above the default, so that a later attempt to lower it can fail and the old
    // value can be checked.
    b->SetGroupIndex(3);
    TMenuItem* stranger = NewItem(form, "Stranger");
    struct TCase {
        const char* what;
        std::function<void()> edit;
        const char* message;
    };
    // The root has two items, so index 2 is the first one past the end. The group case comes last
    // because it changes A: with A at 3, B may not drop to 1. Setting A to 3 does not disturb B,
    // which is at 3 already.
    const TCase cases[] = {
        {"inserting an item twice", [&] { root->Add(a); }, "Menu inserted twice"},
        {"inserting past the end", [&] { root->Insert(5, stranger); }, "Menu index out of range"},
        {"deleting past the end", [&] { root->Delete(2); }, "Menu index out of range"},
        {"deleting below 0", [&] { root->Delete(-1); }, "Menu index out of range"},
        {"removing a stranger", [&] { root->Remove(stranger); }, "Sub-menu is not in menu"},
        {"a group lower than an earlier sibling's", [&] { a->SetGroupIndex(3), b->SetGroupIndex(1); },
         "GroupIndex cannot be less than a previous menu item's GroupIndex"},
    };
    for (const TCase& c : cases) {
        // A case that raises nothing is reported by name, and the loop carries on with the rest.
        // Just EMenuError is caught here, so an error of another type is not taken for the
        // expected one.
        try {
            c.edit();
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const EMenuError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
    }
    // After all the failed edits the root holds the same two items, the stranger has no parent,
    // and B keeps its group of 3.
    EXPECT_EQ(Captions(root), (std::vector<String>{"A", "B"}));
    EXPECT_EQ(stranger->Parent(), nullptr);
    EXPECT_EQ(b->GroupIndex(), 3);
}

// Groups may stay level or rise from one sibling to the next. Adding an item with a lower group
// raises the new item, and raising an earlier item pulls the later ones up with it.
TEST_F(TMenuTest, GroupsNeverDecreaseAlongTheSiblings) {
    TForm* form = NewForm();
    TPopupMenu menu(form);
    TMenuItem* root = menu.Items();
    TMenuItem* five = NewItem(form, "five", root);
    five->SetGroupIndex(5);
    TMenuItem* two = NewItem(form, "two");
    two->SetGroupIndex(2);
    root->Add(two);
    EXPECT_EQ(two->GroupIndex(), 5);  // raised to the group before it
    TMenuItem* first = NewItem(form, "first");
    root->Insert(0, first);
    // Five and Two both stood at 5, below the new 7, so both are raised to 7.
    first->SetGroupIndex(7);  // raises the later ones
    EXPECT_EQ(five->GroupIndex(), 7);
    EXPECT_EQ(two->GroupIndex(), 7);
}

TEST_F(TMenuTest, ARadioItemUnchecksTheOtherRadioItemsOfItsGroup) {
    TForm* form = NewForm();
    TPopupMenu menu(form);
    TMenuItem* root = menu.Items();
    // Makes an item that takes part in the exclusive choice of its group. The radio flag matters
    // as much as the group, which the plain item below shows by sharing a group without the flag.
    auto radio = [&](const String& caption, int group) {
        TMenuItem* item = NewItem(form, caption, root);
        item->SetGroupIndex(group);
        item->SetRadioItem(true);
        return item;
    };
    TMenuItem* left = radio("left", 1);
    TMenuItem* right = radio("right", 1);
    TMenuItem* plain = NewItem(form, "plain", root);
    plain->SetGroupIndex(1);
    TMenuItem* other = radio("other", 2);
    left->SetChecked(true);
    plain->SetChecked(true);
    other->SetChecked(true);
    // Checking Right may uncheck Left alone: same group and both radio items. The plain item lacks
    // the flag and Other has group 2, so both stay checked.
    right->SetChecked(true);
    EXPECT_FALSE(left->Checked());
    EXPECT_TRUE(right->Checked());
    EXPECT_TRUE(plain->Checked());  // not a radio item
    EXPECT_TRUE(other->Checked());  // another group
    // Turning a checked item into a radio item applies the rule too.
    plain->SetRadioItem(true);
    EXPECT_FALSE(right->Checked());
}

TEST_F(TMenuTest, ClickRespectsEnabledAndAutoCheck) {
    TForm* form = NewForm();
    TMenuItem* item = NewItem(form, "Bold");
    item->SetAutoCheck(true);
    item->Click();
    EXPECT_TRUE(item->Checked());
    item->Click();
    EXPECT_FALSE(item->Checked());
    // Disabled, the item neither toggles nor calls its handler, so three clicks leave two entries
    // in the log.
    item->SetEnabled(false);
    item->Click();
    EXPECT_FALSE(item->Checked());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"click Bold", "click Bold"}));
}

// Save is a level below File, so finding it from the menu takes a search through the whole tree.
// Each item has a command number of its own, while a shortcut is there only if it was set.
TEST_F(TMenuTest, ItemsAreFoundByCommandAndShortCut) {
    TForm* form = NewForm();
    TPopupMenu menu(form);
    TMenuItem* file = NewItem(form, "File", menu.Items());
    TMenuItem* save = NewItem(form, "Save", file);
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    EXPECT_NE(file->Command(), save->Command());
    EXPECT_EQ(menu.FindItem(save->Command(), fkCommand), save);
    EXPECT_EQ(menu.FindItem(TextToShortCut("Ctrl+S"), fkShortCut), save);
    EXPECT_EQ(menu.FindItem(TextToShortCut("Ctrl+Q"), fkShortCut), nullptr);
    // File has no shortcut. If 0 were compared like a real key, File would match it.
    EXPECT_EQ(menu.FindItem(0, fkShortCut), nullptr);  // no shortcut is no key
}

TEST_F(TMenuTest, TheFormsPopupMenuRunsItsShortCutsFromAnyOfItsControls) {
    TForm* form = NewForm();
    auto* box = new TFocusBox(form);
    box->SetParent(form);
    box->OnKeyDown = [](TObject*, Word& key, TShiftState) { EventLog().push_back("key " + std::to_string(key)); };
    auto* menu = new TPopupMenu(form);
    form->SetPopupMenu(menu);
    TMenuItem* file = NewItem(form, "File", menu->Items());
    TMenuItem* save = NewItem(form, "Save", file);
    save->SetShortCut(TextToShortCut("Ctrl+S"));
    TMenuItem* print = NewItem(form, "Print", file);
    print->SetShortCut(TextToShortCut("Ctrl+P"));
    // A disabled item still has its shortcut, and the test shows that such a match must not use up
    // the key.
    print->SetEnabled(false);
    form->Show();
    Settle();
    // Keys go to the focused control, so without this the log could not show what the menu left
    // over.
    ASSERT_TRUE(box->Focused());
    EventLog().clear();
    // Ctrl is held around the key and is a key stroke itself, which the box sees as 17. The letter
    // follows as a second key, and just this one can be a shortcut.
    auto ctrl = [&](Word key) {
        Display->KeyDown(VK_CONTROL);
        Press(key);
        Display->KeyUp(VK_CONTROL);
        Settle();
    };
    ctrl('S');
    // A disabled item leaves the key to the control.
    ctrl('P');
    // Ctrl+S gives 17 and then the click, with no 83 for the S, as the shortcut used it up. Ctrl+P
    // gives 17 and 80, because Print is disabled.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"key 17", "click Save", "key 17", "key 80"}));

    // The form's OnShortCut sees a key the menus leave and may keep it.
    EventLog().clear();
    form->OnShortCut = [](TMessage& message, bool& handled) {
        // The handler is asked about Ctrl as well and leaves it alone, so 17 still reaches the
        // box. For P it sets handled, and the 80 seen before is gone.
        handled = message.WParam == 'P';
        if (handled) EventLog().push_back("form took it");
    };
    ctrl('P');
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"key 17", "form took it"}));

    // A freed menu is no longer the form's.
    delete menu;
    // Deleting the menu must clear the form's reference, or the next key would be looked up in a
    // freed object.
    EXPECT_EQ(form->PopupMenu(), nullptr);
}

TEST_F(TMenuTest, AKeyUsedAsAShortCutDoesNotAlsoTypeItsCharacter) {
    TForm* form = NewForm();
    auto* box = new TFocusBox(form);
    box->SetParent(form);
    box->OnKeyPress = [](TObject*, char32_t& key) { EventLog().push_back("char " + std::to_string(key)); };
    auto* button = new TButton(form);
    // The button answers to Alt+S as well, through its caption. If the character of a used key
    // still went through, the log would show the button after the menu item.
    button->SetCaption("&Save");
    button->SetTop(50);
    button->OnClick = [](TObject*) { EventLog().push_back("button"); };
    button->SetParent(form);
    auto* menu = new TPopupMenu(form);
    form->SetPopupMenu(menu);
    NewItem(form, "Save", menu->Items())->SetShortCut(TextToShortCut("Alt+S"));
    // A shortcut without a modifier, on a key that would normally type a letter.
    NewItem(form, "Find", menu->Items())->SetShortCut(TextToShortCut("F"));
    form->Show();
    Settle();
    ASSERT_TRUE(box->Focused());
    EventLog().clear();
    Display->KeyDown(VK_MENU);
    Press('S');
    Display->KeyUp(VK_MENU);
    Press('F');
    Press('G');
    // The S neither types nor presses the button, and the F leaves no 102. G is no shortcut and
    // types its lower-case letter, 103, which shows that dropping the character ends with the key
    // it belongs to.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"click Save", "click Find", "char 103"}));
}

TEST_F(TMenuTest, AShortCutThatTypesNothingLeavesTheCharactersQueuedAfterIt) {
    TForm* form = NewForm();
    auto* box = new TFocusBox(form);
    box->SetParent(form);
    box->OnKeyPress = [](TObject*, char32_t& key) { EventLog().push_back("char " + std::to_string(key)); };
    auto* menu = new TPopupMenu(form);
    form->SetPopupMenu(menu);
    TMenuItem* refresh = NewItem(form, "Refresh", menu->Items());
    refresh->SetShortCut(TextToShortCut("F5"));
    // What the shortcut's handler puts in the queue is not the key's own.
    refresh->OnClick = [box](TObject*) {
        EventLog().push_back("click Refresh");
        // Posted from inside the handler, so the character is waiting in the queue just after the
        // shortcut has run.
        PostMessage(box->Handle(), WM_CHAR, 'z', 0);
    };
    form->Show();
    Settle();
    ASSERT_TRUE(box->Focused());
    EventLog().clear();
    Press(VK_F5);
    // F5 types no character, so there is none to drop. Code that threw away the next character
    // after any shortcut would lose this 'z', which is 122.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"click Refresh", "char 122"}));
}

TEST_F(TMenuTest, ARightClickPopsUpTheControlsMenuAndTheChosenItemRuns) {
    TForm* form = NewForm();
    auto* box = new TFocusBox(form);
    // The box covers 10 to 110 across and 10 to 60 down in the form. The clicks at 100 + 30 are
    // screen positions, 30 pixels into a form that stands at 100, 100, and so hit the box.
    box->SetBounds(10, 10, 100, 50);
    box->SetParent(form);
    auto* popup = new TPopupMenu(form);
    popup->OnPopup = [](TObject*) { EventLog().push_back("popup"); };
    NewItem(form, "Cut", popup->Items());
    NewItem(form, "-", popup->Items());
    TMenuItem* paste = NewItem(form, "Paste", popup->Items());
    box->SetPopupMenu(popup);
    form->Show();
    Settle();
    EventLog().clear();

    // Down skips the separator; Enter runs the item once the menu is gone.
    Display->Click(100 + 30, 100 + 30, rmbRight);
    // The first Down makes Cut hot and the second goes past the separator to Paste. All keys are
    // queued before Settle, because the menu's own loop runs inside it.
    Queue(VK_DOWN);
    Queue(VK_DOWN);
    Queue(VK_RETURN);
    Settle();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"popup", "click Paste"}));
    // The menu remembers the control it was opened for, even after it has closed.
    EXPECT_EQ(popup->PopupComponent(), box);

    // Escape closes it without running anything; so does a click elsewhere.
    EventLog().clear();
    Display->Click(100 + 30, 100 + 30, rmbRight);
    Queue(VK_ESCAPE);
    // The second opening is ended by a click at 900, 900, well away from the menu. Both openings
    // are logged, and no item runs.
    Display->Click(100 + 30, 100 + 30, rmbRight);
    Display->Click(900, 900);
    Settle();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"popup", "popup"}));

    // A click on the first row chooses it; disabled items cannot be chosen.
    EventLog().clear();
    // With Paste disabled and the separator skipped, the two Downs cannot reach anything past Cut.
    paste->SetEnabled(false);
    Display->Click(100 + 30, 100 + 30, rmbRight);
    Queue(VK_DOWN);
    Queue(VK_DOWN);
    // The menu opens at the mouse position, so a point 30 to the right and 7 below it lies in the
    // first row.
    Display->Click(100 + 30 + 30, 100 + 30 + 3 + 4);
    Settle();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"popup", "click Cut"}));

    // Without AutoPopup a right click shows nothing.
    EventLog().clear();
    // The menu stays assigned to the box and is merely not opened by the mouse. OnPopup does not
    // run either, so the log stays empty.
    popup->SetAutoPopup(false);
    Display->Click(100 + 30, 100 + 30, rmbRight);
    Settle();
    EXPECT_TRUE(EventLog().empty());

    // A freed menu is forgotten by the control.
    delete popup;
    EXPECT_EQ(box->PopupMenu(), nullptr);
}

// A thread hook sees the menu loop wait (WM_ENTERIDLE with MSGF_MENU) and
// end (WM_MENUSELECT with 0xFFFF and no menu), which is how a program tells
// that a menu of the platform is open.
TEST_F(TMenuTest, TheMenuLoopTellsWhenItWaitsAndWhenItEnds) {
    TForm* form = NewForm();
    auto* popup = new TPopupMenu(form);
    NewItem(form, "Cut", popup->Items());
    form->SetPopupMenu(popup);
    form->Show();
    Settle();
    std::vector<std::string> seen;
    THeadlessBackend* display = Display;
    HHOOK hook = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](int code, WPARAM wParam, LPARAM lParam) {
            const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
            // The loop can report that it is idle many times over. Checking the last entry records
            // a run of reports once, and Escape is sent just that once too. No key is queued
            // beforehand, so the loop really has to run dry and say so.
            if (call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU && (seen.empty() || seen.back() != "idle")) {
                seen.push_back("idle");
                // The user presses Escape while the menu waits.
                display->KeyDown(VK_ESCAPE);
                display->KeyUp(VK_ESCAPE);
            }
            // This pair of values is how the platform says that the menu has closed, as opposed to
            // a selection moving from item to item.
            if (call->message == WM_MENUSELECT && HIWORD(call->wParam) == 0xFFFF && call->lParam == 0)
                seen.push_back("end");
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        0);
    Display->Click(100 + 30, 100 + 30, rmbRight);
    Settle();
    // The hook refers to the local list, so it is removed before the test body ends.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(seen, (std::vector<std::string>{"idle", "end"}));
}

TEST_F(TMenuTest, ASubmenuOpensBesideItsItemAndClosesALevelAtATime) {
    TForm* form = NewForm();
    auto* popup = new TPopupMenu(form);
    TMenuItem* align = NewItem(form, "Align", popup->Items());
    NewItem(form, "Left", align);
    NewItem(form, "Right", align);
    NewItem(form, "Plain", popup->Items());
    form->SetPopupMenu(popup);
    form->Show();
    Settle();
    EventLog().clear();
    // Right opens the submenu on its first item; Enter runs the hot one.
    Display->Click(100 + 50, 100 + 50, rmbRight);
    // Down makes Align hot and Right opens its submenu with Left hot. The next Down moves to the
    // item named Right, which Enter runs.
    Queue(VK_DOWN);
    Queue(VK_RIGHT);
    Queue(VK_DOWN);
    Queue(VK_RETURN);
    Settle();
    // Escape leaves the submenu only; Down then moves in the first level.
    Display->Click(100 + 50, 100 + 50, rmbRight);
    // The same start, but Escape goes back to Align in the first level. Down then reaches Plain.
    // Had Escape closed everything, Plain could not have run.
    Queue(VK_DOWN);
    Queue(VK_RIGHT);
    Queue(VK_ESCAPE);
    Queue(VK_DOWN);
    Queue(VK_RETURN);
    Settle();
    // Enter on an item with children opens them instead of running it.
    Display->Click(100 + 50, 100 + 50, rmbRight);
    // The first Enter opens the submenu on Left, and the second runs Left.
    Queue(VK_DOWN);
    Queue(VK_RETURN);
    Queue(VK_RETURN);
    Settle();
    // Align has a click handler like the others but is missing from the log, since an item with
    // children opens instead of running.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"click Right", "click Plain", "click Left"}));
}

TEST_F(TMenuTest, AWindowlessControlsMenuComesBeforeItsParents) {
    TForm* form = NewForm();
    auto* spot = new TSpot(form);
    spot->SetBounds(10, 10, 40, 40);
    spot->SetParent(form);
    auto* spotMenu = new TPopupMenu(form);
    spotMenu->OnPopup = [](TObject*) { EventLog().push_back("spot menu"); };
    NewItem(form, "A", spotMenu->Items());
    spot->SetPopupMenu(spotMenu);
    auto* formMenu = new TPopupMenu(form);
    formMenu->OnPopup = [](TObject*) { EventLog().push_back("form menu"); };
    NewItem(form, "B", formMenu->Items());
    form->SetPopupMenu(formMenu);
    form->Show();
    Settle();
    EventLog().clear();
    // 20, 20 lies in the spot, which covers 10 to 50 both ways, while 200, 150 further down lies
    // outside it. Each click opens one menu: the spot's menu keeps the form's from opening as
    // well.
    Display->Click(100 + 20, 100 + 20, rmbRight);
    Queue(VK_ESCAPE);
    Display->Click(100 + 200, 100 + 150, rmbRight);
    Queue(VK_ESCAPE);
    Settle();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"spot menu", "form menu"}));
    EXPECT_EQ(formMenu->PopupComponent(), form);
}

TEST_F(TMenuTest, APopupMenuWindowShowsMarksShortCutsAndSeparators) {
    TForm* form = NewForm();
    TPopupMenu menu(form);
    TMenuItem* bold = NewItem(form, "&Bold", menu.Items());
    bold->SetChecked(true);
    bold->SetShortCut(TextToShortCut("Ctrl+B"));
    NewItem(form, "-", menu.Items());
    TMenuItem* left = NewItem(form, "Left", menu.Items());
    left->SetRadioItem(true);
    left->SetChecked(true);
    // Hidden and disabled items are treated differently: Gone has no row at all, while Grey has a
    // row that cannot become hot.
    NewItem(form, "Gone", menu.Items())->SetVisible(false);
    NewItem(form, "Grey", menu.Items())->SetEnabled(false);
    NewItem(form, "More", NewItem(form, "Sub", menu.Items()));

    // The window is used directly, without the popup loop, so the test can move the hot row and
    // look at the result at each step.
    TMenuPopupWindow window(nullptr);
    window.SetItems(menu.Items());
    window.ShowAt(TPoint{400, 300});
    // From no hot row the first move goes to Bold, and the next one passes the separator.
    window.MoveHot(true);
    window.MoveHot(true);  // over the separator to Left
    EXPECT_EQ(window.HotItem(), left);
    window.MoveHot(true);  // Grey cannot be chosen
    EXPECT_EQ(window.HotItem()->Caption(), "Sub");
    Settle();
    Display->SaveWindowPng(window.Handle(), TestOutputFile("popup_menu.png"));
    EXPECT_EQ(window.Width(), window.MenuSize().cx);
    EXPECT_EQ(window.Height(), window.MenuSize().cy);
    // The hot row is highlighted.
    const TRect hotRow = window.ItemScreenRect(window.HotItem());
    // A point 2 pixels inside the row's corner shows the background and is clear of the text.
    EXPECT_EQ(Display->GetScreenPixel(hotRow.Left + 2, hotRow.Top + 2), COLORREF(ColorToRGB(clHighlight)));
    // Five rows shown: the hidden item takes no room.
    EXPECT_EQ(window.ItemAt(TPoint{410, 300 + window.MenuSize().cy - 6})->Caption(), "Sub");
    const TRect leftRow = window.ItemScreenRect(left);
    EXPECT_EQ(window.ItemAt(TPoint{leftRow.Left + 5, leftRow.Top + 2}), left);
    // The window starts at 300, so 290 is above it and belongs to no item.
    EXPECT_EQ(window.ItemAt(TPoint{leftRow.Left + 5, 290}), nullptr);
    // The check mark is drawn in the text colour left of the caption.
    const TRect boldRow = window.ItemScreenRect(bold);
    // The mark has no fixed pixel to look at, so the first 20 columns of the row are searched for
    // the text colour. Bold is not the hot row here, so it is drawn in the normal colours.
    bool marked = false;
    for (int x = boldRow.Left; x < boldRow.Left + 20; ++x)
        for (int y = boldRow.Top; y < boldRow.Bottom; ++y)
            marked = marked || Display->GetScreenPixel(x, y) == COLORREF(ColorToRGB(clMenuText));
    EXPECT_TRUE(marked);
}

namespace {

// The target for loading from form text. The two pointers start as null and are set by the reader
// through their published names, and Saves counts the calls of the handler, so a click can be
// checked on the instance itself.
class TMenuForm : public TForm {
    QZ_OBJECT(TMenuForm, TForm)
public:
    explicit TMenuForm(TComponent* owner) : TForm(owner) {}
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Save1 = nullptr;
    int Saves = 0;
    void Save1Click(TObject*) { ++Saves; }
};

// Items nest as objects inside the menu, and the order in the text is the order in the tree.
// ShortCut is a plain number: 16467 is 16384 for Ctrl plus 83 for S. OnClick holds the name of a
// method that the form class has to publish.
const char* const menuFormText = R"(object MenuForm: TMenuForm
  Left = 100
  Top = 100
  BorderStyle = bsNone
  ClientHeight = 100
  ClientWidth = 200
  object PopupMenu1: TPopupMenu
    object File1: TMenuItem
      Caption = '&File'
      object Save1: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = Save1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        GroupIndex = 2
        RadioItem = True
      end
    end
  end
end
)";

}  // namespace

// These strings must match the names in the form text letter for letter. File1, N1 and Exit1 have
// no field here, so the test reaches them through the tree.
QZ_PUBLISHED(TMenuForm, TForm) {
    field("PopupMenu1", &T::PopupMenu1);
    field("Save1", &T::Save1);
    method("Save1Click", &T::Save1Click);
}

TEST_F(TMenuTest, AMenuTreeAndTheFormsPopupMenuComeFromAFormFile) {
    // The text has to be registered before the form is created, because creation is when it is
    // read.
    RegisterFormText(TMenuForm::StaticClass(), menuFormText);
    auto* form = CreateNewForm<TMenuForm>(nullptr);
    Forms.push_back(form);
    ASSERT_NE(form->PopupMenu1, nullptr);
    TMenuItem* root = form->PopupMenu1->Items();
    ASSERT_EQ(root->Count(), 1);
    TMenuItem* file = root->Items(0);
    EXPECT_EQ(Captions(file), (std::vector<String>{"&Save", "-", "E&xit"}));
    // The field and the tree must lead to the same object, not to two items with equal values.
    EXPECT_EQ(file->Items(0), form->Save1);
    EXPECT_EQ(form->Save1->ShortCut(), TextToShortCut("Ctrl+S"));
    EXPECT_TRUE(file->Items(1)->IsLine());
    EXPECT_TRUE(file->Items(2)->RadioItem());
    // The count rises just when the method name in the text has been bound to this form's own
    // method.
    form->Save1->Click();
    EXPECT_EQ(form->Saves, 1);
}

TEST_F(TMenuTest, AMenuTreeIsWrittenInsideItsMenuWithOnlyWhatDiffersFromTheDefaults) {
    // The module owns the menu and all items, and being a local it frees them at the end of the
    // test.
    TDataModule module(nullptr);
    module.SetName("Module1");
    auto* popup = new TPopupMenu(&module);
    popup->SetName("Popup1");
    popup->SetAlignment(paRight);
    // Owner and parent differ here too: each item belongs to the module and gets its place from
    // the parent. The name doubles as caption, so the captions read back later also tell which
    // item is which.
    auto named = [&](const String& name, TMenuItem* parent) {
        TMenuItem* item = new TMenuItem(&module);
        item->SetName(name);
        item->SetCaption(name);
        parent->Add(item);
        return item;
    };
    TMenuItem* edit = named("Edit1", popup->Items());
    named("Copy1", edit)->SetShortCut(TextToShortCut("Ctrl+C"));
    TMenuItem* paste = named("Paste1", edit);
    paste->SetEnabled(false);
    paste->SetRadioItem(true);
    named("Help1", popup->Items());

    const String written = WriteFormText(&module);
    // Each of these was changed from its default, so it must appear. 16451 is 16384 for Ctrl plus
    // 67 for C.
    for (const char* line : {"object Popup1: TPopupMenu", "Alignment = paRight", "object Edit1: TMenuItem",
                             "ShortCut = 16451", "Enabled = False", "RadioItem = True"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
    // Inside their parents, in order.
    EXPECT_LT(written.find("object Edit1"), written.find("object Copy1"));
    // Paste1 belongs to Edit1, so it has to be written before Edit1's next sibling Help1.
    EXPECT_LT(written.find("object Paste1"), written.find("object Help1"));
    // No item is checked, and those that are enabled have the default value, so neither may be
    // written.
    EXPECT_EQ(written.find("Checked"), String::npos) << written;
    EXPECT_EQ(written.find("Enabled = True"), String::npos) << written;

    // And read back into a fresh module, the tree is the same.
    TDataModule copy(nullptr);
    // The copy is a separate owner, so the same component names can be used again while the first
    // module still exists.
    ReadFormText(&copy, written);
    auto* readPopup = As<TPopupMenu>(copy.FindComponent("Popup1"));
    ASSERT_NE(readPopup, nullptr);
    ASSERT_EQ(Captions(readPopup->Items()), (std::vector<String>{"Edit1", "Help1"}));
    EXPECT_EQ(Captions(readPopup->Items()->Items(0)), (std::vector<String>{"Copy1", "Paste1"}));
    // Item 1 below Edit1 is Paste1, whose disabled state has to survive the round trip.
    EXPECT_FALSE(readPopup->Items()->Items(0)->Items(1)->Enabled());
}
