// The item model: tree editing and its errors, groups and radio items, the
// shortcut registry through every kind of change, the click sequence,
// system commands, command notification and form streaming.
#include "menu_fixture.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/actions.h"
#include "platform/rtl/exceptions.h"

namespace {

// Checks the item model through a popup menu on one form, whose root item is the parent the tests
// build under. Items are edited, clicked, streamed or linked to an action, and the results are
// read back from the tree, from the engine's set of registered shortcuts and from MenuLog, where
// items made by NewItem record their clicks. The tree and the shortcut registry must agree after
// every change, so tests that move or free items compare the two.
class MenuItemTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Form = NewForm();
        Popup = new TQzPopupMenu(Form);
        Root = Popup->Items();
    }
    // The registry holds exactly the items with a shortcut in the tree.
    void ExpectRegistryConsistent(const char* step) {
        // Compares what the engine has registered with what a walk over the tree finds, so a
        // missing item fails as well as a leftover one.
        EXPECT_EQ(Registered(Popup->Engine()), ItemsWithShortCuts(Root)) << step;
    }
    TForm* Form = nullptr;
    TQzPopupMenu* Popup = nullptr;
    TQzMenuItem* Root = nullptr;
};

// Lists the direct children in order, so that one comparison covers both their number and their
// places.
std::vector<String> Captions(const TQzMenuItem* parent) {
    std::vector<String> captions;
    for (int i = 0; i < parent->Count(); ++i) captions.push_back(parent->Items(i)->Caption());
    return captions;
}

TEST_F(MenuItemTest, TreeEditingKeepsOrderAndParents) {
    TQzMenuItem* file = NewItem(Form, "&File", Root);
    TQzMenuItem* edit = NewItem(Form, "&Edit", Root);
    // Made without a parent, because Insert refuses an item that already has one.
    TQzMenuItem* view = NewItem(Form, "&View");
    Root->Insert(1, view);
    EXPECT_EQ(Captions(Root), (std::vector<String>{"&File", "&View", "&Edit"}));
    EXPECT_EQ(view->ParentItem(), Root);
    // Joining the tree also ties the item to the root's engine; Remove below undoes both links.
    EXPECT_EQ(view->Menu(), Popup->Engine());
    edit->SetMenuIndex(-3);  // clamped to the first place
    EXPECT_EQ(Captions(Root), (std::vector<String>{"&Edit", "&File", "&View"}));
    // Remove detaches the item without freeing it, so it can still be examined and has to be
    // deleted separately.
    Root->Remove(file);
    EXPECT_EQ(file->ParentItem(), nullptr);
    EXPECT_EQ(file->Menu(), nullptr);
    delete file;
    delete view;  // freeing a child takes it out of its parent
    EXPECT_EQ(Captions(Root), (std::vector<String>{"&Edit"}));
}

TEST_F(MenuItemTest, TreeErrorsLeaveTheTreeUnchanged) {
    TQzMenuItem* a = NewItem(Form, "A", Root);
    // Has the form as its owner but no parent item, which is what makes it a stranger to the root.
    TQzMenuItem* stranger = NewItem(Form, "S");
    a->SetName("ItemA");
    EXPECT_THROW(Root->Insert(0, a), Exception);      // already has a parent (53)
    // The root has one child at this point, so 1 is the first index outside.
    EXPECT_THROW(Root->Delete(1), Exception);         // outside the children (54)
    EXPECT_THROW(a->Delete(0), Exception);            // no child list at all (54)
    EXPECT_THROW(Root->Remove(stranger), Exception);  // not a child (55)
    TQzMenuItem* low = NewItem(Form, "L", Root);
    // Group indexes may not fall from one sibling to the next, so L, which follows A with 0, is
    // lifted to 3 along with it.
    a->SetGroupIndex(3);
    // The two names share a beginning on purpose: the message must start with "(Items3) ", and a
    // report naming the root would start with "(Items) ".
    low->SetName("Items3");
    Root->SetName("Items");
    try {
        low->SetGroupIndex(1);  // would decrease along the siblings (52)
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The item the user changed, not its parent.
        EXPECT_EQ(e.Message().rfind("(Items3) ", 0), 0u) << e.Message();
    }
    // The refused change to 1 has left no trace.
    EXPECT_EQ(low->GroupIndex(), 3);  // raised when A went to 3
    EXPECT_EQ(Captions(Root), (std::vector<String>{"A", "L"}));
    try {
        // The same error as above, caught this time to see that the message names the item it was
        // called on.
        a->Delete(0);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("ItemA"), String::npos) << e.Message();
    }
    // It never joined the tree, so clearing the root would not reach it.
    delete stranger;
}

