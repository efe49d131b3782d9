/*
 * Checks the drop-down side of an edit: the button at its right end, the keys and clicks that open
 * and close the window, and the passing on of mouse and wheel input while it is open. A test edit
 * opens a panel of its own and logs each opening and closing in Calls, and the panel logs the
 * messages that reach it. Tests send input through the display, settle, and compare these logs
 * with the state of the edit. While the window is open the edit keeps the mouse capture, so moves
 * and presses reach the panel through the edit.
 */
#include <algorithm>
#include <vector>

#include "lib/application/application.h"
#include "lib/entry/edit_button_down.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/mouse_wheel.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/caret.h"
#include "support/driver.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/entry/edit_fixture.h"
#include "tests/lib/entry/edit_icons.h"

namespace {

// A drop-down window that notes the mouse and scroll messages handed to it,
// with the points in its client coordinates.
class TNotingPanel : public TPanel {
public:
    using TPanel::TPanel;

    // One message as it arrived. At is unpacked from the LParam for every kind of message, but it
    // is meant to be read for moves and button presses; a scroll message carries no point there.
    struct TNoted {
        UINT Msg;
        WPARAM WParam;
        TPoint At;
    };
    std::vector<TNoted> Noted;
    // The codes of the scroll messages, as "V0" (vertical, SB_LINEUP) or "H1".
    String Scrolls() const {
        // Other messages are skipped, so the result shows the scroll steps in order even when
        // wheel or move messages lie between them. Two steps to the right give "H1H1".
        String codes;
        for (const TNoted& noted : Noted)
            if (noted.Msg == WM_VSCROLL || noted.Msg == WM_HSCROLL)
                codes += (noted.Msg == WM_VSCROLL ? "V" : "H") + std::to_string(LOWORD(noted.WParam));
        return codes;
    }
    bool Got(UINT msg) const {
        return std::any_of(Noted.begin(), Noted.end(), [&](const TNoted& noted) { return noted.Msg == msg; });
    }

protected:
    // Takes note of a message before the inherited handling, so the log keeps the order of
    // arrival, and then passes every message on so that the panel still behaves as one.
    void WndProc(TMessage& message) override {
        switch (message.Msg) {
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_MOUSEWHEEL:
            case WM_VSCROLL:
            case WM_HSCROLL: Noted.push_back({message.Msg, message.WParam, LParamToPoint(message.LParam)}); break;
            default: break;
        }
        TPanel::WndProc(message);
    }
};

// An edit whose drop-down is a panel under it, as a combo box opens its list.
class TDropListEdit : public TQzEdit {
public:
    // The button has to be switched on here, since a plain edit does not show one.
    explicit TDropListEdit(TComponent* owner) : TQzEdit(owner) { ButtonDown()->SetVisible(true); }

