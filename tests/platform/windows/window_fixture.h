/*
 * Each test drives real window calls and then reads back what the window procedure heard. A
 * message enters Procedure, is logged, goes to an answer if the test set one, then to the colour
 * painter for WM_PAINT, and otherwise to DefWindowProc. The log, answers, colours and clock are
 * function-local statics, because the procedure has no test object to ask; SetUp therefore resets
 * them before each test. A test usually makes its windows, calls Settle to drop the creation
 * messages, acts, and reads the log through Sent or MessagesOf.
 */
#pragma once
// A fresh headless window system per test, window classes whose procedure
// logs every message and lets a test answer any of them, and windows that
// paint themselves in a colour of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/keys.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

// Holds the raw parameters only. Where LParam is a pointer, as in WM_CREATE, what it points to may
// be gone once the message returns, so read such data inside an answer.
struct TLogged {
    HWND Window = nullptr;
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};

class TWindowTest : public ::testing::Test {
protected:
    static constexpr const char* PlainClass = "QzTestWindow";
    static constexpr const char* DoubleClickClass = "QzTestDblClkWindow";

    void SetUp() override {
        Screen = &UseHeadlessBackend();
        Log().clear();
        Answers().clear();
        Colours().clear();
        // Every test starts at the same tick, whatever earlier ones advanced.
        Now() = 1000000;
        SetTickCountSource([] { return Now(); });
        for (const char* name : {PlainClass, DoubleClickClass}) {
            WNDCLASS c;
            c.lpfnWndProc = &TWindowTest::Procedure;
            c.lpszClassName = name;
            // Comparing pointers is enough, since name is a copy of one of these two constants.
            c.style = name == DoubleClickClass ? UINT(CS_DBLCLKS) : 0u;
            c.hCursor = LoadCursor(IDC_ARROW);
            RegisterClass(c);  // registered by an earlier test already: fine
        }
    }
    // Answers often capture a test's locals by reference. Those are gone once the body ends, so
    // the answers must go before any later message could reach them.
    void TearDown() override {
        Answers().clear();
        SetTickCountSource(nullptr);
    }

    HWND Top(const TRect& r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0, HWND owner = nullptr,
             const char* cls = PlainClass) {
        return CreateWindowEx(exStyle, cls, "top", style, r.Left, r.Top, r.Width(), r.Height(), owner);
    }
    HWND Child(HWND parent, const TRect& r, DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, uintptr_t id = 0,
               const char* cls = PlainClass) {
        return CreateWindowEx(0, cls, "child", style, r.Left, r.Top, r.Width(), r.Height(), parent, id);
    }
    // Lets everything that waits happen, then forgets what was logged.
    static void Settle() {
        ProcessPendingMessages();
        Log().clear();
    }
    static void Advance(UInt64 ms) { Now() += ms; }

    // The window paints its client area in `colour` when asked.
    static void Paint(HWND window, COLORREF colour) { Colours()[window] = colour; }

    // Answers `message` for `window` (null: any window) instead of DefWindowProc.
    using TAnswer = std::function<LRESULT(HWND, WPARAM, LPARAM)>;
    // There is one answer for each pair of window and message; setting it again replaces the
    // earlier one.
    static void Answer(HWND window, UINT message, TAnswer answer) { Answers()[{window, message}] = std::move(answer); }
    static void Unanswer(HWND window, UINT message) { Answers().erase({window, message}); }

    // An empty `interesting` means no filter: every logged message of the window is returned, in
    // order.
    static std::vector<UINT> MessagesOf(HWND window, const std::vector<UINT>& interesting = {}) {
        std::vector<UINT> found;
        for (const TLogged& l : Log())
            if (l.Window == window && (interesting.empty() || std::find(interesting.begin(), interesting.end(),
                                                                        l.Message) != interesting.end()))
                found.push_back(l.Message);
        return found;
    }
    static std::vector<TLogged> Sent(UINT message) {
        std::vector<TLogged> found;
        for (const TLogged& l : Log())
            if (l.Message == message) found.push_back(l);
        return found;
    }
    static std::vector<HWND> WindowsSent(UINT message) {
        std::vector<HWND> found;
        for (const TLogged& l : Log())
            if (l.Message == message) found.push_back(l.Window);
        return found;
    }

    static std::vector<TLogged>& Log() {
        static std::vector<TLogged> log;
        return log;
    }

    THeadlessBackend* Screen = nullptr;

private:
    static UInt64& Now() {
        static UInt64 now = 0;
        return now;
    }
    static std::map<std::pair<HWND, UINT>, TAnswer>& Answers() {
        static std::map<std::pair<HWND, UINT>, TAnswer> answers;
        return answers;
    }
    static std::map<HWND, COLORREF>& Colours() {
        static std::map<HWND, COLORREF> colours;
        return colours;
    }

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Logged on entry, before any answer runs, so answered messages show too and messages sent
        // while handling this one come after it.
        Log().push_back({window, message, wParam, lParam});
        auto& answers = Answers();
        // An answer for this very window wins over one for any window.
        for (HWND key : {window, HWND(nullptr)}) {
            auto it = answers.find({key, message});
            if (it != answers.end()) return it->second(window, wParam, lParam);
        }
        if (message == WM_PAINT && Colours().count(window)) {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint mark the window as painted; without them WM_PAINT would keep
            // coming.
            HDC dc = BeginPaint(window, &ps);
            HBRUSH brush = CreateSolidBrush(Colours()[window]);
            TRect client;
            GetClientRect(window, &client);
            FillRect(dc, client, brush);
            DeleteObject(brush);
            EndPaint(window, &ps);
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }
};
