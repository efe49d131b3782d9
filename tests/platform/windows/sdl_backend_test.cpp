// The SDL back end on SDL's offscreen video driver: real SDL windows and
// surfaces without a display, and SDL events pushed as the desktop would
// send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "frame_fixture.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/keys.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/sdl_backend.h"

namespace {

// With red and blue both zero, this colour is the same number in COLORREF order and in a bitmap's
// 32-bit pixels: 200 is 0xC8 in the green byte, so the capture test can compare with 0x0000C800
// without swapping channels.
const COLORREF FrameGreen = RGB(0, 200, 0);

// Each test starts with TFrameTest's set-up, then swaps in an SDL back end and a handler that
// paints client areas green. The Push helpers queue SDL events and return; nothing reaches a
// window until ProcessPendingMessages runs, so a test may queue a whole sequence and have it
// handled in order.
class SdlBackend : public TFrameTest {
protected:
    void SetUp() override {
        TFrameTest::SetUp();
        std::unique_ptr<TSdlBackend> backend = TSdlBackend::CreateWithDriver("offscreen");
        // Skipping returns from SetUp at once. The test body does not run, but TearDown still
        // does, so it must work with Sdl left null.
        if (!backend) GTEST_SKIP() << "SDL's offscreen video driver does not start here";
        // The raw pointer is taken before the move, which leaves the local unique_ptr empty. From
        // then on the window system owns the back end.
        Sdl = backend.get();
        SetBackend(std::move(backend));
        Screen = nullptr;  // the headless screen went with its back end
        // The handler answers WM_PAINT and returns false for everything else, leaving those
        // messages unhandled here. A solid green client area lets tests tell from one pixel
        // whether painting reached the SDL surface.
        Handler() = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message != WM_PAINT) return false;
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            TRect client;
            GetClientRect(window, &client);
            HBRUSH brush = CreateSolidBrush(FrameGreen);
            FillRect(dc, client, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return true;
        };
    }
    void TearDown() override {
        // Putting the headless back end in place comes before the base class cleans up, and Sdl
        // must not be used after it.
        UseHeadlessBackend();  // lets SDL go
        TFrameTest::TearDown();
    }

    // Later numbers rest on this place and size: the client point (10, 20) lies at (60, 80) on the
    // screen, and the last pixel is (119, 79).
    HWND MakePopup(DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0) {
        return MakeWindow(style, Bounds(50, 60, 120, 80), exStyle);
    }

    // A window without an SDL window has the id 0, which SDL gives to no window, so the lookup
    // returns null. Tests assert on that before they use the pointer.
    SDL_Window* Native(HWND window) const { return SDL_GetWindowFromID(Sdl->NativeWindowId(window)); }

