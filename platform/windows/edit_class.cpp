// The standard "EDIT" window class, as far as controls use it: a hidden edit
// window that paints its text (WM_SETTEXT) in its font (WM_SETFONT) into the
// device context a WM_PAINT hands it, which is how a control paints a copy
// of an edit's text where no edit of its own is.
#include <map>

#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/window_system.h"

namespace wnd {

namespace {

// The edit styles this class reads.
constexpr DWORD CenterStyle = 0x0001, RightStyle = 0x0002, MultiLineStyle = 0x0004;
// Room between the frame of the client area and the text, as edits keep.
constexpr int TextMargin = 2;

std::map<HWND, HFONT>& Fonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

void PaintText(HWND window, HDC dc) {
    TRect client;
    GetClientRect(window, &client);
    // The parent may give a background brush; without one the text is drawn
    // over what the context holds already.
    const HWND parent = GetParent(window);
    if (parent) {
        if (auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(window))))
            FillRect(dc, client, brush);
    }
    const DWORD style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
    const int saved = SaveDC(dc);
    if (auto it = Fonts().find(window); it != Fonts().end() && it->second) SelectObject(dc, it->second);
    SetBkMode(dc, TRANSPARENT);
    TRect area = client;
    InflateRect(area, -TextMargin, -TextMargin / 2);
    unsigned format = DT_NOPREFIX | DT_EXPANDTABS;
    format |= (style & MultiLineStyle) ? unsigned(DT_WORDBREAK) : unsigned(DT_SINGLELINE);
    if (style & CenterStyle) format |= DT_CENTER;
    else if (style & RightStyle) format |= DT_RIGHT;
    DrawText(dc, GetWindowText(window), area, format);
    RestoreDC(dc, saved);
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            Fonts()[window] = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(window, nullptr, true);
            return 0;
        case WM_GETFONT: {
            auto it = Fonts().find(window);
            return it == Fonts().end() ? 0 : LRESULT(it->second);
        }
        case WM_PAINT: {
            if (wParam) {
                PaintText(window, reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT paint;
            if (HDC dc = BeginPaint(window, &paint)) PaintText(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_NCDESTROY: Fonts().erase(window); return DefWindowProc(window, message, wParam, lParam);
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass() {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &EditProc;
    windowClass.hCursor = LoadCursor(IDC_IBEAM);
    windowClass.lpszClassName = "EDIT";
    RegisterClass(windowClass);
}

}  // namespace wnd
