#include "platform/windows/sdl_backend.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/keys.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/sdl_x11_errors.h"
#include "platform/windows/sdl_x11_events.h"
#include "platform/windows/sdl_x11_place.h"
#include "platform/windows/wake_descriptor.h"
#include "platform/windows/window_tree.h"
#include "platform/windows/windows.h"

namespace {

// Only one back end may own SDL's video at a time.
bool sdlInUse = false;

// How often SDL is asked for events where its connection to the display
// cannot be watched.
constexpr int SdlPollStepMs = 10;

struct TNativeWindow {
    SDL_Window* Window = nullptr;
    bool Shaped = false;
    bool Visible = false;
    bool Activates = true;
    bool OnTop = false;  // as the desktop was last told
    // The shape as a mask (window coordinates), kept to re-apply it after a resize.
    std::vector<TRect> ShapeRects;
    bool HasShape = false;
    // The size SDL last made its shape buffer for: only its own sizing
    // renews that buffer, not a window manager's.
    int ShapeWidth = 0, ShapeHeight = 0;
    // Whether the desktop may size it, and between which sizes.
    bool Sizeable = false;
    TPoint MinSize, MaxSize;
};

class TSdlClipboard : public TDesktopClipboard {
public:
    std::optional<String> Text() override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        String result(text);
        SDL_free(text);
        if (result.empty()) return std::nullopt;
        return result;
    }
    void SetText(const String& text) override { SDL_SetClipboardText(text.c_str()); }
};

// Window kinds that SDL can tell the desktop about.
Uint32 WindowFlags(HWND window, bool& activates) {
    const DWORD style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtr(window, GWL_EXSTYLE));
    const bool owned = GetWindow(window, GW_OWNER) != nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    const bool popup = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION;
    // A window moved to the desktop with the child style: a menu of the library.
    const bool childStyled = (style & WS_CHILD) != 0;
    // Drop-downs, menus and hints: disabled or non-activating captionless
    // popups, and topmost tool popups.
    activates = !(childStyled || (exStyle & WS_EX_NOACTIVATE) ||
                  (popup && ((style & WS_DISABLED) || ((exStyle & WS_EX_TOPMOST) && (exStyle & WS_EX_TOOLWINDOW)))));
    if (!activates) return flags | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    if (exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (exStyle & WS_EX_TOOLWINDOW) return flags | SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    if (owned && !(exStyle & WS_EX_APPWINDOW)) flags |= SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

SDL_SystemCursor SystemCursor(int shape) {
    switch (shape) {
        case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
        case IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
        case IDC_APPSTARTING:
        case IDC_SQLWAIT: return SDL_SYSTEM_CURSOR_WAITARROW;
        case IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case IDC_SIZEWE:
        case IDC_HSPLIT: return SDL_SYSTEM_CURSOR_SIZEWE;
        case IDC_SIZENS:
        case IDC_VSPLIT: return SDL_SYSTEM_CURSOR_SIZENS;
        case IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
        case IDC_NO:
        case IDC_NODROP: return SDL_SYSTEM_CURSOR_NO;
        case IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

std::vector<TRect> RegionRects(HRGN region) {
    std::vector<TRect> rects;
    const uint32_t size = GetRegionData(region, 0, nullptr);
    if (size < RgnDataHeaderSize) return rects;
    std::vector<int32_t> data(size / 4);
    if (GetRegionData(region, size, data.data()) != size) return rects;
    const uint32_t count = uint32_t(data[2]);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t* r = &data[RgnDataHeaderSize / 4 + i * 4];
        rects.push_back({r[0], r[1], r[2], r[3]});
    }
    return rects;
}

// Copies `area` of a 0x00RRGGBB surface to (x, y) of an SDL surface.
void CopyPixels(const TSurfacePixels& from, TRect area, SDL_Surface* to, int x, int y) {
    TRect target = Bounds(x, y, area.Width(), area.Height());
    TRect inside;
    if (!IntersectRect(inside, target, {0, 0, to->w, to->h})) return;
    OffsetRect(area, inside.Left - target.Left, inside.Top - target.Top);
    const Byte* source = from.Bits + size_t(area.Top) * from.Stride + size_t(area.Left) * 4;
    Byte* dest = static_cast<Byte*>(to->pixels) + size_t(inside.Top) * to->pitch + size_t(inside.Left) * 4;
    SDL_ConvertPixels(inside.Width(), inside.Height(), SDL_PIXELFORMAT_RGB888, source, from.Stride, to->format->format,
                      dest, to->pitch);
}

// The density the display reports; 96 where it reports none (virtual
// servers, the offscreen driver) or one no screen has.
int SdlDisplayPixelsPerInch(int display) {
    constexpr float LowestDensity = 48, HighestDensity = 960;
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0) return 96;
    if (!(vertical >= LowestDensity && vertical <= HighestDensity)) return 96;
    return static_cast<int>(std::lround(vertical));
}

}  // namespace

