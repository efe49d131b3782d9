/*
 * Checks what the global Screen object reports: the forms in their stacking order, the active form
 * and control, the cursor in force, the fonts and the monitors. Most tests run in the controls
 * fixture and act through its forms and Display; the monitor test installs a headless backend with
 * two monitors of its own. Screen is not rebuilt by the tests, so one that sets a handler or a
 * cursor on it sets it back before ending.
 */
#include "platform/classes/string_list.h"
#include "platform/rtl/text.h"
#include "platform/windows/backend.h"
#include "platform/windows/metrics.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

using ScreenTest = TControlsTest;

TEST_F(ScreenTest, FormsRunFromTheTopOfTheZOrderWithWindowlessFormsLast) {
    TForm* a = NewForm(0, 0);
    TForm* b = NewForm(50, 50);
    TForm* c = NewForm(100, 100);
    TForm* hidden = NewForm(150, 150);
    auto* custom = CreateNewForm<TCustomForm>(nullptr);
    // Made without NewForm, so it is entered by hand in the fixture's own list of forms.
    Forms.push_back(custom);
    a->Show();
    b->Show();
    c->Show();
    // The first three calls stack the forms c, b, a from the top; this one lifts b, giving b, c,
    // a. The form that was not shown has no place in the stack and follows them.
    b->Show();  // brought to the top again
    Settle();
    ASSERT_EQ(Screen->FormCount(), 4);
    EXPECT_EQ(Screen->Forms(0), b);
    EXPECT_EQ(Screen->Forms(1), c);
    EXPECT_EQ(Screen->Forms(2), a);
    EXPECT_EQ(Screen->Forms(3), hidden);
    EXPECT_THROW(Screen->Forms(4), EListError);
    // Custom forms count every form, TForm or not.
    ASSERT_EQ(Screen->CustomFormCount(), 5);
    // The same order as before, with the form that is not a TForm in the fifth place.
    EXPECT_EQ(Screen->CustomForms(0), b);
    EXPECT_EQ(Screen->CustomForms(4), custom);
    EXPECT_THROW(Screen->CustomForms(-1), EListError);
}

TEST_F(ScreenTest, ActiveFormAndControlFollowTheFocusWithTheirEvents) {
    TForm* first = NewForm(0, 0);
    TForm* second = NewForm(400, 0);
    auto* box1 = new TFocusBox(first);
    box1->SetParent(first);
    auto* box2 = new TFocusBox(second);
    box2->SetParent(second);
    first->Show();
    second->Show();
    Settle();
    std::vector<std::string> heard;
    // Hooked only after both forms are up, so the changes caused by showing them are not recorded.
    // The second form was shown last, which makes the later SetFocus on the first a real change.
    Screen->OnActiveFormChange =
        TNotifyEvent([&](TObject*) { heard.push_back("form " + Screen->ActiveForm()->Name()); });
    Screen->OnActiveControlChange = TNotifyEvent([&](TObject*) {
        // There may be no active control when this is called, so it is tested before its name is
        // read.
        heard.push_back("control " + (Screen->ActiveControl() ? Screen->ActiveControl()->Name() : std::string("none")));
    });
    first->SetName("First");
    box1->SetName("Box1");
    first->SetFocus();  // the form hands the focus to its first control
    Settle();
    EXPECT_EQ(Screen->ActiveForm(), first);
    EXPECT_EQ(Screen->ActiveControl(), box1);
    // The handlers refer to the local list, so they are removed before it goes out of scope; later
    // focus changes would otherwise write to a dead object.
    Screen->OnActiveFormChange = TNotifyEvent();
    Screen->OnActiveControlChange = TNotifyEvent();
    // One entry for each event, the form before its control: passing the focus on from the form to
    // the box is not reported as a separate step.
    EXPECT_EQ(heard, (std::vector<std::string>{"form First", "control Box1"}));
    (void)box2;
}

TEST_F(ScreenTest, AScreenCursorShowsOverEveryControl) {
    TForm* form = NewForm(100, 100);
    auto* box = new TFocusBox(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 100, 50);
    box->SetCursor(crIBeam);
    form->Show();
    Settle();
    const TPoint p = box->ClientToScreen(TPoint{20, 20});
    Display->MouseMove(p.X, p.Y);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_IBEAM);
    Screen->SetCursor(crHourGlass);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_WAIT);
    // Moving within the control has its cursor chosen anew, and the screen's cursor must win that
    // time as well.
    Display->MouseMove(p.X + 5, p.Y);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_WAIT);
    // The default value means that the screen imposes no cursor, so the control's own returns,
    // here without the pointer having to move.
    Screen->SetCursor(crDefault);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_IBEAM);
}

