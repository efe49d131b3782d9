// A form in a skinned frame behaves like a bordered window: its title moves
// it, its border bands size it, a double click on the title maximises and
// restores it. Palette forms never take the activation and close on a click
// outside them; an MDI form's client window paints the form's background.
#include "companion_fixture.h"

#include "lib/application/form_companion_partners.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/stock/panel.h"

namespace {

// Thickness of the sizing bands in pixels. The title lies directly below the top band, so the
// client area starts Band + Title = 28 pixels down.
constexpr int Band = 4;
constexpr int Title = 24;

// The skinned frame as the companion sees it: sizing bands along the form's
// window, a client rectangle inside them; the frame itself lets the form
// answer hit tests.
class TTestFrame : public TPanel, public TQzFormFrame {
public:
    // The frame fills the form, and so covers the whole window on which the hit tests below are
    // made.
    explicit TTestFrame(TCustomForm* form) : TPanel(form), FForm(form) {
        SetParent(form);
        SetAlign(alClient);
    }
    TWinControl* FrameControl() override { return this; }
    bool UsesWindowRegion() const override { return true; }
    // Given relative to the window's top left corner, not to the screen. For a window of 300 by
    // 200 it is left 4, top 28, right 296, bottom 196.
    TRect FrameClientRect() const override {
        TRect window{};
        GetWindowRect(FForm->Handle(), &window);
        return TRect{Band, Band + Title, window.Width() - Band, window.Height() - Band};
    }
    bool Sizeable() const override { return true; }
    bool AutoMax() const override { return true; }
    bool LimitsReady() const override { return true; }
    // Takes a screen point. Corners are tested before edges, because a corner point also lies in
    // two edge bands. Only the lower right and upper left corners have a direction of their own:
    // the upper right one gives mvdRight and the lower left one mvdDown.
    TQzMoveDirection BorderDirectionAt(TPoint p) const override {
        TRect w{};
        GetWindowRect(FForm->Handle(), &w);
        // Right and Bottom lie one past the last pixel, hence >= on those sides. In a window 300
        // wide the left band covers offsets 0 to 3 and the right band 296 to 299.
        const bool left = p.X < w.Left + Band, right = p.X >= w.Right - Band;
        const bool top = p.Y < w.Top + Band, bottom = p.Y >= w.Bottom - Band;
        if (bottom && right) return mvdDownRight;
        if (top && left) return mvdUpLeft;
        if (right) return mvdRight;
        if (bottom) return mvdDown;
        if (left) return mvdLeft;
        if (top) return mvdUp;
        return mvdNone;
    }
    void ShowActive(bool active) override { Active = active; }
    void RefreshCaptionButtons() override {}
    // Keeps each state it is told, so a test can look at the latest one.
    void UpdateRegion(Integer windowState) override { Regions.push_back(windowState); }
    bool Active = false;
    std::vector<Integer> Regions;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_NCHITTEST) {
            // HTTRANSPARENT passes the hit test on to the window beneath in the same thread, here
            // the form. Without it the panel, which covers the form, would answer for itself.
            message.Result = HTTRANSPARENT;
            return;
        }
        TPanel::WndProc(message);
    }

private:
    TCustomForm* FForm;
};

// The title bar: a move handle that moves the form.
class TTestTitle : public TGraphicControl, public TQzFormMoveHandle {
public:
    // Placed inside the left, top and right bands, so that those stay free for sizing: in a parent
    // 300 wide the title is 292 wide.
    explicit TTestTitle(TWinControl* parent) : TGraphicControl(parent) {
        SetParent(parent);
        SetBounds(Band, Band, parent->Width() - 2 * Band, Title);
        SetCursor(crSizeAll);
    }
    TControl* HandleControl() override { return this; }
    TQzMoveDirection Direction() const override { return mvdMove; }
};