struct TSdlBackend::TState {
    std::map<HWND, TNativeWindow> Windows;
    std::map<Uint32, HWND> ById;
    std::vector<TMonitor> Monitors;
    std::vector<HWND> Stack;  // topmost first, as last restacked
    TWakeDescriptor Wakes;
    // Found through the first window SDL makes.
    std::optional<TX11EventSource> X11Events;
    bool ShapingWorks = true;  // until the video driver turns a shaped window down
    bool Grabbed = false;
    std::map<int, SDL_Cursor*> Cursors;
    TSdlClipboard Clipboard;

    HWND FromId(Uint32 id) const {
        auto found = ById.find(id);
        return found == ById.end() ? nullptr : found->second;
    }
    void ReadMonitors();
    void Open(HWND window, TNativeWindow& native, bool shaped);
    void Close(TNativeWindow& native);
    void ApplyShape(TNativeWindow& native);
    void KeepKeysWithActiveWindow();
    void ReadSizing(HWND window);
    void TellSizing(TNativeWindow& native);
    void PresentAll(HWND window);
    void Handle(const SDL_Event& event);
    bool HandleEvents();
    bool WaitForInput(int timeoutMs);
    void HandleWindowEvent(HWND window, const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    TPoint ToScreen(HWND window, int x, int y) const;
    TPoint PointerOnScreen(Uint32 windowId, int x, int y) const;
};

void TSdlBackend::TState::ReadMonitors() {
    Monitors.clear();
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds, usable;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
        TMonitor m;
        m.Bounds = Bounds(bounds.x, bounds.y, bounds.w, bounds.h);
        m.WorkArea = Bounds(usable.x, usable.y, usable.w, usable.h);
        m.PixelsPerInch = SdlDisplayPixelsPerInch(i);
        // SDL lists the primary display first.
        m.Primary = Monitors.empty();
        Monitors.push_back(m);
    }
    if (Monitors.empty()) Monitors.push_back({Bounds(0, 0, 1024, 768), Bounds(0, 0, 1024, 768), true});
}

