#include "tests/platform/controls/controls_fixture.h"

namespace {

// A form with boxes A and C on it and box B inside panel P between them.
class TFocusTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        Form = NewForm();
        A = Box("A", Form, 10);
        P = new TPanel(Form);
        P->SetName("P");
        P->SetBounds(10, 40, 200, 60);
        P->SetParent(Form);
        B = Box("B", P, 10);
        C = Box("C", Form, 120);
        Form->Show();
        Settle();
        EventLog().clear();
    }
    TFocusBox* Box(const char* name, TWinControl* parent, int top) {
        auto* box = new TFocusBox(Form);
        box->SetName(name);
        box->SetTop(top);
        box->SetParent(parent);
        return box;
    }

    TForm* Form = nullptr;
    TPanel* P = nullptr;
    TFocusBox* A = nullptr;
    TFocusBox* B = nullptr;
    TFocusBox* C = nullptr;
};

using TLog = std::vector<std::string>;

}  // namespace

TEST_F(TFocusTest, ShowingTheFormFocusesTheFirstTabStop) {
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(Form->ActiveControl(), A);
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(Screen->ActiveControl(), A);
}

// Exits run from the control that loses the focus outwards, enters from the
// outermost control inwards, each only up to the parent both share.
TEST_F(TFocusTest, FocusMovesWithExitsBeforeEntersThroughParents) {
    B->SetFocus();
    EXPECT_EQ(EventLog(), (TLog{"exit A", "enter B"}));
    EXPECT_TRUE(B->Focused());
    EventLog().clear();
    C->SetFocus();
    EXPECT_EQ(EventLog(), (TLog{"exit B", "enter C"}));
    EXPECT_EQ(Form->ActiveControl(), C);
}

TEST_F(TFocusTest, EnterAndExitReachTheParentsToo) {
    P->OnEnter = [](TObject*) { EventLog().push_back("enter P"); };
    P->OnExit = [](TObject*) { EventLog().push_back("exit P"); };
    B->SetFocus();
    C->SetFocus();
    EXPECT_EQ(EventLog(), (TLog{"exit A", "enter P", "enter B", "exit B", "exit P", "enter C"}));
}

TEST_F(TFocusTest, TabAndShiftTabFollowTheTabOrderIntoNestedControls) {
    Press(VK_TAB);
    EXPECT_TRUE(B->Focused());
    Press(VK_TAB);
    EXPECT_TRUE(C->Focused());
    Press(VK_TAB);  // round to the start
    EXPECT_TRUE(A->Focused());
    Display->KeyDown(VK_SHIFT);
    Press(VK_TAB);
    Display->KeyUp(VK_SHIFT);
    Settle();
    EXPECT_TRUE(C->Focused());
}

TEST_F(TFocusTest, TabOrderAndTabStopDecideTheNextControl) {
    EXPECT_EQ(A->TabOrder(), 0);
    EXPECT_EQ(P->TabOrder(), 1);
    EXPECT_EQ(C->TabOrder(), 2);
    C->SetTabOrder(0);
    EXPECT_EQ(A->TabOrder(), 1);
    Press(VK_TAB);  // from A (now second) on to the panel's box
    EXPECT_TRUE(B->Focused());
    B->SetTabStop(false);
    Press(VK_TAB);  // Tab still goes on from a control that is no tab stop
    EXPECT_TRUE(C->Focused());
    std::vector<TWinControl*> list;
    Form->GetTabOrderList(list);
    EXPECT_EQ(list, (std::vector<TWinControl*>{C, A, P, B}));
}

TEST_F(TFocusTest, DisabledAndHiddenControlsAreSkipped) {
    P->SetEnabled(false);
    EXPECT_FALSE(B->CanFocus());
    Press(VK_TAB);
    EXPECT_TRUE(C->Focused());
    C->SetVisible(false);
    Press(VK_TAB);
    EXPECT_TRUE(A->Focused());
    EXPECT_THROW(C->SetFocus(), EInvalidOperation);
}

TEST_F(TFocusTest, ArrowKeysMoveAmongSiblingsOnly) {
    Press(VK_DOWN);
    EXPECT_TRUE(P->Focused());  // arrows ignore TabStop but stay in the parent
    B->SetFocus();
    Press(VK_DOWN);
    EXPECT_TRUE(B->Focused());  // B has no sibling to go to
}

TEST_F(TFocusTest, AControlThatWantsTabKeepsIt) {
    A->DialogCode = DLGC_WANTTAB;
    Word seen = 0;
    A->OnKeyDown = [&](TObject*, Word& key, TShiftState) { seen = key; };
    Press(VK_TAB);
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(seen, VK_TAB);
}

TEST_F(TFocusTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    std::vector<std::string> order;
    Form->SetKeyPreview(true);
    Word formKey = 0;
    Form->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        order.push_back("form");
        formKey = key;
        if (key == 'X') key = 0;
    };
    A->OnKeyDown = [&](TObject*, Word&, TShiftState) { order.push_back("A"); };
    Press('Q');
    Press('X');  // used up by the form
    EXPECT_EQ(order, (TLog{"form", "A", "form"}));
    EXPECT_EQ(formKey, 'X');
}

TEST_F(TFocusTest, DialogKeysReachTheFormBeforeTheControl) {
    std::vector<Word> dialogKeys;
    Form->SetWindowProc([&, old = Form->WindowProc()](TMessage& m) {
        if (m.Msg == CM_DIALOGKEY) dialogKeys.push_back(Word(m.WParam));
        old(m);
    });
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    Press('A');  // not a dialog key
    EXPECT_EQ(dialogKeys, (std::vector<Word>{VK_RETURN, VK_ESCAPE}));
}
