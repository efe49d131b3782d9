// What a window does with a message its own procedure passes on.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/unicode.h"
#include "platform/windows/frame_commands.h"
#include "platform/windows/metrics.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/window_system.h"
#include "platform/windows/window_tree.h"

namespace wnd {

namespace {

// A class background given as a system colour index + 1.
HBRUSH ClassBrush(HBRUSH brush) {
    // Value 6 means system colour 5, while null and real handles pass through unchanged.
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= uintptr_t(COLOR_COUNT)) return GetSysColorBrush(int(value) - 1);
    return brush;
}

// The standard bar a wheel turn scrolls: the vertical one when it has
// something to scroll, else the horizontal one; -1 for neither.
int WheelBar(const TWindow* w) {
    const auto scrollable = [w](int bar, DWORD style) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        if (!(w->Style & style) || !GetScrollInfo(w->Handle, bar, &info)) return false;
        // Both ends of the range count. 0 to 99 with a page of 20 gives 100 > 20 and scrolls; with
        // a page of 100 it does not. A page of 0 is taken as 1, so a range of one position never
        // scrolls.
        return info.nMax - info.nMin + 1 > std::max(int(info.nPage), 1);
    };
    if (scrollable(SB_VERT, WS_VSCROLL)) return SB_VERT;
    if (scrollable(SB_HORZ, WS_HSCROLL)) return SB_HORZ;
    return -1;
}

// A window with a standard bar scrolls by the system's lines per notch (a
// page per notch when it says so), as its bar's arrows would.
bool ScrollByWheel(TWindow* w, WPARAM wParam) {
    const int bar = WheelBar(w);
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if (bar < 0 || delta == 0) return false;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // A delta of -240 is two notches; a fine wheel's 60 divides to 0 and is raised to one. The
    // direction comes from the sign of delta below.
    const int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const bool pages = lines == WHEEL_PAGESCROLL;
    const Word code = pages ? (delta > 0 ? SB_PAGEUP : SB_PAGEDOWN) : (delta > 0 ? SB_LINEUP : SB_LINEDOWN);
    // Two notches at three lines send six line messages. WHEEL_PAGESCROLL is a marker and not a
    // count, so paging must not multiply by it.
    const int steps = notches * (pages ? 1 : int(lines));
    const HWND handle = w->Handle;
    // A scroll handler may destroy the window, so it is looked up by handle before each message.
    for (int i = 0; i < steps && Find(handle); ++i) Send(w, message, MAKEWPARAM(code, 0), 0);
    return true;
}

int CursorForHit(LRESULT hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT: return IDC_SIZEWE;
        case HTTOP:
        case HTBOTTOM: return IDC_SIZENS;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
        case HTGROWBOX: return IDC_SIZENWSE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: return IDC_SIZENESW;
        default: return IDC_ARROW;
    }
}

// The question climbs to the top-level window first, and a nonzero answer on the way ends it. An
// ancestor that gets here with a child's message finds that wParam is not its own handle and
// answers 0, which leaves the choice to the child.
LRESULT SetCursorForHit(TWindow* w, WPARAM wParam, LPARAM lParam) {
    const HWND handle = w->Handle;
    // The parent may decide for its children first.
    if (!w->IsTopLevel()) {
        if (Send(w->Parent, WM_SETCURSOR, wParam, lParam)) return 1;
        // The parent's handler may have destroyed this window.
        if (!(w = Find(handle))) return 0;
    }
    if (reinterpret_cast<HWND>(wParam) != handle) return 0;
    // Sign-extended because HTERROR is negative; as a plain word it would never match.
    const LRESULT hit = int16_t(LOWORD(uintptr_t(lParam)));
    const UINT mouse = HIWORD(uintptr_t(lParam));
    if (hit == HTERROR) {
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) MessageBeep(0);
        return 0;
    }
    if (hit == HTCLIENT) {
        // Without a class cursor the shape stays as it is, and 0 reports the message as unhandled.
        if (!w->Class || !w->Class->Cursor) return 0;
        SetCursor(w->Class->Cursor);
        return 1;
    }
    SetCursor(LoadCursor(CursorForHit(hit)));
    return 1;
}