void TSdlBackend::TState::Open(HWND window, TNativeWindow& native, bool shaped) {
    TRect r;
    GetWindowRect(window, &r);
    const int width = std::max(1, r.Width()), height = std::max(1, r.Height());
    const String title = GetWindowText(window);
    const Uint32 flags = WindowFlags(window, native.Activates) | (native.Sizeable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* sdl = nullptr;
    if (shaped && ShapingWorks) {
        sdl = SDL_CreateShapedWindow(title.c_str(), unsigned(r.Left), unsigned(r.Top), unsigned(width),
                                     unsigned(height), flags);
        ShapingWorks = sdl != nullptr;
    }
    native.Shaped = sdl != nullptr;
    // SDL makes a shaped window far off the screen and brings it to its
    // place only with its first shape; a window manager reports that first
    // place as a move, which the window system would follow off the screen.
    if (sdl) SDL_SetWindowPosition(sdl, r.Left, r.Top);
    if (!sdl) sdl = SDL_CreateWindow(title.c_str(), r.Left, r.Top, width, height, flags);
    native.Window = sdl;
    native.OnTop = (flags & SDL_WINDOW_ALWAYS_ON_TOP) != 0;
    if (!sdl) return;
    SDL_GetWindowSize(sdl, &native.ShapeWidth, &native.ShapeHeight);
    ById[SDL_GetWindowID(sdl)] = window;
    if (!X11Events) X11Events.emplace(sdl);
}

// The desktop may size a window the user can size by its edges: one with a
// sizing border, or a borderless one whose own frame answers a sizing edge at
// its corner (a skinned form); no further than the window's own sizing would.
void TSdlBackend::TState::ReadSizing(HWND window) {
    if (IsIconic(window) || IsZoomed(window)) return;
    bool sizeable = (GetWindowLongPtr(window, GWL_STYLE) & WS_THICKFRAME) != 0;
    if (!sizeable) {
        TRect bounds;
        GetWindowRect(window, &bounds);
        const LRESULT hit = SendMessage(window, WM_NCHITTEST, 0, PointToLParam({bounds.Right - 1, bounds.Bottom - 1}));
        sizeable = hit == HTGROWBOX || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT);
    }
    MINMAXINFO limits{};
    if (sizeable && IsWindow(window)) {
        limits = wnd::DefaultMinMax(wnd::Find(window));
        SendMessage(window, WM_GETMINMAXINFO, 0, LPARAM(&limits));
    }
    // The messages may have taken the window away.
    auto found = Windows.find(window);
    if (found == Windows.end()) return;
    TNativeWindow& native = found->second;
    native.Sizeable = sizeable;
    native.MinSize = {std::max(1, limits.ptMinTrackSize.X), std::max(1, limits.ptMinTrackSize.Y)};
    native.MaxSize = {std::max(native.MinSize.X, limits.ptMaxTrackSize.X),
                      std::max(native.MinSize.Y, limits.ptMaxTrackSize.Y)};
}

void TSdlBackend::TState::TellSizing(TNativeWindow& native) {
    if (!native.Window) return;
    int left = 0, top = 0;
    SDL_GetWindowPosition(native.Window, &left, &top);
    if (native.Sizeable) {
        SDL_SetWindowMinimumSize(native.Window, native.MinSize.X, native.MinSize.Y);
        SDL_SetWindowMaximumSize(native.Window, native.MaxSize.X, native.MaxSize.Y);
    }
    SDL_SetWindowResizable(native.Window, native.Sizeable ? SDL_TRUE : SDL_FALSE);
    // Each new limit sizes a shaped window again: SDL renews its shape buffer
    // and parks it off the screen, to bring it back to a place noted on the
    // way at its next shape, whenever that comes (a new skin, much later).
    // The shape is given now, then the place.
    SDL_GetWindowSize(native.Window, &native.ShapeWidth, &native.ShapeHeight);
    ApplyShape(native);
    SDL_SetWindowPosition(native.Window, left, top);
}

void TSdlBackend::TState::Close(TNativeWindow& native) {
    if (!native.Window) return;
    ById.erase(SDL_GetWindowID(native.Window));
    // A window closed on the way out after the display was lost is gone with it.
    if (!X11DisplayLost()) SDL_DestroyWindow(native.Window);
    native.Window = nullptr;
}

// Without a window manager, SDL gives the keyboard to every window it maps,
// pop-ups that must never activate included; the keys then go nowhere once
// the pop-up has gone. While the program holds the activation, the keyboard
// goes back to its active window.
void TSdlBackend::TState::KeepKeysWithActiveWindow() {
    auto active = Windows.find(GetActiveWindow());
    if (active == Windows.end() || !active->second.Window || !active->second.Visible) return;
    SDL_SetWindowInputFocus(active->second.Window);
}

