/*
 * Checks who hears the library's master messages and in what order: forms, links on components,
 * mouse listeners, parent chains and hint listeners. Helper controls and watched window procedures
 * append short strings to one shared log, and most tests compare that whole log, so a wrong order
 * fails as surely as a missing receiver. The base fixture starts each test on a fresh headless
 * window system with the library initialised anew and the log empty. The mouse fixture adds a
 * shown form with one listening control. Input made through the headless display is queued, so
 * those tests pump messages before they look at the results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/core/screen.h"
#include "platform/controls/stock/panel.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace {

// The log outlives each test because it is a function static, so SetUp has to empty it.
std::vector<std::string>& BusLog() {
    static std::vector<std::string> log;
    return log;
}

// Builds the line the tests compare, such as "spotA notify 3/77" for code 3 with parameter 77. A
// zero parameter is left out, so code 8 with 0 gives "B proc 8".
std::string Entry(const String& who, const char* how, WPARAM code, LPARAM param = 0) {
    return who + " " + how + " " + std::to_string(code) + (param ? "/" + std::to_string(param) : "");
}

// A library-style control: its link hears the broadcasts, and its own
// WndProc sees the master message the link passes on.
class TBusSpot : public TGraphicControl {
    QZ_OBJECT(TBusSpot, TGraphicControl)
public:
    explicit TBusSpot(TComponent* owner) : TGraphicControl(owner), FLink(this, lnkControl) {
        SetBounds(0, 0, 30, 30);
        // Name() is read when the broadcast arrives, not here, which lets Place name the control
        // after constructing it. The parameter comes as a pointer and is turned back into a number
        // for the log.
        FLink.OnNotify = [this](Integer code, void* param) {
            BusLog().push_back(Entry(Name(), "notify", WPARAM(code), reinterpret_cast<LPARAM>(param)));
        };
    }
    TQzLinkEvt& Link() { return FLink; }

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage())
            BusLog().push_back(Entry(Name(), "wndproc", message.WParam, message.LParam));
        // Logging comes first and nothing is swallowed: every message still goes on to the
        // inherited handling.
        inherited::WndProc(message);
    }

private:
    TQzLinkEvt FLink;
};

// A non-visual library component owned by a form.
class TBusComponent : public TComponent {
    QZ_OBJECT(TBusComponent, TComponent)
public:
    // With no window procedure to pass the message on to, a component like this leaves a single
    // "notify" entry for each broadcast, where a TBusSpot leaves two.
    explicit TBusComponent(TComponent* owner) : TComponent(owner), FLink(this, lnkTimer) {
        FLink.OnNotify = [this](Integer code, void* param) {
            BusLog().push_back(Entry(Name(), "notify", WPARAM(code), reinterpret_cast<LPARAM>(param)));
        };
    }
    TQzLinkEvt& Link() { return FLink; }

private:
    TQzLinkEvt FLink;
};

// A focusable control that answers the validation code, refusing on demand.
class TValidatingBox : public TCustomControl {
    QZ_OBJECT(TValidatingBox, TCustomControl)
public:
    explicit TValidatingBox(TComponent* owner) : TCustomControl(owner) {
        SetTabStop(true);
        SetBounds(0, 0, 40, 20);
    }
    // While set, the validation code is answered with an exception; other codes are handled as
    // usual.
    bool Refuse = false;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage()) {
            BusLog().push_back(Entry(Name(), "wndproc", message.WParam));
            // The entry is logged before the throw, so a test can see that the refusing control
            // was asked. The inherited handler does not run for a refused validation.
            if (message.WParam == WPARAM(mmcValidate) && Refuse) throw Exception("refused");
        }
        inherited::WndProc(message);
    }
};

// Owns the forms a test makes and resets the application-wide state that the tests change.
class MasterMessages : public ::testing::Test {
protected:
    void SetUp() override {
        Display = &UseHeadlessBackend();
        // The hooks go with the window system the previous test used.
        FinalizeQzMain();
        // Has to come after the backend switch and the finalising, so that the hooks belong to the
        // window system this test uses.
        InitializeQzMain();
        BusLog().clear();
    }
    void TearDown() override {
        // Last made, first deleted: a form that was parented in an earlier one goes before its
        // host. Controls made by Place go with the form that owns them.
        for (auto it = Forms.rbegin(); it != Forms.rend(); ++it) delete *it;
        // The routing callbacks capture objects of the finished test, so they must not stay
        // installed for the next one. The hint is application-wide too and would carry over.
        SetWheelRouting({});
        Application->SetHint("");
    }

    TForm* NewForm(const String& name, int left = 100, int top = 100) {
        TForm* form = CreateNewForm<TForm>(nullptr);
        Forms.push_back(form);
        form->SetName(name);
        // Without a border the client area starts at the form's corner, so a control at (0, 0)
        // lies at screen position (100, 100) by default. The mouse tests count on that.
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, 300, 200);
        Watch(form);
        return form;
    }
    // Records the master messages that reach the control's WindowProc.
    static void Watch(TControl* control) {
        // The earlier procedure is kept and called after logging, so watchers can be stacked and
        // the control goes on working.
        const TWndMethod previous = control->WindowProc();
        control->SetWindowProc([control, previous](TMessage& message) {
            if (message.Msg == MasterMessage())
                BusLog().push_back(Entry(control->Name(), "proc", message.WParam, message.LParam));
            previous(message);
        });
    }
    // The new control gets the parent's owner, or the parent itself if that has none. Forms from
    // NewForm have no owner, so a control on a form, or on a panel placed on it, ends up owned by
    // the form and is freed with it.
    template <class C>
    static C* Place(TWinControl* parent, const String& name) {
        auto* control = new C(parent->Owner() ? parent->Owner() : parent);
        control->SetName(name);
        control->SetParent(parent);
        return control;
    }
    // Dispatches what is waiting in the queue; until then posted messages and display input have
    // had no effect.
    static void Settle() { ProcessPendingMessages(); }

    THeadlessBackend* Display = nullptr;
    std::vector<TCustomForm*> Forms;
};

TEST_F(MasterMessages, SendMasterMessageGoesThroughTheReplacedWindowProcedure) {
    TForm* form = NewForm("Form1");
    const TWndMethod previous = form->WindowProc();
    form->SetWindowProc([&](TMessage& message) {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcTakesCtrlTab)) message.Result = 1;
        else previous(message);
    });
    // The 1 can only come from the replaced procedure. The second code falls through to the
    // previous procedure, where nothing sets a result, so 0 comes back.
    EXPECT_EQ(SendMasterMessage(form, mmcTakesCtrlTab, 0), 1);
    EXPECT_EQ(SendMasterMessage(form, mmcNextTab, 0), 0);
}

TEST_F(MasterMessages, NotifyAllFormsReachesEveryFormAndTheReadyLinksOnIt) {
    TForm* a = NewForm("A");
    TForm* b = NewForm("B");
    Place<TBusSpot>(a, "spotA");
    auto* comp = new TBusComponent(b);
    comp->SetName("compB");
    auto* quiet = Place<TBusSpot>(b, "quiet");
    quiet->Link().SetActive(false);
    auto* busy = Place<TBusSpot>(b, "busy");
    // The update is left open on purpose: a link that is updating is skipped just like the
    // inactive one above, so neither "busy" nor "quiet" appears in the expected log.
    busy->Link().BeginUpdate();

    NotifyAllForms(mmcLanguageChanged, 77);

    // The expectation follows the order in which Screen lists the forms rather than assuming one.
    // Within a form, the form's own procedure comes first, then each link's callback, then the
    // window procedure of that link's control.
    std::vector<std::string> expected;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i) == a)
            expected.insert(expected.end(), {"A proc 3/77", "spotA notify 3/77", "spotA wndproc 3/77"});
        else if (Screen->Forms(i) == b) expected.insert(expected.end(), {"B proc 3/77", "compB notify 3/77"});
    }
    EXPECT_EQ(BusLog(), expected);
}

TEST_F(MasterMessages, NotifyFormReachesOnlyThatFormsLinks) {
    TForm* a = NewForm("A");
    TForm* b = NewForm("B");
    Place<TBusSpot>(a, "spotA");
    Place<TBusSpot>(b, "spotB");
    NotifyForm(b, mmcRefAdjustChanged, 0);
    // Form A and its spot are missing, and the parameter 0 leaves no "/0" behind the code.
    EXPECT_EQ(BusLog(), (std::vector<std::string>{"B proc 8", "spotB notify 8", "spotB wndproc 8"}));
}

TEST_F(MasterMessages, NotifyAllLinksReachesEveryActiveLinkButNoForm) {
    TForm* a = NewForm("A");
    TForm* b = NewForm("B");
    Place<TBusSpot>(a, "spotA");
    auto* comp = new TBusComponent(b);
    comp->SetName("compB");
    Place<TBusSpot>(b, "off")->Link().SetActive(false);
    NotifyAllLinks(mmcLockKeyToggled, 144);
    // Both forms are watched, yet no "proc" entry shows up: this broadcast goes to the links
    // directly. The inactive link is passed over here as well.
    EXPECT_EQ(BusLog(), (std::vector<std::string>{"spotA notify 7/144", "spotA wndproc 7/144", "compB notify 7/144"}));
}

TEST_F(MasterMessages, ALinkOfAComponentBeingDestroyedHearsNothing) {
    TForm* a = NewForm("A");
    auto* spot = Place<TBusSpot>(a, "spot");
    // This replaces the logging callback set in the constructor, so the entries here are the bare
    // words.
    spot->Link().OnNotify = [&](Integer code, void*) {
        BusLog().push_back("notify");
        if (code == mmcSetupChanged) delete spot;  // freed by the broadcast it hears
    };
    auto* other = Place<TBusSpot>(a, "other");
    other->Link().OnNotify = [](Integer, void*) { BusLog().push_back("other"); };
    NotifyAllLinks(mmcSetupChanged, 0);
    // There is no "spot wndproc 2", because the control was gone when its callback returned. The
    // broadcast still goes on to the next link, whose control gets both steps.
    EXPECT_EQ(BusLog(), (std::vector<std::string>{"notify", "other", "other wndproc 2"}));
}

TEST_F(MasterMessages, OnlyTheMouseListenersOfTheMomentThatStillListenAreAsked) {
    TForm* form = NewForm("Form1");
    auto* first = Place<TBusSpot>(form, "first");
    auto* second = Place<TBusSpot>(form, "second");
    auto* third = Place<TBusSpot>(form, "third");
    auto* late = Place<TBusSpot>(form, "late");
    // The first time, the first listener frees the second, stops the third
    // from listening and makes a late one listen.
    bool firstTime = true;
    // Changes the set of listeners in the middle of a round, in the three ways the broadcast has
    // to cope with: a listener destroyed, one that stops listening and one that starts.
    first->Link().OnMouse = [&](TControl*, Cardinal msg) {
        BusLog().push_back(Entry("first", "mouse", msg));
        if (!firstTime) return;
        firstTime = false;
        delete second;
        late->Link().OnMouse = [](TControl*, Cardinal) { BusLog().push_back("late"); };
        third->Link().OnMouse = nullptr;
    };
    second->Link().OnMouse = [](TControl*, Cardinal) { BusLog().push_back("second"); };
    third->Link().OnMouse = [](TControl*, Cardinal) { BusLog().push_back("third"); };
    NotifyMouseListeners(form, WM_RBUTTONDOWN);
    // The second is freed and the third has no callback any more, so neither is called; the late
    // one was not listening when the round began and has to wait for the next.
    EXPECT_EQ(BusLog(), (std::vector<std::string>{Entry("first", "mouse", WM_RBUTTONDOWN)}));
    BusLog().clear();
    // A null control is allowed and still reaches the listeners. Now "late" takes part, after
    // "first".
    NotifyMouseListeners(nullptr, WM_RBUTTONUP);
    EXPECT_EQ(BusLog(), (std::vector<std::string>{Entry("first", "mouse", WM_RBUTTONUP), "late"}));
}

TEST_F(MasterMessages, TheParentChainHearsFromTheOutermostParentDown) {
    TForm* form = NewForm("Form1");
    auto* panel = Place<TPanel>(form, "Panel1");
    Watch(panel);
    auto* box = Place<TValidatingBox>(panel, "Box1");
    // Starts from the innermost control, but the log runs from the form through the panel to the
    // box, which is told last.
    NotifyParentChain(box);
    EXPECT_EQ(BusLog(), (std::vector<std::string>{"Form1 proc 40", "Panel1 proc 40", "Box1 wndproc 40"}));
}

TEST_F(MasterMessages, ARefusingControlIsShownFocusedAndItsErrorTravelsOn) {
    TForm* form = NewForm("Form1");
    auto* first = Place<TValidatingBox>(form, "First");
    auto* panel = Place<TPanel>(form, "Panel1");
    panel->SetBounds(0, 50, 200, 100);
    auto* refusing = Place<TValidatingBox>(panel, "Refusing");
    refusing->Refuse = true;
    auto* last = Place<TValidatingBox>(form, "Last");
    last->SetTop(160);
    // The form has to be on screen before a control can take the focus.
    form->Show();
    Settle();
    first->SetFocus();
    // Drops whatever showing and focusing logged, so only the validation is compared.
    BusLog().clear();

    EXPECT_THROW(ValidateFormControls(form), Exception);
    // First accepts code 9 and Refusing throws on it, so Last is never asked. Then code 40 runs
    // down the parent chain of the refusing control before the exception reaches the caller.
    // Panel1 lies on that chain too but is not watched, so it leaves no entry.
    EXPECT_EQ(BusLog(), (std::vector<std::string>{"First wndproc 9", "Refusing wndproc 9", "Form1 proc 40",
                                                  "Refusing wndproc 40"}));
    EXPECT_TRUE(refusing->Focused());
    ValidateFormControls(nullptr);  // no form, nothing asked
}

TEST_F(MasterMessages, NotifyChildrenResizeReachesTheDirectChildrenOnly) {
    TForm* form = NewForm("Form1");
    auto* panel = Place<TPanel>(form, "Panel1");
    Watch(panel);
    // Sits one level too deep to be told, so it must not show up in the log.
    Place<TBusSpot>(panel, "Inner");
    Place<TBusSpot>(form, "Outer");
    NotifyChildrenResize(form);
    // In the order of the form's controls: the windowless ones come first.
    EXPECT_EQ(BusLog(), (std::vector<std::string>{"Outer wndproc 17", "Panel1 proc 17"}));
}

TEST_F(MasterMessages, FindParentFormTakesTheNearestFormAboveTheControl) {
    TForm* outer = NewForm("Outer");
    TForm* inner = NewForm("Inner");
    inner->SetParent(outer);
    auto* panel = Place<TPanel>(outer, "Panel1");
    auto* deep = Place<TBusSpot>(panel, "Deep");
    auto* embedded = Place<TBusSpot>(inner, "Embedded");
    struct TCase {
        const TControl* control;
        TCustomForm* form;
    };
    // A form does not count as its own parent form: outer yields null, and inner yields the outer
    // form it sits in. A control on inner stops at inner, the nearest one.
    const TCase cases[] = {{nullptr, nullptr}, {outer, nullptr}, {deep, outer}, {embedded, inner}, {inner, outer}};
    for (const TCase& c : cases)
        EXPECT_EQ(FindParentForm(c.control), c.form) << (c.control ? c.control->Name() : "nil");
    EXPECT_EQ(deep->Link().GetForm(), outer);
}

// Mouse routing through the message hook.

class MouseRouting : public MasterMessages {
protected:
    void SetUp() override {
        MasterMessages::SetUp();
        // The form's corner is at screen (100, 100) and Spot covers its first 30 x 30 pixels. So
        // (110, 110) hits Spot, while (250, 150) hits only the form.
        Form = NewForm("Form1");
        Spot = Place<TBusSpot>(Form, "Spot");
        Spot->Link().OnMouse = [this](TControl* control, Cardinal msg) { Heard.push_back({control, msg}); };
        Form->Show();
        Settle();
    }
    struct THeard {
        TControl* control;
        Cardinal msg;
        bool operator==(const THeard&) const = default;
    };
    TForm* Form = nullptr;
    TBusSpot* Spot = nullptr;
    std::vector<THeard> Heard;
};

TEST_F(MouseRouting, ButtonPressesAndAllButTheLeftReleasesReachTheListeners) {
    Display->MouseMove(110, 110);  // over Spot
    Display->MouseDown(rmbLeft);
    Display->MouseUp(rmbLeft);
    Display->MouseDown(rmbRight);
    Display->MouseUp(rmbRight);
    Display->MouseMove(250, 150);  // the form itself
    Display->MouseDown(rmbMiddle);
    Settle();
    // Seven inputs are made, two of them plain moves, but only four are heard: the release of the
    // left button is left out, while that of the right one is reported.
    const std::vector<THeard> expected = {
        {Spot, WM_LBUTTONDOWN}, {Spot, WM_RBUTTONDOWN}, {Spot, WM_RBUTTONUP}, {Form, WM_MBUTTONDOWN}};
    EXPECT_EQ(Heard, expected);
}

TEST_F(MouseRouting, AnInactiveLinkOrOneWithoutCallbackIsNotAsked) {
    // The callback stays assigned, so the silence is due to the inactive link alone.
    Spot->Link().SetActive(false);
    Display->Click(110, 110);
    Settle();
    EXPECT_TRUE(Heard.empty());
}

TEST_F(MouseRouting, DeactivatingTheApplicationPostsCodeZeroAndTellsTheListeners) {
    MSG message;
    // Empties the queue of master messages left from setting up, so that the one found below must
    // come from the deactivation.
    while (PeekMessage(&message, nullptr, MasterMessage(), MasterMessage(), PM_REMOVE)) {}
    // A wParam of 1 means activation, which is not passed to the listeners; 0 below means
    // deactivation.
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(Heard.empty());
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(Heard, (std::vector<THeard>{{nullptr, WM_ACTIVATEAPP}}));
    // The listeners were told at once, but the code is posted. Settling first would dispatch it
    // and leave nothing here to find.
    ASSERT_TRUE(PeekMessage(&message, nullptr, MasterMessage(), MasterMessage(), PM_REMOVE));
    EXPECT_EQ(message.hwnd, Form->Handle());
    EXPECT_EQ(message.wParam, WPARAM(mmcApplicationDeactivated));
}

TEST_F(MouseRouting, AWheelTurnReachesTheListenersThenTheScrollBoxThatTakesIt) {
    auto* box = Place<TPanel>(Form, "Box");
    box->SetBounds(100, 0, 150, 150);
    Watch(box);
    std::vector<std::string> wheel;
    const TWndMethod previous = box->WindowProc();
    // The previous procedure is captured by value because this one stays installed until TearDown
    // deletes the form, when the locals of the test are gone.
    box->SetWindowProc([&, previous](TMessage& message) {
        // Notes how many events the listeners had already heard when the box gets the wheel, which
        // is how the order is proved.
        if (message.Msg == MouseWheelMessage()) wheel.push_back("box wheel " + std::to_string(Heard.size()));
        previous(message);
    });
    // The first callback would recognise a scrolling menu and is left out; the second names the
    // box that scrolls. The pointer at (110, 110) is not over the box, which starts at screen x
    // 200, so the callback alone decides the target.
    SetWheelRouting({nullptr, [box](TWinControl*) -> TWinControl* { return box; }});
    // Cleared so that the check below shows the wheel turn itself setting it again.
    SetWheelPresent(false);
    Display->MouseMove(110, 110);
    Display->Wheel(120);
    Settle();
    EXPECT_TRUE(WheelPresent());
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0].msg, Cardinal(WM_MOUSEWHEEL));
    EXPECT_EQ(wheel, (std::vector<std::string>{"box wheel 1"}));  // after the listener
}

TEST_F(MouseRouting, AWheelTurnOverAScrollingMenuGoesToTheMenuAlone) {
    std::vector<UINT> menuMessages;
    const TWndMethod previous = Form->WindowProc();
    Form->SetWindowProc([&, previous](TMessage& message) {
        if (message.Msg == MouseWheelMessage()) menuMessages.push_back(message.Msg);
        previous(message);
    });
    // Declares the form to be a scrolling menu. The wheel message then goes to it once, and the
    // listeners are not asked.
    SetWheelRouting({[this](TWinControl* window) { return window == Form; }, nullptr});
    Display->MouseMove(250, 150);
    Display->Wheel(-120);
    Settle();
    EXPECT_EQ(menuMessages.size(), 1u);
    EXPECT_TRUE(Heard.empty());
}

// The hint broadcast.

TEST_F(MasterMessages, TheHintBroadcastGoesOutOncePerChangeOfTheApplicationHint) {
    TForm* form = NewForm("Form1");
    auto* label = Place<TBusSpot>(form, "Label");
    auto* bar = Place<TBusSpot>(form, "Bar");
    RegisterHintListener(label);
    RegisterHintListener(bar);
    Application->SetHint("Save");
    BroadcastHintChange();
    BroadcastHintChange();
    Application->SetHint("save");  // the comparison minds the case
    BroadcastHintChange();
    // Three broadcasts give two rounds: one for "Save", none for the repeat, one for "save".
    // Within a round the listeners hear it in the order they registered.
    EXPECT_EQ(BusLog(),
              (std::vector<std::string>{"Label wndproc 48", "Bar wndproc 48", "Label wndproc 48", "Bar wndproc 48"}));
    UnregisterHintListener(label);
    UnregisterHintListener(bar);
    // The hint changes once more, so the silence that follows comes from the empty list and not
    // from an unchanged hint.
    Application->SetHint("other");
    BusLog().clear();
    BroadcastHintChange();  // nobody listens
    EXPECT_TRUE(BusLog().empty());
}

TEST_F(MasterMessages, AMouseMoveThatTheHookSeesRunsTheHintBroadcast) {
    TForm* form = NewForm("Form1");
    auto* label = Place<TBusSpot>(form, "Label");
    RegisterHintListener(label);
    Application->SetHint("moved");
    // Posted rather than sent, so that it passes through the message queue when Settle runs.
    PostMessage(form->Handle(), WM_MOUSEMOVE, 0, 0);
    Settle();
    // Done before the assertion, which would leave the function on failure and keep the listener
    // registered.
    UnregisterHintListener(label);
    ASSERT_FALSE(BusLog().empty());
    EXPECT_EQ(BusLog().front(), "Label wndproc 48");
}

}  // namespace

// Completes the classes declared with QZ_OBJECT above. The names in the unnamed namespace are
// still visible here, outside it.
QZ_DEFINE_CLASS(TBusSpot)
QZ_DEFINE_CLASS(TBusComponent)
QZ_DEFINE_CLASS(TValidatingBox)
