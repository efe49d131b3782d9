#pragma once
// What the sample programs' smoke runs share: openbox started and ended on
// the X server xvfb-run gives, the window system pumped until something
// holds, real clicks through xdotool and a part of the screen saved as PNG.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/windows/windows.h"
#include "x11_screen.h"

// 0 when openbox manages new windows; 77 (skip) when it or xdotool is
// missing or it does not come up; 1 without an X display.
inline int StartSampleWindowManager(const char* program) {
    if (std::system("command -v openbox >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        std::printf("%s: openbox or xdotool is not installed; skipped\n", program);
        return 77;
    }
    if (!OpenX11Screen()) return 1;
    // Its own streams: an openbox left behind must not keep a test runner waiting.
    std::system("openbox --sm-disable </dev/null >/dev/null 2>&1 &");
    // Waited for without the window system, which would start a back end of its own.
    bool announced = false;
    for (int i = 0; i < 500 && !announced; ++i) {
        announced = X11WindowManagerRuns();
        if (!announced) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!announced || !X11WindowManagerTakesNewWindows(5000)) {
        std::system("openbox --exit >/dev/null 2>&1");
        std::printf("%s: openbox did not come up in time; skipped\n", program);
        return 77;
    }
    return 0;
}

inline void EndSampleWindowManager() {
    CloseX11Screen();
    std::system("openbox --exit >/dev/null 2>&1");
}

inline int SampleSmokeFails(const char* program, const char* what) {
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::system("openbox --exit >/dev/null 2>&1");
    return 1;
}

inline bool PumpSampleUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        ProcessPendingMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Clicks at the screen point until `done` holds: the window manager maps a
// new window when it will, and a click before that goes nowhere.
inline bool ClickSampleUntil(TPoint at, const std::function<bool()>& done, int ms) {
    const std::string command =
        "xdotool mousemove " + std::to_string(at.X) + " " + std::to_string(at.Y) + " click 1 >/dev/null 2>&1";
    return PumpSampleUntil(
        [&] {
            if (done()) return true;
            if (std::system(command.c_str()) != 0) return false;
            PumpSampleUntil(done, 500);
            return done();
        },
        ms);
}

// Closing the main form asks the program's loop to end.
inline bool SampleQuitAsked() {
    MSG quit;
    return PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

// The screen around `window` as NAME in QZ_TEST_OUTPUT, else the temporary folder.
inline void SaveSampleScreen(HWND window, const char* name) {
    TRect r;
    GetWindowRect(window, &r);
    const TRect part{std::max(r.Left - 20, 0), std::max(r.Top - 40, 0), r.Right + 20, r.Bottom + 20};
    const std::vector<uint32_t> pixels = X11ScreenPixels(part.Left, part.Top, part.Width(), part.Height());
    if (pixels.empty()) return;
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        std::copy_n(pixels.begin() + ptrdiff_t(y) * part.Width(), part.Width(), picture.ScanLine(y));
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    const auto path = (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name;
    SaveBitmapAsPng(picture.Handle(), path.string());
}