void SetWindowTitle(TWindow* w, const String& text) {
    w->Text = text;
    if (w->IsTopLevel()) CurrentBackend().SetNativeWindowTitle(w->Handle, text);
    // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is compared;
    // a plain nonzero test would also accept a window with just a border.
    if ((w->Style & WS_CAPTION) == WS_CAPTION) InvalidateFrame(w);
}

// Only windows a user can size or drag by a caption have tracking limits: a
// popup with a thin border alone (a hint) keeps the size it asks for.
void ClampToTrackSize(TWindow* w, WINDOWPOS* pos) {
    const bool framed = (w->Style & WS_THICKFRAME) || (w->Style & WS_CAPTION) == WS_CAPTION;
    if (!pos || (pos->flags & SWP_NOSIZE) || !w->IsTopLevel() || (w->Style & (WS_MINIMIZE | WS_MAXIMIZE)) || !framed)
        return;
    const HWND handle = w->Handle;
    MINMAXINFO info = DefaultMinMax(w);
    // The window may change the default limits in place, or even destroy itself, hence the lookup
    // after it.
    Send(w, WM_GETMINMAXINFO, 0, LPARAM(&info));
    if (!Find(handle)) return;
    // std::clamp needs its upper bound to be no less than the lower one. If a handler sets a
    // minimum of 200 and a maximum of 100, the width becomes 200: the minimum wins.
    pos->cx = std::clamp(pos->cx, info.ptMinTrackSize.X, std::max(info.ptMinTrackSize.X, info.ptMaxTrackSize.X));
    pos->cy = std::clamp(pos->cy, info.ptMinTrackSize.Y, std::max(info.ptMinTrackSize.Y, info.ptMaxTrackSize.Y));
}

}  // namespace

}  // namespace wnd

using namespace wnd;