TEST_F(MenuItemTest, GroupIndexFollowsThePreviousSibling) {
    TQzMenuItem* five = NewItem(Form, "5", Root);
    five->SetGroupIndex(5);
    TQzMenuItem* two = NewItem(Form, "2");
    two->SetGroupIndex(2);
    // Added after an item of group 5, its own 2 would be a step down, so Add raises it to 5.
    Root->Add(two);
    EXPECT_EQ(two->GroupIndex(), 5);
}

TEST_F(MenuItemTest, RadioItemsOfOneGroupExcludeEachOther) {
    TQzMenuItem* a = NewItem(Form, "A", Root);
    TQzMenuItem* b = NewItem(Form, "B", Root);
    TQzMenuItem* c = NewItem(Form, "C", Root);
    TQzMenuItem* other = NewItem(Form, "D", Root);
    for (TQzMenuItem* item : {a, b, c}) item->SetRadioItem(true);
    // D is the last sibling, so raising it to group 1 leaves A, B and C in group 0.
    other->SetGroupIndex(1);
    other->SetRadioItem(true);
    // Checked before the others, so that the changes in group 0 have something to disturb if
    // groups were mixed up.
    other->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(other->Checked());  // another group
    c->SetRadioItem(false);
    // C is no radio item at this moment, so for now two items of group 0 are checked.
    c->SetChecked(true);
    EXPECT_TRUE(b->Checked());  // a plain check leaves the radio items alone
    c->SetRadioItem(true);      // a checked item becoming a radio item takes the group
    EXPECT_FALSE(b->Checked());
}

// Trees built and freed in every order keep the registry exact, so no key
// press can reach a freed item.
TEST_F(MenuItemTest, ShortCutRegistryFollowsWholeSubtrees) {
    // Each case gets a fresh chain of three nested items and changes it in one way. Afterwards
    // some of the three pointers may dangle, so the code after the change looks at the root and
    // the registry, not at the items.
    struct TCase {
        const char* name;
        std::function<void(TQzMenuItem* top, TQzMenuItem* child, TQzMenuItem* grandchild)> change;
    };
    const TCase cases[] = {
        {"free the top item", [](TQzMenuItem* top, TQzMenuItem*, TQzMenuItem*) { delete top; }},
        {"free the middle item", [](TQzMenuItem*, TQzMenuItem* child, TQzMenuItem*) { delete child; }},
        {"free the grandchild", [](TQzMenuItem*, TQzMenuItem*, TQzMenuItem* g) { delete g; }},
        {"delete the top item",
         [this](TQzMenuItem* top, TQzMenuItem*, TQzMenuItem*) {
             // Delete takes the item out of the root but does not free it, hence the second
             // statement.
             Root->Delete(Root->IndexOf(top));
             delete top;
         }},
        {"remove then free the grandchild first",
         [this](TQzMenuItem* top, TQzMenuItem*, TQzMenuItem* g) {
             // Once the top item is out, the items below it belong to no menu. Freeing them from
             // the inside out must not bring any back into the registry.
             Root->Remove(top);
             delete g;
             delete top;
         }},
        {"clear the root", [this](TQzMenuItem*, TQzMenuItem*, TQzMenuItem*) { Root->Clear(); }},
        {"change the shortcut after a move",
         [this](TQzMenuItem* top, TQzMenuItem* child, TQzMenuItem* g) {
             // Takes the grandchild out of the menu with its parent, so its shortcut changes while
             // no registry knows it. After the Add the three shortcuts are Ctrl+T, Ctrl+C and
             // Ctrl+Q.
             top->Remove(child);
             g->SetShortCut(ShortCut('Q', TShiftState{ssCtrl}));  // detached: not registered
             Root->Add(child);                                    // the subtree arrives with it
         }},
    };
    for (const TCase& c : cases) {
        TQzMenuItem* top = NewItem(Form, "Top", Root);
        top->SetShortCut(ShortCut('T', TShiftState{ssCtrl}));
        // Built without a parent and filled first, so that both its shortcut and its child's are
        // in place before it joins.
        TQzMenuItem* child = NewItem(Form, "Child");
        child->SetShortCut(ShortCut('C', TShiftState{ssCtrl}));
        TQzMenuItem* grandchild = NewItem(Form, "Grand", child);
        grandchild->SetShortCut(ShortCut('G', TShiftState{ssCtrl}));
        top->Add(child);  // a subtree with shortcuts joins the menu at once
        ExpectRegistryConsistent(c.name);
        // Ctrl+T, Ctrl+C and Ctrl+G. The count guards against a tree and a registry that agree
        // because both are empty.
        EXPECT_EQ(Registered(Popup->Engine()).size(), 3u) << c.name;
        c.change(top, child, grandchild);
        ExpectRegistryConsistent(c.name);
        // Empties the root so that no item or shortcut is carried into the next case.
        Root->Clear();
        EXPECT_TRUE(Popup->Engine()->ShortCuts().empty()) << c.name;
    }
}

