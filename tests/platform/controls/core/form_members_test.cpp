// Members of forms and controls that the library overrides, calls or sends:
// activation messages, moving the focus by message, cancelling a mouse
// action, showing a control through its parents, a caption following the name.
#include "tests/platform/controls/controls_fixture.h"

namespace {

using TLog = std::vector<std::string>;

// A container that reports the controls it is asked to show.
class TShowingBox : public TCustomControl {
    QZ_OBJECT(TShowingBox, TCustomControl)
public:
    explicit TShowingBox(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 100, 100); }
    // Logs before calling the inherited method, which passes the request on to the parent, so the
    // log reads from the innermost container outwards.
    void ShowControl(TControl* control) override {
        EventLog().push_back(Name() + " shows " + control->Name());
        inherited::ShowControl(control);
    }
};

// Logs the activation messages a form receives, as a window procedure that
// replaces the form's would see them.
void WatchActivation(TForm* form) {
    TWndMethod previous = form->WindowProc();
    // Logs first and then hands the message on, so each message stands in the log ahead of the
    // event it leads to. The old procedure must still be called, or OnActivate and OnDeactivate
    // would not fire.
    form->SetWindowProc([form, previous](TMessage& message) {
        if (message.Msg == CM_ACTIVATE) EventLog().push_back("CM_ACTIVATE " + form->Name());
        if (message.Msg == CM_DEACTIVATE) EventLog().push_back("CM_DEACTIVATE " + form->Name());
        previous(message);
    });
    form->OnActivate = [form](TObject*) { EventLog().push_back("OnActivate " + form->Name()); };
    form->OnDeactivate = [form](TObject*) { EventLog().push_back("OnDeactivate " + form->Name()); };
}

TEST_F(TControlsTest, ActivationChangesSendCmActivateAndCmDeactivate) {
    TForm* one = NewForm(0, 0);
    one->SetName("One");
    TForm* two = NewForm(400, 0);
    two->SetName("Two");
    WatchActivation(one);
    WatchActivation(two);
    one->Show();
    Settle();
    EXPECT_EQ(EventLog(), (TLog{"CM_ACTIVATE One", "OnActivate One"}));
    EventLog().clear();
    two->Show();
    Settle();
    // The form that loses activation is finished, message and event, before the new one hears of
    // its own.
    EXPECT_EQ(EventLog(), (TLog{"CM_DEACTIVATE One", "OnDeactivate One", "CM_ACTIVATE Two", "OnActivate Two"}));
    EXPECT_EQ(Screen->ActiveForm(), two);
}

TEST_F(TControlsTest, NextDialogControlMovesTheFocusByMessage) {
    TForm* form = NewForm();
    auto box = [form](const char* name, int top) {
        auto* b = new TFocusBox(form);
        b->SetName(name);
        b->SetTop(top);
        b->SetParent(form);
        return b;
    };
    TFocusBox* a = box("A", 0);
    TFocusBox* b = box("B", 30);
    TFocusBox* c = box("C", 60);
    form->Show();
    Settle();
    ASSERT_TRUE(a->Focused());
    // With lParam 0, wParam gives the direction: 0 goes to the next control and 1 to the previous.
    // With lParam 1, as in the third call, wParam is the handle of the control to focus.
    SendMessage(form->Handle(), WM_NEXTDLGCTL, 0, 0);
    EXPECT_TRUE(b->Focused());
    SendMessage(form->Handle(), WM_NEXTDLGCTL, 1, 0);
    EXPECT_TRUE(a->Focused());
    SendMessage(form->Handle(), WM_NEXTDLGCTL, WPARAM(c->Handle()), 1);
    EXPECT_TRUE(c->Focused());
    // Forward from the last control wraps to the first.
    SendMessage(form->Handle(), WM_NEXTDLGCTL, 0, 0);
    EXPECT_TRUE(a->Focused());
}

TEST_F(TControlsTest, SendCancelModeTellsTheActiveControlAndReleasesTheMouse) {
    TForm* form = NewForm();
    // The box is the only control here set up to take the focus, so it becomes the active control
    // that is told of the cancel.
    auto* box = new TFocusBox(form);
    box->SetName("Box");
    box->SetParent(form);
    auto* spot = new TSpot(form);
    spot->SetName("Spot");
    spot->SetParent(form);
    TControl* sentBy = nullptr;
    TWndMethod previous = box->WindowProc();
    box->SetWindowProc([&sentBy, previous](TMessage& message) {
        // LParam carries the control that asked for the cancel, which the test compares with the
        // spot.
        if (message.Msg == CM_CANCELMODE) sentBy = reinterpret_cast<TControl*>(message.LParam);
        previous(message);
    });
    form->Show();
    Settle();
    // The box takes the mouse first, so the null capture afterwards shows a real release.
    SetCapture(box->Handle());
    spot->SendCancelMode(spot);
    EXPECT_EQ(sentBy, spot);
    EXPECT_EQ(GetCapture(), nullptr);
    // The replacement writes to a local of this test, so it is removed before the form can send
    // the box further messages.
    box->SetWindowProc(previous);
}