// A borderless form with the test frame and title on it, shown and settled before each test
// starts.
class CompanionFrame : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        MakeMainForm();
        FMain->Show();
        FForm = MakeForm<TCompanionFormA>("FrSkinned", "    Style = fmsNoBorder\n");
        // Frame and title are in place before the form is first shown.
        FFrame = new TTestFrame(FForm);
        FTitle = new TTestTitle(FFrame);
        FForm->Show();
        ProcessPendingMessages();
    }
    // Takes an offset from the window's top left corner and turns it into the screen position that
    // WM_NCHITTEST carries.
    LRESULT HitAt(int x, int y) {
        TRect w{};
        GetWindowRect(FForm->Handle(), &w);
        return SendMessage(FForm->Handle(), WM_NCHITTEST, 0, PointToLParam(TPoint{w.Left + x, w.Top + y}));
    }
    TCompanionFormA* FForm = nullptr;
    TTestFrame* FFrame = nullptr;
    TTestTitle* FTitle = nullptr;
};

// The same points are tested in both window states. Maximised, the form can be neither moved nor
// sized, so the title becomes plain client area and the bands give HTNOWHERE.
TEST_F(CompanionFrame, TheTitleMovesTheFormAndTheBordersSizeIt) {
    const int w = FForm->Width(), h = FForm->Height();
    struct TCase {
        int X, Y;
        LRESULT Normal, Maximized;
    };
    // The points follow from the bands. With the form 300 by 200, w - 2 = 298 lies in the right
    // band, which starts at 296, and Band + 5 = 9 lies below the top band and inside the title.
    const TCase cases[] = {
        {w / 2, Band + 5, HTCAPTION, HTCLIENT},   {w - 2, h / 2, HTRIGHT, HTNOWHERE},
        {w - 2, h - 2, HTBOTTOMRIGHT, HTNOWHERE}, {1, 1, HTTOPLEFT, HTNOWHERE},
        {w / 2, h - 1, HTBOTTOM, HTNOWHERE},      {w / 2, h / 2, HTCLIENT, HTNOWHERE},
    };
    for (const TCase& c : cases) EXPECT_EQ(HitAt(c.X, c.Y), c.Normal) << c.X << "," << c.Y;
    FForm->SetWindowState(wsMaximized);
    ProcessPendingMessages();
    EXPECT_EQ(FFrame->Regions.back(), 2) << "the region follows the maximised state";
    for (const TCase& c : cases) {
        // The middle of the form is checked only in the normal state.
        if (c.Normal == HTCLIENT) continue;
        EXPECT_EQ(HitAt(c.X, c.Y), c.Maximized) << "maximised " << c.X << "," << c.Y;
    }
}

// The clicks go through the display at screen positions, so they take the same way as a user's:
// hit test first, then the double click.
TEST_F(CompanionFrame, DoubleClickingTheTitleMaximisesAndRestores) {
    const TPoint title = FTitle->ClientToScreen(TPoint{FTitle->Width() / 2, Title / 2});
    FDisplay->DoubleClick(title.X, title.Y);
    ProcessPendingMessages();
    EXPECT_EQ(FForm->WindowState(), wsMaximized);
    const TScreenMonitor* monitor = Screen->Monitors(0);
    EXPECT_EQ(FForm->BoundsRect(), monitor->WorkareaRect()) << "the frame fills the work area";
    // Maximising moved and widened the title, so its middle has to be worked out again; the old
    // point might miss it.
    const TPoint again = FTitle->ClientToScreen(TPoint{FTitle->Width() / 2, Title / 2});
    FDisplay->DoubleClick(again.X, again.Y);
    ProcessPendingMessages();
    EXPECT_EQ(FForm->WindowState(), wsNormal);
}