    std::vector<String> Calls;
    // The cast holds because DropDown below hands over a TNotingPanel. The result is null while
    // nothing is open, and a pointer kept from before is dead once CloseUp has run.
    TNotingPanel* Window() const { return static_cast<TNotingPanel*>(DropDownWindow()); }
    // Read when the panel is created, so it has to be set before the drop-down opens.
    bool WithVerticalBar = false;

protected:
    // Called by the edit when it wants to open. The panel becomes a sibling placed right under the
    // edit, as wide as the edit and 60 pixels high, and is handed to the edit last, when it is
    // complete.
    void DropDown() override {
        Calls.push_back("open");
        auto* list = new TNotingPanel(Parent());
        list->SetParent(Parent());
        list->SetBounds(Left(), Top() + Height(), Width(), 60);
        if (WithVerticalBar) {
            // The style belongs to the window handle, so the handle has to exist before the scroll
            // bar bit can be added to it.
            list->HandleNeeded();
            SetWindowLong(list->Handle(), GWL_STYLE, GetWindowLong(list->Handle(), GWL_STYLE) | WS_VSCROLL);
        }
        SetDropDownWindow(list);
    }
    // The edit calls this for each regular way of closing. The accept flag tells a choice from a
    // cancel, and the panel is freed here, so the next opening starts with a new one and an empty
    // log.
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
    // The point is in the edit's client coordinates, the form in which ClickAt and the hit test
    // message take it.
    static TPoint ButtonCentre(const TQzCustomEdit& edit) {
        const TRect button = edit.DropButtonRect();
        return TPoint{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    }
    // Alt is held down around the key press, so the edit sees the key as an Alt combination.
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
    // The button takes the last 15 pixels of the client width over its full height. Once hidden,
    // its rectangle has no width.
    EXPECT_EQ(edit->DropButtonRect(), (TRect{client.Right - 15, 0, client.Right, client.Bottom}));
    edit->ButtonDown()->SetVisible(false);
    Settle();
    EXPECT_EQ(edit->DropButtonRect().Width(), 0);
    auto* plain = NewEdit(form, dtyString, "", 100, 60);
    EXPECT_FALSE(plain->ButtonDown()->Visible()) << "a plain edit has none";
}

// F4 opens and closes in turn, while Alt+Down on an open window does nothing: the log gets no
// third "open". Moving the focus away counts as a cancel.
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
    // Another edit holds the focus first, so that one click has to do both jobs, take the focus
    // and open.
    Focus(other);
    ClickAt(*edit, ButtonCentre(*edit));
    EXPECT_TRUE(edit->Focused());
    EXPECT_NE(edit->DropDownWindow(), nullptr);
    EXPECT_FALSE(edit->DropButtonPressed()) << "released";
    ClickAt(*edit, ButtonCentre(*edit));
    EXPECT_EQ(edit->DropDownWindow(), nullptr) << "a second press closes";
    ClickAt(*edit, ButtonCentre(*edit));
    // A point on the bare form, outside the edit and its panel. It closes the window just as the
    // button does, with "cancel".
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
    // With a handler assigned, a click on the button, F4 and Alt+Up each call it once, which makes
    // 3. DropDown is not called, so Calls stays empty.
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
    // Moves the pointer away from the edit, so that hovering cannot be what shows the button. Then
    // the focus alone decides.
    Display->MouseMove(5, 5);
    Settle();
    EXPECT_FALSE(edit->DropButtonShown());
    Focus(edit);
    EXPECT_TRUE(edit->DropButtonShown());
}

// Counts pixels in the middle of the button. An enabled arrow must appear in the window text
// colour and a disabled one in the shadow colour, and the colour of the other state must not occur
// at all.
TEST_F(EditDropDownTest, WithoutAnArrowImageTheButtonDrawsTheStandardArrow) {
    // The fixture's packages hold no images, so the button has no arrow image.
    struct TCase {
        bool enabled;
        TColor arrow;
        TColor absent;
    };
    const TCase cases[] = {{true, clWindowText, clBtnShadow}, {false, clBtnShadow, clWindowText}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        auto* edit = NewEdit<TDropListEdit>(form);
        edit->SetEnabled(c.enabled);
        Settle();
        const TRect button = edit->DropButtonRect();
        // The scan covers 4 pixels on either side of the centre, 9 columns in all, so a narrower
        // button would let it run outside.
        ASSERT_GT(button.Width(), 8);
        const TPoint centre = ButtonCentre(*edit);
        int arrow = 0, absent = 0;
        // The middle of the button, clear of its 3D frame.
        for (int y = centre.Y - 3; y <= centre.Y + 3; ++y)
            for (int x = centre.X - 4; x <= centre.X + 4; ++x) {
                const TPoint at = edit->ClientToScreen(TPoint{x, y});
                const COLORREF pixel = Display->GetScreenPixel(at.X, at.Y);
                // A comparison counts as 0 or 1, so the sums are numbers of pixels out of the 7
                // rows by 9 columns looked at.
                arrow += pixel == COLORREF(ColorToRGB(c.arrow));
                absent += pixel == COLORREF(ColorToRGB(c.absent));
            }
        EXPECT_GE(arrow, 6) << (c.enabled ? "enabled" : "disabled");
        EXPECT_EQ(absent, 0) << (c.enabled ? "enabled" : "disabled");
    }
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
    // The list is opened before the capture. The caret is hidden while it is open, so its blinking
    // cannot change the picture.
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
    // Frees the panel behind the edit's back, without CloseUp. The edit has to forget the pointer
    // by itself; otherwise the next F4 would try to close a dead window. The log therefore shows
    // two openings and no "cancel".
    delete edit->DropDownWindow();
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    Press(VK_F4);
    EXPECT_NE(edit->DropDownWindow(), nullptr) << "F4 opens it again";
    EXPECT_EQ(edit->Calls, (std::vector<String>{"open", "open"}));
}

namespace {

// One notch is 120 units and stands for the number of lines the system setting gives. With 3
// lines, -120 gives "H1H1H1" in a window without a vertical bar, and 360 gives nine times "V0" in
// one that has it.
TEST_F(EditDropDownTest, TheWheelScrollsTheOpenWindowByLinesPerNotch) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    Focus(edit);
    Press(VK_F4);
    ASSERT_NE(edit->Window(), nullptr);
    const int lines = WheelScrollLines();
    const TPoint over = edit->ClientToScreen(TPoint{5, 5});
    // The pointer rests on the edit and not on the panel, so the wheel message has to be handed on
    // to get there.
    Display->MouseMove(over.X, over.Y);
    Display->Wheel(-120);
    Settle();
    EXPECT_TRUE(edit->Window()->Got(WM_MOUSEWHEEL)) << "the wheel itself is handed on first";
    String down;
    for (int i = 0; i < lines; ++i) down += "H1";
    EXPECT_EQ(edit->Window()->Scrolls(), down) << "a window without a vertical bar scrolls sideways";
    // Closes the first panel so that the next opening creates one with the bar. Window() is asked
    // again below because the old panel is gone.
    Press(VK_F4);
    edit->WithVerticalBar = true;
    Press(VK_F4);
    Display->Wheel(360);
    Settle();
    String up;
    for (int i = 0; i < 3 * lines; ++i) up += "V0";
    EXPECT_EQ(edit->Window()->Scrolls(), up) << "three notches upwards";
}

TEST_F(EditDropDownTest, MovesAndPressesReachTheOpenWindowInItsCoordinates) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    Focus(edit);
    Press(VK_F4);
    TNotingPanel* window = edit->Window();
    ASSERT_NE(window, nullptr);
    // The point is chosen in the panel's coordinates and sent as a screen point. Finding 12, 7
    // again in the log shows that the edit has converted it for the panel.
    const TPoint inside = window->ClientToScreen(TPoint{12, 7});
    Display->MouseMove(inside.X, inside.Y);
    Settle();
    ASSERT_TRUE(window->Got(WM_MOUSEMOVE)) << "the edit holds the mouse and hands the moves on";
    EXPECT_EQ(window->Noted.back().At, (TPoint{12, 7}));
    Display->Click(inside.X, inside.Y);
    Settle();
    // The press is searched for and not taken from the end of the log, because the release comes
    // after it.
    const auto press = std::find_if(window->Noted.begin(), window->Noted.end(),
                                    [](const TNotingPanel::TNoted& noted) { return noted.Msg == WM_LBUTTONDOWN; });
    ASSERT_NE(press, window->Noted.end());
    EXPECT_EQ(press->At, (TPoint{12, 7}));
    EXPECT_TRUE(window->Got(WM_LBUTTONUP));
    EXPECT_EQ(edit->DropDownWindow(), window) << "a click inside keeps it open";
    // A click gives the capture to the window that handles it. The edit needs it back to notice
    // the next press outside the panel.
    EXPECT_EQ(GetCapture(), edit->Handle()) << "and the edit takes the mouse back";
}