    // Reads one pixel from SDL's own surface, not from the program's buffer. Rows are pitch bytes
    // apart and a pixel is taken to be four bytes, so (10, 10) lies at 10 * pitch + 40. SDL_GetRGB
    // undoes the surface's channel order, and a missing surface gives CLR_INVALID, which differs
    // from FrameGreen.
    static COLORREF SurfacePixel(SDL_Window* window, int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return CLR_INVALID;
        const Uint32 value =
            *reinterpret_cast<const Uint32*>(static_cast<const Byte*>(surface->pixels) + y * surface->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return RGB(r, g, b);
    }

    // SDL_PushEvent copies the event into its queue, so the address of the parameter will do. It
    // returns 1 when queued, 0 when a filter dropped the event and a negative number on error. A
    // failed ASSERT leaves this helper but not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The coordinates are relative to the window's top left corner, as SDL reports them; turning
    // them into screen coordinates is the back end's work.
    void PushButton(HWND window, Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = Sdl->NativeWindowId(window);
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    // The modifier field stays zero, which tells the back end that no lock key is on. The lock key
    // test therefore builds its own event.
    void PushKey(HWND window, SDL_Keycode key, SDL_Scancode scan, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = Sdl->NativeWindowId(window);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scan;
        Push(e);
    }

    // SDL reports typed text as UTF-8 in an event apart from the key press. The event holds a
    // small fixed array, so SDL_strlcpy cuts longer text and ends it with a zero.
    void PushText(HWND window, const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = Sdl->NativeWindowId(window);
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        Push(e);
    }

    // The data1 and data2 fields stay zero, so a move or size event pushed here carries no real
    // position or size.
    void PushWindowEvent(HWND window, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = Sdl->NativeWindowId(window);
        e.window.event = what;
        Push(e);
    }

    // Not an owner: it is null before SetUp succeeds and stale once another back end takes over.
    TSdlBackend* Sdl = nullptr;
};

// The screen's density is the display's: a test's headless screen sets one,
// and SDL's offscreen driver, which has none to report, gives the usual 96.
TEST_F(SdlBackend, TheScreenReportsTheDensityOfItsDisplay) {
    // Asks for a fresh screen DC on each call, so that a reading reflects the back end in place at
    // that moment.
    auto screenDensity = [] {
        HDC dc = GetDC(nullptr);
        const int density = GetDeviceCaps(dc, LOGPIXELSY);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), density);
        ReleaseDC(nullptr, dc);
        return density;
    };
    // This replaces the back end SetUp made, so the rest of the test works with a new local one
    // and leaves Sdl alone. The density of 144 differs from 96, which shows that the later reading
    // really changed.
    UseHeadlessBackend({TMonitor{{0, 0, 800, 600}, {0, 0, 800, 600}, true, 144}});
    EXPECT_EQ(screenDensity(), 144);
    std::unique_ptr<TSdlBackend> backend = TSdlBackend::CreateWithDriver("offscreen");
    ASSERT_NE(backend, nullptr);
    // Read before the move below, which empties the local pointer.
    EXPECT_EQ(backend->Monitors().front().PixelsPerInch, 96);
    SetBackend(std::move(backend));
    EXPECT_EQ(screenDensity(), 96);
}

}  // namespace

TEST_F(SdlBackend, AShownWindowGetsABorderlessSdlWindowShowingItsPainting) {
    // Without WS_VISIBLE the window exists for the program but not yet for the desktop.
    HWND hidden = MakePopup(WS_POPUP);
    EXPECT_EQ(Sdl->NativeWindowId(hidden), 0u) << "no SDL window before it is shown";
    HWND window = MakePopup();
    SDL_Window* native = Native(window);
    ASSERT_NE(native, nullptr);
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(native, &x, &y);
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(Bounds(x, y, width, height), Bounds(50, 60, 120, 80));
    EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN);
    EXPECT_EQ(SurfacePixel(native, 10, 10), FrameGreen);
    // The last pixel of a 120 by 80 window; a buffer copied one row or column short would miss it.
    EXPECT_EQ(SurfacePixel(native, 119, 79), FrameGreen);

    // SWP_NOZORDER makes the null second argument ignored, so this moves and sizes the window
    // without restacking it.
    SetWindowPos(window, nullptr, 200, 210, 100, 90, SWP_NOZORDER);
    ShowWindow(hidden, SW_SHOW);
    ProcessPendingMessages();
    SDL_GetWindowPosition(native, &x, &y);
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(Bounds(x, y, width, height), Bounds(200, 210, 100, 90));
    EXPECT_NE(Sdl->NativeWindowId(hidden), 0u);
    ShowWindow(window, SW_HIDE);
    ProcessPendingMessages();
    // The pointer from before the hiding is still used here: hiding must keep the SDL window, not
    // destroy it.
    EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_HIDDEN);
}