void TSdlBackend::TState::ApplyShape(TNativeWindow& native) {
    if (!native.Shaped || !native.Window) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(native.Window, &width, &height);
    // A mask larger than the buffer would be written past its end.
    if (width != native.ShapeWidth || height != native.ShapeHeight) SDL_SetWindowSize(native.Window, width, height);
    native.ShapeWidth = width;
    native.ShapeHeight = height;
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!mask) return;
    if (native.HasShape) {
        SDL_FillRect(mask, nullptr, 0);
        for (const TRect& r : native.ShapeRects) {
            SDL_Rect area{r.Left, r.Top, r.Width(), r.Height()};
            SDL_FillRect(mask, &area, 0xFFFFFFFF);
        }
    } else {
        SDL_FillRect(mask, nullptr, 0xFFFFFFFF);
    }
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    SDL_SetWindowShape(native.Window, mask, &mode);
    SDL_FreeSurface(mask);
}

void TSdlBackend::TState::PresentAll(HWND window) {
    HBITMAP buffer = WindowBuffer(window);
    const TSurfacePixels pixels = GetSurfacePixels(buffer);
    if (!pixels.Bits) return;
    auto found = Windows.find(window);
    if (found == Windows.end() || !found->second.Window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(found->second.Window);
    if (!surface) return;
    CopyPixels(pixels, {0, 0, pixels.Width, pixels.Height}, surface, 0, 0);
    SDL_UpdateWindowSurface(found->second.Window);
}

// While the pointer is held (a window being dragged, say) the window may
// have moved since the event was made, the release included: the server is
// asked where the pointer is. SDL's own answer is only a fallback, as it
// stays behind a pointer moved by warping.
TPoint TSdlBackend::TState::PointerOnScreen(Uint32 windowId, int x, int y) const {
    TPoint screen = ToScreen(FromId(windowId), x, y);
    if (Grabbed && !X11PointerPosition(SDL_GetWindowFromID(windowId), screen.X, screen.Y))
        SDL_GetGlobalMouseState(&screen.X, &screen.Y);
    return screen;
}

TPoint TSdlBackend::TState::ToScreen(HWND window, int x, int y) const {
    TRect r;
    if (!window || !GetWindowRect(window, &r)) return {x, y};
    return {r.Left + x, r.Top + y};
}

void TSdlBackend::TState::HandleKey(const SDL_KeyboardEvent& event) {
    const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
    const Word key = VirtualKeyFromSdl(event.keysym.sym, event.keysym.scancode, numLock);
    // The lock keys' toggles come from the real keyboard, which may have
    // changed them while another program had it; a lock key's own press
    // toggles it in the window system.
    if (key != VK_NUMLOCK && key != VK_CAPITAL && key != VK_SCROLL)
        RawLockKeys(event.keysym.mod & KMOD_NUM, event.keysym.mod & KMOD_CAPS, event.keysym.mod & KMOD_SCROLL);
    String text;
    // X11 queues the characters of a press right behind it.
    SDL_Event next;
    if (event.type == SDL_KEYDOWN && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        next.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        text = next.text.text;
    }
    if (key == 0) {
        if (!text.empty()) RawText(text);
        return;
    }
    RawKey(key, event.type == SDL_KEYDOWN, text);
}

void TSdlBackend::TState::HandleWindowEvent(HWND window, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED: PresentAll(window); break;
        case SDL_WINDOWEVENT_CLOSE: RawCloseRequest(window); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            // Only the program's coming back counts: between its own windows the
            // window system decides (clicks, showing), and the desktop's focus
            // merely follows the windows it raises and maps.
            auto found = Windows.find(window);
            const SDL_Keymod mod = SDL_GetModState();
            RawLockKeys(mod & KMOD_NUM, mod & KMOD_CAPS, mod & KMOD_SCROLL);
            if (!GetActiveWindow() && found != Windows.end() && found->second.Activates) RawActivate(window);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            // Iconified by the window manager (or its taskbar).
            if (!IsIconic(window)) PostMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (IsIconic(window)) PostMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Moved or sized by the window manager: the window system follows.
            auto found = Windows.find(window);
            if (found == Windows.end() || !found->second.Window || IsIconic(window)) break;
            if (SDL_GetWindowFlags(found->second.Window) & SDL_WINDOW_MINIMIZED) break;
            // SDL reads a move the X server reported before the window manager
            // took the window in against the frame it stands in now, which
            // places it at twice its place: the server says where it is.
            TRect bounds;
            if (!X11WindowOrigin(found->second.Window, bounds.Left, bounds.Top))
                SDL_GetWindowPosition(found->second.Window, &bounds.Left, &bounds.Top);
            int width = 0, height = 0;
            SDL_GetWindowSize(found->second.Window, &width, &height);
            bounds.Right = bounds.Left + width;
            bounds.Bottom = bounds.Top + height;
            TRect now;
            GetWindowRect(window, &now);
            if (bounds != now) RawWindowMoved(window, bounds);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // Focus going to another of our windows is not the program losing it.
            SDL_Event queued[16];
            const int count = SDL_PeepEvents(queued, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
            for (int i = 0; i < count; ++i)
                if (queued[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED && FromId(queued[i].window.windowID)) return;
            RawActivate(nullptr);
            break;
        }
        default: break;
    }
}

void TSdlBackend::TState::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            RawMouseMove(PointerOnScreen(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            TRawMouseButton button;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: button = rmbLeft; break;
                case SDL_BUTTON_RIGHT: button = rmbRight; break;
                case SDL_BUTTON_MIDDLE: button = rmbMiddle; break;
                default: return;
            }
            RawMouseMove(PointerOnScreen(event.button.windowID, event.button.x, event.button.y));
            RawMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) break;
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            RawMouseWheel(notches * WHEEL_DELTA);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: RawText(event.text.text); break;
        case SDL_WINDOWEVENT:
            if (HWND window = FromId(event.window.windowID)) HandleWindowEvent(window, event.window);
            break;
        case SDL_DISPLAYEVENT: ReadMonitors(); break;
        default: break;
    }
}