TEST_F(EditDropDownTest, TheCaretHidesWhileTheDropDownIsOpen) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    edit->SetValue(Variant("text"));
    Focus(edit);
    ASSERT_TRUE(CaretShownIn(edit->Handle(), nullptr));
    Press(VK_F4);
    EXPECT_FALSE(CaretShownIn(edit->Handle(), nullptr));
    // Opening also removes the selection. Closing puts it back over all 4 characters of "text".
    EXPECT_EQ(edit->SelLength(), 0);
    Press(VK_F4);
    EXPECT_TRUE(CaretShownIn(edit->Handle(), nullptr));
    EXPECT_EQ(edit->SelLength(), 4) << "the text is selected again";
}

TEST_F(EditDropDownTest, MovingOrHidingTheEditClosesItsDropDown) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    Focus(edit);
    Press(VK_F4);
    ASSERT_NE(edit->DropDownWindow(), nullptr);
    // The panel was placed from the edit's bounds when it opened, so a move would leave it in the
    // wrong place. The edit cancels it and lets go of the mouse.
    edit->SetLeft(edit->Left() + 10);
    Settle();
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    EXPECT_NE(GetCapture(), edit->Handle());
    Press(VK_F4);
    ASSERT_NE(edit->DropDownWindow(), nullptr);
    edit->SetVisible(false);
    Settle();
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    EXPECT_EQ(edit->Calls, (std::vector<String>{"open", "cancel", "open", "cancel"}));
}