// Only one of the two buttons is visible at a time, and the restore button takes over the place of
// the maximise button when it appears.
TEST_F(CompanionFrame, TheMaximizeCaptionButtonMakesWayForTheRestoreButton) {
    auto* maximize = new TPanel(FFrame);
    maximize->SetParent(FFrame);
    maximize->SetBounds(200, 2, 18, 18);
    auto* restore = new TPanel(FFrame);
    restore->SetParent(FFrame);
    // Starts with other bounds than the maximise button, so that equal bounds later prove that the
    // place was really taken over.
    restore->SetBounds(0, 0, 10, 10);
    restore->SetVisible(false);
    TQzCompanionPartners partners;
    // Null for other forms, such as the main form, which have no caption buttons here.
    partners.CaptionButton = [&](TCustomForm* form, bool wantRestore) -> TControl* {
        return form == FForm ? (wantRestore ? static_cast<TControl*>(restore) : maximize) : nullptr;
    };
    partners.TakeCaptionButtonPlace = [](TControl* from, TControl* to) { to->SetBoundsRect(from->BoundsRect()); };
    SetCompanionPartners(partners);
    FForm->SetWindowState(wsMaximized);
    ProcessPendingMessages();
    EXPECT_FALSE(maximize->Visible());
    EXPECT_TRUE(restore->Visible());
    EXPECT_EQ(restore->BoundsRect(), maximize->BoundsRect());
    FForm->SetWindowState(wsNormal);
    ProcessPendingMessages();
    EXPECT_TRUE(maximize->Visible());
    EXPECT_FALSE(restore->Visible());
    // The CaptionButton callback refers to this test's local variables, so it has to be removed
    // before they go out of scope.
    SetCompanionPartners({});
}

using CompanionPalette = CompanionTest;

// Covers a palette's whole life: registered while it runs, open after a click inside, closed with
// mrCancel by a click outside, and off the palette stack afterwards.
TEST_F(CompanionPalette, APaletteNeverTakesTheActivationAndAClickOutsideClosesIt) {
    MakeMainForm();
    FMain->Show();
    ProcessPendingMessages();
    auto* palette = MakeForm<TCompanionFormB>("FrDrop", "    Style = fmsNoBorder\n");
    bool wasPalette = false;
    bool activeWhileOpen = false;
    LRESULT borderHit = 0;
    // RunPalette returns only when the palette has closed, so whatever needs it open is done from
    // a timer that fires inside its message loop. The timer is killed on its first tick and so
    // acts once.
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        wasPalette = IsPaletteForm(palette) && palette->CForm->IsPalette();
        // A click inside keeps it open; the activation stays with the main form.
        TRect w{};
        GetWindowRect(palette->Handle(), &w);
        FDisplay->Click(w.Left + w.Width() / 2, w.Top + w.Height() / 2);
        ProcessPendingMessages();
        activeWhileOpen = palette->ModalResult() == mrNone && GetActiveWindow() == FMain->Handle();
        // The last pixel of the lower right corner, where a sizable form would answer
        // HTBOTTOMRIGHT.
        borderHit = SendMessage(palette->Handle(), WM_NCHITTEST, 0, PointToLParam(TPoint{w.Right - 1, w.Bottom - 1}));
        // By their form texts the main form starts at 100, 80 and the palette at 200, 150, so this
        // point lies to the left of the palette and above it.
        const TPoint outside = FMain->ClientToScreen(TPoint{20, 20});
        FDisplay->Click(outside.X, outside.Y);
    });
    EXPECT_EQ(palette->CForm->RunPalette(), mrCancel);
    EXPECT_TRUE(wasPalette);
    EXPECT_TRUE(activeWhileOpen);
    EXPECT_NE(borderHit, HTBOTTOMRIGHT) << "without PaletteResize its borders do not size it";
    EXPECT_FALSE(palette->Visible());
    EXPECT_FALSE(IsPaletteForm(palette));
    EXPECT_EQ(TopPaletteForm(), nullptr);
}

// Nothing may touch the palette after RunPalette returns, since the form is gone by then; only the
// returned value and the palette stack are checked.
TEST_F(CompanionPalette, APaletteFreedWhileItRunsEndsItsRunWithTheResultItHadBefore) {
    MakeMainForm();
    FMain->Show();
    auto* palette = MakeForm<TCompanionFormB>("FrGone", "    Style = fmsNoBorder\n");
    // The palette is freed by Release() below, so TearDown must not find it in FForms and delete
    // it a second time.
    FForms.pop_back();
    // A value that neither a normal close nor a cancel would give, so it is recognisable as the
    // result from before the run.
    palette->SetModalResult(mrRetry);
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        palette->Release();
    });
    EXPECT_EQ(palette->CForm->RunPalette(), mrRetry);
    EXPECT_EQ(TopPaletteForm(), nullptr) << "the palette stack is unwound";
}

