// Windows lists: stacks of forms in a form-hosting scroll box, closed from the
// top, with the form below coming back where it was; re-entrant close passes
// where one form refuses; window menus; stacks moved into a form of their own
// and back.
#include "companion_fixture.h"
#include "companion_host.h"

#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/controls/stock/custom_edit.h"

namespace {

// An edit that stands for itself when the focus is remembered.
class TFocusEdit : public TCustomEdit {
public:
    explicit TFocusEdit(TComponent* owner) : TCustomEdit(owner) {}

protected:
    // The query is answered with the edit's own address and goes no further, so the inherited
    // handler cannot overwrite the result. Both the message number and the command in WParam must
    // match; other messages take the normal path.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcFocusStandIn)) {
            message.Result = reinterpret_cast<LRESULT>(this);
            return;
        }
        TCustomEdit::WndProc(message);
    }
};

// A top-level form with a scroll box of its own, for stacks moved out.
class TFloatForm : public TForm {
    QZ_OBJECT(TFloatForm, TForm)
public:
    // The companion is created along with the form because UndockActiveList hands back the
    // companion of the form it makes. The form owns both the companion and the host, so neither is
    // deleted separately.
    explicit TFloatForm(TComponent* owner) : TForm(owner) {
        new TQzCForm(this);
        Host = new TTestHost(this);
        Host->SetParent(this);
        Host->SetBounds(0, 0, 300, 200);
    }
    TTestHost* Host;
};

}  // namespace

QZ_DEFINE_CLASS(TFloatForm)

namespace {

class WindowsLists : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        MakeMainForm();
        FHost = new TTestHost(FMain);
        FHost->SetParent(FMain);
        FHost->SetBounds(0, 0, 380, 260);
        FMain->Show();
        // The set of stacks belongs to the host, so the fixture keeps a plain pointer and never
        // frees it.
        FLists = FHost->WindowsLists();
    }
    void TearDown() override {
        SetCompanionPartners({});
        CompanionTest::TearDown();
    }
    // A key of 0 or more names a stack, which is made when it does not exist yet; -1 pushes onto
    // the active stack. The form comes from MakeForm, so the fixture keeps track of it.
    template <class F>
    F* Stacked(const String& name, const String& caption, Integer key) {
        F* form = MakeForm<F>(name, "", "  Caption = '" + caption + "'\n");
        FLists->ShowForm(key, form, nullptr, true, 0, bttSelect);
        return form;
    }
    TTestHost* FHost = nullptr;
    TQzWindowsLists* FLists = nullptr;
};

TEST_F(WindowsLists, AStackShowsItsTopFormAndTellsItsPath) {
    EXPECT_EQ(FLists->GetCaptions(" / "), "") << "no stack";
    // The key -1 needs an active stack, and here there is none yet, so no form is created from the
    // class either.
    EXPECT_EQ(FLists->ShowForm(-1, nullptr, TCompanionFormA::StaticClass(), true, 0, bttSelect), nullptr)
        << "nothing is pushed without an active stack";
    EXPECT_EQ(FHost->HostedForm(), nullptr);
    auto* a = Stacked<TCompanionFormA>("FrA", "A", 1);
    EXPECT_FALSE(FHost->UniqueForm);
    auto* b = Stacked<TCompanionFormB>("FrB", "B", -1);
    auto* c = Stacked<TCompanionFormC>("FrC", "C", -1);
    EXPECT_EQ(FLists->GetCaptions(" / "), "A / B / C");
    EXPECT_EQ(FHost->HostedForm(), c);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(FLists->ActiveCForm(), c->CForm);
    EXPECT_EQ(c->CForm->GetWindowsLists(), FLists);
    // The prior form is the one directly below in the stack; the bottom form has none.
    EXPECT_EQ(FLists->ActiveList()->GetPrior(c->CForm), b->CForm);
    EXPECT_EQ(FLists->ActiveList()->GetPrior(a->CForm), nullptr);
    // The stack is announced and made active once, before its first form is added. Pushing with -1
    // adds forms without a new list entry.
    EXPECT_EQ(FHost->Log, (std::vector<String>{"list 1", "active 1", "add FrA", "add FrB", "add FrC"}));
}