// Hiding an edit whose drop-down is handled by OnDownClick sends the mouse listeners a left press
// without a control. Whoever opened something from that handler can close it on this notice. An
// edit without the handler sends nothing.
TEST_F(EditDropDownTest, HidingAnEditWithItsOwnDropDownTellsTheMouseListeners) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    auto* listener = NewEdit(form, dtyString, "", 100, 150);
    std::vector<Cardinal> heard;
    listener->Link().OnMouse = [&](TControl* control, Cardinal msg) {
        // Notices that name a control are left out, so the log holds just those sent with a null
        // control.
        if (!control) heard.push_back(msg);
    };
    edit->SetVisible(false);
    Settle();
    EXPECT_TRUE(heard.empty()) << "an edit without OnDownClick says nothing";
    // Shown again first, since hiding an edit that is already hidden would be no change. The
    // handler set next is empty because its presence alone matters.
    edit->SetVisible(true);
    edit->OnDownClick = [](TObject*) {};
    edit->SetVisible(false);
    Settle();
    EXPECT_EQ(heard, (std::vector<Cardinal>{WM_LBUTTONDOWN})) << "as a press elsewhere";
}

TEST_F(EditDropDownTest, TheArrowShowsOverTheButtonAndTheTextCursorElsewhere) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    Focus(edit);
    // The pointer is really moved there and the messages are handled before the cursor is read, so
    // the answer is the one the edit has set for that point.
    const auto cursorAt = [&](TPoint at) {
        const TPoint p = edit->ClientToScreen(at);
        Display->MouseMove(p.X, p.Y);
        Settle();
        return GetCursor();
    };
    EXPECT_EQ(cursorAt(TPoint{5, 5}), LoadCursor(IDC_IBEAM));
    EXPECT_EQ(cursorAt(ButtonCentre(*edit)), CursorHandle(crArrow));
    edit->SetReadOnly(true);
    Settle();
    EXPECT_EQ(cursorAt(TPoint{6, 5}), CursorHandle(crArrow)) << "read-only text is not edited";
}

}  // namespace

namespace {

TEST_F(EditDropDownTest, AtDesignTimeAPressElsewhereClosesAndTheButtonCanBeClicked) {
    TForm* form = NewForm();
    auto* edit = NewEdit<TDropListEdit>(form);
    edit->SetDesigning(true);
    Settle();
    // The designer asks with this message whether a click belongs to the control itself. The point
    // travels in the LParam in client coordinates; 1 claims the click and 0 leaves it to the
    // designer.
    TMessage hit{CM_DESIGNHITTEST, 0, PointToLParam(ButtonCentre(*edit)), 0};
    edit->WindowProc()(hit);
    EXPECT_EQ(hit.Result, 1) << "the designer passes clicks on the button";
    TMessage text{CM_DESIGNHITTEST, 0, PointToLParam(TPoint{3, 3}), 0};
    edit->WindowProc()(text);
    EXPECT_EQ(text.Result, 0);
    EXPECT_TRUE(edit->ToggleDropDown()) << "opens without the focus";
    ASSERT_NE(edit->DropDownWindow(), nullptr);
    // Listeners are told directly here, without a real click. A press on the panel's own frame and
    // a wheel turn are ignored, while the left press on the form closes the window, and this time
    // with "accept" instead of the "cancel" seen at run time.
    NotifyMouseListeners(edit->DropDownWindow(), WM_NCLBUTTONDOWN);
    NotifyMouseListeners(edit->DropDownWindow(), WM_MOUSEWHEEL);
    EXPECT_NE(edit->DropDownWindow(), nullptr) << "a press on its bars and the wheel keep it open";
    NotifyMouseListeners(form, WM_LBUTTONDOWN);
    EXPECT_EQ(edit->DropDownWindow(), nullptr);
    EXPECT_EQ(edit->Calls, (std::vector<String>{"open", "accept"}));
}

}  // namespace
