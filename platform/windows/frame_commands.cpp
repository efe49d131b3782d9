#include "platform/windows/frame_commands.h"

#include <algorithm>

#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/keys.h"
#include "platform/windows/input_messages.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/size_move.h"
#include "platform/windows/system_menu.h"
#include "platform/windows/windows.h"

namespace {

struct TPressedButton {
    HWND Window = nullptr;
    LRESULT Button = HTNOWHERE;
    bool Shown = false;  // the pointer is on it, so it looks pushed
};

TPressedButton pressedButton;

void RedrawFrameOf(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

LRESULT NcHitTest(HWND window, TPoint screen) { return SendMessage(window, WM_NCHITTEST, 0, PointToLParam(screen)); }

// Holds a caption button down until the left button comes up; true when it
// came up on the same button.
bool TrackCaptionButton(HWND window, LRESULT button) {
    pressedButton = {window, button, true};
    RedrawFrameOf(window);
    SetCapture(window);
    bool released = false;
    MSG message;
    while (IsWindow(window) && GetCapture() == window) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (message.message == WM_LBUTTONUP) {
            released = NcHitTest(window, message.pt) == button;
            break;
        }
        if (message.message == WM_MOUSEMOVE) {
            const bool over = NcHitTest(window, message.pt) == button;
            if (over != pressedButton.Shown) {
                pressedButton.Shown = over;
                RedrawFrameOf(window);
            }
            continue;
        }
        if (IsInputMessage(message.message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    pressedButton = {};
    if (!IsWindow(window)) return false;
    if (GetCapture() == window) ReleaseCapture();
    RedrawFrameOf(window);
    return released;
}

// The window a size box sizes: the window itself when the user sizes it
// (a sizing frame, a top-level or MDI child window), else the nearest such
// window holding it, the size grip of a bar at the foot of a form. A holder
// is sized only where its own bottom-right corner would size it; nil when
// it would not (a fixed or maximised window).
HWND SizedBySizeBox(HWND window) {
    HWND sized = window;
    for (;;) {
        const LONG_PTR style = GetWindowLongPtr(sized, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongPtr(sized, GWL_EXSTYLE);
        if (!(style & WS_CHILD) || (style & WS_THICKFRAME) || (exStyle & WS_EX_MDICHILD)) break;
        const HWND parent = GetParent(sized);
        if (!parent) break;
        sized = parent;
    }
    if (sized == window) return window;
    TRect bounds;
    GetWindowRect(sized, &bounds);
    const LRESULT corner = NcHitTest(sized, TPoint{bounds.Right - 1, bounds.Bottom - 1});
    return corner == HTBOTTOMRIGHT || corner == HTGROWBOX ? sized : nullptr;
}

WPARAM CommandOfButton(HWND window, LRESULT button) {
    switch (button) {
        case HTMINBUTTON: return IsIconic(window) ? SC_RESTORE : SC_MINIMIZE;
        case HTMAXBUTTON: return IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
        case HTCLOSE: return SC_CLOSE;
        default: return SC_CONTEXTHELP;
    }
}

void CaptionButtonDown(HWND window, LRESULT hit, LPARAM lParam) {
    const TPoint screen = LParamToPoint(lParam);
    switch (hit) {
        case HTCAPTION: SendMessage(window, WM_SYSCOMMAND, WPARAM(SC_MOVE) + HTCAPTION, lParam); break;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            // HTLEFT..HTBOTTOMRIGHT and WMSZ_LEFT..WMSZ_BOTTOMRIGHT run in the same order.
            SendMessage(window, WM_SYSCOMMAND, SC_SIZE + WPARAM(hit - HTLEFT + WMSZ_LEFT), lParam);
            break;
        case HTGROWBOX:
            if (const HWND sized = SizedBySizeBox(window))
                SendMessage(sized, WM_SYSCOMMAND, WPARAM(SC_SIZE) + WMSZ_BOTTOMRIGHT, lParam);
            break;
        case HTMINBUTTON:
        case HTMAXBUTTON:
        case HTCLOSE:
        case HTHELP:
            if (TrackCaptionButton(window, hit))
                SendMessage(window, WM_SYSCOMMAND, CommandOfButton(window, hit), lParam);
            break;
        case HTSYSMENU: SendMessage(window, WM_SYSCOMMAND, WPARAM(SC_MOUSEMENU) + HTSYSMENU, lParam); break;
        case HTHSCROLL:
        case HTVSCROLL: TrackScrollBar(window, hit, screen); break;
        default: break;
    }
}

// Help mode: the pointer shows the help cursor until the next click, and the
// window clicked is sent WM_HELP. Escape, a right click or losing the mouse
// ends the mode without help.
void ContextHelpMode(HWND window) {
    const HCURSOR help = LoadCursor(IDC_HELP);
    SetCapture(window);
    SetCursor(help);
    MSG message;
    while (IsWindow(window) && GetCapture() == window) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (message.message == WM_LBUTTONDOWN || message.message == WM_NCLBUTTONDOWN) {
            ReleaseCapture();
            if (const HWND target = WindowFromPoint(message.pt)) {
                HELPINFO info;
                info.iCtrlId = int(GetWindowLongPtr(target, GWL_ID));
                info.hItemHandle = target;
                info.MousePos = message.pt;
                SendMessage(target, WM_HELP, 0, LPARAM(&info));
            }
            return;
        }
        const bool cancel = (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) ||
                            message.message == WM_RBUTTONDOWN || message.message == WM_NCRBUTTONDOWN;
        if (cancel) break;
        if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) SetCursor(help);
        if (IsInputMessage(message.message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    if (IsWindow(window) && GetCapture() == window) ReleaseCapture();
}

// Where the menu of the caption's icon opens from the keyboard: below the
// caption, at the client area's left edge.
TPoint SystemMenuPlace(HWND window) {
    TPoint place{0, 0};
    ClientToScreen(window, &place);
    return place;
}

void SystemCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE: SizeMoveLoop(window, wParam, LParamToPoint(lParam)); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
        case SC_CONTEXTHELP: ContextHelpMode(window); break;
        case SC_MOUSEMENU: TrackSystemMenu(window, LParamToPoint(lParam)); break;
        case SC_KEYMENU:
            // Alt+Space opens the system menu; other menu keys belong to a menu bar.
            if (lParam == ' ') TrackSystemMenu(window, SystemMenuPlace(window));
            break;
        default: break;
    }
}

HWND RootOf(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    return root ? root : window;
}

}  // namespace

bool FrameDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_NCLBUTTONDOWN: CaptionButtonDown(window, LRESULT(wParam), lParam); return true;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION) {
                if (GetWindowLongPtr(window, GWL_STYLE) & WS_MAXIMIZEBOX)
                    SendMessage(window, WM_SYSCOMMAND, IsZoomed(window) || IsIconic(window) ? SC_RESTORE : SC_MAXIMIZE,
                                lParam);
            } else if (wParam == HTSYSMENU) {
                SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
            } else {
                CaptionButtonDown(window, LRESULT(wParam), lParam);
            }
            return true;
        case WM_SYSCOMMAND: SystemCommand(window, wParam, lParam); return true;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the top-level window.
            if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) {
                SendMessage(RootOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
                return true;
            }
            return false;
        case WM_SYSCHAR:
            if (wParam == ' ') {
                SendMessage(RootOf(window), WM_SYSCOMMAND, SC_KEYMENU, ' ');
                return true;
            }
            return false;
        default: return false;
    }
}

LRESULT PressedCaptionButton(HWND window) {
    return pressedButton.Window == window && pressedButton.Shown ? pressedButton.Button : LRESULT(HTNOWHERE);
}

void PaintCaptionIcon(HWND window, HDC windowDC, const TRect& place) {
    if (IsRectEmpty(place) || !IsWindow(window)) return;
    // A framed white window with a title strip, a pixel in from the edges.
    TRect body = place;
    InflateRect(body, -1, -1);
    if (IsRectEmpty(body)) return;
    FrameRect(windowDC, body, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(body, -1, -1);
    FillRect(windowDC, body, GetSysColorBrush(COLOR_WINDOW));
    const TRect title{body.Left, body.Top, body.Right,
                      std::min(body.Bottom, body.Top + std::max(2, body.Height() / 4))};
    FillRect(windowDC, title, GetSysColorBrush(COLOR_ACTIVECAPTION));
}
