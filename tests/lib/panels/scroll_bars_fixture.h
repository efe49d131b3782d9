/*
 * Records what a bars engine asks of its container, and drives the pair with a test clock and
 * mouse input. A scroll request is logged first, then handled by the panel, then by the engine,
 * which turns to the host overrides for step sizes and reports a move through ScrollContent. The
 * fixture replaces the tick source with its Now field, so time stands still during the mouse
 * helpers and moves with Advance.
 */
#pragma once
// A small scrolling container for the engine's tests: a panel that owns an
// engine and its two bars, passes every message to the engine after its own
// handling, and notes what reaches its content hooks.
#include <algorithm>
#include <memory>
#include <vector>

#include "lib/groups/group_support.h"
#include "lib/foundation/references/set_references.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/scroll_bars.h"
#include "panels_fixture.h"
#include "platform/rtl/clock.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"

struct TContentMove {
    bool Vertical;
    Integer OldPos, NewPos;
    friend bool operator==(const TContentMove&, const TContentMove&) = default;
};

struct TScrollRequest {
    UINT Msg;
    Word Code;
    Word High;
    friend bool operator==(const TScrollRequest&, const TScrollRequest&) = default;
};

class TScrollHost : public TQzCustomPanel, public TQzScrollBarsHost {
    QZ_OBJECT(TScrollHost, TQzCustomPanel)
public:
    TScrollHost(TComponent* owner, bool ncBorders)
        : TQzCustomPanel(owner, 0, ncBorders, false, false),
          FBars(std::make_unique<TQzScrollBars>(this)),
          FVertBar(std::make_unique<TQzVertScrollBar>(FBars.get())),
          FHorzBar(std::make_unique<TQzHorzScrollBar>(FBars.get())),
          FCorner(NewGroupSetBackGround("Dft_BackGround", true, TNotifyEvent())) {
        // With the clamp the last position is Max - Page + 1: range 100 with page 20 ends at 80.
        // With page 0 the position still runs to 99.
        FVertBar->SetPageClamp(true);
        FHorzBar->SetPageClamp(true);
    }
    explicit TScrollHost(TComponent* owner) : TScrollHost(owner, true) {}

    TQzScrollBars& Bars() const { return *FBars; }
    TQzScrollBar& VertBar() const { return *FVertBar; }
    TQzScrollBar& HorzBar() const { return *FHorzBar; }

    TQzSinglePanel* ScrollControl() override { return this; }
    // True tells the engine that the request is dealt with, so it leaves the bar's position alone.
    bool DoScroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos) override { return HandleScrolls; }
    // At least 1, so that a bar without a page still moves: from 8 a page down goes to 9.
    Integer GetPageUpStep(bool vertical) override { return std::max(Bar(vertical).LargeChange(), 1); }
    Integer GetPageDownStep(bool vertical) override { return std::max(Bar(vertical).LargeChange(), 1); }
    Integer GetLineUpStep(bool vertical) override { return Bar(vertical).Increment(); }
    Integer GetLineDownStep(bool vertical) override { return Bar(vertical).Increment(); }
    void ScrollContent(bool vertical, Integer oldPos, Integer newPos) override {
        Moves.push_back({vertical, oldPos, newPos});
    }
    void UpdateRange() override { ++RangeUpdates; }
    bool AutoScroll() const override { return FAutoScroll; }
    void SetAutoScroll(bool value) override { FAutoScroll = value; }
    bool SyncScrollBarsEnabled() const override { return SyncEnabled; }
    bool ImmediateRepaint() const override { return true; }
    TQzSetBackGround* SetBGCorner() const override { return FCorner.get(); }

    std::vector<TContentMove> Moves;
    std::vector<TScrollRequest> Requests;
    // Runs parallel to Requests, index by index; clear both together.
    std::vector<UInt64> RequestTimes;
    int RangeUpdates = 0;
    bool HandleScrolls = false;
    bool SyncEnabled = false;

protected:
    void WndProc(TMessage& message) override {
        // Logged before any handling, so a request that moves nothing or that DoScroll takes over
        // is recorded too.
        if (message.Msg == WM_VSCROLL || message.Msg == WM_HSCROLL) {
            Requests.push_back({message.Msg, message.WParamLo(), message.WParamHi()});
            RequestTimes.push_back(GetTickCount());
        }
        inherited::WndProc(message);
        if (FBars) FBars->WndProc(message);
    }
    // Naming TCustomPanel skips the direct parent's handling of WM_NCCALCSIZE; other messages take
    // the normal path.
    void Dispatch(TMessage& message) override {
        // The engine takes off the frame insets with the bars.
        if (message.Msg == WM_NCCALCSIZE) TCustomPanel::Dispatch(message);
        else inherited::Dispatch(message);
    }

private:
    TQzScrollBar& Bar(bool vertical) const { return vertical ? *FVertBar : *FHorzBar; }

    bool FAutoScroll = true;
    // The bars go before the engine they registered with.
    std::unique_ptr<TQzScrollBars> FBars;
    // Members are destroyed in reverse order of declaration, and the constructor passes FBars to
    // both bars, so FBars has to stay declared above them.
    std::unique_ptr<TQzScrollBar> FVertBar;
    std::unique_ptr<TQzScrollBar> FHorzBar;
    std::unique_ptr<TQzSetBackGround> FCorner;
};

class ScrollBarsTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        SetTickCountSource([this] { return Now; });
    }
    void TearDown() override {
        PanelsTest::TearDown();
        // The source captured this fixture, so it must not outlive it. It stays set through the
        // base teardown, which still runs on the test clock.
        SetTickCountSource(nullptr);
    }

    // A custom-styled container on a shown form, its window at (10, 10) of
    // the form's client area.
    TScrollHost* NewHost(int width, int height, bool ncBorders = true) {
        TForm* form = NewForm(100, 100, 500, 400);
        auto* host = new TScrollHost(form, ncBorders);
        host->SetParent(form);
        host->SetBounds(10, 10, width, height);
        host->Bars().SetStyle(sbsCustom);
        form->Show();
        Settle();
        return host;
    }

    // The page follows the range because a larger page is cut to it, and the position comes last
    // because both limit it. Min is left as it is.
    static void SetBar(TQzScrollBar& bar, Integer range, Integer page, Integer position = 0) {
        bar.SetAutoRange(range);
        bar.SetPage(page);
        bar.SetPosition(position);
    }

    // The screen point of a point in the container's window coordinates.
    static TPoint ScreenOf(TScrollHost* host, TPoint windowPoint) {
        // The window rectangle includes frame and bars, so (0, 0) is the outer corner, not the
        // client origin.
        TRect window;
        GetWindowRect(host->Handle(), &window);
        return {window.Left + windowPoint.X, window.Top + windowPoint.Y};
    }
    static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

    void MoveTo(TScrollHost* host, TPoint windowPoint) {
        const TPoint p = ScreenOf(host, windowPoint);
        Display->MouseMove(p.X, p.Y);
        Settle();
    }
    void Press(TScrollHost* host, TPoint windowPoint) {
        // MouseDown takes no point: the button goes down wherever the pointer was last moved.
        MoveTo(host, windowPoint);
        Display->MouseDown();
        Settle();
    }
    void Release() {
        Display->MouseUp();
        Settle();
    }

    // Moves the clock on by 1 ms at a time, handling what falls due.
    void Advance(UInt64 ms) {
        for (UInt64 i = 0; i < ms; ++i) {
            // One large jump would handle several due timers at the same time, and RequestTimes
            // could not show the gaps between them.
            ++Now;
            ProcessPendingMessages();
        }
    }

    UInt64 Now = 5'000'000;
};