// Busy means busy everywhere: on the frame of another form too, where the
// pointer would otherwise offer to size it.
TEST_F(ScreenTest, TheHourGlassAlsoCoversTheFramesOfOtherForms) {
    TForm* sizeable = NewForm(400, 100, 200, 150);
    sizeable->SetBorderStyle(bsSizeable);
    sizeable->Show();
    Settle();
    TRect r;
    GetWindowRect(sizeable->Handle(), &r);
    // The right side of a rectangle is exclusive, so the last column of the frame is Right - 1.
    // Half way down keeps clear of the corners, which size diagonally.
    const TPoint edge{r.Right - 1, r.Top + r.Height() / 2};
    Display->MouseMove(edge.X, edge.Y);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_SIZEWE);
    Screen->SetCursor(crHourGlass);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_WAIT);
    Display->MouseMove(edge.X, edge.Y + 3);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_WAIT);
    Screen->SetCursor(crDefault);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_SIZEWE);
}

TEST_F(ScreenTest, CursorsAddedByTheProgramServeItsControls) {
    const TCursor crMine = 5;
    // A number with no cursor assigned gives the arrow and not null.
    EXPECT_EQ(Screen->Cursors(crMine), LoadCursor(IDC_ARROW));
    Screen->SetCursors(crMine, LoadCursor(IDC_HAND));
    TForm* form = NewForm(100, 100);
    form->SetCursor(crMine);
    form->Show();
    Display->MouseMove(150, 150);
    Settle();
    EXPECT_EQ(Display->PointerShape(), IDC_HAND);
    // Null takes the entry out again, so the number falls back to the arrow, while built-in
    // numbers keep their cursors.
    Screen->SetCursors(crMine, nullptr);
    EXPECT_EQ(Screen->Cursors(crMine), LoadCursor(IDC_ARROW));
    EXPECT_EQ(Screen->Cursors(crHourGlass), LoadCursor(IDC_WAIT));
}

TEST_F(ScreenTest, FontsListsTheInstalledFamiliesSortedOnce) {
    TStrings* fonts = Screen->Fonts();
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_GT(fonts->Count(), 0);
    // Strictly less for each pair of neighbours checks order and uniqueness at once: a repeated
    // name would compare as 0. Case is ignored, so names that differ only in case count as
    // repeated.
    for (int i = 1; i < fonts->Count(); ++i)
        EXPECT_LT(AnsiCompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0) << i;
    // A second call returns the same list object and does not build another.
    EXPECT_EQ(Screen->Fonts(), fonts);
}

TEST(ScreenMonitors, DesktopWorkAreaAndMonitorsComeFromTheWindowSystem) {
    // Bounds, work area and the primary flag. The left monitor keeps 40 rows at the bottom out of
    // its work area; the right one starts 100 above it and is usable in full.
    TMonitor left{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true};
    TMonitor right{{1280, -100, 3200, 980}, {1280, -100, 3200, 980}, false};
    UseHeadlessBackend({left, right});
    EXPECT_EQ(Screen->Width(), 1280);
    EXPECT_EQ(Screen->Height(), 1024);
    // Width and Height cover the primary monitor alone, while the desktop is the rectangle around
    // both: top is the smaller of 0 and -100, bottom the larger of 1024 and 980.
    EXPECT_EQ(Screen->DesktopRect(), (TRect{0, -100, 3200, 1024}));
    EXPECT_EQ(Screen->DesktopWidth(), 3200);
    EXPECT_EQ(Screen->DesktopTop(), -100);
    EXPECT_EQ(Screen->WorkAreaRect(), (TRect{0, 0, 1280, 984}));
    ASSERT_EQ(Screen->MonitorCount(), 2);
    EXPECT_TRUE(Screen->Monitors(0)->Primary());
    EXPECT_EQ(Screen->PrimaryMonitor(), Screen->Monitors(0));
    EXPECT_EQ(Screen->Monitors(1)->BoundsRect(), right.Bounds);
    EXPECT_EQ(Screen->Monitors(1)->MonitorNum(), 1);
    EXPECT_THROW(Screen->Monitors(2), EListError);

    struct TCase {
        TPoint point;
        TMonitorDefaultTo defaultTo;
        int monitor;
    };
    // The point (5000, 500) lies on neither monitor, so the answer depends on the default asked
    // for: the right monitor as nearest, the primary one, or none, written here as -1.
    const TCase cases[] = {
        {{10, 10}, mdNearest, 0},    {{2000, 500}, mdNearest, 1}, {{5000, 500}, mdNearest, 1},
        {{5000, 500}, mdPrimary, 0}, {{5000, 500}, mdNull, -1},
    };
    for (const TCase& c : cases) {
        // Right and bottom are exclusive, so one is added to each to cover exactly one pixel;
        // without it the rectangle would be empty.
        const TRect pixel{c.point.X, c.point.Y, c.point.X + 1, c.point.Y + 1};
        TScreenMonitor* m = Screen->MonitorFromRect(pixel, c.defaultTo);
        EXPECT_EQ(m, c.monitor < 0 ? nullptr : Screen->Monitors(c.monitor)) << c.point.X << "," << c.point.Y;
    }

    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    // Columns 1500 to 1799 lie wholly on the right monitor, which begins at 1280.
    form->SetBounds(1500, 100, 300, 200);
    form->Show();
    EXPECT_EQ(form->Monitor(), Screen->Monitors(1));
    EXPECT_EQ(Screen->MonitorFromWindow(form->Handle()), Screen->Monitors(1));
    // This test has no fixture and the form has no owner, so it is deleted here by hand.
    delete form;
}

}  // namespace
