// A canvas drawn on outside of painting takes a window DC of its own; it
// lets go of it once the message that drew is handled, so that a worker
// thread may paint on the window again.
#include <future>
#include <thread>

#include "platform/graphics/canvas.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

bool WorkerMayPaint(HWND window) {
    bool mayPaint = false;
    std::thread worker([&] { mayPaint = bool(TWorkerWindowDC(window)); });
    worker.join();
    return mayPaint;
}

TEST_F(TControlsTest, ACanvasLetsGoOfItsWindowDCAfterTheMessage) {
    TForm* form = NewForm();
    auto* spot = new TSpot(form);
    spot->SetParent(form);
    form->Show();
    Settle();
    const HWND window = form->Handle();
    ASSERT_TRUE(WorkerMayPaint(window));
    spot->Canvas()->FillRect({0, 0, 5, 5});
    EXPECT_FALSE(WorkerMayPaint(window));
    SendMessage(window, WM_NULL, 0, 0);
    EXPECT_TRUE(WorkerMayPaint(window));
}

TEST_F(TControlsTest, ACanvasInUseKeepsItsDCThroughNestedMessages) {
    TForm* form = NewForm();
    auto* spot = new TSpot(form);
    spot->SetParent(form);
    form->Show();
    Settle();
    TCanvas* canvas = spot->Canvas();
    canvas->Lock();
    canvas->FillRect({0, 0, 5, 5});
    const HDC before = canvas->Handle();
    SendMessage(form->Handle(), WM_NULL, 0, 0);
    EXPECT_EQ(canvas->Handle(), before);
    canvas->Unlock();
    SendMessage(form->Handle(), WM_NULL, 0, 0);
    EXPECT_TRUE(WorkerMayPaint(form->Handle()));
}

// A canvas lock comes after the paint lock: a thread holding a canvas holds
// painting off, and a worker painting keeps the canvases from other threads,
// so no two threads can each hold one of the locks and wait for the other.
TEST_F(TControlsTest, ACanvasLockedKeepsWorkersFromPainting) {
    TForm* form = NewForm();
    auto* spot = new TSpot(form);
    spot->SetParent(form);
    form->Show();
    Settle();
    TCanvas* canvas = spot->Canvas();
    canvas->Lock();
    EXPECT_FALSE(WorkerMayPaint(form->Handle()));
    canvas->Unlock();
    EXPECT_TRUE(WorkerMayPaint(form->Handle()));
}

TEST_F(TControlsTest, AWorkerPaintingKeepsTheCanvasesFromOtherThreads) {
    TForm* form = NewForm();
    auto* spot = new TSpot(form);
    spot->SetParent(form);
    form->Show();
    Settle();
    std::promise<bool> painting;
    std::promise<void> done;
    std::thread worker([&, window = form->Handle()] {
        TWorkerWindowDC dc(window);
        painting.set_value(bool(dc));
        done.get_future().wait();
    });
    ASSERT_TRUE(painting.get_future().get());
    const bool locked = spot->Canvas()->TryLock();
    done.set_value();
    worker.join();
    if (locked) spot->Canvas()->Unlock();
    EXPECT_FALSE(locked);
    ASSERT_TRUE(spot->Canvas()->TryLock());
    spot->Canvas()->Unlock();
}

}  // namespace