TEST_F(MenuItemTest, CommandNotificationBubblesUpWithEachAncestorsCommand) {
    TQzMenuItem* top = NewItem(Form, "Top", Root);
    TQzMenuItem* middle = NewItem(Form, "Middle", top);
    TQzMenuItem* leaf = NewItem(Form, "Leaf", middle);
    top->SetCommand(100);
    middle->SetCommand(50);
    std::vector<std::pair<TObject*, Integer>> heard;
    // The item stays the leaf on every level, while the sender and the command are those of the
    // ancestor being told.
    auto listen = [&](TObject* sender, TQzMenuItem* item, Integer command) {
        EXPECT_EQ(item, leaf);
        heard.push_back({sender, command});
    };
    top->OnNotifyCommand = listen;
    middle->OnNotifyCommand = listen;
    leaf->SetCommand(-5);  // ignored
    EXPECT_EQ(leaf->Command(), 0);
    // The ancestors have commands of their own, but it is the clicked item's command that decides
    // whether anyone is told.
    leaf->Click();
    EXPECT_TRUE(heard.empty());  // Command 0 never notifies
    leaf->SetCommand(7);
    leaf->Click();
    // The nearest ancestor comes first. The leaf's 7 starts the notification but does not appear
    // in it.
    EXPECT_EQ(heard, (std::vector<std::pair<TObject*, Integer>>{{middle, 50}, {top, 100}}));
}

TEST_F(MenuItemTest, AHandlerThatFreesItsItemEndsTheClick) {
    TQzMenuItem* top = NewItem(Form, "Top", Root);
    TQzMenuItem* leaf = NewItem(Form, "Leaf", top);
    // A command above 0 would normally notify the top item after OnClick, so a count of 0 shows
    // that the click stopped.
    leaf->SetCommand(3);
    int notified = 0;
    top->OnNotifyCommand = [&](TObject*, TQzMenuItem*, Integer) { ++notified; };
    leaf->OnClick = [leaf](TObject*) { delete leaf; };
    leaf->Click();
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(top->Count(), 0);
    // Were this pointer not cleared, it would still refer to the deleted leaf.
    EXPECT_EQ(TQzMenuItem::BeingClicked(), nullptr);
}

TEST_F(MenuItemTest, DisabledOrUnprivilegedItemsDoNotRun) {
    TQzMenuItem* item = NewItem(Form, "Item", Root);
    item->SetAutoCheck(true);
    item->SetEnabled(false);
    item->Click();
    // The engine is switched off before the item is switched on again, so the second click is held
    // back by the engine alone.
    Popup->Engine()->SetEnabled(false);
    item->SetEnabled(true);
    item->Click();
    EXPECT_TRUE(MenuLog().empty());
    // Neither blocked click may toggle the check that AutoCheck would otherwise change.
    EXPECT_FALSE(item->Checked());
    Popup->Engine()->SetEnabled(true);
    item->Click();
    EXPECT_EQ(MenuLog(), (std::vector<std::string>{"click Item"}));
    EXPECT_TRUE(item->Checked());
}