// Whether there were any.
bool TSdlBackend::TState::HandleEvents() {
    bool handled = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
        handled = true;
    }
    return handled;
}

// Until the display sends something, Wake is called, or `timeoutMs` (-1: no
// time-out) passed; answers whether Wake was called.
bool TSdlBackend::TState::WaitForInput(int timeoutMs) {
    // Nothing that came while the last events were handled is left waiting.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
    if (X11Events && X11Events->Descriptor() >= 0) {
        if (X11Events->FlushAndCheckQueued()) return false;
        return Wakes.Wait(X11Events->Descriptor(), timeoutMs);
    }
    return Wakes.Wait(-1, timeoutMs < 0 ? SdlPollStepMs : std::min(timeoutMs, SdlPollStepMs));
}

std::unique_ptr<TSdlBackend> TSdlBackend::Create() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // Asked for by name, SDL may also run on a video driver of its choice.
    const char* wanted = std::getenv("QZ_BACKEND");
    const bool forced = wanted && String(wanted) == "sdl";
    if (!forced && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return nullptr;
    return CreateWithDriver({});
}

std::unique_ptr<TSdlBackend> TSdlBackend::CreateWithDriver(const String& videoDriver) {
    if (sdlInUse) return nullptr;
    // Ctrl+C ends the program as it does any other; windows close through
    // their own close requests.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that activates a window is also a click in it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Window surfaces straight on the driver's framebuffer: no renderer or
    // graphics context behind them, which is slow to start and not needed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The desktop's screensaver is the user's business.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    auto state = std::make_unique<TState>();
    if (!videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) return nullptr;
    PassX11Errors();
    state->ReadMonitors();
    SDL_StartTextInput();
    sdlInUse = true;
    SetDesktopClipboard(&state->Clipboard);
    return std::unique_ptr<TSdlBackend>(new TSdlBackend(std::move(state)));
}

TSdlBackend::TSdlBackend(std::unique_ptr<TState> state) : FState(std::move(state)) {}

