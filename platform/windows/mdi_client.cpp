// The MDI client window and the default behaviour of document windows. The
// client keeps its active child in its user data, so that it has no state
// outside the window system.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/rtl/keys.h"
#include "platform/windows/mdi.h"
#include "platform/windows/scroll_bars.h"

namespace {

HWND ActiveDocument(HWND client) {
    HWND child = reinterpret_cast<HWND>(GetWindowLongPtr(client, GWL_USERDATA));
    return child && IsWindow(child) && GetParent(child) == client ? child : nullptr;
}

void SetActiveDocument(HWND client, HWND child) {
    SetWindowLongPtr(client, GWL_USERDATA, reinterpret_cast<LONG_PTR>(child));
}

bool IsDocument(HWND window) { return (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0; }

// Maximised, a document's frame and caption lie beyond the client window's
// edges, so its own client fills the client window; the menu bar offers the
// caption's buttons instead.
TRect MaximizedBounds(HWND client, HWND document) {
    TRect r;
    GetClientRect(client, &r);
    AdjustWindowRectEx(&r, DWORD(GetWindowLongPtr(document, GWL_STYLE)), false,
                       DWORD(GetWindowLongPtr(document, GWL_EXSTYLE)));
    return r;
}

// The document windows from the top of the z-order down.
std::vector<HWND> DocumentWindows(HWND client, HWND skip = nullptr) {
    std::vector<HWND> list;
    for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != skip && IsDocument(w)) list.push_back(w);
    return list;
}

bool FrameIsActive(HWND client) {
    HWND root = GetAncestor(client, GA_ROOT);
    return root && GetActiveWindow() == root;
}

void ActivateDocument(HWND client, HWND child) {
    HWND old = ActiveDocument(client);
    if (child && (!IsWindow(child) || GetParent(child) != client)) return;
    if (child == old) {
        if (child) SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    const bool handOnMaximized = old && child && IsZoomed(old);
    SetActiveDocument(client, child);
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
    if (IsWindow(child) && FrameIsActive(client) && !IsChild(child, GetFocus()) && GetFocus() != child) SetFocus(child);
}

// After `gone` leaves (destroyed or hidden), the next document below it takes over.
void ActivateNextDocument(HWND client, HWND gone) {
    if (ActiveDocument(client) != gone) return;
    const bool maximized = IsZoomed(gone);
    SetActiveDocument(client, nullptr);
    for (HWND w : DocumentWindows(client, gone)) {
        if (!IsWindowVisible(w)) continue;
        if (maximized) ShowWindow(w, SW_SHOWMAXIMIZED);
        ActivateDocument(client, w);
        return;
    }
}

// A minimised document gives the activation to the next open one below it;
// with every other one minimised or hidden it stays active, as an icon.
void ActivateNextOpenDocument(HWND client, HWND minimized) {
    if (ActiveDocument(client) != minimized) return;
    for (HWND w : DocumentWindows(client, minimized)) {
        if (!IsWindowVisible(w) || IsIconic(w)) continue;
        ActivateDocument(client, w);
        return;
    }
}

void ArrangeDocumentIcons(HWND client) {
    TRect area;
    GetClientRect(client, &area);
    const int w = GetSystemMetrics(SM_CXMINIMIZED), h = GetSystemMetrics(SM_CYMINIMIZED);
    const int perRow = std::max(1, area.Width() / w);
    int i = 0;
    std::vector<HWND> list = DocumentWindows(client);
    std::reverse(list.begin(), list.end());
    for (HWND child : list) {
        if (!IsWindowVisible(child) || !IsIconic(child)) continue;
        const int x = (i % perRow) * w, y = area.Bottom - (i / perRow + 1) * h;
        SetWindowPos(child, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        ++i;
    }
}

// The children tiling and cascading place: visible, not minimised, from the
// bottom of the z-order up, so that the active one ends where the eye is
// (last of a cascade, first cell of a tile) without changing the z-order.
std::vector<HWND> ArrangedDocuments(HWND client) {
    std::vector<HWND> list;
    for (HWND w : DocumentWindows(client))
        if (IsWindowVisible(w) && !IsIconic(w)) list.push_back(w);
    std::reverse(list.begin(), list.end());
    return list;
}

// The client area less the rows its minimised children take at the bottom.
TRect AreaAboveIcons(HWND client) {
    TRect area;
    GetClientRect(client, &area);
    int icons = 0;
    for (HWND w : DocumentWindows(client))
        if (IsWindowVisible(w) && IsIconic(w)) ++icons;
    if (icons == 0) return area;
    const int perRow = std::max(1, area.Width() / GetSystemMetrics(SM_CXMINIMIZED));
    const int rows = (icons + perRow - 1) / perRow;
    area.Bottom = std::max(area.Top, area.Bottom - rows * GetSystemMetrics(SM_CYMINIMIZED));
    return area;
}

void RestoreMaximized(HWND client) {
    HWND active = ActiveDocument(client);
    if (active && IsZoomed(active)) ShowWindow(active, SW_SHOWNOACTIVATE);
}

// Side by side in columns (vertical) or stacked in rows (horizontal): as
// many lines as a near-square layout needs, the later ones taking one window
// more where the count does not divide, every cell of a line the same size.
void TileDocuments(HWND client, bool horizontal) {
    RestoreMaximized(client);
    std::vector<HWND> list = ArrangedDocuments(client);
    if (list.empty()) return;
    std::reverse(list.begin(), list.end());
    const TRect area = AreaAboveIcons(client);
    const int count = static_cast<int>(list.size());
    const int side = std::max(1, static_cast<int>(std::sqrt(double(count))));
    const int lines = (count + side - 1) / side;
    const int perLine = count / lines, longer = count % lines;
    const int across = horizontal ? area.Height() : area.Width();
    const int along = horizontal ? area.Width() : area.Height();
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        const int cells = perLine + (line >= lines - longer ? 1 : 0);
        const int lineStart = across * line / lines, lineEnd = across * (line + 1) / lines;
        for (int cell = 0; cell < cells; ++cell, ++index) {
            const int cellStart = along * cell / cells, cellEnd = along * (cell + 1) / cells;
            TRect r = horizontal ? TRect{cellStart, lineStart, cellEnd, lineEnd}
                                 : TRect{lineStart, cellStart, lineEnd, cellEnd};
            OffsetRect(r, area.Left, area.Top);
            SetWindowPos(list[index], nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void CascadeDocuments(HWND client) {
    RestoreMaximized(client);
    const std::vector<HWND> list = ArrangedDocuments(client);
    if (list.empty()) return;
    const TRect area = AreaAboveIcons(client);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int count = static_cast<int>(list.size());
    // Each window keeps room for the captions of those above it.
    const int width = std::max(step * 4, area.Width() - (count - 1) * step);
    const int height = std::max(step * 3, area.Height() - (count - 1) * step);
    for (int i = 0; i < count; ++i)
        SetWindowPos(list[i], nullptr, area.Left + i * step, area.Top + i * step, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// The scroll bars reach over the client area and every visible document;
// position 0 is always where the client looks now, so a scroll moves the
// documents and the range then follows them. The range is worked out once
// the documents have settled, on a timer: a document dragged or a bar coming
// moves many windows in a row.
constexpr UINT_PTR ScrollRangeTimer = 0x3D1C;

void RequestScrollRange(HWND client) { SetTimer(client, ScrollRangeTimer, 0); }

void UpdateScrollRange(HWND client) {
    KillTimer(client, ScrollRangeTimer);
    // A bar held by the mouse keeps its range; SB_ENDSCROLL asks again.
    if (GetCapture() == client) return;
    TRect area;
    GetClientRect(client, &area);
    TRect used = area;
    // A maximised document fills the client; its frame beyond the edges is
    // nothing to scroll to. One shown again maximised may not be active yet.
    const std::vector<HWND> documents = DocumentWindows(client);
    if (std::none_of(documents.begin(), documents.end(), [](HWND w) { return IsWindowVisible(w) && IsZoomed(w); })) {
        for (HWND w : documents) {
            if (!IsWindowVisible(w)) continue;
            TRect r;
            GetWindowRect(w, &r);
            MapWindowPoints(nullptr, client, &r);
            UnionRect(used, used, r);
        }
    }
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nPos = 0;
    info.nMin = used.Left;
    info.nMax = used.Right - 1;
    info.nPage = UINT(area.Width());
    SetScrollInfo(client, SB_HORZ, &info, true);
    info.nMin = used.Top;
    info.nMax = used.Bottom - 1;
    info.nPage = UINT(area.Height());
    SetScrollInfo(client, SB_VERT, &info, true);
}

void ScrollDocuments(HWND client, int bar, Word code) {
    if (code == SB_ENDSCROLL) {
        UpdateScrollRange(client);
        return;
    }
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(client, bar, &info)) return;
    const int line = GetSystemMetrics(SM_CYCAPTION);
    const int page = std::max(line, int(info.nPage));
    int pos = info.nPos;
    switch (code) {
        case SB_LINEUP: pos -= line; break;
        case SB_LINEDOWN: pos += line; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = info.nTrackPos; break;
        case SB_TOP: pos = info.nMin; break;
        case SB_BOTTOM: pos = info.nMax; break;
        default: return;
    }
    pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax - std::max(int(info.nPage), 1) + 1));
    if (pos == info.nPos) return;
    SetScrollPos(client, bar, pos, true);
    const int delta = info.nPos - pos;
    ScrollWindow(client, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr);
}

LRESULT MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MDIACTIVATE: ActivateDocument(client, reinterpret_cast<HWND>(wParam)); return 0;
        case WM_MDIGETACTIVE: {
            HWND active = ActiveDocument(client);
            if (lParam) *reinterpret_cast<bool*>(lParam) = active && IsZoomed(active);
            return LRESULT(active);
        }
        case WM_MDIDESTROY: {
            HWND child = reinterpret_cast<HWND>(wParam);
            if (IsWindow(child) && GetParent(child) == client) DestroyWindow(child);
            return 0;
        }
        case WM_MDINEXT: {
            HWND from = wParam ? reinterpret_cast<HWND>(wParam) : ActiveDocument(client);
            std::vector<HWND> list;
            for (HWND w : DocumentWindows(client))
                if (IsWindowVisible(w) && IsWindowEnabled(w)) list.push_back(w);
            auto it = std::find(list.begin(), list.end(), from);
            if (list.size() < 2 || it == list.end()) return 0;
            // Next: the one below comes up and `from` goes to the bottom, so
            // repeating walks every child; previous: the bottom one comes up.
            if (lParam) {
                ActivateDocument(client, list.back());
                return 0;
            }
            ActivateDocument(client, it + 1 == list.end() ? list.front() : *(it + 1));
            if (IsWindow(from)) SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        case WM_MDIMAXIMIZE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED); return 0;
        case WM_MDIRESTORE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE); return 0;
        case WM_MDITILE: TileDocuments(client, wParam == MDITILE_HORIZONTAL); return 0;
        case WM_MDICASCADE: CascadeDocuments(client); return 0;
        case WM_MDIICONARRANGE: ArrangeDocumentIcons(client); return 0;
        case WM_HSCROLL:
        case WM_VSCROLL: ScrollDocuments(client, message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam)); return 0;
        case WM_TIMER:
            if (wParam == ScrollRangeTimer) UpdateScrollRange(client);
            return 0;
        case WM_PARENTNOTIFY:
            switch (LOWORD(wParam)) {
                case WM_DESTROY:
                    ActivateNextDocument(client, reinterpret_cast<HWND>(lParam));
                    RequestScrollRange(client);
                    return 0;
                case WM_LBUTTONDOWN:
                case WM_RBUTTONDOWN:
                case WM_MBUTTONDOWN: {
                    const TPoint p{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
                    HWND child = ChildWindowFromPointEx(client, p, CWP_SKIPINVISIBLE);
                    if (child && child != client && IsDocument(child)) ActivateDocument(client, child);
                    return 0;
                }
                default: return 0;
            }
        case WM_SIZE: {
            HWND active = ActiveDocument(client);
            if (active && IsZoomed(active)) {
                const TRect r = MaximizedBounds(client, active);
                SetWindowPos(active, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            ArrangeDocumentIcons(client);
            RequestScrollRange(client);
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
        windowClass.lpfnWndProc = &MdiClientProc;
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
                const TRect r = MaximizedBounds(client, window);
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMaxPosition = {r.Left, r.Top};
                info->ptMaxSize = {r.Width(), r.Height()};
            }
            return result;
        }
        case WM_SETFOCUS:
            if (client && ActiveDocument(client) != window) ActivateDocument(client, window);
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SIZE: {
            const LRESULT result = DefWindowProc(window, message, wParam, lParam);
            if (client && wParam == SIZE_MINIMIZED) {
                ArrangeDocumentIcons(client);
                ActivateNextOpenDocument(client, window);
            }
            return result;
        }
        case WM_SHOWWINDOW:
            if (!wParam && client) ActivateNextDocument(client, window);
            return DefWindowProc(window, message, wParam, lParam);
        case WM_WINDOWPOSCHANGED:
            if (client) RequestScrollRange(client);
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

bool TranslateMDISysAccel(HWND client, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if ((message.wParam != VK_F6 && message.wParam != VK_F4) || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0)
        return false;
    if (!IsWindow(client) || !message.hwnd) return false;
    // Keys of another window, a dialog above the frame, are that window's.
    if (GetAncestor(message.hwnd, GA_ROOT) != GetAncestor(client, GA_ROOT)) return false;
    HWND active = ActiveDocument(client);
    if (!active) return false;
    if (message.wParam == VK_F4) SendMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
    else SendMessage(active, WM_SYSCOMMAND, GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
    return true;
}
