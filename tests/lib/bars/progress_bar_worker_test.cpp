// The indeterminate band runs from a worker thread of each bar and progress
// panel, and drops its frames while the GUI thread holds the control's
// canvas or the packages change.
#include <chrono>
#include <thread>
#include <vector>

#include "lib/bars/progress_bar.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_lock.h"
#include "status_bars_fixture.h"

namespace {

class ProgressWorker : public StatusBarsTest {
protected:
    void SetUp() override {
        StatusBarsTest::SetUp();
        // A plain fill would look the same however far it turned.
        TQzPkgDisplaySetBackGround* band = AddBackGround("Band", RGB(0, 0, 128));
        band->SetStyle(3);
        band->SetColor1(RGB(250, 210, 80));
        band->SetColor2(RGB(30, 60, 150));
    }
    TQzProgressBar* RunningBar() {
        TForm* form = NewForm(300, 100);
        form->SetName("Form1");
        auto* bar = new TQzProgressBar(form);
        bar->SetParent(form);
        bar->SetBounds(10, 40, 200, 16);
        bar->SetTypeBar(tbaIndeterminate);
        bar->SetBGProgress()->SetName("Band");
        ShowAndSettle(form);
        bar->SetPosition(1);
        ProcessPendingMessages();
        return bar;
    }
    // The pixels along the middle of `control`.
    std::vector<uint32_t> Row(const TControl* control) const {
        std::vector<uint32_t> row;
        for (int x = 0; x < control->Width(); ++x) row.push_back(Pixel(control, x, control->Height() / 2));
        return row;
    }
    // Real time passes while the GUI thread shows what the worker painted.
    static void RunFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            ProcessPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // While a `TGuard` made of `args` is held the band stands still; after,
    // it moves on.
    template <class TGuard, class... TArgs>
    void ExpectNoFrameWhileHeld(const TQzProgressBar* bar, TArgs&... args) {
        std::vector<uint32_t> held;
        {
            const TGuard guard(args...);
            held = Row(bar);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ProcessPendingMessages();
            EXPECT_EQ(Row(bar), held);
        }
        RunFor(150);
        EXPECT_NE(Row(bar), held);
    }
};

TEST_F(ProgressWorker, TheBandMovesFromTheWorker) {
    TQzProgressBar* bar = RunningBar();
    ASSERT_TRUE(bar->Animating());
    const std::vector<uint32_t> before = Row(bar);
    RunFor(150);
    EXPECT_NE(Row(bar), before);
}

TEST_F(ProgressWorker, NoFrameWhileTheGuiThreadHoldsTheCanvas) {
    TQzProgressBar* bar = RunningBar();
    ExpectNoFrameWhileHeld<TCanvasLock>(bar, *bar->Canvas());
}

TEST_F(ProgressWorker, NoFrameWhileThePackagesChange) {
    TQzProgressBar* bar = RunningBar();
    ExpectNoFrameWhileHeld<TPackageLockGuard>(bar);
}

TEST_F(ProgressWorker, AProgressPanelRunsUntilItsValueIsZero) {
    TQzStatusBar* bar = NewBar(300, {{200}});
    TQzStatusBarPanel& panel = PanelOf(*bar, 0);
    panel.SetStyle(spsProgressBar);
    panel.ProgressBar()->SetTypeBar(tbaIndeterminate);
    panel.ProgressBar()->SetBackGround()->SetName("Band");
    panel.SetValue(Integer(1));
    ProcessPendingMessages();
    const std::vector<uint32_t> before = Row(bar);
    RunFor(150);
    EXPECT_NE(Row(bar), before);
    panel.SetValue(Integer(0));
    ProcessPendingMessages();
    const std::vector<uint32_t> stopped = Row(bar);
    RunFor(100);
    EXPECT_EQ(Row(bar), stopped);
    // Laying the bar out again while it runs waits for no frame.
    panel.SetValue(Integer(1));
    for (int i = 0; i < 20; ++i) {
        bar->Relayout();
        RunFor(5);
    }
}

}  // namespace
