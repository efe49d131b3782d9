#pragma once
// A fresh headless window system per test, a window class whose procedure
// records what it is sent and lets a test answer messages itself, and ways
// to find the parts of a frame by asking the window's own hit test.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

struct TRecorded {
    HWND Window = nullptr;
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};

class TFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handler() = nullptr;
        Screen = &UseHeadlessBackend();
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &TFrameTest::Procedure;
        windowClass.lpszClassName = "QzFrameTestWindow";
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
        RegisterClass(windowClass);  // stays registered from an earlier test
    }
    void TearDown() override { Handler() = nullptr; }

    HWND MakeWindow(DWORD style, const TRect& bounds, DWORD exStyle = 0) {
        HWND window = CreateWindowEx(exStyle, "QzFrameTestWindow", "Frame test", style, bounds.Left, bounds.Top,
                                     bounds.Width(), bounds.Height(), nullptr);
        ProcessPendingMessages();
        Log().clear();
        return window;
    }

    static TRect WindowRect(HWND window) {
        TRect r;
        GetWindowRect(window, &r);
        return r;
    }

    // The middle of the first row of window pixels, scanning from the top,
    // where the window's hit test answers `code`.
    static TPoint FindHit(HWND window, LRESULT code) {
        const TRect r = WindowRect(window);
        for (int y = r.Top; y < r.Bottom; ++y) {
            int first = -1, last = -1;
            for (int x = r.Left; x < r.Right; ++x) {
                const bool hit = SendMessage(window, WM_NCHITTEST, 0, PointToLParam({x, y})) == code;
                if (hit && first < 0) first = x;
                if (hit) last = x;
                if (!hit && first >= 0) break;
            }
            if (first >= 0) return {(first + last) / 2, y};
        }
        ADD_FAILURE() << "no point answers hit code " << code;
        return {};
    }

    void Drag(TPoint from, TPoint to) {
        Screen->MouseMove(from.X, from.Y);
        Screen->MouseDown();
        Screen->MouseMove(to.X, to.Y);
        Screen->MouseUp();
        ProcessPendingMessages();
    }

    void Click(TPoint at) {
        Screen->Click(at.X, at.Y);
        ProcessPendingMessages();
    }

    // Messages of one kind the windows were sent, in order.
    static std::vector<TRecorded> Sent(UINT message) {
        std::vector<TRecorded> found;
        for (const TRecorded& r : Log())
            if (r.Message == message) found.push_back(r);
        return found;
    }
    static std::vector<UINT> Messages() {
        std::vector<UINT> numbers;
        for (const TRecorded& r : Log()) numbers.push_back(r.Message);
        return numbers;
    }

    static std::vector<TRecorded>& Log() {
        static std::vector<TRecorded> log;
        return log;
    }
    // Answers a message instead of DefWindowProc when it returns true.
    using THandler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
    static THandler& Handler() {
        static THandler handler;
        return handler;
    }

    THeadlessBackend* Screen = nullptr;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Log().push_back({window, message, wParam, lParam});
        LRESULT result = 0;
        if (Handler() && Handler()(window, message, wParam, lParam, result)) return result;
        return DefWindowProc(window, message, wParam, lParam);
    }
};
