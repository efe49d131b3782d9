/*
 * Runs the modal loop that moves or sizes a window by mouse or keyboard until a button, a key or
 * the loss of the capture ends it. The pointer's distance from where it started gives each new
 * rectangle, which the window may alter through WM_SIZING or WM_MOVING before it is placed. Arrow
 * keys only shift the pointer, so both ways of dragging meet in the WM_MOUSEMOVE branch.
 */
#include "platform/windows/size_move.h"

#include <algorithm>

#include "platform/rtl/keys.h"
#include "platform/windows/input_messages.h"
#include "platform/windows/internal/window_tree.h"
#include "platform/windows/windows.h"

namespace {

// How far an arrow key moves the pointer.
constexpr int KeyStep = 8;

struct TEdges {
    bool Left = false, Top = false, Right = false, Bottom = false;
};

// An edge of 0, as a keyboard command carries, falls to the bottom right corner, where the loop
// also puts the pointer.
TEdges EdgesOf(WPARAM edge) {
    switch (edge) {
        case WMSZ_LEFT: return {true, false, false, false};
        case WMSZ_RIGHT: return {false, false, true, false};
        case WMSZ_TOP: return {false, true, false, false};
        case WMSZ_TOPLEFT: return {true, true, false, false};
        case WMSZ_TOPRIGHT: return {false, true, true, false};
        case WMSZ_BOTTOM: return {false, false, false, true};
        case WMSZ_BOTTOMLEFT: return {true, false, false, true};
        default: return {false, false, true, true};
    }
}

// The rectangle after dragging `edges` by (dx, dy), kept between the
// smallest and largest tracking sizes; the edges not dragged stay put.
TRect SizedRect(const TRect& original, TEdges edges, int dx, int dy, const MINMAXINFO& limits) {
    TRect r = original;
    if (edges.Left) r.Left += dx;
    if (edges.Right) r.Right += dx;
    if (edges.Top) r.Top += dy;
    if (edges.Bottom) r.Bottom += dy;
    // std::clamp needs its upper bound no lower than its lower one, so the minimum wins over a
    // smaller maximum.
    const int maxWidth = std::max(limits.ptMinTrackSize.X, limits.ptMaxTrackSize.X);
    const int maxHeight = std::max(limits.ptMinTrackSize.Y, limits.ptMaxTrackSize.Y);
    const int width = std::clamp(r.Width(), limits.ptMinTrackSize.X, maxWidth);
    const int height = std::clamp(r.Height(), limits.ptMinTrackSize.Y, maxHeight);
    // With Left 100, Right 300 and a minimum width of 120, dragging the left edge by 150 gives a
    // width of 50, clamped to 120: Left becomes 180 and Right stays 300.
    if (edges.Left) r.Left = r.Right - width;
    else r.Right = r.Left + width;
    if (edges.Top) r.Top = r.Bottom - height;
    else r.Bottom = r.Top + height;
    return r;
}

// Places the window at a screen rectangle, whatever its parent.
void PlaceWindow(HWND window, const TRect& screen, bool size) {
    TPoint topLeft = screen.TopLeft();
    // SetWindowPos takes a child's position in its parent's client coordinates.
    if (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &topLeft);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!size) flags |= SWP_NOSIZE;
    SetWindowPos(window, nullptr, topLeft.X, topLeft.Y, screen.Width(), screen.Height(), flags);
}

}  // namespace

void SizeMoveLoop(HWND window, WPARAM command, TPoint screen) {
    // The low four bits carry the dragged edge, the rest the command itself.
    const WPARAM kind = command & 0xFFF0;
    if ((kind != SC_MOVE && kind != SC_SIZE) || !IsWindow(window) || IsIconic(window) || IsZoomed(window)) return;
    const bool sizing = kind == SC_SIZE;
    TRect original;
    GetWindowRect(window, &original);
    // With the button already up no release would come to end the loop, so it runs as a keyboard
    // drag.
    const bool byMouse = (command & 0x0F) != 0 && GetKeyState(VK_LBUTTON) < 0;
    const TEdges edges = EdgesOf(command & 0x0F);

    TPoint start = screen;
    if (!byMouse) {
        // The pointer takes the window along from a place it can hold it by.
        start = sizing ? TPoint{original.Right - 1, original.Bottom - 1}
                       : TPoint{(original.Left + original.Right) / 2,
                                original.Top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
        SetCursorPos(start.X, start.Y);
    }

    // The window gets the defaults to change, and its answer holds for the whole drag.
    MINMAXINFO limits = wnd::DefaultMinMax(wnd::Find(window));
    SendMessage(window, WM_GETMINMAXINFO, 0, LPARAM(&limits));
    SetCapture(window);
    SendMessage(window, WM_ENTERSIZEMOVE, 0, 0);

    TRect current = original;
    TPoint pointer = start;
    MSG message;
    while (IsWindow(window) && GetCapture() == window) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue; it is posted again so that the outer
            // loop ends too.
            PostQuitMessage(int(message.wParam));
            break;
        }
        const UINT m = message.message;
        if (m == WM_LBUTTONUP || (!byMouse && m == WM_LBUTTONDOWN)) break;
        if (m == WM_KEYDOWN) {
            const WPARAM key = message.wParam;
            if (key == VK_RETURN) break;
            if (key == VK_ESCAPE) {
                current = original;
                PlaceWindow(window, original, sizing);
                break;
            }
            if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
                const int dx = key == VK_LEFT ? -KeyStep : key == VK_RIGHT ? KeyStep : 0;
                const int dy = key == VK_UP ? -KeyStep : key == VK_DOWN ? KeyStep : 0;
                // `pointer` is left for the resulting WM_MOUSEMOVE to update.
                SetCursorPos(pointer.X + dx, pointer.Y + dy);
            }
            continue;
        }
        if (m == WM_MOUSEMOVE) {
            pointer = message.pt;
            // Measured from the start rather than the last step, so clamping and the window's own
            // changes don't add up.
            const int dx = pointer.X - start.X, dy = pointer.Y - start.Y;
            TRect next = original;
            if (sizing) {
                next = SizedRect(original, edges, dx, dy, limits);
                SendMessage(window, WM_SIZING, command & 0x0F, LPARAM(&next));
            } else {
                OffsetRect(next, dx, dy);
                SendMessage(window, WM_MOVING, 0, LPARAM(&next));
            }
            // The handler may have destroyed the window.
            if (!IsWindow(window)) return;
            if (next != current) {
                current = next;
                PlaceWindow(window, current, sizing);
            }
            continue;
        }
        // Other input is swallowed during the drag, while the remaining messages are still
        // dispatched.
        if (IsInputMessage(m)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    if (!IsWindow(window)) return;
    // A capture that has passed to another window is not ours to release.
    if (GetCapture() == window) ReleaseCapture();
    SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
}