TEST_F(MenuItemTest, SystemCommandsTakeTheirLookAndRunInsteadOfOnClick) {
    // The commands act on the form's window, so it has to be on screen first.
    Form->Show();
    TQzMenuItem* maximize = NewItem(Form, "Max", Root);
    maximize->SetDefaultAction(mdaMaximize);
    EXPECT_EQ(maximize->CaptionId()->PkgName(), "System");
    EXPECT_EQ(maximize->CaptionId()->Id(), 100);
    EXPECT_EQ(maximize->Image()->Id(), 90);
    EXPECT_EQ(maximize->ImageSelected()->Id(), 95);
    EXPECT_EQ(maximize->ShortCut(), 0);
    TQzMenuItem* close = NewItem(Form, "Close", Root);
    close->SetDefaultAction(mdaClose);
    EXPECT_EQ(close->ShortCut(), TextToShortCut("Alt+F4"));
    TQzMenuItem* move = NewItem(Form, "Move", Root);
    move->SetDefaultAction(mdaMove);
    EXPECT_EQ(move->Image()->Id(), -1);
    maximize->Click();
    // NewItem gave the item an OnClick that would have logged "click Max"; the system command ran
    // in its place.
    EXPECT_TRUE(MenuLog().empty());
    EXPECT_TRUE(IsZoomed(Form->Handle()));

    // The enabled state is brought up to date by this call, so it is made after the window has
    // changed.
    Root->UpdateDefaultActions();
    EXPECT_FALSE(maximize->Enabled());  // already maximized
    TQzMenuItem* restore = NewItem(Form, "Restore", Root);
    restore->SetDefaultAction(mdaRestore);
    // Called again because the restore item was added after the first update.
    Root->UpdateDefaultActions();
    EXPECT_TRUE(restore->Enabled());
    restore->Click();
    EXPECT_FALSE(IsZoomed(Form->Handle()));
}

TEST_F(MenuItemTest, ItemsStreamAsChildrenOfTheMenuComponent) {
    TQzMenuItem* file = NewItem(Form, "&File", Root);
    file->SetName("File1");
    TQzMenuItem* open = NewItem(Form, "&Open", file);
    open->SetName("Open1");
    open->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
    // The values set here and on the next line differ from the defaults, so they have to appear in
    // the stream, while properties left alone must not.
    open->SubMenu()->SetShowArrows(false);
    open->SubMenu()->Images()->SetVisible(false);
    Popup->SetName("Popup1");
    Form->SetName("Form1");
    TMemoryStream binary;
    {
        // The inner block ends the writer before the stream is rewound, so whatever it still
        // buffers has been written out.
        TWriter writer(binary);
        writer.WriteRootComponent(Form);
    }
    binary.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(binary, text);
    // In the search for Images.Visible below, "SubMenu." is 8 characters long, so the + 8 lands on
    // the property name inside the one entry that may exist. An earlier mention for another grid
    // would make the first position smaller and fail the check.
    const String written = text.DataString();
    EXPECT_NE(written.find("SubMenu.ShowArrows = False"), String::npos) << written;
    EXPECT_EQ(written.find("SubMenu.ShowShortCuts"), String::npos) << written;
    // Images.Visible is written only where it differs from its place's default.
    EXPECT_EQ(written.find("Images.Visible"), written.rfind("SubMenu.Images.Visible = False") + 8) << written;
    // Pens that keep their starting styles write nothing.
    for (const char* style : {"Lines.Style", "Separators.Style", "Pen.Style"})
        EXPECT_EQ(written.find(style), String::npos) << written;

    TForm* copy = CreateNewForm<TForm>(nullptr);
    // The copy has no owner, so TearDown frees it through this list.
    Forms.push_back(copy);
    // The conversion to text has read the stream to its end, so it must be rewound for the reader.
    binary.SetPosition(0);
    TReader reader(binary);
    reader.ReadRootComponent(copy);
    auto* popup = dynamic_cast<TQzPopupMenu*>(copy->FindComponent("Popup1"));
    // The lines below depend on what was read, so a failed lookup or a wrong count ends the test
    // here instead of following a bad pointer.
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Items()->Count(), 1);
    TQzMenuItem* readFile = popup->Items()->Items(0);
    EXPECT_EQ(readFile->Caption(), "&File");
    ASSERT_EQ(readFile->Count(), 1);
    TQzMenuItem* readOpen = readFile->Items(0);
    EXPECT_EQ(readOpen->ShortCut(), ShortCut('O', TShiftState{ssCtrl}));
    EXPECT_FALSE(readOpen->SubMenu()->ShowArrows());
    EXPECT_FALSE(readOpen->SubMenu()->Images()->Visible());
    // The parent item kept its default, so the value read for Open must not have spilled over to
    // it.
    EXPECT_TRUE(readFile->SubMenu()->Images()->Visible());
    // Reading has to register shortcuts too: the copied menu's engine knows its own Open item and
    // nothing else.
    EXPECT_EQ(Registered(popup->Engine()), std::set<TQzMenuItem*>{readOpen});
}

