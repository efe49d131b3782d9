// Painting from a worker thread: a window DC that a worker takes only while
// the GUI thread is not painting, sizing or holding a DC itself, and then
// shows the worker's pixels like any others.
#include <atomic>
#include <thread>

#include "paint_colors.h"
#include "window_fixture.h"

namespace {

class WorkerPaint : public TWindowTest {
protected:
    // One tick of a worker: fills the window's client area if it may.
    static bool PaintFromWorker(HWND window, COLORREF colour) {
        bool painted = false;
        std::thread worker([&] {
            TWorkerWindowDC dc(window);
            if (!dc) return;
            HBRUSH brush = CreateSolidBrush(colour);
            TRect client;
            GetClientRect(window, &client);
            FillRect(dc.Handle(), client, brush);
            DeleteObject(brush);
            painted = true;
        });
        worker.join();
        return painted;
    }
};

TEST_F(WorkerPaint, AWorkerPaintsWhenTheGuiThreadIsNotPainting) {
    HWND top = Top(Bounds(10, 10, 200, 100));
    HWND bar = Child(top, Bounds(20, 20, 100, 20));
    Paint(top, Grey);
    Paint(bar, Grey);
    Settle();
    ASSERT_EQ(Screen->GetScreenPixel(30 + 50, 30 + 10), Grey);
    ASSERT_TRUE(PaintFromWorker(bar, Orange));
    ProcessPendingMessages();
    EXPECT_EQ(Screen->GetScreenPixel(30 + 50, 30 + 10), Orange);
    // Only its own window: the parent around it keeps its pixels.
    EXPECT_EQ(Screen->GetScreenPixel(25, 25), Grey);
}

TEST_F(WorkerPaint, AWorkerSkipsTheTickWhileTheGuiThreadHoldsADC) {
    HWND top = Top(Bounds(10, 10, 200, 100));
    HWND bar = Child(top, Bounds(20, 20, 100, 20));
    Paint(top, Grey);
    Paint(bar, Grey);
    Settle();
    HDC held = GetDC(top);
    EXPECT_FALSE(PaintFromWorker(bar, Orange));
    ReleaseDC(top, held);
    ProcessPendingMessages();
    EXPECT_EQ(Screen->GetScreenPixel(30 + 50, 30 + 10), Grey);
    EXPECT_TRUE(PaintFromWorker(bar, Orange));
}

TEST_F(WorkerPaint, AWorkerSkipsWhileAPaintHandlerRuns) {
    HWND top = Top(Bounds(10, 10, 200, 100));
    HWND bar = Child(top, Bounds(20, 20, 100, 20));
    Settle();
    bool painted = true;
    Answer(top, WM_PAINT, [&](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = PaintFromWorker(bar, Orange);
        EndPaint(h, &ps);
        return LRESULT(0);
    });
    InvalidateRect(top, nullptr, false);
    UpdateWindow(top);
    EXPECT_FALSE(painted);
}

TEST_F(WorkerPaint, HiddenOrDestroyedWindowsGiveNoDC) {
    HWND top = Top(Bounds(10, 10, 200, 100));
    HWND bar = Child(top, Bounds(20, 20, 100, 20), WS_CHILD);
    Settle();
    EXPECT_FALSE(PaintFromWorker(bar, Orange));
    DestroyWindow(bar);
    EXPECT_FALSE(PaintFromWorker(bar, Orange));
}

// The worker ticks as fast as it can while the GUI thread repaints, resizes,
// shows and hides the window it paints on and its parent. Run under
// ThreadSanitizer this shows that the two never touch the same state unlocked.
TEST_F(WorkerPaint, AWorkerPaintsWhileTheGuiThreadPaintsAndResizes) {
    HWND top = Top(Bounds(10, 10, 200, 100), WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND bar = Child(top, Bounds(20, 20, 100, 20));
    Paint(top, Grey);
    Paint(bar, Grey);
    Settle();
    std::atomic<bool> stop{false};
    std::atomic<int> painted{0}, skipped{0};
    std::thread worker([&] {
        HBRUSH brush = CreateSolidBrush(Orange);
        while (!stop) {
            {
                TWorkerWindowDC dc(bar);
                if (dc) {
                    FillRect(dc.Handle(), TRect{0, 0, 100, 20}, brush);
                    ++painted;
                } else {
                    ++skipped;
                }
            }
            std::this_thread::yield();
        }
        DeleteObject(brush);
    });
    for (int round = 0; round < 200 || (painted < 20 && round < 20000); ++round) {
        const int grow = round % 40;
        SetWindowPos(top, nullptr, 10, 10, 200 + grow, 100 + grow, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(bar, nullptr, 20 + grow / 4, 20, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        if (round % 25 == 0) ShowWindow(bar, SW_HIDE);
        if (round % 25 == 5) ShowWindow(bar, SW_SHOW);
        InvalidateRect(top, nullptr, true);
        UpdateWindow(top);
        ProcessPendingMessages();
        if (round % 10 == 0) Screen->GetScreenPixel(50, 40);
        std::this_thread::yield();
    }
    stop = true;
    worker.join();
    EXPECT_GT(painted, 0);
    // The GUI thread's own painting still comes through afterwards.
    InvalidateRect(bar, nullptr, true);
    ProcessPendingMessages();
    EXPECT_EQ(Screen->GetScreenPixel(10 + 1 + 20 + 39 / 4 + 50, 10 + 1 + 30), Grey);
}

}  // namespace
