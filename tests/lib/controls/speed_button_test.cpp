// The speed button driven by the mouse as a person would: the press, drag
// and release sequences, radio groups, auto-repeat on a driven clock, the
// built-in actions, the mouse region and what the faces show.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/controls/menu_components.h"
#include "lib/controls/menu_grid.h"
#include "lib/controls/menu_item.h"
#include "lib/controls/speed_button.h"
#include "lib/panels/image_form.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/exceptions.h"
#include "tests/lib/controls/button_fixture.h"

namespace {

// Builds real speed buttons on forms, drives them with simulated mouse input or direct calls, and
// compares their state, painted pixels and click counts with what is expected. NewButton installs
// a handler that records clicks in Clicks and ClickTimes, and the tests read those two after the
// input has settled. A test that assigns its own OnClick replaces that handler, so its clicks are
// no longer counted there. The fixture object is new for each test, so counts and times start
// empty.
class SpeedButtonTest : public ButtonTest {
protected:
    // Position and size are in the parent's client coordinates, and the other tests compute their
    // click points from these defaults: a 60 by 30 face at 20,20. The handler refers to the
    // fixture, so a button must not click after the fixture is gone.
    TQzSpeedButton* NewButton(TWinControl* parent, int left = 20, int top = 20, int width = 60, int height = 30) {
        auto* button = new TQzSpeedButton(parent);
        button->SetParent(parent);
        button->SetBounds(left, top, width, height);
        button->UpdateState();
        button->OnClick = [this, button](TObject*) {
            ++Clicks[button];
            ClickTimes.push_back(Elapsed());
        };
        Settle();
        return button;
    }
    // Reading a button that has never clicked through operator[] adds an entry of 0, which is what
    // the expectations of no click compare with.
    std::map<TQzSpeedButton*, int> Clicks;
    // The times of all counted buttons share this one list in firing order, so a test that checks
    // intervals should use a single button.
    std::vector<UInt64> ClickTimes;
};

// ReleaseIn and ReleaseOut run the same code; where the release lands is decided by the move
// before it. The two names keep the case table readable.
enum TStep { PressIn, MoveOut, MoveIn, ReleaseIn, ReleaseOut };

TEST_F(SpeedButtonTest, MouseSequencesClickOnlyWhenReleasedOnTheFace) {
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        int clicks;
        bool pressedBeforeRelease;
    };
    // Third row traced: press at 30,15, move to 150,100 beyond the 60 by 30 face, return to 31,16
    // and release there. The button is pressed again before the release, so one click is counted.
    // The fourth row leaves once more and ends with none.
    const TCase cases[] = {
        {"press and release", {PressIn, ReleaseIn}, 1, true},
        {"dragged off", {PressIn, MoveOut, ReleaseOut}, 0, false},
        {"dragged off and back", {PressIn, MoveOut, MoveIn, ReleaseIn}, 1, true},
        {"back and off again", {PressIn, MoveOut, MoveIn, MoveOut, ReleaseOut}, 0, false},
    };
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzSpeedButton* button = NewButton(form);
        bool pressedBeforeRelease = false;
        for (TStep step : c.steps) {
            switch (step) {
                case PressIn: Press(*button, 30, 15); break;
                case MoveOut: MoveTo(*button, 150, 100); break;
                case MoveIn: MoveTo(*button, 31, 16); break;
                case ReleaseIn:
                case ReleaseOut:
                    // Has to be read before the mouse goes up, since the release clears Pressed in
                    // every case and the difference between the rows would be lost.
                    pressedBeforeRelease = button->Pressed();
                    Display->MouseUp();
                    Settle();
                    break;
            }
        }
        EXPECT_EQ(Clicks[button], c.clicks) << c.name;
        EXPECT_EQ(pressedBeforeRelease, c.pressedBeforeRelease) << c.name;
        EXPECT_FALSE(button->Down()) << c.name << ": a button outside a group is up again";
        EXPECT_FALSE(button->Pressed()) << c.name;
        EXPECT_FALSE(button->Tracking()) << c.name;
    }
}