TEST_F(MenuItemTest, AnActionLendsItsPropertiesAndRunsForTheItem) {
    auto* action = new TAction(Form);
    action->SetCaption("&Copy");
    action->SetShortCut(ShortCut('C', TShiftState{ssCtrl}));
    action->SetHint("Copies the selection");
    int executed = 0;
    action->SetOnExecute([&](TObject*) { ++executed; });
    // Not made with NewItem, which would set a caption and an OnClick of the item's own before the
    // action could lend any.
    auto* item = new TQzMenuItem(Form);
    Root->Add(item);
    item->SetAction(action);
    EXPECT_EQ(item->Caption(), "&Copy");
    EXPECT_EQ(item->ShortCut(), ShortCut('C', TShiftState{ssCtrl}));
    // The shortcut arrives through the action, yet it must enter the registry as if it had been
    // set on the item.
    EXPECT_EQ(Registered(Popup->Engine()), std::set<TQzMenuItem*>{item});
    item->Click();
    EXPECT_EQ(executed, 1);
    // Linked properties follow the action and are not written.
    action->SetCaption("C&opy all");
    EXPECT_EQ(item->Caption(), "C&opy all");
    const TPropInfo* caption = GetPropInfo(item, "Caption");
    EXPECT_FALSE(caption->IsStored(item));
    // A value different from the action's breaks the link for the caption, so the later change to
    // "Other" passes the item by.
    item->SetCaption("Mine");  // no longer linked
    EXPECT_TRUE(caption->IsStored(item));
    action->SetCaption("Other");
    EXPECT_EQ(item->Caption(), "Mine");
    // Freeing the action clears it.
    delete action;
    EXPECT_EQ(item->Action(), nullptr);
    // With no action left the click has nothing to execute, so the count stays at 1.
    item->Click();
    EXPECT_EQ(executed, 1);
}

TEST_F(MenuItemTest, ImagesVisibleDependsOnTheGridsPlace) {
    // Lives on the stack and so is destroyed when the test body ends, before TearDown deletes the
    // form that owns it.
    TQzMainMenu main(Form);
    // The default depends on where the grid sits: false for the bar of a main menu, true for the
    // submenu of an item on it.
    EXPECT_FALSE(main.Items()->SubMenu()->Images()->Visible());
    TQzMenuItem* item = NewItem(Form, "Item", main.Items());
    EXPECT_TRUE(item->SubMenu()->Images()->Visible());
    // The same component property starts differently by kind of menu, 2 on a main menu and 0 on a
    // popup.
    EXPECT_EQ(main.MarginItemTopBottom(), 2);
    EXPECT_EQ(Popup->MarginItemTopBottom(), 0);
    EXPECT_FALSE(main.ShowShortCuts());
    EXPECT_TRUE(Popup->ShowShortCuts());
}

}  // namespace