TEST_F(WindowsLists, ClosingTheTopFormBringsBackTheOneBelowWithItsFocus) {
    auto* a = Stacked<TCompanionFormA>("FrA", "A", 1);
    auto* first = new TFocusEdit(a);
    first->SetParent(a);
    auto* second = new TFocusEdit(a);
    second->SetParent(a);
    second->SetTop(40);
    // The second edit takes the focus, so that merely focusing the first control on the way back
    // would fail the test.
    second->SetFocus();
    // The focus change has to be settled before the next form covers this one, since that is when
    // it is remembered.
    ProcessPendingMessages();
    auto* b = Stacked<TCompanionFormB>("FrB", "B", -1);
    TQzCForm* next = nullptr;
    TQzCForm* closed = nullptr;
    // The event belongs to the form that comes back, and its argument is the companion of the form
    // that was closed.
    a->CForm->OnNextCForm = [&](TObject*, TQzCForm* removed) {
        next = a->CForm;
        closed = removed;
    };
    b->Close();
    ProcessPendingMessages();
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(FHost->HostedForm(), a);
    EXPECT_EQ(FLists->ActiveCForm(), a->CForm);
    EXPECT_EQ(next, a->CForm);
    EXPECT_EQ(closed, b->CForm);
    // A closed form is detached from its stack though the form itself still exists, hidden.
    EXPECT_EQ(b->CForm->WindowsList(), nullptr);
    EXPECT_EQ(Screen->ActiveControl(), second) << "the focus is where it was";
    // Closing the last form removes its stack as well, and without a stack the active key falls
    // back to -1.
    a->Close();
    EXPECT_EQ(FLists->Count(), 0) << "an emptied stack goes";
    EXPECT_EQ(FLists->ActiveKey(), -1);
}

TEST_F(WindowsLists, ClosingTheMiddleFormClosesTheTopFirstAndARefusalKeepsBothInTheirStack) {
    Stacked<TCompanionFormA>("FrA", "A", 1);
    auto* b = Stacked<TCompanionFormB>("FrB", "B", -1);
    auto* c = Stacked<TCompanionFormC>("FrC", "C", -1);
    c->Refuse = true;
    // Closing a form inside a stack first has to clear what lies above it. C refuses, so B stays
    // as well, although B itself had agreed.
    b->Close();
    EXPECT_EQ(c->Asked, 1);
    EXPECT_EQ(b->Asked, 1) << "asked, and kept open by the form above it";
    EXPECT_EQ(FLists->ActiveList()->Count(), 3);
    // The closing marks must be taken back after a failed pass, so that the second attempt below
    // starts afresh.
    EXPECT_FALSE(b->CForm->Closing());
    EXPECT_FALSE(c->CForm->Closing());
    EXPECT_EQ(FHost->HostedForm(), c);

    c->Refuse = false;
    b->Close();
    EXPECT_EQ(FLists->GetCaptions(" / "), "A");
    EXPECT_FALSE(c->Visible());
    EXPECT_FALSE(b->Visible());
}

TEST_F(WindowsLists, AFormWhoseOnCloseKeepsItOpenStaysInItsStackAndCanCloseLater) {
    auto* a = Stacked<TCompanionFormA>("FrA", "A", 1);
    auto* b = Stacked<TCompanionFormB>("FrB", "B", -1);
    // Here the form agrees to close and its close action then keeps it open, which is a different
    // path from a refusal and must leave the stack just as intact.
    b->CloseAction = caNone;
    b->Close();
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(FLists->GetCaptions(" / "), "A / B") << "it stays in its stack";
    EXPECT_FALSE(b->CForm->Closing()) << "and is not left closing";
    EXPECT_EQ(b->CForm->WindowsList(), FLists->ActiveList());
    b->CloseAction = caHide;
    b->Close();
    EXPECT_EQ(FLists->GetCaptions(" / "), "A");
    EXPECT_EQ(FHost->HostedForm(), a);
}

TEST_F(WindowsLists, WithoutMultiListANewKeyClosesTheStackFirstAndARefusalMakesNoNewStack) {
    FHost->Multi = false;
    auto* a = Stacked<TCompanionFormA>("FrA", "A", 1);
    a->Refuse = true;
    auto* b = MakeForm<TCompanionFormB>("FrB", "", "  Caption = 'B'\n");
    // The result is the companion of the form that is on top afterwards, not of the one asked for.
    // A caller learns from the difference that B was not shown.
    EXPECT_EQ(FLists->ShowForm(2, b, nullptr, true, 0, bttSelect), a->CForm);
    EXPECT_EQ(FLists->Count(), 1);
    EXPECT_EQ(FLists->FindList(2), nullptr);
    EXPECT_EQ(FHost->HostedForm(), a);
    a->Refuse = false;
    // The count stays at 1 because the old stack closed before the new one was made; the same form
    // B can be used, since the failed attempt left it unstacked.
    EXPECT_EQ(FLists->ShowForm(2, b, nullptr, true, 0, bttSelect), b->CForm);
    EXPECT_EQ(FLists->Count(), 1);
    EXPECT_EQ(FLists->ActiveKey(), 2);
    EXPECT_EQ(FHost->HostedForm(), b);
}