TEST_F(SpeedButtonTest, GroupKeepsOneButtonDown) {
    struct TCase {
        bool allowAllUp;
        bool secondUpAfterSecondClick;
        int secondClicks;
    };
    // The rows differ in what a click on the button that is already down does. Without AllowAllUp
    // it stays down and no second click is counted; with it the button rises and the count reaches
    // 2.
    for (const TCase& c : {TCase{false, false, 1}, TCase{true, true, 2}}) {
        TForm* form = NewForm();
        TQzSpeedButton* first = NewButton(form, 10);
        TQzSpeedButton* second = NewButton(form, 80);
        first->SetGroupIndex(1);
        second->SetGroupIndex(1);
        first->SetAllowAllUp(c.allowAllUp);
        second->SetAllowAllUp(c.allowAllUp);

        ClickCentre(*first);
        EXPECT_TRUE(first->Down());
        ClickCentre(*second);
        EXPECT_TRUE(second->Down()) << c.allowAllUp;
        EXPECT_FALSE(first->Down()) << "pressing the second releases the first";
        ClickCentre(*second);
        EXPECT_EQ(second->Down(), !c.secondUpAfterSecondClick) << c.allowAllUp;
        EXPECT_EQ(Clicks[second], c.secondClicks) << c.allowAllUp;
        // Being released by its neighbour is a change of state and not a click, so the first
        // button keeps the single click it got from the mouse.
        EXPECT_EQ(Clicks[first], 1);
    }
}

TEST_F(SpeedButtonTest, SetDownWithoutClickReleasesTheOthersOfItsParentOnly) {
    TForm* form = NewForm();
    TQzSpeedButton* a = NewButton(form, 10);
    TQzSpeedButton* b = NewButton(form, 80);
    TForm* other = NewForm(500, 100);
    TQzSpeedButton* elsewhere = NewButton(other, 10);
    for (auto* button : {a, b, elsewhere}) button->SetGroupIndex(3);
    a->SetDown(true);
    // Set before b goes down, so that a release reaching beyond the parent would show here. All
    // three buttons have group index 3, and the parent alone tells the groups apart.
    elsewhere->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(elsewhere->Down()) << "another parent is another group";
    // SetDown changes state silently, both for the button it is called on and for the one it
    // releases.
    EXPECT_EQ(Clicks[a] + Clicks[b] + Clicks[elsewhere], 0);
}

TEST_F(SpeedButtonTest, HeldButtonRepeatsItsClickOnTheClock) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    button->Repeats()->SetActive(true);
    Press(*button, 30, 15);
    // With the first repeat at 400 and intervals of 100, the clicks fall at 0, 400, 500 and so on
    // up to 1000, which makes eight. Shorter intervals give more, so at least eight are required.
    Advance(1000);
    // An assertion that ends the test, because the lines below index the list and would read past
    // its end if the repeat had not run.
    ASSERT_GE(ClickTimes.size(), 8u);
    EXPECT_EQ(ClickTimes[0], 0u) << "the first click comes with the press";
    EXPECT_GE(ClickTimes[1], 400u);
    EXPECT_LE(ClickTimes[1], 420u);
    for (size_t i = 2; i < ClickTimes.size(); ++i) {
        EXPECT_GE(ClickTimes[i] - ClickTimes[i - 1], 80u) << i;
        EXPECT_LE(ClickTimes[i] - ClickTimes[i - 1], 100u) << i;
    }
    // The count is taken while the button is still held. The 500 that pass after the release are
    // longer than the first delay of about 400, so a timer left running would add a click.
    const size_t held = ClickTimes.size();
    MoveTo(*button, 200, 200);
    Display->MouseUp();
    Settle();
    Advance(500);
    EXPECT_EQ(ClickTimes.size(), held) << "released outside: no further click";
    EXPECT_EQ(RepeatTimerButton(), nullptr);
}

TEST_F(SpeedButtonTest, RepeatStopsWhileThePointerIsOffTheFace) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    button->Repeats()->SetActive(true);
    Press(*button, 30, 15);
    MoveTo(*button, 200, 200);
    // Longer than the first delay of about 400, so a repeat that went on outside the face would
    // have clicked by now. The one click counted is that of the press.
    Advance(600);
    EXPECT_EQ(ClickTimes.size(), 1u);
    MoveTo(*button, 30, 15);
    // Chosen between the bounds of the short interval, 80 to 100, and far below the 400 of the
    // first delay. A second click by now shows that coming back does not start the long wait
    // again.
    Advance(95);
    EXPECT_EQ(ClickTimes.size(), 2u) << "entering again repeats after NextTime";
    Display->MouseUp();
    Settle();
}