TEST_F(TControlsTest, ShowingAControlAsksItsParentsToShowItFirst) {
    TForm* form = NewForm();
    auto* outer = new TShowingBox(form);
    outer->SetName("Outer");
    outer->SetParent(form);
    auto* inner = new TShowingBox(form);
    inner->SetName("Inner");
    inner->SetParent(outer);
    auto* spot = new TSpot(form);
    spot->SetName("Spot");
    // Hidden beforehand, so Show has a change to make and asks the parents.
    spot->SetVisible(false);
    spot->SetParent(inner);
    spot->Show();
    // Spot asks Inner to show it, and Inner in turn asks Outer. The form leaves no entry because
    // only TShowingBox logs.
    EXPECT_EQ(EventLog(), (TLog{"Inner shows Spot", "Outer shows Inner"}));
    EXPECT_TRUE(spot->Visible());
}

TEST_F(TControlsTest, ACaptionNeverSetFollowsTheName) {
    TForm* form = NewForm();
    auto* panel = new TPanel(form);
    panel->SetName("Panel1");
    EXPECT_EQ(panel->Caption(), "Panel1");
    panel->SetName("Totals");
    EXPECT_EQ(panel->Caption(), "Totals");
    panel->SetCaption("Sums");
    panel->SetName("Sums2");
    // Once set to something other than the name, the caption is left alone by later renaming.
    EXPECT_EQ(panel->Caption(), "Sums");
    // Without csSetCaption the text stays.
    auto* box = new TFocusBox(form);
    // The style must be taken off before the box is named, since naming is what would copy the
    // text into the caption.
    box->SetControlStyle(box->ControlStyle() - TControlStyle{csSetCaption});
    box->SetName("Box1");
    EXPECT_EQ(box->Caption(), "");
}

}  // namespace

QZ_DEFINE_CLASS(TShowingBox)

namespace {

TEST_F(TControlsTest, EscapeCancelsADrag) {
    TForm* form = NewForm(100, 100);
    auto* focus = new TFocusBox(form);
    focus->SetParent(form);
    focus->SetBounds(200, 150, 40, 20);
    auto* source = new TSpot(form);
    source->SetParent(form);
    source->SetBounds(10, 10, 30, 30);
    // With automatic drag mode the mouse press alone leads to a drag, without a call from the
    // program.
    source->SetDragMode(dmAutomatic);
    auto* target = new TSpot(form);
    target->SetParent(form);
    target->SetBounds(100, 10, 30, 30);
    bool dropped = false;
    // The target agrees to the drop, so a missing drop can only come from the cancel and not from
    // a refusal.
    target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
    target->OnDragDrop = [&](TObject*, TObject*, int, int) { dropped = true; };
    std::vector<TObject*> ends;
    source->OnEndDrag = [&](TObject*, TObject* to, int, int) { ends.push_back(to); };
    form->Show();
    Settle();
    // The form stands at (100, 100), so this is (20, 20) on the form, inside the source, which
    // covers 10 to 40 both ways.
    Display->MouseMove(100 + 20, 100 + 20);
    Display->MouseDown();
    Settle();
    // Goes from 30 to 115 in steps of 17, settling after each move. The last point lies within the
    // target, which spans 100 to 130.
    for (int x = 30; x <= 115; x += 17) {
        Display->MouseMove(100 + x, 100 + 20);
        Settle();
    }
    ASSERT_TRUE(source->Dragging());
    Press(VK_ESCAPE);
    EXPECT_FALSE(source->Dragging());
    // Released over the accepting target after the cancel, where a drag still running would have
    // dropped.
    Display->MouseUp();
    Settle();
    EXPECT_FALSE(dropped);
    // OnEndDrag comes exactly once, with a null target standing for a cancelled drag.
    EXPECT_EQ(ends, std::vector<TObject*>{nullptr});
}

}  // namespace

namespace {

TEST_F(TControlsTest, OnConstrainedResizeMayChangeTheLimits) {
    TForm* form = NewForm();
    auto* spot = new TSpot(form);
    spot->SetParent(form);
    spot->Constraints()->SetMaxWidth(100);
    int askedMaxWidth = 0;
    // The limits arrive by reference in the order minimum width, minimum height, maximum width,
    // maximum height, and what the handler leaves in them is what gets applied.
    spot->OnConstrainedResize = [&](TObject*, int&, int& minHeight, int& maxWidth, int&) {
        askedMaxWidth = maxWidth;
        maxWidth = 50;
        minHeight = 40;
    };
    // A width of 80 would fit the set limit of 100 but is cut to the handler's 50, and the height
    // of 10 is raised to 40.
    spot->SetBounds(0, 0, 80, 10);
    EXPECT_EQ(askedMaxWidth, 100);
    EXPECT_EQ(spot->Width(), 50);
    EXPECT_EQ(spot->Height(), 40);
}

TEST_F(TControlsTest, BiDiModeFollowsTheParentUntilSet) {
    TForm* form = NewForm();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* spot = new TSpot(form);
    spot->SetParent(panel);
    panel->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(spot->BiDiMode(), bdRightToLeft);
    // Setting a mode directly also stops the panel from following its own parent.
    EXPECT_FALSE(panel->ParentBiDiMode());
    spot->SetBiDiMode(bdLeftToRight);
    // Another change on the panel, to show that the spot no longer follows once it has a mode of
    // its own.
    panel->SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(spot->BiDiMode(), bdLeftToRight);
}

}  // namespace