TEST_F(SdlBackend, WindowKindsTellTheDesktopWhatTheyAre) {
    struct TCase {
        DWORD Style, ExStyle;
        // All the bits in Wanted must be set and none of those in Unwanted; zero in either asks
        // for nothing.
        Uint32 Wanted, Unwanted;
    };
    // Two flags that go together: as Wanted both must be present, as Unwanted neither may be. The
    // tool window row wants the taskbar flag without the menu flag, so it names the two
    // separately.
    const Uint32 popupMenu = SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    const TCase cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, 0, popupMenu | SDL_WINDOW_UTILITY},
        {WS_POPUP | WS_DISABLED, 0, popupMenu, SDL_WINDOW_UTILITY},              // a drop-down list
        {WS_POPUP | WS_BORDER, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, popupMenu, 0},  // a menu or a hint
        {WS_POPUP, WS_EX_NOACTIVATE, popupMenu, 0},
        {WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR,
         SDL_WINDOW_POPUP_MENU},
        {WS_POPUP, WS_EX_TOPMOST, SDL_WINDOW_ALWAYS_ON_TOP, popupMenu},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Style << " " << c.ExStyle);
        HWND window = MakePopup(c.Style | WS_VISIBLE, c.ExStyle);
        ASSERT_NE(Native(window), nullptr);
        const Uint32 flags = SDL_GetWindowFlags(Native(window));
        EXPECT_EQ(flags & c.Wanted, c.Wanted);
        EXPECT_EQ(flags & c.Unwanted, 0u);
        // Each window goes before the next is made, so no case runs with the window of an earlier
        // one still open.
        DestroyWindow(window);
    }
}

// The desktop sizes what the user could size by its edges, no further than
// the window's own limits; a dialog's frame and a frame of the window's own
// that answers no sizing edge keep the window's size fixed.
TEST_F(SdlBackend, TheDesktopSizesWhatTheUserCouldSizeWithinItsLimits) {
    struct TCase {
        DWORD Style;
        LRESULT CornerHit;  // the window's own hit test at its corner; 0: the frame's
        bool Sizeable;
    };
    const TCase cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, true},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false},  // a dialog
        {WS_POPUP, HTBOTTOMRIGHT, true},                 // a skinned sizeable form
        {WS_POPUP, HTCAPTION, false},                    // a skinned fixed one
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Style << " " << c.CornerHit);
        // Set before the window is made, because the hit test and the limits may be asked for
        // while its SDL window is being set up. It replaces the green painting, which this test
        // does not look at. A CornerHit of 0 falls through to the false below and leaves the hit
        // test to the frame.
        Handler() = [&c](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
            if (message == WM_NCHITTEST && c.CornerHit) {
                result = c.CornerHit;
                return true;
            }
            if (message != WM_GETMINMAXINFO) return false;
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // The limits lie around the 120 by 80 window, so they do not force another size on it.
            limits->ptMinTrackSize = {110, 70};
            limits->ptMaxTrackSize = {400, 300};
            return true;
        };
        HWND window = MakePopup(c.Style | WS_VISIBLE);
        ASSERT_NE(Native(window), nullptr);
        EXPECT_EQ((SDL_GetWindowFlags(Native(window)) & SDL_WINDOW_RESIZABLE) != 0, c.Sizeable);
        // A fixed window's limits are not compared; for it the missing resizable flag is the whole
        // check.
        if (c.Sizeable) {
            int width = 0, height = 0;
            SDL_GetWindowMinimumSize(Native(window), &width, &height);
            EXPECT_EQ((TPoint{width, height}), (TPoint{110, 70}));
            SDL_GetWindowMaximumSize(Native(window), &width, &height);
            EXPECT_EQ((TPoint{width, height}), (TPoint{400, 300}));
        }
        DestroyWindow(window);
    }
}