TEST_F(SpeedButtonTest, RestoreActionHidesTheButtonAtRunTime) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    button->SetDefaultAction(btaRestore);
    EXPECT_FALSE(button->Visible());
    // The qualified call reads the base control's own answer, so the button cannot merely report
    // itself hidden while the control underneath still counts as visible.
    EXPECT_FALSE(button->TControl::Visible());
}

// The hint a person reads is the control's own: a hint given while the
// button's changes are held back is the one shown once they are let go,
// and so is each later one.
TEST_F(SpeedButtonTest, AHintGivenWhileTheButtonIsHeldIsTheOneShown) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    button->Text()->SetVisible(false);
    // Through this reference the hint is asked for as TControl offers it, which is compared with
    // the button's own answer below.
    const TControl& shown = *button;
    struct TCase {
        const char* Hint;
        bool Held;
    } const cases[] = {{"Calendar", true}, {"Calendario", true}, {"Kalender", false}, {"", true}};
    // One button runs through all the rows, so each hint has to replace the one before it. The
    // empty last row shows that a hint can also be taken away while the button is held.
    for (const TCase& c : cases) {
        if (c.Held) button->BeginUpdate();
        button->SetHint(c.Hint);
        if (c.Held) button->EndUpdate();
        EXPECT_EQ(shown.Hint(), c.Hint) << c.Hint;
        EXPECT_EQ(button->Hint(), c.Hint) << c.Hint;
        button->UpdateState();
        EXPECT_EQ(shown.Hint(), c.Hint) << c.Hint << ": after the button's next look";
    }
}

// A form whose frame has a maximise button and no restore button: the
// maximise button takes it there and back.
TEST_F(SpeedButtonTest, AMaximiseButtonWithoutARestoreButtonRestoresAMaximisedForm) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    button->SetDefaultAction(btaMaximize);
    // Taken before the first click, so the end of the test can show that the form gets its exact
    // old rectangle back and not just the normal state.
    const TRect normal = form->BoundsRect();
    ClickCentre(*button);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    ClickCentre(*button);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_EQ(form->BoundsRect(), normal);
}

TEST_F(SpeedButtonTest, MarginBelowMinusOneIsMinusOne) {
    // Has neither owner nor parent, so the limit must be applied by the setter itself, without a
    // window or a layout pass.
    TQzSpeedButton button(nullptr);
    button.SetMargin(-5);
    EXPECT_EQ(button.Margin(), -1);
    button.SetMargin(4);
    EXPECT_EQ(button.Margin(), 4);
}

TEST_F(SpeedButtonTest, ButtonFreedInItsOwnClickIsLeftAlone) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    bool clicked = false;
    button->OnClick = [&](TObject*) {
        // Set before the delete, because the handler belongs to the button and its captures must
        // not be used once the button is gone.
        clicked = true;
        delete button;
    };
    // Through the click itself: the window system's own dispatch of a mouse
    // message to a control freed under it is not the button's to guard.
    button->Click();
    EXPECT_TRUE(clicked);
    // The freed button must also have left its parent's list of controls, or the form would keep a
    // pointer to a dead control.
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(SpeedButtonTest, ModalResultGoesToTheParentForm) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    button->SetModalResult(mrYes);
    ClickCentre(*button);
    EXPECT_EQ(form->ModalResult(), mrYes);
}

TEST_F(SpeedButtonTest, ModalResultWithoutAFormOnlyClicks) {
    // Without a parent there is no form to receive the modal result. The click must skip that
    // step, yet still run the handler exactly once.
    TQzSpeedButton button(nullptr);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    button.SetModalResult(mrOk);
    EXPECT_NO_THROW(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, FailingClickClearsTheFormsModalResultAndKeepsDown) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    // A button outside a group is up after any click, so Down would prove nothing there. In a
    // group the click would leave it down, and finding it up shows the change was undone.
    button->SetGroupIndex(2);
    button->SetModalResult(mrOk);
    button->SetCaption("&Go");
    button->OnClick = [](TObject*) { throw Exception("refused"); };
    // The caption \"&Go\" makes G the access key, and the lower-case letter has to match it.
    // Perform calls the button directly, so the exception comes back to this line instead of
    // ending in the message loop.
    EXPECT_THROW(button->Perform(CM_DIALOGCHAR, 'g', 0), Exception);
    EXPECT_EQ(form->ModalResult(), mrNone);
    EXPECT_FALSE(button->Down()) << "Down returns to its old value";
}

