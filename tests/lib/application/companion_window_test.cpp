// The companion in front of its form's window procedure: it comes with every
// form read at run time, paints the form double-buffered from its background
// set, maps its Style onto the form, and holds the program back at start
// until MinTimeLoad has passed.
#include "companion_fixture.h"

#include "lib/application/application_sources.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/sets_group.h"
#include "platform/controls/stock/shape.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/clock.h"

// Checks a form's companion from outside, by reading screen pixels, window styles, form properties
// and, in one case, a process exit code. The form under test usually comes from registered text,
// is shown, and is judged once the pending messages have been handled. The later tests replace the
// tick source with a counter, so the start-up wait takes no real time and depends only on how
// often the clock is read. Those tests need a main form built afresh, because what they watch
// happens at its first show.
QZ_DEFINE_CLASS(TCompanionMainForm)
QZ_PUBLISHED(TCompanionTestForm, TForm) {
    method("FormCloseQuery", &T::FormCloseQuery);
    method("FormClose", &T::FormClose);
}
QZ_DEFINE_CLASS(TCompanionFormA)
QZ_DEFINE_CLASS(TCompanionFormB)
QZ_DEFINE_CLASS(TCompanionFormC)

namespace {

using CompanionWindow = CompanionTest;

// Takes x and y in client coordinates of the control and adds its client origin on screen. A
// COLORREF keeps red in its lowest byte, so the bytes are swapped to 0xRRGGBB: navy, 0x800000 as a
// COLORREF, becomes 0x000080.
uint32_t ScreenPixel(THeadlessBackend& display, TControl* control, int x, int y) {
    const TPoint origin = control->ClientOrigin();
    const COLORREF c = display.GetScreenPixel(origin.X + x, origin.Y + y);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// ColorToRGB first turns a system colour into the real one, which a form's own Color may need. The
// byte order matches ScreenPixel, so the two results can be compared directly.
uint32_t Rgb(TColor color) {
    const COLORREF c = ColorToRGB(color);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST_F(CompanionWindow, AFormReadWithoutACompanionGetsOneThatTakesOverItsClosing) {
    MakeMainForm();
    RegisterClasses({TQzSetsGroup::StaticClass()});
    // The text holds a library component but no TQzCForm, so the companion found below can only
    // have been added while the form was read.
    RegisterFormText(TCompanionFormC::StaticClass(),
                     "object Plain: TCompanionFormC\n  object Group1: TQzSetsGroup\n  end\nend\n");
    TCustomForm* form = Adopt(CreateNewForm<TCompanionFormC>(nullptr));
    TQzCForm* companion = GetCForm(form);
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->Form(), form);
    EXPECT_FALSE(companion->FormDestroy()) << "a companion made for a form does not free it";
    // Data() is the object an event handler is bound to, so this shows whose method runs on
    // closing, not merely that one is set.
    EXPECT_EQ(form->OnCloseQuery.Data(), companion);
    EXPECT_EQ(form->OnClose.Data(), companion);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_FALSE(form->AutoScroll());
}

TEST_F(CompanionWindow, TheFormPaintsItsBackgroundSetUnderItsControlsThroughOneBitmap) {
    MakeMainForm();
    AddBackGround("Ocean", 0, clNavy);
    FMain->CForm->SetBackGround()->SetName("Ocean");
    auto* shape = new TShape(FMain);
    // Covers 10 to 30 in both directions: the pixel at (20, 20) lies inside the shape, the one at
    // (100, 100) on bare background.
    shape->SetBounds(10, 10, 20, 20);
    shape->Brush()->SetColor(clRed);
    shape->SetParent(FMain);
    FMain->Show();
    ProcessPendingMessages();
    EXPECT_EQ(ScreenPixel(*FDisplay, FMain, 100, 100), Rgb(clNavy)) << "the set's colour, not the form's";
    EXPECT_EQ(ScreenPixel(*FDisplay, FMain, 20, 20), Rgb(clRed)) << "graphic controls paint over it";
    // Invalidate only marks the window; the painting comes with the messages. The higher count
    // proves that a second paint took place, so the navy pixel checked after it is not left over
    // from the first.
    const int before = FDisplay->PresentCount();
    FMain->Invalidate();
    ProcessPendingMessages();
    EXPECT_GT(FDisplay->PresentCount(), before);
    EXPECT_EQ(ScreenPixel(*FDisplay, FMain, 100, 100), Rgb(clNavy)) << "a repaint shows no erase in between";
}

// The background set is chosen just as in the test above, yet the form's own colour must appear:
// without the buffer the set is not painted.
TEST_F(CompanionWindow, WithoutInternalBufferTheFormPaintsAsItWould) {
    MakeMainForm("    InternalBuffer = False\n");
    AddBackGround("Ocean", 0, clNavy);
    FMain->CForm->SetBackGround()->SetName("Ocean");
    FMain->Show();
    ProcessPendingMessages();
    EXPECT_EQ(ScreenPixel(*FDisplay, FMain, 100, 100), Rgb(FMain->Color()));
}

TEST_F(CompanionWindow, EachStyleSetsTheFormsBorderStyleAndPosition) {
    // Style and StayOnTop are the input; the other three are what the form must have afterwards.
    struct TCase {
        TQzFormStyle Style;
        bool StayOnTop;
        TFormStyle FormStyle;
        TFormBorderStyle Border;
        TPosition Position;
    };
    // Tool windows stay on top even with StayOnTop false. Styles that fix the size still expect
    // bsSizeable, so the border alone does not tell whether a form can be resized.
    const TCase cases[] = {
        {fmsNoBorder, false, fsNormal, bsNone, poDesigned},
        {fmsNoBorderMax, true, fsStayOnTop, bsNone, poDesigned},
        {fmsSingle, false, fsNormal, bsSingle, poDesigned},
        {fmsDialog, false, fsNormal, bsDialog, poDesigned},
        {fmsMenuDialog, false, fsNormal, bsSizeable, poDesigned},
        {fmsSizeable, true, fsStayOnTop, bsSizeable, poDesigned},
        {fmsNoSizeable, false, fsNormal, bsSizeable, poDesigned},
        {fmsMDIForm, false, fsMDIForm, bsSizeable, poDesigned},
        {fmsMDIChildSize, false, fsMDIChild, bsSizeable, poDefaultPosOnly},
        {fmsMDIChildNoSize, false, fsMDIChild, bsSizeable, poDefaultPosOnly},
        {fmsToolWindow, false, fsStayOnTop, bsToolWindow, poDesigned},
        {fmsSizeToolWin, false, fsStayOnTop, bsSizeToolWin, poDesigned},
    };
    // MDI children need an MDI main form to live in, so the main form takes that style before the
    // loop reaches them.
    MakeMainForm("    Style = fmsMDIForm\n");
    for (const TCase& c : cases) {
        auto* form = new TForm(nullptr);
        Adopt(form);
        auto* companion = new TQzCForm(form);
        // Set before the style, so that SetStyle already finds the flag when it chooses the form
        // style.
        companion->SetStayOnTop(c.StayOnTop);
        companion->SetStyle(c.Style);
        EXPECT_EQ(form->FormStyle(), c.FormStyle) << int(c.Style);
        EXPECT_EQ(form->BorderStyle(), c.Border) << int(c.Style);
        EXPECT_EQ(form->Position(), c.Position) << int(c.Style);
        EXPECT_EQ(form->Visible(), c.FormStyle == fsMDIChild) << "only an MDI child shows at once";
    }
}

TEST_F(CompanionWindow, AFormShownInTheTaskbarGetsAWindowOfItsOwnThere) {
    MakeMainForm();
    auto* plain = MakeForm<TCompanionFormA>("FrPlain");
    auto* own = MakeForm<TCompanionFormB>("FrOwn", "    ShowInTaskBar = True\n");
    plain->Show();
    own->Show();
    EXPECT_FALSE(GetWindowLongPtr(plain->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_TRUE(GetWindowLongPtr(own->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // Changing the property replaces the window, so the handle has to be asked for again
    // afterwards; one kept from before would be stale.
    own->CForm->SetShowInTaskBar(false);
    EXPECT_FALSE(GetWindowLongPtr(own->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW) << "the window is made again";
}

TEST_F(CompanionWindow, StylesThatKeepTheirSizeLoseTheMaximizeIcon) {
    MakeMainForm();
    auto* fixed = MakeForm<TCompanionFormA>("Fixed", "    Style = fmsNoSizeable\n");
    auto* free = MakeForm<TCompanionFormB>("Free", "    Style = fmsSizeable\n");
    EXPECT_FALSE(fixed->BorderIcons().Contains(biMaximize));
    EXPECT_TRUE(free->BorderIcons().Contains(biMaximize));
    EXPECT_EQ(fixed->CForm->MaxWidth(), fixed->Width()) << "a fixed size is also the largest";
    EXPECT_EQ(free->CForm->MinWidth(), free->Width());
    EXPECT_EQ(free->CForm->MaxWidth(), -1);
}

// The start-up wait runs on a clock the test drives: each look at it is 50 ms later.
class StartUpWait : public CompanionTest {
protected:
    // Each reading moves FNow on by 50, so 3 seconds pass after 60 readings. Reading FNow directly
    // in a test does not advance it.
    void SetUp() override {
        CompanionTest::SetUp();
        SetTickCountSource([this] { return FNow += 50; });
    }
    // The idle handler goes first, since it may refer to locals of a finished test. The tick
    // source goes last, so the base teardown still runs on the driven clock, but it must go before
    // the fixture its lambda captures.
    void TearDown() override {
        Application->OnIdle = nullptr;
        CompanionTest::TearDown();
        SetTickCountSource(nullptr);
    }
    UInt64 FNow = 0;
};

TEST_F(StartUpWait, TheMainFormWaitsDisabledUntilMinTimeLoadHasPassedEvenWhenTheTickWraps) {
    // The second start lies just before the 32-bit tick count wraps.
    for (const UInt64 start : {UInt64{10'000}, UInt64{0xFFFFFFFFull - 1'500}}) {
        // From the second start the 31st reading passes 2^32, well within a wait of about 60. FNow
        // has 64 bits and counts on, so the differences taken below stay right.
        FNow = start;
        // OnAfterLoaded fires once per start, and both passes share one process, so the second has
        // to begin the sequence anew.
        ResetApplicationLoadSequence();
        MakeMainForm();
        FMain->App->SetMinTimeLoad(3);
        const UInt64 loaded = FNow;
        int fired = 0;
        UInt64 firedAt = 0;
        bool enabledWhenFired = false;
        bool sawDisabled = false;
        FMain->App->OnAfterLoaded = [&](TObject*, bool&) {
            ++fired;
            firedAt = FNow;
            enabledWhenFired = IsWindowEnabled(FMain->Handle());
        };
        // The wait sleeps until a message comes; the test brings one whenever it idles.
        Application->OnIdle = [&](TObject*, bool&) {
            // Collects over all idle calls: a single sight of the disabled window is enough.
            sawDisabled |= !IsWindowEnabled(FMain->Handle());
            // WM_NULL does nothing except wake the loop, which then reads the clock again.
            PostMessage(Application->Handle(), WM_NULL, 0, 0);
        };
        // Returns only after the wait is over, which is why the results can be checked at once.
        FMain->Show();
        EXPECT_EQ(fired, 1) << start;
        EXPECT_GE(firedAt - loaded, 3'000u) << start;
        EXPECT_LT(firedAt - loaded, 4'000u) << "the wait ends once the time is up: " << start;
        EXPECT_TRUE(sawDisabled) << start;
        EXPECT_TRUE(enabledWhenFired) << start;
        FMain->Hide();
        FMain->Show();
        EXPECT_EQ(fired, 1) << "once per start";
        // Must be cleared before the form is deleted, because the handler uses FMain's handle.
        Application->OnIdle = nullptr;
        delete FMain;
        FMain = nullptr;
    }
}

TEST_F(StartUpWait, WithoutMinTimeLoadOnAfterLoadedFiresAtTheFirstShow) {
    MakeMainForm();
    int fired = 0;
    FMain->App->OnAfterLoaded = [&](TObject*, bool&) { ++fired; };
    // Making the form is not enough to fire the event; only showing it does.
    EXPECT_EQ(fired, 0);
    FMain->Show();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(IsWindowEnabled(FMain->Handle()));
}

}  // namespace

namespace {

class TTerminatingMainForm : public TForm {
    QZ_OBJECT(TTerminatingMainForm, TForm)
public:
    explicit TTerminatingMainForm(TComponent* owner) : TForm(owner) {}
    void AppBeforeLoaded(TObject*, bool& terminate) { terminate = true; }
};

}  // namespace

// The form text below names the handler as a string, so it has to be published to be found.
QZ_PUBLISHED(TTerminatingMainForm, TForm) { method("AppBeforeLoaded", &T::AppBeforeLoaded); }

namespace {

TEST_F(StartUpWait, ATerminationAskedForWhileLoadingHidesTheMainFormWithoutWaiting) {
    // Termination cannot be undone in a process, so it runs in one of its own.
    EXPECT_EXIT(
        {
            RegisterFormText(TTerminatingMainForm::StaticClass(),
                             "object MainForm: TTerminatingMainForm\n  object App: TQzCApplication\n"
                             "    MinTimeLoad = 60\n    OnBeforeLoaded = AppBeforeLoaded\n  end\n"
                             "  object CForm: TQzCForm\n  end\nend\n");
            TTerminatingMainForm* form = nullptr;
            Application->CreateForm(form);
            int fired = 0;
            As<TQzCApplication>(form->FindComponent("App"))->OnAfterLoaded = [&](TObject*, bool&) { ++fired; };
            const UInt64 before = FNow;
            form->Show();
            Application->ProcessMessages();
            // Each condition that fails sets a bit of the exit code.
            const int failed = (form->Visible() ? 1 : 0) | (fired == 0 ? 0 : 2) | (Application->Terminated() ? 0 : 4) |
                               (FNow - before < 60'000 ? 0 : 8);
            std::_Exit(failed);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
