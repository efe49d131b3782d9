// The scroll box under its windows lists: stacked forms take turns in it,
// the window menu switches stacks, and switching MultiList off closes the
// stacks behind the active one.
#include "lib/application/windows_lists.h"
#include "lib/controls/menu_item.h"
#include "scroll_box_fixture.h"

namespace {

class ScrollBoxLists : public ScrollBoxTest {
protected:
    void SetUp() override {
        ScrollBoxTest::SetUp();
        Box = NewBox(600, 400);
        Lists = Box->WindowsLists();
        Box->OnAddForm = [this](TObject*, TQzCForm* companion) { Log.push_back("add " + companion->Form()->Name()); };
        Box->OnAddList = [this](TObject*, TQzWindowsList* list) {
            Log.push_back("list " + std::to_string(list->Key()));
        };
    }
    // Key -1 stacks the form on the active stack.
    THostedForm* Stacked(TClass formClass, Integer key) {
        THostedForm* form = NewLoadedForm(formClass, Box);
        Lists->ShowForm(key, form, nullptr, true, 0, bttSelect);
        Settle();
        return form;
    }

    TQzScrollBox* Box = nullptr;
    TQzWindowsLists* Lists = nullptr;
    std::vector<String> Log;
};

TEST_F(ScrollBoxLists, StackedFormsTakeTurnsInTheScrollBox) {
    THostedForm* list = Stacked(TLoadedHostedForm::StaticClass(), 1);
    EXPECT_EQ(Box->HostedForm(), list);
    THostedForm* detail = Stacked(TLoadedHostedFormB::StaticClass(), -1);  // on the active stack
    EXPECT_EQ(Box->HostedForm(), detail);
    EXPECT_FALSE(list->Visible()) << "kept hidden below the detail";
    EXPECT_EQ(list->Parent(), Box);
    EXPECT_EQ(Log, (std::vector<String>{"list 1", "add LoadedHostedForm", "add LoadedHostedFormB"}));
    // Closing the detail brings the list back.
    bool detailFreed = false;
    detail->OnDestroy = [&](TObject*) { detailFreed = true; };
    detail->Close();
    Settle();
    EXPECT_TRUE(detailFreed);
    EXPECT_EQ(Box->HostedForm(), list);
    EXPECT_TRUE(list->Visible());
}

TEST_F(ScrollBoxLists, TheWindowMenuSwitchesStacksAndItsLastEntryClosesThemAll) {
    THostedForm* first = Stacked(TLoadedHostedForm::StaticClass(), 1);
    THostedForm* second = Stacked(TLoadedHostedFormB::StaticClass(), 2);
    ASSERT_EQ(Lists->ActiveKey(), 2);
    TQzMenuItem item(nullptr);
    item.SetCommand(1);
    Box->WindowMenuClick()(&item);
    Settle();
    EXPECT_EQ(Lists->ActiveKey(), 1);
    EXPECT_TRUE(item.Checked());
    EXPECT_EQ(Box->HostedForm(), first);
    EXPECT_FALSE(second->Visible());
    // No stack has this key: the trailing entry.
    TQzMenuItem closeAll(nullptr);
    closeAll.SetCommand(99);
    Box->WindowMenuClick()(&closeAll);
    Settle();
    EXPECT_EQ(Lists->Count(), 0);
    EXPECT_EQ(Box->HostedForm(), nullptr);
}

TEST_F(ScrollBoxLists, MultiListOffClosesTheStacksBehindTheActiveOne) {
    Stacked(TLoadedHostedForm::StaticClass(), 1);
    THostedForm* refusing = Stacked(TLoadedHostedFormB::StaticClass(), 2);
    THostedForm* active = Stacked(TLoadedHostedFormC::StaticClass(), 3);
    refusing->Refuse = true;
    Box->SetMultiList(false);
    Settle();
    // Stack 2 refused: MultiList stays on and stack 1, before it, is left.
    EXPECT_TRUE(Box->MultiList());
    EXPECT_EQ(Lists->Count(), 3);
    refusing->Refuse = false;
    Box->SetMultiList(false);
    Settle();
    EXPECT_FALSE(Box->MultiList());
    ASSERT_EQ(Lists->Count(), 1);
    EXPECT_EQ(Lists->ActiveKey(), 3);
    EXPECT_EQ(Box->HostedForm(), active);
}

// Freeing the form that holds the scroll box takes the windows away before
// the scroll box closes its stacks.
TEST_F(ScrollBoxLists, TheStacksCloseWhenTheOuterFormIsFreed) {
    THostedForm* first = Stacked(TLoadedHostedForm::StaticClass(), 1);
    THostedForm* second = Stacked(TLoadedHostedFormB::StaticClass(), 2);
    int closed = 0;
    for (THostedForm* form : {first, second}) form->OnCloseQuery = [&closed](TObject*, bool&) { ++closed; };
    delete Outer;
    Forms.erase(std::find(Forms.begin(), Forms.end(), Outer));
    Settle();
    EXPECT_EQ(closed, 2);
}

}  // namespace

namespace {

// A top-level form with a scroll box of its own, as stacks moved out of the
// main form's scroll box live in.
class TFloatBoxForm : public TForm {
    QZ_OBJECT(TFloatBoxForm, TForm)
public:
    explicit TFloatBoxForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsNone);
        auto* box = new TQzScrollBox(this);
        box->SetParent(this);
        box->SetBounds(0, 0, 100, 100);
    }
};

}  // namespace

QZ_DEFINE_CLASS(TFloatBoxForm)

namespace {

// The entries for floating forms bring their form to the front; the entry
// with a negative tag closes every one of them.
TEST_F(ScrollBoxLists, FloatingEntriesBringTheirFormToTheFrontOrCloseThemAll) {
    TFloatBoxForm* forms[2];
    for (int i = 0; i < 2; ++i) {
        forms[i] = CreateNewForm<TFloatBoxForm>(nullptr);
        Forms.push_back(forms[i]);
        forms[i]->SetBounds(800 + 20 * i, 100, 200, 200);
        forms[i]->Show();
    }
    Settle();
    TQzMenuItem menu(nullptr);
    Lists->FillWindowMenuEx(&menu, "Close all", "Close floating", " / ", TFloatBoxForm::StaticClass(), Outer);
    ASSERT_EQ(Lists->UndockedForms().size(), 2u);
    TQzMenuItem* closeFloating = menu.Items(menu.Count() - 1);
    ASSERT_LT(closeFloating->Tag(), 0);
    // The screen point both forms cover shows the form whose entry was clicked.
    const TPoint both{830, 150};
    for (int i = 0; i < 2; ++i) {
        TQzMenuItem* entry = nullptr;
        for (int k = 0; k < menu.Count(); ++k)
            if (menu.Items(k)->Command() == i + 1 && menu.Items(k)->Tag() >= 0) entry = menu.Items(k);
        ASSERT_NE(entry, nullptr);
        Box->FloatingMenuClick()(entry);
        Settle();
        EXPECT_EQ(GetAncestor(WindowFromPoint(both), GA_ROOT), Lists->UndockedForms()[size_t(i)]->Handle()) << i;
    }
    Box->FloatingMenuClick()(closeFloating);
    Settle();
    EXPECT_FALSE(forms[0]->Visible());
    EXPECT_FALSE(forms[1]->Visible());
}

}  // namespace