TEST_F(SpeedButtonTest, MouseRegionLetsCornerClicksThrough) {
    TForm* form = NewForm();
    TQzSpeedButton* below = NewButton(form, 20, 20, 60, 60);
    // Created last with the same bounds, so it lies on top of the other button and would get every
    // click if its region did not matter.
    TQzSpeedButton* round = NewButton(form, 20, 20, 60, 60);
    round->Shape()->SetShape(shaEllipse);
    round->SetMouseRgn(true);
    // The ellipse has its centre at 30,30 and a radius of at most 30. The point 2,2 is about 39.6
    // away from the centre and so lies outside it, though inside the button's rectangle.
    ClickAt(*round, 2, 2);
    EXPECT_EQ(Clicks[round], 0);
    EXPECT_EQ(Clicks[below], 1) << "the corner click reaches the control below";
    ClickAt(*round, 30, 30);
    EXPECT_EQ(Clicks[round], 1);
}

TEST_F(SpeedButtonTest, FlatButtonShowsItsFrameOnlyUnderTheMouse) {
    TForm* form = NewForm();
    form->SetColor(TColor(0x336699));
    TQzSpeedButton* button = NewButton(form);
    button->SetFlat(true);
    MoveTo(*form, 300, 250);
    // TColor keeps red in its lowest byte, while the pixel is read with red in the highest.
    // 0x336699 is blue 33, green 66, red 99, which reads back as 0x996633.
    const uint32_t formColour = 0x996633;
    EXPECT_EQ(ControlPixel(*button, 0, 10), formColour) << "no frame before the mouse enters";
    MoveTo(*button, 30, 15);
    EXPECT_TRUE(button->FlatHot());
    EXPECT_NE(ControlPixel(*button, 0, 10), formColour) << "a frame once the mouse is over it";
    MoveTo(*form, 300, 250);
    EXPECT_EQ(ControlPixel(*button, 0, 10), formColour);
}

TEST_F(SpeedButtonTest, DisabledButtonWithoutDisabledBackgroundPaintsNone) {
    TForm* form = NewForm();
    form->SetColor(clWhite);
    TQzSpeedButton* button = NewButton(form);
    EXPECT_NE(ControlPixel(*button, 30, 15), 0xFFFFFFu) << "enabled: the face is filled";
    button->SetEnabled(false);
    EXPECT_EQ(ControlPixel(*button, 30, 15), 0xFFFFFFu) << "disabled: the form shows through";
}

TEST_F(SpeedButtonTest, PressedPlainThreeDFaceStaysAndShowsSunken) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form);
    const uint32_t upCorner = ControlPixel(*button, 0, 0);
    Press(*button, 30, 15);
    // Read at the same corner as before the press. A face that shifted when pressed would uncover
    // the form here, which is why the colour is also compared with a bare spot of the form at
    // 10,10.
    const uint32_t downCorner = ControlPixel(*button, 0, 0);
    EXPECT_NE(upCorner, downCorner) << "the border turns sunken in place";
    EXPECT_NE(downCorner, ControlPixel(*form, 10, 10)) << "the face did not move away from the corner";
    Display->MouseUp();
    Settle();
}

TEST_F(SpeedButtonTest, DropPartRunsItsOwnClick) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form, 20, 20, 80, 30);
    button->ButtonDown()->SetVisible(true);
    int dropClicks = 0;
    button->OnDownClick = [&](TObject*) { ++dropClicks; };
    EXPECT_EQ(button->GetDropRect().Width(), 13);
    // The face ends where the drop part begins: 80 wide less 13 leaves 67. The click at 73
    // therefore falls on the drop part and the one at 30 on the face.
    EXPECT_EQ(button->GetFaceRect().Right, 67);
    ClickAt(*button, 73, 15);
    EXPECT_EQ(dropClicks, 1);
    EXPECT_EQ(Clicks[button], 0);
    ClickAt(*button, 30, 15);
    EXPECT_EQ(Clicks[button], 1);
    EXPECT_EQ(dropClicks, 1);
}

}  // namespace