// Stack 1 holds A, stack 2 holds B with C on top. Closing starts at stack 2 and takes C, then B
// refuses and A is never asked. What has closed by then stays closed, but both stacks still have a
// form, so the count is 2.
TEST_F(WindowsLists, ClosingAllStacksStopsAtTheFirstRefusal) {
    auto* a = Stacked<TCompanionFormA>("FrA", "A", 1);
    auto* b = Stacked<TCompanionFormB>("FrB", "B", 2);
    auto* c = Stacked<TCompanionFormC>("FrC", "C", -1);
    b->Refuse = true;
    EXPECT_FALSE(FLists->CloseAll());
    EXPECT_FALSE(c->Visible()) << "the form above the refusing one closed";
    EXPECT_EQ(a->Asked, 0) << "the other stack is not asked after a refusal";
    EXPECT_EQ(FLists->Count(), 2);
    b->Refuse = false;
    EXPECT_TRUE(FLists->CloseAll());
    EXPECT_EQ(FLists->Count(), 0);
}

TEST_F(WindowsLists, WindowMenusListTheStacksWithTheirPaths) {
    Stacked<TCompanionFormA>("FrA", "Orders", 4);
    Stacked<TCompanionFormB>("FrB", "Order 12", -1);
    Stacked<TCompanionFormC>("FrC", "Customers", 7);
    TQzMenuItem item(nullptr);
    FLists->FillWindowMenu(&item, "Close all", " / ");
    // Two stacks, a separator and the closing item make four. A stack's item carries the stack's
    // key as its command, and the check mark shows the active one, here the stack made last.
    ASSERT_EQ(item.Count(), 4);
    EXPECT_EQ(item.Items(0)->Caption(), "Orders / Order 12");
    EXPECT_EQ(item.Items(0)->Command(), 4);
    EXPECT_FALSE(item.Items(0)->Checked());
    EXPECT_EQ(item.Items(1)->Caption(), "Customers");
    EXPECT_TRUE(item.Items(1)->Checked());
    EXPECT_TRUE(item.Items(2)->IsSeparator());
    EXPECT_EQ(item.Items(3)->Caption(), "Close all");
    EXPECT_EQ(item.Items(3)->Command(), 8) << "one past the highest key: no stack has it";
    EXPECT_EQ(item.Items(3)->OnClick, FHost->WindowMenuClick());
    // Filling again replaces the earlier items instead of adding to them, and with a blank caption
    // the separator is left out too: 4 items become 2.
    FLists->FillWindowMenu(&item, "  ", " / ");
    EXPECT_EQ(item.Count(), 2) << "a blank trailing caption adds nothing";
    TComponent notAMenuItem(nullptr);
    // There is no result to compare: the call just has to return when it is given a component that
    // is not a menu item.
    FLists->FillWindowMenu(&notAMenuItem, "Close all", " / ");
}

TEST_F(WindowsLists, TheWindowMenuAlsoListsTheFormsStacksWereMovedInto) {
    Stacked<TCompanionFormA>("FrA", "Orders", 1);
    auto* moved = Stacked<TCompanionFormB>("FrB", "Invoices", 2);
    TQzCForm* floatCompanion = FLists->UndockActiveList(nullptr, TFloatForm::StaticClass());
    Adopt(floatCompanion->Form());
    // The moved form now belongs to the scroll box of the new form.
    FForms.erase(std::find(FForms.begin(), FForms.end(), moved));
    TQzMenuItem item(nullptr);
    // The two closing captions belong to different groups: the first follows the docked stacks,
    // the second follows the forms that hold undocked ones.
    FLists->FillWindowMenuEx(&item, "Close all", "Close windows", " / ", TFloatForm::StaticClass(), FMain);
    std::vector<String> captions;
    for (int i = 0; i < item.Count(); ++i) captions.push_back(item.Items(i)->Caption());
    EXPECT_EQ(captions, (std::vector<String>{"Orders", "-", "Close all", "-", "Invoices", "-", "Close windows"}));
    EXPECT_EQ(FLists->UndockedForms(), (std::vector<TCustomForm*>{floatCompanion->Form()}));
    // The moved stack has key 2, yet its item has command 1, so an undocked form is numbered by
    // its place in UndockedForms and the number can equal a docked stack's key.
    EXPECT_EQ(item.Items(4)->Command(), 1) << "the first of the undocked forms";
    EXPECT_EQ(item.Items(4)->Image()->Id(), 168);
    // The negative tag sets the item that closes the windows apart from those that stand for one
    // form.
    EXPECT_EQ(item.Items(6)->Tag(), -1);
}