// With PaletteResize the borderless palette answers as a sizing border at its edges, without any
// frame control. The four points are the lower right corner, the bottom edge, the upper left
// corner and the middle.
TEST_F(CompanionPalette, AResizablePaletteIsSizedFromItsEdges) {
    MakeMainForm();
    FMain->Show();
    auto* palette = MakeForm<TCompanionFormB>("FrDrop", "    Style = fmsNoBorder\n    PaletteResize = True\n");
    std::vector<LRESULT> hits;
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        TRect w{};
        GetWindowRect(palette->Handle(), &w);
        const int midX = w.Left + w.Width() / 2;
        for (const TPoint p : {TPoint{w.Right - 1, w.Bottom - 1}, TPoint{midX, w.Bottom - 1},
                               TPoint{w.Left + 3, w.Top + 3}, TPoint{midX, w.Top + w.Height() / 2}})
            hits.push_back(SendMessage(palette->Handle(), WM_NCHITTEST, 0, PointToLParam(p)));
        // Ends the loop, which lets RunPalette return mrOk to the check below.
        palette->CForm->CloseForm(mrOk);
    });
    EXPECT_EQ(palette->CForm->RunPalette(), mrOk);
    EXPECT_EQ(hits, (std::vector<LRESULT>{HTBOTTOMRIGHT, HTBOTTOM, HTTOPLEFT, HTCLIENT}));
}

TEST_F(CompanionPalette, APaletteIsPlacedOnTheWholeDesktop) {
    MakeMainForm();
    FMain->Show();
    auto* palette = MakeForm<TCompanionFormB>("FrDrop", "    Style = fmsNoBorder\n");
    palette->SetDefaultMonitor(dmMainForm);
    // Starts with the value set on the form, so the test passes only if the run itself changed it.
    // It has to be read in the timer, while the palette is open.
    TDefaultMonitor whileRunning = dmMainForm;
    SetTimer(nullptr, 0, 10, [&](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        whileRunning = palette->DefaultMonitor();
        palette->CForm->CloseForm(mrOk);
    });
    EXPECT_EQ(palette->CForm->RunPalette(), mrOk);
    EXPECT_EQ(whileRunning, dmDesktop);
}

}  // namespace

namespace {

using CompanionFramedMDI = CompanionTest;

// The MDI client window has to keep to the frame's client rectangle at first show, after the form
// is moved and resized, and when something tries to place it directly.
TEST_F(CompanionFramedMDI, TheClientWindowStaysOnTheFramesClientRectangle) {
    MakeMainForm("    Style = fmsMDIForm\n");
    auto* frame = new TTestFrame(FMain);
    FMain->Show();
    ProcessPendingMessages();
    // Shifts the client window's screen rectangle by the form's origin, as FrameClientRect() is
    // relative to the window.
    auto clientInFrame = [&] {
        TRect client{}, window{};
        GetWindowRect(FMain->ClientHandle(), &client);
        GetWindowRect(FMain->Handle(), &window);
        OffsetRect(client, -window.Left, -window.Top);
        return client;
    };
    EXPECT_EQ(clientInFrame(), frame->FrameClientRect());
    // From 400 by 300 the form grows to 480 by 360, so the expected rectangle becomes 4, 28, 476,
    // 356.
    FMain->SetBounds(FMain->Left() + 30, FMain->Top() + 20, FMain->Width() + 80, FMain->Height() + 60);
    ProcessPendingMessages();
    EXPECT_EQ(clientInFrame(), frame->FrameClientRect()) << "after a move and a resize";
    // Asks for 10 by 10 pixels at the origin. No messages are processed before the check, so the
    // position must be corrected during the call itself.
    SetWindowPos(FMain->ClientHandle(), nullptr, 0, 0, 10, 10, SWP_NOZORDER);
    EXPECT_EQ(clientInFrame(), frame->FrameClientRect()) << "the client window cannot be put elsewhere";
}

}  // namespace
