// The hints of a panel menu's items on a driven clock: the pointer coming to
// rest on an item shows that item's hint, and an item whose submenu is open
// shows none over it.
#include "lib/controls/menu_navigation.h"
#include "menu_fixture.h"
#include "platform/controls/core/hint_window.h"
#include "platform/rtl/clock.h"

namespace {

class MenuHintTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetTickCountSource([this] { return Now; });
        Form = NewForm(0, 0, 400, 300);
        Panel = new TQzPanelMenu(Form);
        Panel->SetParent(Form);
        Panel->SetAnimated(false);
        Panel->SetShowHint(true);
        Panel->SetMenuAlign(alLeft);
        Root = Panel->Items();
        TQzMenuItem* pages = NewItem(Form, "Pages", Root);
        pages->OnClick = nullptr;
        pages->SetHint("Pick a page");
        NewItem(Form, "First", pages);
        NewItem(Form, "Second", pages);
        NewItem(Form, "Close", Root)->SetHint("Close it");
        Form->Show();
        Settle();
    }
    void TearDown() override {
        Application->CancelHint();
        Application->SetHint("");  // the application outlives the test
        SetTickCountSource(nullptr);
        MenuTest::TearDown();
    }

    // One move of the pointer, as a quick hand gives it: a single motion event.
    void MoveOnto(int index) {
        const TPoint p = ItemCentre(Root, index);
        Display->MouseMove(p.X, p.Y);
        Settle();
    }
    void Wait(int ms) {
        Now += UInt64(ms);
        Settle();
    }

    static String ShownHint() {
        String text;
        EnumWindows([&](HWND w) {
            if (dynamic_cast<THintWindow*>(FindControl(w)) && IsWindowVisible(w)) text = GetWindowText(w);
            return text.empty();
        });
        return text;
    }

    UInt64 Now = 1'000'000;
    TForm* Form = nullptr;
    TQzPanelMenu* Panel = nullptr;
    TQzMenuItem* Root = nullptr;
};

TEST_F(MenuHintTest, ThePointerRestingOnAnItemShowsItsHint) {
    for (int index : {0, 1, 0}) {
        SCOPED_TRACE(index);
        MoveOnto(index);
        Wait(Application->HintPause());
        EXPECT_EQ(ShownHint(), Root->Items(index)->Hint());
    }
}

TEST_F(MenuHintTest, AnItemWhoseSubmenuIsOpenShowsNoHintOverIt) {
    MoveOnto(0);
    ClickAt(ItemCentre(Root, 0));
    ASSERT_TRUE(Root->Items(0)->Grid().GridOpen);
    // The window system reports the pointer again once the submenu is up.
    const TPoint p = ItemCentre(Root, 0);
    Display->MouseMove(p.X + 1, p.Y);
    Settle();
    Wait(Application->HintPause());
    EXPECT_EQ(ShownHint(), "");
    EXPECT_TRUE(Root->Items(0)->Grid().GridOpen);
}

}  // namespace
