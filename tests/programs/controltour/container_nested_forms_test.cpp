// The third scroll-box page: its menu opens one stack per item, the menu
// narrows while stacks are open, and the nested forms pass the last
// confirmed option up and the chosen one back down, embedded or floating.
#include <stdexcept>

#include "container_page_fixture.h"
#include "modal_actor.h"
#include "lib/application/form_companion.h"
#include "lib/application/windows_lists.h"
#include "lib/bars/radio_group.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_item.h"
#include "lib/panels/scroll_box.h"
#include "platform/classes/class_registry.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/wd_scroll_box3.h"
#include "programs/controltour/pages/wd_scroll_box_simple.h"

namespace {

// Opens forms in the scroll box of the page, stacks further forms on them and follows a chosen
// option as it passes between them. OpenStackPage has to come first, because Hosted and HostedAs
// read the scroll box of the page it opened. A form opened from another covers it in the same
// stack, and closing it with OK or Cancel brings the one below back with a result. Tests keep
// references to the lower forms to prove that the same object returns. Nested forms are also tried
// floating, where a modal loop runs inside the click that opens them.
class NestedFormsTest : public ContainerPageTest {
protected:
    void SetUp() override {
        ContainerPageTest::SetUp();
        // The menu items need their form classes registered: an item whose class is not registered
        // opens nothing.
        RegisterContainerPages();
    }
    TFrScrollBox3& OpenStackPage() { return OpenPage<TFrScrollBox3>(); }
    // The cast is unchecked, so this may be called only while the open page is a TFrScrollBox3.
    TCustomForm* Hosted() { return static_cast<TFrScrollBox3&>(*Page).SB1->HostedForm(); }
    // Throws on a wrong or absent form because a fatal assertion can only be used in a function
    // that returns nothing, and this one has to return a reference.
    template <class F>
    F& HostedAs() {
        auto* form = As<F>(Hosted());
        if (!form) throw std::runtime_error("the scroll box does not host the form expected");
        return *form;
    }
    static String Shown(TQzLabel* label) { return VarToStr(label->Value()); }
};

TEST_F(NestedFormsTest, EachItemOpensOneStackAndTheMenuMakesRoomWhileAnyIsOpen) {
    auto& page = OpenStackPage();
    EXPECT_EQ(page.PanelMenu->Width(), page.SB1->Width());
    ASSERT_TRUE(page.MenuIsWide());
    page.StackItem(0)->Click();
    TDriver::Settle();
    auto& simple = HostedAs<TFrScrollBoxSimple1>();
    EXPECT_FALSE(page.MenuIsWide());
    // The narrow menu ends 7 pixels before the window list. With the list at 200 and the menu at
    // 10, its width would be 200 - 10 - 7 = 183.
    EXPECT_EQ(page.PanelMenu->Width(), page.SBWindowsList->Left() - page.PanelMenu->Left() - 7);
    page.StackItem(13)->Click();
    TDriver::Settle();
    EXPECT_EQ(Hosted()->ClassName(), "TFrBitBtn1");
    page.StackItem(0)->Click();
    TDriver::Settle();
    EXPECT_EQ(Hosted(), &simple) << "an open stack is brought forward, not opened twice";
    EXPECT_EQ(page.SB1->WindowsLists()->Count(), 2);

    // Two stacks are open, so it takes two clicks to empty the list, and only then is the menu
    // expected to be wide again.
    Driver->Click("FrScrollBox3/SBCloseListActive");
    Driver->Click("FrScrollBox3/SBCloseListActive");
    EXPECT_EQ(page.SB1->WindowsLists()->Count(), 0);
    EXPECT_TRUE(page.MenuIsWide());
    EXPECT_EQ(page.PanelMenu->Width(), page.SB1->Width());
}

TEST_F(NestedFormsTest, AnItemWhoseFormIsNotInTheProgramOpensNothing) {
    auto& page = OpenStackPage();
    // Takes away the class behind item 13, the one that opens TFrBitBtn1 in the test above.
    UnRegisterClass(GetClass("TFrBitBtn1"));
    page.StackItem(13)->Click();
    TDriver::Settle();
    EXPECT_EQ(page.SB1->WindowsLists()->Count(), 0);
    // Registers the class again for whatever runs later in this process. The check above is an
    // EXPECT, which does not return, so this line is reached even when it fails.
    RegisterContainerPages();
}

TEST_F(NestedFormsTest, AConfirmedOptionComesBackAndIsOfferedAgain) {
    auto& page = OpenStackPage();
    page.StackItem(1)->Click();
    TDriver::Settle();
    auto& first = HostedAs<TFrScrollBoxSimple2>();
    EXPECT_FALSE(first.QzLabel3->Visible());

    Driver->Click("FrScrollBoxSimple2/QzSpeedButton1");
    // This form stays in the stack while another covers it, so the reference can be compared with
    // the hosted form once that one closes.
    auto& nested1 = HostedAs<TFrScrollBoxSimple3>();
    EXPECT_TRUE(nested1.RG->Items()->Items(0)->Enabled()) << "embedded: the embedded choice stays";
    Driver->Click("FrScrollBoxSimple3/QzSpeedButton1");
    auto& nested2 = HostedAs<TFrScrollBoxSimple4>();
    EXPECT_EQ(nested2.CBSelected->Value().AsInteger(), 291) << "nothing confirmed yet";
    ChooseNumber("FrScrollBoxSimple4/CBSelected", 294);
    Driver->Click("FrScrollBoxSimple4/BtOk");
    ASSERT_EQ(Hosted(), &nested1);
    EXPECT_TRUE(nested1.QzLabel2->Visible());
    EXPECT_TRUE(nested1.QzLabel3->Visible());
    EXPECT_EQ(Shown(nested1.QzLabel3), ChosenOptionCaption(294));
    EXPECT_EQ(nested1.LastChoice, 294);

    Driver->Click("FrScrollBoxSimple3/QzSpeedButton1");
    // Looked up afresh, since the form behind nested2 was closed by its OK button.
    auto& again = HostedAs<TFrScrollBoxSimple4>();
    EXPECT_EQ(again.CBSelected->Value().AsInteger(), 294) << "the last confirmed option is offered";
    Driver->Click("FrScrollBoxSimple4/BtCancel");
    ASSERT_EQ(Hosted(), &nested1);
    // Cancelling changes the text shown but not LastChoice, so the label alone does not tell which
    // option will be offered next.
    EXPECT_EQ(Shown(nested1.QzLabel3), CancelledChoiceCaption());
    EXPECT_EQ(nested1.LastChoice, 294) << "cancelling keeps the last confirmed option";

    // Confirming in the middle form reaches the first one.
    ChooseNumber("FrScrollBoxSimple3/CBSelected", 296);
    Driver->Click("FrScrollBoxSimple3/BtOk");
    ASSERT_EQ(Hosted(), &first);
    EXPECT_EQ(first.LastChoice, 296);
    EXPECT_EQ(Shown(first.QzLabel3), ChosenOptionCaption(296));
}

// The value goes through the companions, so a form of any kind below a
// nested form offers it and gets the choice back, with the field it named.
TEST_F(NestedFormsTest, AnyStackedFormOffersAndGetsBackThroughItsCompanion) {
    auto& page = OpenStackPage();
    auto* below = new TForm(page.SB1);
    below->SetName("PlainForm");
    // The companion is what makes a plain form take part: its return value is offered to the form
    // opened above, and its OnNextCForm runs when that form closes.
    auto* companion = new TQzCForm(below);
    companion->SetReturnValue(Variant(Integer(294)));
    Variant handedBack;
    // Starts at -1 so that the 7 expected at the end can only have come from the callback.
    Integer returnField = -1;
    companion->OnNextCForm = [&](TObject*, TQzCForm* closed) {
        handedBack = closed->ReturnValue();
        returnField = closed->ReturnField();
    };
    TQzWindowsLists* lists = page.SB1->WindowsLists();
    // The plain form must be on the stack before the next one is put on top of it. This call hands
    // over a finished form, the next one only a class, together with the field number 7 that the
    // callback should report.
    lists->ShowForm(30, below, TForm::StaticClass(), true, -1, bttNone);
    lists->ShowForm(-1, nullptr, TFrScrollBoxSimple4::StaticClass(), true, 7, bttSelect);
    TDriver::Settle();
    auto& nested = HostedAs<TFrScrollBoxSimple4>();
    EXPECT_EQ(nested.CBSelected->Value().AsInteger(), 294);
    ChooseNumber("FrScrollBoxSimple4/CBSelected", 296);
    Driver->Click("FrScrollBoxSimple4/BtOk");
    EXPECT_EQ(Hosted(), below);
    EXPECT_EQ(handedBack, Variant(Integer(296)));
    EXPECT_EQ(returnField, 7);
}

TEST_F(NestedFormsTest, AFloatingNestedFormOffersOnlyFloatingForms) {
    auto& form = OpenPage<TFrScrollBoxSimple3>();
    // Opened as a page of its own and not in the scroll box, the form floats. The embedded choice,
    // item 0, is then disabled and the value is 1, the external one.
    ASSERT_TRUE(form.CForm()->Floating());
    EXPECT_FALSE(form.RG->Items()->Items(0)->Enabled());
    EXPECT_EQ(form.RG->Value().AsInteger(), 1);
}

TEST_F(NestedFormsTest, AnExternalNestedFormIsModalAndHandsItsResultBack) {
    auto& page = OpenStackPage();
    page.StackItem(1)->Click();
    TDriver::Settle();
    auto& first = HostedAs<TFrScrollBoxSimple2>();
    // Item 1 is the external choice, which makes the button below open the nested form floating
    // and not in the stack.
    const TRect external = first.RG->ItemRect(1);
    Driver->Click("FrScrollBoxSimple2/RG",
                  {(external.Left + external.Right) / 2, (external.Top + external.Bottom) / 2});
    ASSERT_EQ(first.RG->Value().AsInteger(), 1);
    struct TExternalCase {
        const char* Button;
        Integer Offered;
        String Answer;
        Integer LastChoice;
    };
    // The order matters. The first case starts from the default 291 and confirms 296, so the
    // second is offered 296; it then cancels, which changes the answer shown but leaves LastChoice
    // at 296.
    const TExternalCase cases[] = {{"BtOk", 291, ChosenOptionCaption(296), 296},
                                   {"BtCancel", 296, CancelledChoiceCaption(), 296}};
    for (const TExternalCase& c : cases) {
        // What the nested form shows is copied into locals while it is open, because the checks
        // run after it has closed.
        bool floatingModal = false;
        Integer offered = -1;
        // The actor has to exist before the button is clicked: the modal form runs its own loop
        // inside that click, and only the actor can work the form and close it.
        TModalActor<TFrScrollBoxSimple3> actor([&](TFrScrollBoxSimple3& nested) {
            DriveForm(nested, [&] {
                floatingModal = nested.CForm()->Floating() && nested.FormState().Contains(fsModal);
                // Read before another option is chosen, or it would show the new choice and not
                // the one offered.
                offered = nested.CBSelected->Value().AsInteger();
                ChooseNumber("FrScrollBoxSimple3/CBSelected", 296);
                Driver->Click(String("FrScrollBoxSimple3/") + c.Button);
            });
        });
        Driver->Click("FrScrollBoxSimple2/QzSpeedButton1");
        TDriver::Settle();
        ASSERT_TRUE(actor.Acted()) << c.Button;
        EXPECT_TRUE(floatingModal) << c.Button;
        EXPECT_EQ(offered, c.Offered) << c.Button;
        EXPECT_EQ(Hosted(), &first) << "the floating form leaves the stack as it was";
        EXPECT_TRUE(first.QzLabel3->Visible());
        EXPECT_EQ(Shown(first.QzLabel3), c.Answer) << c.Button;
        EXPECT_EQ(first.LastChoice, c.LastChoice) << c.Button;
    }
}

}  // namespace

