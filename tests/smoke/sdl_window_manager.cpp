// The SDL back end under a real window manager (openbox, started here on the
// X server xvfb-run gives): minimising iconifies the native window and the
// window manager's restore restores the form, its moves reach the window
// system, a shaped form maximises onto the work area and restores, is sized
// by the window manager, opens where it is put and shows again where it was
// moved while hidden, the real
// wheel scrolls the window under the pointer, the library's child-styled
// pop-ups are never managed, and a form shown while its owner waits is transient for the owner; forms and error
// boxes coming and going, and an X error, do not end the program. Exit code 0
// passes, 77 skips (no window manager or xdotool to run, or the window
// manager does not come up), 1 fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/windows/sdl_backend.h"
#include "platform/graphics/regions.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/sdl_x11_errors.h"
#include "platform/windows/windows.h"
#include "screen_smoke.h"
#include "x11_screen.h"

namespace {

// The scroll codes the windows were sent, in order.
std::vector<std::pair<HWND, Word>>& Scrolled() {
    static std::vector<std::pair<HWND, Word>> scrolled;
    return scrolled;
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) Scrolled().push_back({window, LOWORD(wParam)});
    return DefWindowProc(window, message, wParam, lParam);
}

int ReportFailure(const char* what) {
    std::fprintf(stderr, "sdl_window_manager: %s\n", what);
    std::system("openbox --exit >/dev/null 2>&1");
    return 1;
}

bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// What the test does now, so that a hang says where it stopped.
void LogStep(const char* what) { std::fprintf(stderr, "sdl_window_manager: %s\n", what); }

}  // namespace