TSdlBackend::~TSdlBackend() {
    SetDesktopClipboard(nullptr);
    sdlInUse = false;
    // The program ends without its display: there is nothing left to free there.
    if (X11DisplayLost()) return;
    for (auto& [window, native] : FState->Windows) FState->Close(native);
    for (auto& [shape, cursor] : FState->Cursors) SDL_FreeCursor(cursor);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // When nothing else of SDL runs, a full quit: the video subsystem alone
    // leaves SDL's own state (hints, its desktop-bus connection) behind.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::vector<TMonitor> TSdlBackend::Monitors() const { return FState->Monitors; }

// The SDL window comes when the window is first shown: many top-level
// windows (utility windows, the application window) never are.
void TSdlBackend::CreateNativeWindow(HWND window) { FState->Windows[window]; }

void TSdlBackend::DestroyNativeWindow(HWND window) {
    auto found = FState->Windows.find(window);
    if (found == FState->Windows.end()) return;
    FState->Close(found->second);
    FState->Windows.erase(found);
    std::erase(FState->Stack, window);
}

void TSdlBackend::MoveNativeWindow(HWND window, const TRect& bounds) {
    auto found = FState->Windows.find(window);
    if (found == FState->Windows.end() || !found->second.Window) return;
    SDL_Window* sdl = found->second.Window;
    // A minimised window is iconified on the desktop, not moved off it.
    const bool minimized = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) != 0;
    if (IsIconic(window)) {
        if (!minimized) SDL_MinimizeWindow(sdl);
        return;
    }
    if (minimized) SDL_RestoreWindow(sdl);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    const int newWidth = std::max(1, bounds.Width()), newHeight = std::max(1, bounds.Height());
    // The size first: a window manager may place a window that grows while a
    // move is still on its way by the old place, maximised forms off the screen.
    if (width != newWidth || height != newHeight) {
        SDL_SetWindowSize(sdl, newWidth, newHeight);
        SDL_GetWindowSize(sdl, &found->second.ShapeWidth, &found->second.ShapeHeight);
        FState->ApplyShape(found->second);
    }
    SDL_SetWindowPosition(sdl, bounds.Left, bounds.Top);
}

void TSdlBackend::ShowNativeWindow(HWND window, bool visible) {
    // Before it is mapped, so that the window manager reads it with the window.
    if (visible) FState->ReadSizing(window);
    auto found = FState->Windows.find(window);
    if (found == FState->Windows.end()) return;
    TNativeWindow& native = found->second;
    native.Visible = visible;
    if (visible && !native.Window) {
        FState->Open(window, native, native.HasShape);
        FState->ApplyShape(native);
    }
    if (visible) FState->TellSizing(native);
    if (!native.Window) return;
    if (visible) {
        // An owned form stays with its owner: on X11 this makes it transient
        // for the owner's window (kept above it, iconified with it), and a
        // modal form shown while its owner waits gets the same.
        const HWND owner = GetWindow(window, GW_OWNER);
        auto ownerNative = FState->Windows.find(owner);
        if (owner && native.Activates && ownerNative != FState->Windows.end() && ownerNative->second.Window)
            SDL_SetWindowModalFor(native.Window, ownerNative->second.Window);
        SDL_ShowWindow(native.Window);
        if (IsIconic(window)) SDL_MinimizeWindow(native.Window);
        if (!native.Activates) FState->KeepKeysWithActiveWindow();
        FState->PresentAll(window);
    } else {
        SDL_HideWindow(native.Window);
    }
}