TEST_F(SdlBackend, MouseEventsBecomeMouseMessages) {
    HWND window = MakePopup();
    PushButton(window, SDL_BUTTON_LEFT, true, 10, 20);
    PushButton(window, SDL_BUTTON_LEFT, false, 11, 22);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = Sdl->NativeWindowId(window);
    // Two notches towards the user. SDL counts notches and the message counts in WHEEL_DELTA, 120
    // a notch, so -2 becomes -240.
    wheel.wheel.y = -2;
    Push(wheel);
    ProcessPendingMessages();
    const std::vector<TRecorded> down = Sent(WM_LBUTTONDOWN);
    const std::vector<TRecorded> up = Sent(WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(LParamToPoint(down[0].LParam), (TPoint{10, 20}));
    EXPECT_EQ(LParamToPoint(up[0].LParam), (TPoint{11, 22}));
    TPoint cursor;
    GetCursorPos(&cursor);
    // The release at (11, 22) in a window at (50, 60) puts the cursor at (50 + 11, 60 + 22).
    EXPECT_EQ(cursor, (TPoint{61, 82})) << "window coordinates became screen coordinates";
    const std::vector<TRecorded> wheels = Sent(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].WParam), -2 * WHEEL_DELTA);
}

TEST_F(SdlBackend, KeysBecomeKeyMessagesAndTheirTextCharacters) {
    HWND window = MakePopup();
    SetActiveWindow(window);
    PushKey(window, SDLK_a, SDL_SCANCODE_A, true);
    // The text follows its key press as a separate event, in the order SDL sends them. If both the
    // press and the text made a WM_CHAR, the count below would be three.
    PushText(window, "a");
    PushKey(window, SDLK_a, SDL_SCANCODE_A, false);
    PushKey(window, SDLK_F5, SDL_SCANCODE_F5, true);
    PushKey(window, SDLK_F5, SDL_SCANCODE_F5, false);
    PushText(window, "\xC3\xA9");  // "é" from an input method, with no key of its own
    ProcessPendingMessages();

    const std::vector<TRecorded> downs = Sent(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].WParam, WPARAM('A'));
    EXPECT_EQ(downs[1].WParam, WPARAM(VK_F5));
    EXPECT_EQ(Sent(WM_KEYUP).size(), 2u);
    const std::vector<TRecorded> chars = Sent(WM_CHAR);
    ASSERT_EQ(chars.size(), 2u) << "the text of the press once, nothing for F5";
    EXPECT_EQ(chars[0].WParam, WPARAM('a'));
    // The two UTF-8 bytes C3 A9 arrive as one character in the single-byte code page, where é is
    // 0xE9.
    EXPECT_EQ(chars[1].WParam, WPARAM(0xE9));
}

TEST_F(SdlBackend, FocusAndCloseRequestsReachTheWindowSystem) {
    HWND first = MakePopup();
    HWND second = MakePopup();
    // The window shown last is the active one, which the steps below start from.
    ASSERT_EQ(GetActiveWindow(), second);

    // The desktop's focus going elsewhere takes the activation from the program.
    PushWindowEvent(second, SDL_WINDOWEVENT_FOCUS_LOST);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    ASSERT_FALSE(Sent(WM_ACTIVATEAPP).empty());
    EXPECT_EQ(Sent(WM_ACTIVATEAPP).back().WParam, 0u);

    // Coming back, the window the user picked becomes active.
    PushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_GAINED);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), first);

    // Between its own windows the program is not left, and the desktop's
    // focus alone moves no activation.
    Log().clear();
    // Both events are queued before messages are processed. Processing after the loss alone would
    // look like leaving the program, as in the first step.
    PushWindowEvent(first, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(second, SDL_WINDOWEVENT_FOCUS_GAINED);
    ProcessPendingMessages();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_TRUE(Sent(WM_ACTIVATEAPP).empty());

    PushWindowEvent(first, SDL_WINDOWEVENT_CLOSE);
    ProcessPendingMessages();
    EXPECT_FALSE(IsWindow(first)) << "SC_CLOSE, then WM_CLOSE, then DestroyWindow";
}