int main() {
    if (!RunCommand("command -v openbox >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1")) {
        std::puts("sdl_window_manager: openbox or xdotool is not installed; skipped");
        return 77;
    }
    if (!OpenX11Screen()) return ReportFailure("no X display");
    LogStep("starting openbox");
    // Its own streams, not the caller's: an openbox left behind must not keep
    // a test runner waiting on this program's output.
    RunCommand("openbox --sm-disable </dev/null >/dev/null 2>&1 &");
    // The window manager first, so that it manages the program's windows from
    // the start. Openbox announces itself before it is done starting, and the
    // form's own map would wait forever for a request it holds unread, so only
    // a window it has taken in shows it ready.
    bool announced = false;
    for (int i = 0; i < 500 && !announced; ++i) {
        announced = X11WindowManagerRuns();
        if (!announced) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!announced || !X11WindowManagerTakesNewWindows(5000)) {
        std::system("openbox --exit >/dev/null 2>&1");
        std::puts("sdl_window_manager: openbox did not come up in time; skipped");
        return 77;
    }
    std::unique_ptr<TSdlBackend> created = TSdlBackend::Create();
    if (!created) return ReportFailure("the SDL back end did not start");
    TSdlBackend* sdl = created.get();
    SetBackend(std::move(created));
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = "QzWmSmoke";
    windowClass.hCursor = LoadCursor(IDC_ARROW);
    RegisterClass(windowClass);

    HWND form = CreateWindowEx(0, "QzWmSmoke", "Form", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr);
    ShowWindow(form, SW_SHOW);
    PumpUntil([] { return false; }, 500);
    const unsigned long formWindow = X11WindowOfSdl(sdl->NativeWindowId(form));
    if (!formWindow) return ReportFailure("the form has no X window");
    const std::string id = std::to_string(formWindow);

    LogStep("minimising");
    // Minimised, the form is iconified on the desktop, not moved off it.
    ShowWindow(form, SW_MINIMIZE);
    if (!PumpUntil([&] { return X11WindowIsIconic(formWindow); }, 5000))
        return ReportFailure("minimising did not iconify");
    // Restored by the window manager (a taskbar click), the form is restored.
    if (!RunCommand("xdotool windowactivate " + id + " >/dev/null 2>&1"))
        return ReportFailure("xdotool windowactivate failed");
    if (!PumpUntil([&] { return !IsIconic(form); }, 5000))
        return ReportFailure("the window manager's restore did not restore the form");
    TRect restored;
    GetWindowRect(form, &restored);
    if (restored.Left < -1000) return ReportFailure("the restored form is off the desktop");

    LogStep("moving");
    // Moved by the window manager, the window system follows.
    if (!RunCommand("xdotool windowmove " + id + " 400 300 >/dev/null 2>&1"))
        return ReportFailure("xdotool windowmove failed");
    if (!PumpUntil(
            [&] {
                TRect r;
                GetWindowRect(form, &r);
                return std::abs(r.Left - 400) <= 10 && std::abs(r.Top - 300) <= 40;
            },
            5000))
        return ReportFailure("a move by the window manager did not reach the window system");

    LogStep("stay on top");
    // Stay-on-top changes after the window was made (the offscreen driver
    // cannot show this, X11 can).
    SetWindowPos(form, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!(SDL_GetWindowFlags(SDL_GetWindowFromID(sdl->NativeWindowId(form))) & SDL_WINDOW_ALWAYS_ON_TOP))
        return ReportFailure("the form did not stay on top");
    SetWindowPos(form, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (SDL_GetWindowFlags(SDL_GetWindowFromID(sdl->NativeWindowId(form))) & SDL_WINDOW_ALWAYS_ON_TOP)
        return ReportFailure("the form stayed on top");

    LogStep("wheel");
    // The real wheel (buttons 4 and 5) over a list with a bar scrolls that
    // list, though the focus is elsewhere.
    HWND list = CreateWindowEx(0, "QzWmSmoke", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 150, 20, 100, 120, form);
    HWND other = CreateWindowEx(0, "QzWmSmoke", "", WS_CHILD | WS_VISIBLE, 10, 20, 100, 30, form);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 99;
    info.nPage = 10;
    SetScrollInfo(list, SB_VERT, &info, true);
    SetFocus(other);
    PumpUntil([] { return false; }, 200);
    TPoint overList{50, 60};
    ClientToScreen(list, &overList);
    Scrolled().clear();
    if (!RunCommand("xdotool mousemove " + std::to_string(overList.X) + " " + std::to_string(overList.Y) +
                    " sleep 0.2 click 5 >/dev/null 2>&1"))
        return ReportFailure("xdotool click 5 failed");
    if (!PumpUntil([] { return !Scrolled().empty(); }, 5000)) return ReportFailure("the wheel scrolled nothing");
    PumpUntil([] { return false; }, 200);
    for (const auto& [scrolledWindow, code] : Scrolled())
        if (scrolledWindow != list || code != SB_LINEDOWN) return ReportFailure("the wheel scrolled the wrong way");
    Scrolled().clear();
    RunCommand("xdotool click 4 >/dev/null 2>&1");
    if (!PumpUntil([] { return !Scrolled().empty(); }, 5000) || Scrolled().front().second != SB_LINEUP)
        return ReportFailure("the wheel did not scroll back");
    DestroyWindow(list);
    DestroyWindow(other);

    LogStep("maximising a shaped form");
    // A skinned form has a window region; maximised and restored, and shown
    // maximised from the start, it stays where the window system put it,
    // which is on the screen.
    const TRect workArea = Backend().Monitors().front().WorkArea;
    const auto placedAsItsWindow = [&](HWND window) {
        const unsigned long x11 = X11WindowOfSdl(sdl->NativeWindowId(window));
        int left = 0, top = 0, width = 0, height = 0;
        TRect r;
        GetWindowRect(window, &r);
        return x11 && X11WindowPlace(x11, left, top, width, height) && left == r.Left && top == r.Top &&
               width == r.Width() && height == r.Height();
    };
    for (const bool maximisedAtOnce : {false, true}) {
        HWND skinned = CreateWindowEx(0, "QzWmSmoke", "Skinned", WS_POPUP, 200, 150, 300, 200, nullptr);
        SetWindowRgn(skinned, CreateRoundRectRgn(0, 0, 300, 200, 20, 20), false);
        ShowWindow(skinned, maximisedAtOnce ? SW_SHOWMAXIMIZED : SW_SHOW);
        // Where the form stands before it is maximised: the window manager
        // may place a new window by its own rule, and the form follows.
        TRect normal = Bounds(200, 150, 300, 200);
        if (!maximisedAtOnce) {
            PumpUntil([&] { return placedAsItsWindow(skinned); }, 2000);
            PumpUntil([] { return false; }, 200);
            GetWindowRect(skinned, &normal);
            ShowWindow(skinned, SW_MAXIMIZE);
        }
        if (!PumpUntil([&] { return placedAsItsWindow(skinned); }, 3000))
            return ReportFailure("the maximised form is not where the window system has it");
        PumpUntil([] { return false; }, 300);
        TRect maximised;
        GetWindowRect(skinned, &maximised);
        if (maximised != workArea || !placedAsItsWindow(skinned))
            return ReportFailure("the maximised form does not cover the work area");
        ShowWindow(skinned, SW_RESTORE);
        if (!PumpUntil([&] { return placedAsItsWindow(skinned); }, 3000))
            return ReportFailure("the restored form is not where the window system has it");
        TRect backInPlace;
        GetWindowRect(skinned, &backInPlace);
        if (backInPlace != normal) {
            std::fprintf(stderr, "sdl_window_manager: restored to %d,%d %dx%d, not %d,%d %dx%d\n", backInPlace.Left,
                         backInPlace.Top, backInPlace.Width(), backInPlace.Height(), normal.Left, normal.Top,
                         normal.Width(), normal.Height());
            return ReportFailure("the form did not restore its place");
        }
        DestroyWindow(skinned);
    }

    LogStep("sizing a shaped form by the window manager");
    // A sizeable skinned form is sized by the window manager too, no smaller
    // than its limits, and takes its new shape at its new size.
    {
        HWND sizeable =
            CreateWindowEx(0, "QzWmSmoke", "Sizeable", WS_POPUP | WS_THICKFRAME, 200, 150, 300, 200, nullptr);
        SetWindowRgn(sizeable, CreateRoundRectRgn(0, 0, 300, 200, 20, 20), false);
        ShowWindow(sizeable, SW_SHOW);
        PumpUntil([&] { return placedAsItsWindow(sizeable); }, 2000);
        const std::string sizeableId = std::to_string(X11WindowOfSdl(sdl->NativeWindowId(sizeable)));
        if (!RunCommand("xdotool windowsize " + sizeableId + " 420 300 >/dev/null 2>&1"))
            return ReportFailure("xdotool windowsize failed");
        const auto sizedTo = [&](int width, int height) {
            TRect r;
            GetWindowRect(sizeable, &r);
            return r.Width() == width && r.Height() == height;
        };
        if (!PumpUntil([&] { return sizedTo(420, 300); }, 3000))
            return ReportFailure("a sizeable form was not sized by the window manager");
        SetWindowRgn(sizeable, CreateRoundRectRgn(0, 0, 420, 300, 20, 20), true);
        PumpUntil([] { return false; }, 200);
        if (!placedAsItsWindow(sizeable)) return ReportFailure("the sized form is not where the window system has it");
        DestroyWindow(sizeable);
    }

    LogStep("shaped forms opening in their places");
    // A shaped form opens where it is put, every time, and shows again where
    // it was moved while hidden; a window manager's late word on where a
    // window stood before it took it in must not move it.
    struct TCase {
        TPoint Opened, MovedHidden;
    };
    const TCase cases[] = {{{150, 110}, {40, 260}}, {{320, 60}, {233, 197}}, {{97, 143}, {280, 35}}};
    int misplaced = 0;
    for (int round = 0; round < 4; ++round)
        for (const TCase& c : cases) {
            HWND shaped = CreateWindowEx(0, "QzWmSmoke", "Shaped", WS_POPUP, c.Opened.X, c.Opened.Y, 240, 160, nullptr);
            SetWindowRgn(shaped, CreateRoundRectRgn(0, 0, 240, 160, 16, 16), false);
            for (const TPoint place : {c.Opened, c.MovedHidden}) {
                SetWindowPos(shaped, nullptr, place.X, place.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                ShowWindow(shaped, SW_SHOW);
                PumpUntil([&] { return placedAsItsWindow(shaped); }, 2000);
                PumpUntil([] { return false; }, 150);
                TRect r;
                GetWindowRect(shaped, &r);
                if (r != Bounds(place.X, place.Y, 240, 160) || !placedAsItsWindow(shaped)) {
                    std::fprintf(stderr, "sdl_window_manager: shown at %d,%d, not %d,%d\n", r.Left, r.Top, place.X,
                                 place.Y);
                    ++misplaced;
                }
                ShowWindow(shaped, SW_HIDE);
                ProcessPendingMessages();
            }
            DestroyWindow(shaped);
        }
    if (misplaced) return ReportFailure("a shaped form did not show where it was put");

    LogStep("pop-up menu");
    // A child-styled pop-up (a library menu) is never the window manager's.
    HWND menu = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "QzWmSmoke", "", WS_CHILD, 10, 10, 80, 60, form);
    SetParent(menu, nullptr);
    SetWindowPos(menu, HWND_TOP, 420, 320, 80, 60, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    PumpUntil([] { return false; }, 300);
    const unsigned long menuWindow = X11WindowOfSdl(sdl->NativeWindowId(menu));
    if (!menuWindow || !X11WindowOverridesRedirect(menuWindow)) return ReportFailure("the pop-up menu is managed");
    if (GetActiveWindow() != form) return ReportFailure("the pop-up menu took the activation");
    DestroyWindow(menu);

    LogStep("modal form");
    // A form shown while its owner waits for it is transient (modal) for the owner.
    EnableWindow(form, false);
    HWND dialog = CreateWindowEx(0, "QzWmSmoke", "Dialog", WS_POPUP | WS_CAPTION, 150, 150, 120, 80, form);
    ShowWindow(dialog, SW_SHOW);
    PumpUntil([] { return false; }, 300);
    const unsigned long dialogWindow = X11WindowOfSdl(sdl->NativeWindowId(dialog));
    if (!dialogWindow || X11TransientFor(dialogWindow) != formWindow)
        return ReportFailure("the modal form is not transient for its owner");
    EnableWindow(form, true);
    DestroyWindow(dialog);
    DestroyWindow(form);
    ProcessPendingMessages();

    LogStep("forms and error boxes coming and going");
    // Windows that go while the window manager still takes them in, and a
    // form maximised right after its error box closed, many times over: no
    // request may name a window that is gone.
    for (int round = 0; round < 15; ++round) {
        HWND passing = CreateWindowEx(0, "QzWmSmoke", "Passing", WS_OVERLAPPEDWINDOW, 60, 60, 200, 120, nullptr);
        ShowWindow(passing, SW_SHOW);
        DestroyWindow(passing);
        HWND owner = CreateWindowEx(0, "QzWmSmoke", "Owner", WS_OVERLAPPEDWINDOW, 80, 80, 300, 200, nullptr);
        ShowWindow(owner, SW_SHOW);
        PumpUntil([] { return false; }, 30);
        EnableWindow(owner, false);
        HWND box =
            CreateWindowEx(0, "QzWmSmoke", "Error", WS_POPUP | WS_CAPTION | WS_SYSMENU, 120, 120, 160, 90, owner);
        ShowWindow(box, SW_SHOW);
        PumpUntil([] { return false; }, round % 3 * 20);
        EnableWindow(owner, true);
        DestroyWindow(box);
        ShowWindow(owner, SW_MAXIMIZE);
        PumpUntil([] { return false; }, round % 2 * 40);
        ShowWindow(owner, SW_RESTORE);
        DestroyWindow(owner);
    }
    PumpUntil([] { return false; }, 300);
    // A window manager's frame can still go under a request SDL makes
    // (its position asked of the frame being replaced): let pass, not fatal.
    const unsigned long passed = PassedX11Errors();
    if (passed != 0) std::fprintf(stderr, "sdl_window_manager: %lu X errors let pass\n", passed);
    if (!X11RequestOnGoneWindow() || PassedX11Errors() != passed + 1)
        return ReportFailure("an X error was not let pass");
    CloseX11Screen();
    RunCommand("openbox --exit >/dev/null 2>&1");
    std::puts("sdl_window_manager: passed");
    return 0;
}
