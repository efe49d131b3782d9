// The MDI client window and the default behaviour of document windows. The
// client keeps its active child in its user data, so that it has no state
// outside the window system.
#include <algorithm>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/windows/mdi.h"

namespace {

HWND activeChild(HWND client) {
    HWND child = reinterpret_cast<HWND>(GetWindowLongPtr(client, GWL_USERDATA));
    return child && IsWindow(child) && GetParent(child) == client ? child : nullptr;
}

void setActiveChild(HWND client, HWND child) {
    SetWindowLongPtr(client, GWL_USERDATA, reinterpret_cast<LONG_PTR>(child));
}

bool isDocument(HWND window) { return (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0; }

// Maximised, a document's frame and caption lie beyond the client window's
// edges, so its own client fills the client window; the menu bar offers the
// caption's buttons instead.
TRect maximizedBounds(HWND client, HWND document) {
    TRect r;
    GetClientRect(client, &r);
    AdjustWindowRectEx(&r, DWORD(GetWindowLongPtr(document, GWL_STYLE)), false,
                       DWORD(GetWindowLongPtr(document, GWL_EXSTYLE)));
    return r;
}

// The document windows from the top of the z-order down.
std::vector<HWND> documents(HWND client, HWND skip = nullptr) {
    std::vector<HWND> list;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != skip && isDocument(w)) list.push_back(w);
    return list;
}

bool frameIsActive(HWND client) {
    HWND root = GetAncestor(client, GA_ROOT);
    return root && GetActiveWindow() == root;
}

void activate(HWND client, HWND child) {
    HWND old = activeChild(client);
    if (child && (!IsWindow(child) || GetParent(child) != client)) return;
    if (child == old) {
        if (child) SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    const bool handOnMaximized = old && child && IsZoomed(old);
    setActiveChild(client, child);
    if (old) {
        SendMessage(old, WM_NCACTIVATE, 0, 0);
        SendMessage(old, WM_MDIACTIVATE, WPARAM(old), LPARAM(child));
    }
    if (!child || !IsWindow(child)) return;
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (handOnMaximized) {
        ShowWindow(child, SW_SHOWMAXIMIZED);
        if (IsWindow(old)) ShowWindow(old, SW_SHOWNOACTIVATE);
    }
    if (!IsWindow(child)) return;
    SendMessage(child, WM_NCACTIVATE, 1, 0);
    SendMessage(child, WM_MDIACTIVATE, WPARAM(old), LPARAM(child));
    if (IsWindow(child) && frameIsActive(client) && !IsChild(child, GetFocus()) && GetFocus() != child) SetFocus(child);
}

// After `gone` leaves (destroyed or hidden), the next document below it takes over.
void activateNext(HWND client, HWND gone) {
    if (activeChild(client) != gone) return;
    const bool maximized = IsZoomed(gone);
    setActiveChild(client, nullptr);
    for (HWND w : documents(client, gone)) {
        if (!IsWindowVisible(w)) continue;
        if (maximized) ShowWindow(w, SW_SHOWMAXIMIZED);
        activate(client, w);
        return;
    }
}

void arrangeIcons(HWND client) {
    TRect area;
    GetClientRect(client, &area);
    const int w = GetSystemMetrics(SM_CXMINIMIZED), h = GetSystemMetrics(SM_CYMINIMIZED);
    const int perRow = std::max(1, area.Width() / w);
    int i = 0;
    std::vector<HWND> list = documents(client);
    std::reverse(list.begin(), list.end());
    for (HWND child : list) {
        if (!IsWindowVisible(child) || !IsIconic(child)) continue;
        const int x = (i % perRow) * w, y = area.Bottom - (i / perRow + 1) * h;
        SetWindowPos(child, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        ++i;
    }
}

LRESULT clientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MDIACTIVATE: activate(client, reinterpret_cast<HWND>(wParam)); return 0;
        case WM_MDIGETACTIVE: {
            HWND active = activeChild(client);
            if (lParam) *reinterpret_cast<bool*>(lParam) = active && IsZoomed(active);
            return LRESULT(active);
        }
        case WM_MDIDESTROY: {
            HWND child = reinterpret_cast<HWND>(wParam);
            if (IsWindow(child) && GetParent(child) == client) DestroyWindow(child);
            return 0;
        }
        case WM_MDINEXT: {
            HWND from = wParam ? reinterpret_cast<HWND>(wParam) : activeChild(client);
            std::vector<HWND> list;
            for (HWND w : documents(client))
                if (IsWindowVisible(w) && IsWindowEnabled(w)) list.push_back(w);
            auto it = std::find(list.begin(), list.end(), from);
            if (list.size() < 2 || it == list.end()) return 0;
            // Next: the one below comes up and `from` goes to the bottom, so
            // repeating walks every child; previous: the bottom one comes up.
            if (lParam) {
                activate(client, list.back());
                return 0;
            }
            activate(client, it + 1 == list.end() ? list.front() : *(it + 1));
            if (IsWindow(from)) SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        case WM_MDIMAXIMIZE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED); return 0;
        case WM_MDIRESTORE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE); return 0;
        case WM_PARENTNOTIFY:
            switch (LOWORD(wParam)) {
                case WM_DESTROY: activateNext(client, reinterpret_cast<HWND>(lParam)); return 0;
                case WM_LBUTTONDOWN:
                case WM_RBUTTONDOWN:
                case WM_MBUTTONDOWN: {
                    const TPoint p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
                    HWND child = ChildWindowFromPointEx(client, p, CWP_SKIPINVISIBLE);
                    if (child && child != client && isDocument(child)) activate(client, child);
                    return 0;
                }
                default: return 0;
            }
        case WM_SIZE: {
            HWND active = activeChild(client);
            if (active && IsZoomed(active)) {
                const TRect r = maximizedBounds(client, active);
                SetWindowPos(active, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            arrangeIcons(client);
            return DefWindowProc(client, message, wParam, lParam);
        }
        default: return DefWindowProc(client, message, wParam, lParam);
    }
}

}  // namespace

HWND CreateMDIClientWindow(HWND frame, const TRect& bounds, DWORD style, DWORD exStyle) {
    if (!IsWindow(frame)) return nullptr;
    WNDCLASS existing;
    if (!GetClassInfo(MDICLIENT_CLASS, existing)) {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &clientProc;
        windowClass.hCursor = LoadCursor(IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        windowClass.lpszClassName = MDICLIENT_CLASS;
        if (!RegisterClass(windowClass)) return nullptr;
    }
    return CreateWindowEx(exStyle, MDICLIENT_CLASS, "", style | WS_CHILD, bounds.Left, bounds.Top, bounds.Width(),
                          bounds.Height(), frame);
}

LRESULT DefMDIChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND client = GetParent(window);
    switch (message) {
        case WM_GETMINMAXINFO: {
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            if (client) {
                const TRect r = maximizedBounds(client, window);
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMaxPosition = {r.Left, r.Top};
                info->ptMaxSize = {r.Width(), r.Height()};
            }
            return result;
        }
        case WM_SETFOCUS:
            if (client && activeChild(client) != window) activate(client, window);
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SIZE: {
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            if (client && wParam == SIZE_MINIMIZED) arrangeIcons(client);
            return result;
        }
        case WM_SHOWWINDOW:
            if (!wParam && client) activateNext(client, window);
            return DefWindowProc(window, message, wParam, lParam);
        case WM_CLOSE:
            if (client) SendMessage(client, WM_MDIDESTROY, WPARAM(window), 0);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_NEXTWINDOW || (wParam & 0xFFF0) == SC_PREVWINDOW) {
                if (client) SendMessage(client, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
                return 0;
            }
            return DefWindowProc(window, message, wParam, lParam);
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}