namespace {

TEST_F(SpeedButtonTest, ThePressThatClosedTheDropPartsMenuDoesNotOpenItAgain) {
    TForm* form = NewForm();
    TQzSpeedButton* button = NewButton(form, 20, 20, 80, 30);
    button->ButtonDown()->SetVisible(true);
    int dropClicks = 0;
    // The first drop click opens a "menu" that a press on the drop arrow
    // closes; that press stays queued for the form, as a closed menu leaves it.
    button->OnDownClick = [&](TObject*) {
        if (++dropClicks > 1) return;
        // The messages go to the form, so the point is in its client coordinates: the button's
        // corner 20,20 plus 73,15 on the arrow gives 93,35.
        const LPARAM onArrow = PointToLParam(TPoint{20 + 73, 20 + 15});
        PostMessage(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onArrow);
        PostMessage(form->Handle(), WM_LBUTTONUP, 0, onArrow);
    };
    ClickAt(*button, 73, 15);
    Settle();
    EXPECT_EQ(dropClicks, 1) << "the closing press is swallowed";
    // A fresh press after the queue has been emptied must count again, so that swallowing one
    // press does not leave the drop part dead.
    ClickAt(*button, 73, 15);
    EXPECT_EQ(dropClicks, 2) << "only once";
}

TEST_F(SpeedButtonTest, SkinnedFrameCaptionButtonsAreSpeedButtonsWithTheirActions) {
    TForm* form = NewForm();
    auto* frame = new TQzImageForm(form);
    frame->SetParent(form);
    const std::pair<TQzCaptionButtonKind, TQzDefaultAction> kinds[] = {
        {cbkClose, btaClose}, {cbkMaximize, btaMaximize}, {cbkMinimize, btaMinimize}, {cbkHelp, btaHelp}};
    for (const auto& [kind, action] : kinds) {
        // The cast gives null if the frame built its caption button from another class; the
        // assertion then stops the test before the pointer is used.
        auto* button = dynamic_cast<TQzCustomSpeedButton*>(frame->CaptionButton(kind));
        ASSERT_NE(button, nullptr) << int(kind);
        EXPECT_EQ(button->DefaultAction(), action) << int(kind);
        EXPECT_FALSE(button->Text()->Visible());
    }
}

}  // namespace

namespace {

// The menu button's menu opens beside the button on its first opening: below
// it where there is room, above it at the bottom of the screen. A click just
// past the button's edge lands on the menu's nearest item only then.
TEST_F(SpeedButtonTest, MenuButtonOpensItsMenuBesideItselfTheFirstTime) {
    const TRect desk = Screen->DesktopRect();
    struct TCase {
        const char* where;
        int formTop;
        int clickDy;  // from the button's bottom edge (below) or top edge (above)
        const char* expected;
    };
    // In the second row the form is 40 high and ends at the bottom of the desktop, with 5 pixels
    // left under the button. The menu must open upwards, so its last item is next to the button
    // and 8 pixels above the top edge hits Third.
    const TCase cases[] = {{"room below", 100, 8, "First"}, {"screen bottom", desk.Bottom - 40, -8, "Third"}};
    for (const TCase& c : cases) {
        // The menus' hooks follow the program's main form.
        TForm* form = nullptr;
        Application->CreateForm(form);
        Forms.push_back(form);
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, c.formTop, 300, 40);
        form->Show();
        TQzSpeedButton* button = NewButton(form, 20, 5, 60, 30);
        auto* menu = new TQzPopupMenu(form);
        menu->SetAnimated(false);
        std::vector<std::string> ran;
        for (const char* caption : {"First", "Second", "Third"}) {
            auto* item = new TQzMenuItem(form);
            item->SetCaption(caption);
            item->OnClick = [&ran, caption](TObject*) { ran.push_back(caption); };
            menu->Items()->Add(item);
        }
        button->SetPopupMenu(menu);
        button->SetDefaultAction(btaMenu);
        const TPoint edge = At(*button, 10, c.clickDy > 0 ? button->Height() : 0);
        // Both clicks are made as the menu pops up. If the menu is in the wrong place, the first
        // one misses the expected item and the second ends the menu, so the fault shows as a
        // different list and not as a menu left open.
        menu->OnPopup = [&](TObject*) {
            Display->Click(edge.X, edge.Y + c.clickDy);
            const TPoint aside = At(*form, 290, 20);
            Display->Click(aside.X, aside.Y);  // closes a menu that is elsewhere
        };
        ClickAt(*button, 30, 15);
        EXPECT_EQ(ran, std::vector<std::string>{c.expected}) << c.where;
        EXPECT_EQ(MenuState().ActiveMenu, nullptr) << c.where;
        // Taken off the fixture's list before the delete, so the list does not keep a pointer to a
        // freed form. The items go while the list their handlers refer to still exists.
        Forms.pop_back();
        delete form;
    }
}

}  // namespace