namespace {

// The active-lists popup names each open stack by the captions of its forms,
// so two different forms read differently, and ticks the stack shown, also
// after another was chosen from it.
TEST_F(NestedFormsTest, TheActiveListsPopupNamesEachStackAndTicksTheShownOne) {
    auto& page = OpenStackPage();
    page.StackItem(0)->Click();
    TDriver::Settle();
    page.StackItem(1)->Click();
    TDriver::Settle();
    TQzWindowsLists& lists = *page.SB1->WindowsLists();
    TQzMenuItem* popup = page.PMWindowsList->Items();
    // The entries of the stacks, filled as the button fills them; the one ticked.
    const auto fill = [&](std::vector<TQzMenuItem*>& entries) {
        lists.FillWindowMenu(popup, "Close all", " / ");
        entries.clear();
        TQzMenuItem* ticked = nullptr;
        for (int i = 0; i < popup->Count(); ++i) {
            TQzMenuItem* entry = popup->Items(i);
            // The separator and the closing command are no stacks, so they must not count towards
            // the two entries expected.
            if (entry->Caption() == "-" || entry->Caption() == "Close all") continue;
            entries.push_back(entry);
            if (entry->Checked()) {
                EXPECT_EQ(ticked, nullptr) << "two entries ticked";
                ticked = entry;
            }
        }
        return ticked;
    };
    std::vector<TQzMenuItem*> entries;
    TQzMenuItem* ticked = fill(entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0]->Caption(), entries[1]->Caption()) << "two different forms read alike";
    ASSERT_NE(ticked, nullptr);
    // GetCaptions gets the same separator as FillWindowMenu, otherwise the two texts could not be
    // equal.
    EXPECT_EQ(ticked->Caption(), lists.GetCaptions(" / ")) << "the stack shown is not the one ticked";

    TQzMenuItem* other = entries[0] == ticked ? entries[1] : entries[0];
    // The caption is copied now because the popup is refilled before it is compared.
    const String chosen = other->Caption();
    TCustomForm* before = Hosted();
    other->Click();
    TDriver::Settle();
    ASSERT_NE(Hosted(), before) << "choosing the other entry did not show its stack";
    ticked = fill(entries);
    ASSERT_NE(ticked, nullptr);
    EXPECT_EQ(ticked->Caption(), chosen) << "the stack chosen is not ticked";
    // The tick and the stack really shown are checked apart, so a tick that moved without its
    // stack is noticed.
    EXPECT_EQ(lists.GetCaptions(" / "), chosen) << "the stack shown is not the one chosen";
}

}  // namespace