// Many cases send further messages, and their handlers may destroy the window. The pointer w is
// therefore looked up again before it is used after such a call.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindow* w = Find(window);
    if (!w) return 0;
    // The frame's own behaviour (caption, borders, buttons, scroll bars, system commands) comes first.
    if (LRESULT result; FrameDefWindowProc(window, message, wParam, lParam, result)) return result;
    if (!(w = Find(window))) return 0;
    switch (message) {
        case WM_NCCREATE:
            if (auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam)) SetWindowTitle(w, cs->lpszName);
            return 1;
        case WM_NCCALCSIZE:
            // The two forms differ in what lParam points to. In both, the rectangle comes in as
            // the whole window and goes out as the client area.
            if (wParam) {
                if (auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam))
                    params->rgrc[0] = DefaultClientRect(w, params->rgrc[0]);
            } else if (auto* rect = reinterpret_cast<TRect*>(lParam)) {
                *rect = DefaultClientRect(w, *rect);
            }
            return 0;
        case WM_NCHITTEST: return DefaultHitTest(w, LParamToPoint(lParam));
        case WM_NCPAINT: PaintFrame(w); return 0;
        case WM_NCACTIVATE:
            w->CaptionActive = wParam != 0;
            if ((w->Style & WS_CAPTION) == WS_CAPTION) PaintFrame(w);
            return 1;
        case WM_SETCURSOR: return SetCursorForHit(w, wParam, lParam);
        case WM_MOUSEACTIVATE:
            if (!w->IsTopLevel() && !w->IsDesktop()) {
                // The first nonzero answer among the ancestors wins. If none overrides it, the
                // top-level window's own MA_ACTIVATE comes back down.
                if (const LRESULT answer = Send(w->Parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
            }
            return MA_ACTIVATE;
        case WM_RBUTTONUP: {
            // Releasing the right button asks for the context menu, at the screen point.
            TPoint p = LParamToPoint(lParam);
            ClientToScreen(window, &p);
            Send(w, WM_CONTEXTMENU, WPARAM(window), PointToLParam(p));
            return 0;
        }
        case WM_MOUSEWHEEL: {
            TSystem& s = System();
            // WheelRoute names the one window whose turn it is to scroll. A window that is not on
            // the route only hands the message up, so a turn is not applied twice.
            const bool onRoute = s.WheelRoute == window;
            if (onRoute && ScrollByWheel(w, wParam)) return 0;
            if (w->IsTopLevel() || w->IsDesktop()) return 0;
            // Takes the old value before the route moves to the parent and puts it back once the
            // nested Send returns, so the next wheel message does not start from an ancestor.
            TScopeExit restore([&s, old = s.WheelRoute] { s.WheelRoute = old; });
            if (onRoute) s.WheelRoute = w->Parent->Handle;
            return Send(w->Parent, message, wParam, lParam);
        }
        case WM_CONTEXTMENU:
            // Unanswered, they go up to the parent.
            if (!w->IsTopLevel() && !w->IsDesktop()) return Send(w->Parent, message, wParam, lParam);
            return 0;
        case WM_ERASEBKGND: {
            HBRUSH brush = w->Class ? ClassBrush(w->Class->Background) : nullptr;
            // Without a brush or a device context nothing is painted, and 0 says that the
            // background was not erased.
            if (!brush || !wParam) return 0;
            FillRect(reinterpret_cast<HDC>(wParam), TRect{0, 0, w->Client.Width(), w->Client.Height()}, brush);
            return 1;
        }
        case WM_PAINT: {
            // Draws nothing, but the pair marks the update area as painted; otherwise WM_PAINT
            // would keep coming.
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SETTEXT: SetWindowTitle(w, lParam ? String(reinterpret_cast<const char*>(lParam)) : String()); return 1;
        case WM_GETTEXT: {
            // A size of 0 has to be refused here, as the unsigned wParam - 1 below would wrap. The
            // size includes the terminating 0; the returned length does not.
            if (!wParam || !lParam) return 0;
            char* buffer = reinterpret_cast<char*>(lParam);
            // Never a broken character at the end.
            const size_t room = wParam - 1;
            const size_t n = room < w->Text.size() ? size_t(PrevCharIndex(w->Text, Integer(room) + 1)) : w->Text.size();
            std::memcpy(buffer, w->Text.data(), n);
            buffer[n] = '\0';
            return LRESULT(n);
        }
        // Counts bytes of the stored text, so a caller of WM_GETTEXT adds one for the 0.
        case WM_GETTEXTLENGTH: return LRESULT(w->Text.size());
        // A window procedure keeps its window open by not passing this message on.
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_WINDOWPOSCHANGING: ClampToTrackSize(w, reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!pos) return 0;
            if (!(pos->flags & SWP_NOCLIENTSIZE)) {
                // Minimized is tested first, so a window that carries both styles reports
                // SIZE_MINIMIZED.
                const WPARAM kind = (w->Style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                                    : (w->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                               : SIZE_RESTORED;
                Send(w, WM_SIZE, kind, MAKELPARAM(Word(w->Client.Width()), Word(w->Client.Height())));
                if (!(w = Find(window))) return 0;
            }
            // Client is relative to the window, so its origin is added to Rect: a window at 100
            // with a client offset of 4 reports 104.
            if (!(pos->flags & SWP_NOCLIENTMOVE))
                Send(w, WM_MOVE, 0, PointToLParam({w->Rect.Left + w->Client.Left, w->Rect.Top + w->Client.Top}));
            return 0;
        }
        case WM_ACTIVATE:
            // A nonzero high word means the window is minimized, and then it does not take the
            // focus.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
            return 0;
        case WM_HELP:
            // A child without help of its own asks its parent.
            if (!w->IsTopLevel()) return Send(w->Parent, message, wParam, lParam);
            return 0;
        case WM_CANCELMODE:
            // Another window's capture is left alone.
            if (System().Capture == window) ReleaseCapture();
            return 0;
        case WM_QUERYENDSESSION: return 1;
        case WM_SETREDRAW: {
            TPaintGuard paintGuard(PaintLock());
            // Redraw off hides the window from painting without hiding it from the tree.
            if (wParam) w->Style |= WS_VISIBLE;
            else w->Style &= ~WS_VISIBLE;
            LayoutChanged();
            return 0;
        }
        default: return 0;
    }
}