TEST_F(SdlBackend, ExposureShowsTheBufferAgain) {
    HWND window = MakePopup();
    SDL_Window* native = Native(window);
    ASSERT_NE(native, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(native);
    // Scribbles magenta straight onto the SDL surface, past the program's drawing, to stand for
    // contents the desktop has lost. The check that follows proves the scribble took, so the green
    // at the end cannot be left over from before.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    ASSERT_NE(SurfacePixel(native, 5, 5), FrameGreen);
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    ProcessPendingMessages();
    EXPECT_EQ(SurfacePixel(native, 5, 5), FrameGreen);
}

TEST_F(SdlBackend, TheCaptureLeavesOutWhatAWindowRegionCutsAway) {
    HWND window = MakePopup();
    // The window takes over the region handle, so the test does not delete it. The ellipse fills
    // the 120 by 80 window and has its centre at (60, 40).
    SetWindowRgn(window, CreateEllipticRgn(0, 0, 120, 80), true);
    ProcessPendingMessages();
    HBITMAP screen = Sdl->CaptureScreen();
    const TSurfacePixels pixels = GetSurfacePixels(screen);
    ASSERT_NE(pixels.Bits, nullptr);
    // Stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels. Bits points into the bitmap, which must live until the last reading.
    auto pixel = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(pixels.Bits + y * pixels.Stride)[x]; };
    // Window position plus point: (110, 100) on the screen is the ellipse's centre, while (51, 61)
    // is one pixel in from the window's corner, well outside the curve, and stays black.
    EXPECT_EQ(pixel(50 + 60, 60 + 40), 0x0000C800u) << "the middle of the ellipse";
    EXPECT_EQ(pixel(50 + 1, 60 + 1), 0u) << "a corner outside it";
    DeleteObject(screen);
    EXPECT_EQ(Sdl->Monitors().size(), 1u);
    EXPECT_TRUE(Sdl->Monitors()[0].Primary);
}

TEST_F(SdlBackend, ClipboardTextIsTheDesktops) {
    HWND window = MakePopup();
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    // Five bytes: four characters and the closing zero. A movable block has to be locked to get at
    // its memory.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(block), "caf\xE9", 5);
    GlobalUnlock(block);
    // The clipboard owns the block from here on, so the test does not free it.
    SetClipboardData(CF_TEXT, block);
    // SDL hands out a copy that the caller must release with SDL_free. The single byte E9 has
    // become the UTF-8 pair C3 A9.
    char* desktop = SDL_GetClipboardText();
    EXPECT_STREQ(desktop, "caf\xC3\xA9");
    SDL_free(desktop);

    // Changes the desktop's text while the program still holds its own. The paste must bring the
    // newer desktop text, not the block set above.
    SDL_SetClipboardText("na\xC3\xAFve");
    HANDLE pasted = GetClipboardData(CF_TEXT);
    ASSERT_NE(pasted, 0u);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(pasted)), "na\xEFve");
    GlobalUnlock(pasted);
    EmptyClipboard();
    CloseClipboard();
}

TEST_F(SdlBackend, AnotherThreadCanWakeTheWait) {
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Sdl->Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    // The limit is far longer than the waker's 20 milliseconds. A lost wake would last about 30
    // seconds and fail the 20 second check, while a slow machine still has plenty of room.
    Sdl->WaitForEvents(30000);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The thread uses Sdl and must be joined before its object is destroyed, or std::thread ends
    // the program.
    waker.join();
    EXPECT_LT(waited, std::chrono::seconds(20)) << "woken, not timed out";
}

// A plain TEST without the fixture: the mapping is called directly, with no window or back end.
TEST(SdlKeys, KeysMapToVirtualKeys) {
    struct TCase {
        SDL_Keycode Key;
        SDL_Scancode Scan;
        bool NumLock;
        Word Expected;
    };
    // Keypad keys depend on NumLock: keypad 4 is VK_NUMPAD4 with it on and VK_LEFT with it off.
    // F24 has its own row because SDL's codes for F13 to F24 do not follow on from F12, though the
    // virtual keys run without a gap. Left and right modifiers give the general key, and a key
    // with no match gives 0.
    const TCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, false, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, false, 'Z'},
        {SDLK_7, SDL_SCANCODE_7, false, '7'},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, VK_RETURN},
        {SDLK_F1, SDL_SCANCODE_F1, false, VK_F1},
        {SDLK_F12, SDL_SCANCODE_F12, false, VK_F12},
        {SDLK_F24, SDL_SCANCODE_F24, false, VK_F24},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, false, VK_PRIOR},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, false, VK_MENU},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, true, VK_NUMPAD4},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, false, VK_LEFT},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, false, VK_INSERT},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, true, VK_DECIMAL},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, false, 0xBA},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, false, 0xBF},
        {0x439, SDL_SCANCODE_Q, false, 'Q'},  // a Cyrillic layout's letter names its key by place
        {SDLK_MUTE, SDL_SCANCODE_MUTE, false, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.Key, c.Scan, c.NumLock), c.Expected) << SDL_GetKeyName(c.Key) << " " << c.Key;
}

