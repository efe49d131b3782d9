// The SDL back end woken from other threads on a real X server: a wake from
// another thread, or an X event, ends a wait that has no time-out, before any
// window was shown, with a window shown, and after the server lost the
// program's window (as it does when it takes a window's destruction before a
// message that names it); and a worker waking the GUI thread without pause
// while windows open and close makes no X error. Run under xvfb-run; exit
// code 0 passes, 77 skips (no xdotool), 1 fails.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/windows/sdl_backend.h"
#include "platform/windows/sdl_x11_errors.h"
#include "platform/windows/windows.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

int ReportFailure(const char* what) {
    std::fprintf(stderr, "sdl_wake_smoke: %s\n", what);
    return 1;
}

// Ends the program when a wait the test started does not end, which would
// otherwise hang until the test runner gives up.
class TWatchdog {
public:
    explicit TWatchdog(const char* what)
        : FThread([this, what] {
              std::unique_lock lock(FLock);
              if (FEnded.wait_for(lock, std::chrono::seconds(20), [this] { return FDone; })) return;
              std::fprintf(stderr, "sdl_wake_smoke: %s: the wait never ended\n", what);
              std::_Exit(1);
          }) {}
    ~TWatchdog() {
        {
            std::lock_guard lock(FLock);
            FDone = true;
        }
        FEnded.notify_one();
        FThread.join();
    }

private:
    std::mutex FLock;
    std::condition_variable FEnded;
    bool FDone = false;
    std::thread FThread;
};

// A wait without a time-out, which `outside` ends from another thread.
void WaitEndedBy(TSdlBackend& backend, const std::function<void()>& outside, const char* what) {
    TWatchdog watchdog(what);
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        outside();
    });
    backend.WaitForEvents(-1);
    other.join();
}

HWND ShowWindowAt(int left, int top, int size) {
    HWND window = CreateWindowEx(0, "QzWakeSmoke", "Wake", WS_POPUP, left, top, size, size, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

}  // namespace

int main() {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        std::puts("sdl_wake_smoke: xdotool is not installed; skipped");
        return 77;
    }
    // Before the back end, which then handles X errors for the whole program.
    if (!OpenX11Screen()) return ReportFailure("no X display");
    std::unique_ptr<TSdlBackend> created = TSdlBackend::Create();
    if (!created) return ReportFailure("the SDL back end did not start");
    TSdlBackend* sdl = created.get();
    SetBackend(std::move(created));
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "QzWakeSmoke";
    RegisterClass(windowClass);
    const auto wake = [sdl] { sdl->Wake(); };

    WaitEndedBy(*sdl, wake, "a wake before any window");
    HWND shown = ShowWindowAt(100, 100, 160);
    PumpUntil([] { return false; }, 200);
    WaitEndedBy(*sdl, wake, "a wake with a window shown");
    WaitEndedBy(
        *sdl, [] { std::system("xdotool mousemove 150 150 >/dev/null 2>&1"); }, "the pointer moved over the window");

    // The server destroys the window before a wake-up could name it: the
    // order a window closing on the GUI thread sometimes gets, made certain
    // here by another client. SDL's own requests on the window that went are
    // let pass meanwhile.
    if (!X11DestroyWindow(X11WindowOfSdl(sdl->NativeWindowId(shown))))
        return ReportFailure("the window could not be destroyed");
    PumpUntil([] { return false; }, 200);
    const unsigned long before = PassedX11Errors();
    WaitEndedBy(*sdl, wake, "a wake after the server lost the window");
    if (PassedX11Errors() != before) return ReportFailure("the wake named a window that was gone");
    DestroyWindow(shown);
    PumpUntil([] { return false; }, 100);

    const unsigned long beforeStorm = PassedX11Errors();
    std::atomic<bool> stop{false};
    std::thread waker([&] {
        while (!stop) {
            sdl->Wake();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    for (int round = 0; round < 300; ++round) {
        HWND window = ShowWindowAt(round % 7 * 30, round % 5 * 25, 560);
        for (int wait = 0; wait < round % 4; ++wait) sdl->WaitForEvents(1);
        DestroyWindow(window);
        sdl->WaitForEvents(1);
    }
    stop = true;
    waker.join();
    PumpUntil([] { return false; }, 100);
    if (const unsigned long passed = PassedX11Errors() - beforeStorm) {
        std::fprintf(stderr, "sdl_wake_smoke: %lu X errors\n", passed);
        return ReportFailure("waking the GUI thread while windows came and went made X errors");
    }
    CloseX11Screen();
    std::puts("sdl_wake_smoke: passed");
    return 0;
}