void TSdlBackend::RestackNativeWindows(const std::vector<HWND>& topToBottom) {
    std::vector<HWND>& old = FState->Stack;
    // Raise from the lowest window whose place changed upwards, so the
    // windows that kept their order are left alone.
    size_t keep = 0;
    while (keep < old.size() && keep < topToBottom.size() &&
           old[old.size() - 1 - keep] == topToBottom[topToBottom.size() - 1 - keep])
        ++keep;
    // Stay-on-top may have changed since the window was made.
    for (auto& [window, native] : FState->Windows) {
        const bool onTop = (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        if (!native.Window || !native.Activates || onTop == native.OnTop) continue;
        SDL_SetWindowAlwaysOnTop(native.Window, onTop ? SDL_TRUE : SDL_FALSE);
        native.OnTop = onTop;
    }
    for (size_t i = topToBottom.size() - keep; i-- > 0;) {
        auto found = FState->Windows.find(topToBottom[i]);
        if (found == FState->Windows.end() || !found->second.Window || !found->second.Visible) continue;
        SDL_RaiseWindow(found->second.Window);
    }
    old = topToBottom;
}

void TSdlBackend::SetNativeWindowShape(HWND window, HRGN shape) {
    auto found = FState->Windows.find(window);
    if (found == FState->Windows.end()) return;
    TNativeWindow& native = found->second;
    native.HasShape = shape != nullptr;
    native.ShapeRects = shape ? RegionRects(shape) : std::vector<TRect>{};
    const bool reopen = native.Window && native.HasShape && !native.Shaped && FState->ShapingWorks;
    if (reopen) {
        // SDL shapes only windows made shaped from the start.
        FState->Close(native);
        FState->Open(window, native, true);
        if (native.Visible) {
            SDL_ShowWindow(native.Window);
            if (!native.Activates) FState->KeepKeysWithActiveWindow();
            FState->PresentAll(window);
        }
    }
    FState->ApplyShape(native);
    if (reopen && native.Visible) FState->TellSizing(native);
}

void TSdlBackend::SetNativeWindowTitle(HWND window, const String& title) {
    auto found = FState->Windows.find(window);
    if (found != FState->Windows.end() && found->second.Window) SDL_SetWindowTitle(found->second.Window, title.c_str());
}

void TSdlBackend::Present(HWND window, HBITMAP buffer, const TRect& dirty) {
    auto found = FState->Windows.find(window);
    if (found == FState->Windows.end() || !found->second.Window) return;
    const TSurfacePixels pixels = GetSurfacePixels(buffer);
    TRect area;
    if (!pixels.Bits || !IntersectRect(area, dirty, {0, 0, pixels.Width, pixels.Height})) return;
    SDL_Surface* surface = SDL_GetWindowSurface(found->second.Window);
    if (!surface) return;
    CopyPixels(pixels, area, surface, area.Left, area.Top);
    const SDL_Rect update{area.Left, area.Top, area.Width(), area.Height()};
    SDL_UpdateWindowSurfaceRects(found->second.Window, &update, 1);
}

void TSdlBackend::SetPointerShape(int shape) {
    if (shape == 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    const SDL_SystemCursor id = SystemCursor(shape);
    SDL_Cursor*& cursor = FState->Cursors[int(id)];
    if (!cursor) cursor = SDL_CreateSystemCursor(id);
    if (cursor) SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void TSdlBackend::WarpPointer(TPoint screen) { SDL_WarpMouseGlobal(screen.X, screen.Y); }

void TSdlBackend::SetPointerGrab(bool grab) {
    FState->Grabbed = grab;
    SDL_CaptureMouse(grab ? SDL_TRUE : SDL_FALSE);
}

// SDL's own wait is not used: another thread's wake-up would reach it as a
// message to one of the program's windows, sent over a second connection,
// which the server can take after the window went on the first.
void TSdlBackend::WaitForEvents(int timeoutMs) {
    using TClock = std::chrono::steady_clock;
    const TClock::time_point end = TClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    while (!FState->HandleEvents() && timeoutMs != 0) {
        int left = -1;
        if (timeoutMs > 0) {
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(end - TClock::now()).count();
            if (rest <= 0) return;
            left = int(rest);
        }
        if (FState->WaitForInput(left)) return;
    }
}

void TSdlBackend::Wake() { FState->Wakes.Raise(); }

HBITMAP TSdlBackend::CaptureScreen() {
    TRect desktop;
    for (const TMonitor& m : FState->Monitors) UnionRect(desktop, desktop, m.Bounds);
    HBITMAP screen = CreateBitmapSurface(desktop.Width(), desktop.Height(), sfRGB);
    const TSurfacePixels target = GetSurfacePixels(screen);
    if (!target.Bits) return screen;
    std::vector<HWND> windows = VisibleTopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const TSurfacePixels source = GetSurfacePixels(WindowBuffer(*it));
        TRect bounds;
        if (!source.Bits || !GetWindowRect(*it, &bounds)) continue;
        auto native = FState->Windows.find(*it);
        std::vector<TRect> parts{{0, 0, source.Width, source.Height}};
        if (native != FState->Windows.end() && native->second.HasShape) parts = native->second.ShapeRects;
        for (TRect part : parts) {
            if (!IntersectRect(part, part, {0, 0, source.Width, source.Height})) continue;
            TRect onScreen = part;
            OffsetRect(onScreen, bounds.Left - desktop.Left, bounds.Top - desktop.Top);
            TRect visible;
            if (!IntersectRect(visible, onScreen, {0, 0, target.Width, target.Height})) continue;
            for (int y = visible.Top; y < visible.Bottom; ++y) {
                const int sy = y - (bounds.Top - desktop.Top);
                const int sx = visible.Left - (bounds.Left - desktop.Left);
                std::memcpy(target.Bits + size_t(y) * target.Stride + size_t(visible.Left) * 4,
                            source.Bits + size_t(sy) * source.Stride + size_t(sx) * 4, size_t(visible.Width()) * 4);
            }
        }
    }
    return screen;
}

uint32_t TSdlBackend::NativeWindowId(HWND window) const {
    auto found = FState->Windows.find(window);
    return found == FState->Windows.end() || !found->second.Window ? 0 : SDL_GetWindowID(found->second.Window);
}

Word VirtualKeyFromSdl(int32_t keycode, int scancode, bool numLock) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return Word('A' + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return Word('0' + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return Word(VK_F1 + (keycode - SDLK_F1));
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) return Word(VK_F13 + (keycode - SDLK_F13));
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9 && numLock) return Word(VK_NUMPAD1 + (keycode - SDLK_KP_1));
    // The punctuation keys of a US layout, by the numbers key messages give them.
    constexpr Word OemSemicolon = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE,
                   OemSlash = 0xBF, OemBackquote = 0xC0, OemOpenBracket = 0xDB, OemBackslash = 0xDC,
                   OemCloseBracket = 0xDD, OemQuote = 0xDE;
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        case SDLK_LGUI: return VK_LWIN;
        case SDLK_RGUI: return VK_RWIN;
        case SDLK_APPLICATION: return VK_APPS;
        case SDLK_CAPSLOCK: return VK_CAPITAL;
        case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
        case SDLK_SCROLLLOCK: return VK_SCROLL;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
        case SDLK_HELP: return VK_HELP;
        case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
        case SDLK_KP_PLUS: return VK_ADD;
        case SDLK_KP_MINUS: return VK_SUBTRACT;
        case SDLK_KP_DIVIDE: return VK_DIVIDE;
        case SDLK_KP_0: return numLock ? VK_NUMPAD0 : VK_INSERT;
        case SDLK_KP_PERIOD: return numLock ? VK_DECIMAL : VK_DELETE;
        case SDLK_KP_1: return VK_END;
        case SDLK_KP_2: return VK_DOWN;
        case SDLK_KP_3: return VK_NEXT;
        case SDLK_KP_4: return VK_LEFT;
        case SDLK_KP_5: return VK_CLEAR;
        case SDLK_KP_6: return VK_RIGHT;
        case SDLK_KP_7: return VK_HOME;
        case SDLK_KP_8: return VK_UP;
        case SDLK_KP_9: return VK_PRIOR;
        case SDLK_SEMICOLON: return OemSemicolon;
        case SDLK_EQUALS: return OemPlus;
        case SDLK_COMMA: return OemComma;
        case SDLK_MINUS: return OemMinus;
        case SDLK_PERIOD: return OemPeriod;
        case SDLK_SLASH: return OemSlash;
        case SDLK_BACKQUOTE: return OemBackquote;
        case SDLK_LEFTBRACKET: return OemOpenBracket;
        case SDLK_BACKSLASH: return OemBackslash;
        case SDLK_RIGHTBRACKET: return OemCloseBracket;
        case SDLK_QUOTE: return OemQuote;
        default: break;
    }
    // A layout whose keys name other characters: the key's place decides.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Word('A' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Word('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}