TEST_F(SdlBackend, ChildStyledPopUpsAreMenusOfTheDesktopNeverManaged) {
    HWND form = MakePopup(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND menu =
        CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "QzFrameTestWindow", "", WS_CHILD, 10, 10, 80, 60, form);
    // Taking the parent away leaves a top-level window that still has WS_CHILD, so its style alone
    // would not mark it as a pop-up.
    SetParent(menu, nullptr);
    ShowWindow(menu, SW_SHOWNOACTIVATE);
    ProcessPendingMessages();
    ASSERT_NE(Native(menu), nullptr);
    const Uint32 flags = SDL_GetWindowFlags(Native(menu));
    EXPECT_TRUE(flags & SDL_WINDOW_POPUP_MENU);
    EXPECT_FALSE(flags & SDL_WINDOW_UTILITY);
    // SW_SHOWNOACTIVATE must leave the form active while the menu is open.
    EXPECT_EQ(GetActiveWindow(), form);
}

TEST_F(SdlBackend, MinimisingIconifiesAndTheDesktopRestores) {
    HWND window = MakePopup(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(window, SW_MINIMIZE);
    ProcessPendingMessages();
    int x = 0, y = 0;
    SDL_GetWindowPosition(Native(window), &x, &y);
    // Windows parks minimised windows at -32000; passing that position on to SDL would push the
    // window off the desktop.
    EXPECT_NE(x, -32000) << "moved off the desktop instead of iconified";
    // Restored from the taskbar: the window system restores the form.
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    ProcessPendingMessages();
    EXPECT_FALSE(IsIconic(window));
    TRect r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r, Bounds(50, 60, 120, 80));
    // Iconified by the desktop: the window system minimises it.
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    ProcessPendingMessages();
    EXPECT_TRUE(IsIconic(window));
}

TEST_F(SdlBackend, MovesAndSizesByTheDesktopReachTheWindowSystem) {
    HWND window = MakePopup(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The SDL window itself is changed first, since the events pushed below carry zeros. The
    // expected rectangle therefore has to come from asking SDL for the window's place and size.
    SDL_SetWindowPosition(Native(window), 200, 150);
    SDL_SetWindowSize(Native(window), 300, 220);
    PushWindowEvent(window, SDL_WINDOWEVENT_MOVED);
    PushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED);
    ProcessPendingMessages();
    TRect r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r, Bounds(200, 150, 300, 220));
}

TEST_F(SdlBackend, LockKeysFollowTheRealKeyboard) {
    HWND window = MakePopup();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = Sdl->NativeWindowId(window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    // The lock state travels with an ordinary key event; neither Caps Lock nor Num Lock is pressed
    // here.
    e.key.keysym.mod = KMOD_CAPS | KMOD_NUM;
    Push(e);
    ProcessPendingMessages();
    // The low bit of GetKeyState is the toggle, apart from the high bit that tells whether the key
    // is down.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
    EXPECT_EQ(GetKeyState(VK_SCROLL) & 1, 0);
    // The same event is used again as the release, now without modifiers, as if Caps Lock had been
    // switched off outside the program.
    e.key.keysym.mod = KMOD_NONE;
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
    ProcessPendingMessages();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}
