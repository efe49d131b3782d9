#include <vector>

#include "lib/application/application.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/bitmap.h"
#include "support/driver.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/entry/edit_fixture.h"
#include "tests/lib/entry/edit_icons.h"

namespace {

// An edit whose drop-down is a panel under it, as a combo box opens its list.
class TDropListEdit : public TQzEdit {
public:
    explicit TDropListEdit(TComponent* owner) : TQzEdit(owner) { ButtonDown()->SetVisible(true); }

    std::vector<String> Calls;

protected:
    void DropDown() override {
        Calls.push_back("open");
        auto* list = new TPanel(Parent());
        list->SetParent(Parent());
        list->SetBounds(Left(), Top() + Height(), Width(), 60);
        SetDropDownWindow(list);
    }
    void CloseUp(bool accept) override {
        Calls.push_back(accept ? "accept" : "cancel");
        delete DropDownWindow();
        SetDropDownWindow(nullptr);
    }
};

class EditDropDownTest : public EditTest {
protected:
    void ClickAt(const TControl& control, TPoint at) {
        Settle();
        const TPoint p = control.ClientToScreen(at);
        Display->Click(p.X, p.Y);
        Settle();
    }
    static TPoint ButtonCentre(const TQzCustomEdit& edit) {
        const TRect button = edit.DropButtonRect();
        return TPoint{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    }
    void PressAlt(Word key) {
        Display->KeyDown(VK_MENU);
        Press(key);
        Display->KeyUp(VK_MENU);
        Settle();
    }
};

}  // namespace

TEST_F(EditDropDownTest, TheButtonSitsAtTheRightEndOfTheClientArea) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    const TRect client = edit->ClientRect();
    EXPECT_EQ(edit->DropButtonRect(), (TRect{client.Right - 15, 0, client.Right, client.Bottom}));
    edit->ButtonDown()->SetVisible(false);
    Settle();
    EXPECT_EQ(edit->DropButtonRect().Width(), 0);
    auto* plain = NewEdit(form, dtyString, "", 100, 60);
    EXPECT_FALSE(plain->ButtonDown()->Visible()) << "a plain edit has none";
}

TEST_F(EditDropDownTest, F4AndAltArrowsOpenAndCloseTheDropDown) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    Focus(edit);
    Press(VK_F4);
    EXPECT_NE(edit->DropDownWindow(), nullptr);
    Press(VK_F4);
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    PressAlt(VK_DOWN);
    EXPECT_NE(edit->DropDownWindow(), nullptr);
    PressAlt(VK_DOWN);
    EXPECT_NE(edit->DropDownWindow(), nullptr) << "Alt+Down only opens";
    auto* other = NewEdit(form, dtyString, "", 100, 150);
    Focus(other);
    EXPECT_EQ(edit->DropDownWindow(), nullptr) << "leaving the edit closes it";
    EXPECT_EQ(edit->Calls, (std::vector<String>{"open", "cancel", "open", "cancel"}));
}

TEST_F(EditDropDownTest, APressOnTheButtonFocusesAndOpensInOnePress) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    auto* other = NewEdit(form, dtyString, "", 100, 150);
    Focus(other);
    ClickAt(*edit, ButtonCentre(*edit));
    EXPECT_TRUE(edit->Focused());
    EXPECT_NE(edit->DropDownWindow(), nullptr);
    EXPECT_FALSE(edit->DropButtonPressed()) << "released";
    ClickAt(*edit, ButtonCentre(*edit));
    EXPECT_EQ(edit->DropDownWindow(), nullptr) << "a second press closes";
    ClickAt(*edit, ButtonCentre(*edit));
    ClickAt(*form, TPoint{5, 5});
    EXPECT_EQ(edit->DropDownWindow(), nullptr) << "a press elsewhere closes";
    EXPECT_EQ(edit->Calls, (std::vector<String>{"open", "cancel", "open", "cancel"}))
        << "a press while the list is open closes it without a choice";
}

TEST_F(EditDropDownTest, AReadOnlyEditDoesNotDropDown) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    edit->SetReadOnly(true);
    Settle();
    ClickAt(*edit, ButtonCentre(*edit));
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    EXPECT_TRUE(edit->Calls.empty());
}

TEST_F(EditDropDownTest, OnDownClickTakesThePlaceOfTheDropDown) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    int clicks = 0;
    edit->OnDownClick = [&](TObject*) { ++clicks; };
    ClickAt(*edit, ButtonCentre(*edit));
    Press(VK_F4);
    PressAlt(VK_UP);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(edit->Calls.empty());
    EXPECT_TRUE(edit->Focused());
}

TEST_F(EditDropDownTest, AFocusedOnlyButtonShowsWhileFocusedOrHovered) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    auto* other = NewEdit(form, dtyString, "", 100, 150);
    edit->ButtonDown()->SetFocused(true);
    Focus(other);
    Display->MouseMove(5, 5);
    Settle();
    EXPECT_FALSE(edit->DropButtonShown());
    Focus(edit);
    EXPECT_TRUE(edit->DropButtonShown());
}

TEST_F(EditDropDownTest, PictureOfAnEditWithSixButtonsAndItsDropDownOpen) {
    TForm* main = CreateNewForm<TForm>(nullptr);
    Forms.insert(Forms.begin(), main);
    auto* application = new TQzCApplication(main);
    LoadStandardSystemStrings(application->PkgLanguage()->SystemStrings());
    AddEditButtonIcons(*application);
    TForm* form = NewForm(100, 100, 400, 140);
    auto* edit = NewEdit<TDropListEdit>(form, dtyString, "", 20, 20, 160);
    edit->Buttons()->SetButtons(
        TQzEditButtons{edbRelation, edbMaint, edbCalculator, edbCalendar, edbCustom1, edbCustom2});
    edit->SetValue(Variant("Rotterdam"));
    Focus(edit);
    Press(VK_F4);
    Settle();
    form->SetName("EditForm");
    TDriver driver(*form);
    EXPECT_TRUE(MatchesReferencePicture(*driver.Capture("EditForm"), "edit_drop_down_open"));
    EXPECT_NE(edit->DropDownWindow(), nullptr);
}

TEST_F(EditDropDownTest, AWindowFreedElsewhereIsNoLongerOpen) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    Focus(edit);
    Press(VK_F4);
    ASSERT_NE(edit->DropDownWindow(), nullptr);
    delete edit->DropDownWindow();
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    Press(VK_F4);
    EXPECT_NE(edit->DropDownWindow(), nullptr) << "F4 opens it again";
    EXPECT_EQ(edit->Calls, (std::vector<String>{"open", "open"}));
}