TEST_F(WindowsLists, AStackMovesIntoAFormOfItsOwnAndBack) {
    Stacked<TCompanionFormA>("FrA", "A", 1);
    auto* b = Stacked<TCompanionFormB>("FrB", "B", 2);
    TQzCForm* floatCompanion = FLists->UndockActiveList(nullptr, TFloatForm::StaticClass());
    ASSERT_NE(floatCompanion, nullptr);
    auto* floating = static_cast<TFloatForm*>(floatCompanion->Form());
    Adopt(floating);
    // The new form's name ends with the name of the form it took over, here the four characters
    // "_FrB".
    EXPECT_EQ(floating->Name().substr(floating->Name().size() - 4), "_FrB");
    EXPECT_EQ(FLists->ActiveKey(), 1) << "the stack before it takes over";
    EXPECT_EQ(FLists->FindList(2), nullptr);
    TQzWindowsLists* floatLists = floating->Host->WindowsLists();
    EXPECT_EQ(floatLists->ActiveKey(), 2);
    EXPECT_EQ(b->Parent(), floating->Host);
    // Ownership moves along with the parent, so the form's lifetime now depends on the host it was
    // moved into.
    EXPECT_EQ(b->Owner(), floating->Host);
    EXPECT_EQ(b->CForm->GetWindowsLists(), floatLists);

    // The stack keeps its key 2 on the way out and back, and becomes the active one again on its
    // return.
    EXPECT_TRUE(FLists->DockList(floating));
    EXPECT_EQ(floatLists->Count(), 0);
    EXPECT_EQ(floatLists->ActiveKey(), -1) << "the form's set is left with no active stack";
    EXPECT_EQ(FLists->ActiveKey(), 2);
    EXPECT_EQ(FHost->HostedForm(), b);
    EXPECT_FALSE(FLists->DockList(floating)) << "nothing to dock";
}

TEST_F(WindowsLists, AModalFormJoinsTheStackFloatingUntilItCloses) {
    auto* a = Stacked<TCompanionFormA>("FrA", "A", 1);
    auto* dialog = MakeForm<TCompanionFormB>("FrDialog", "", "  Caption = 'Dialog'\n");
    std::vector<String> order;
    // The event tells the dialog which form lies below it. It fires before the dialog is shown, so
    // "prev FrA" comes first in the order.
    dialog->CForm->OnPrevCForm = [&](TObject*, TQzCForm* below) { order.push_back("prev " + below->Form()->Name()); };
    bool stackedWhileShown = false;
    dialog->OnShow = [&](TObject*) {
        // Looked at during the show, because the dialog has left the stack again by the time
        // ShowFormModal returns.
        stackedWhileShown = FLists->GetCaptions(" / ") == "A / Dialog";
        order.push_back(FHost->Log.back());
        // Posted, not sent, so that the close is handled by the modal loop once the show is
        // complete. It has to be arranged here, as ShowFormModal blocks until the dialog closes.
        PostMessage(dialog->Handle(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(FLists->ShowFormModal(-1, dialog, nullptr, 0, bttSelect), dialog->CForm);
    EXPECT_TRUE(stackedWhileShown);
    EXPECT_EQ(order, (std::vector<String>{"prev FrA", "add FrDialog"}));
    EXPECT_TRUE(dialog->CForm->Floating());
    EXPECT_EQ(dialog->Parent(), nullptr) << "it is a window of its own";
    EXPECT_EQ(FLists->GetCaptions(" / "), "A");
    EXPECT_EQ(FHost->HostedForm(), a) << "the embedded form stayed";
}

TEST_F(WindowsLists, ClosingTheFormThatHoldsTheStacksClosesThemFirstAndARefusalKeepsItOpen) {
    auto* owner = MakeForm<TCompanionFormC>("FrOwner");
    auto* host = new TTestHost(owner);
    host->SetParent(owner);
    host->SetBounds(0, 0, 200, 150);
    owner->Show();
    // FormDestroy frees this form when it closes, whereas B keeps existing after its close.
    auto* a = MakeForm<TCompanionFormA>("FrA", "    FormDestroy = True\n");
    auto* b = MakeForm<TCompanionFormB>("FrB");
    // The stacks close from the last one: a goes before b refuses.
    host->WindowsLists()->ShowForm(1, b, nullptr, true, 0, bttSelect);
    host->WindowsLists()->ShowForm(2, a, nullptr, true, 0, bttSelect);
    b->Refuse = true;
    // Sent, not posted, so the whole close pass has run when the next line checks it.
    SendMessage(owner->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(owner->Visible());
    // The stack of A is gone and the refusing one is left, so the owner's close was stopped
    // halfway without bringing A back.
    EXPECT_EQ(host->WindowsLists()->Count(), 1);
    // The freed form is gone: the pass freed it once, as closed, not released.
    FForms.erase(std::remove(FForms.begin(), FForms.end(), a), FForms.end());
    EXPECT_EQ(GetCForm(a), nullptr);
    b->Refuse = false;
    // The second attempt has just B's stack to close; with that one empty the owner can close
    // itself.
    SendMessage(owner->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(owner->Visible());
    EXPECT_EQ(host->WindowsLists()->Count(), 0);
}

}  // namespace
