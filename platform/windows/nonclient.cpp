// The frame around the client area: its widths by style, the default hit
// test and the default painting of borders, caption and scroll-bar places.
#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/shapes.h"
#include "platform/windows/frame_commands.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/window_system.h"

namespace wnd {

namespace {

// The outer frame alone: sizing frame, dialog frame or thin border.
int OuterFrame(DWORD style, DWORD exStyle) {
    // One width serves all four sides. The styles are tried from the sizing frame down, so when
    // several bits are set the first match decides.
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

int InnerEdge(DWORD exStyle) {
    return ((exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0) + ((exStyle & WS_EX_STATICEDGE) ? 1 : 0);
}

int CaptionHeight(DWORD style, DWORD exStyle) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask must match: either bit
    // alone gives a frame without a caption.
    if ((style & WS_CAPTION) != WS_CAPTION) return 0;
    return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// Places in window coordinates. Parts the window does not show stay empty, so hit tests miss them
// and PaintCaptionButton skips them.
struct TCaptionParts {
    TRect Caption, SysMenu, Min, Max, Close, Text;
};

// Hit testing and painting both take their places from here, so a button answers where it is
// drawn.
TCaptionParts CaptionParts(const TWindow* w) {
    TCaptionParts parts;
    const int height = CaptionHeight(w->Style, w->ExStyle);
    if (!height) return parts;
    const int o = OuterFrame(w->Style, w->ExStyle);
    parts.Caption = {o, o, w->Width() - o, o + height};
    // For a window 200 wide with frame 4 and caption height 20, bh is 16, bw 18 and y 6. Close
    // then spans 176 to 194, Max 156 to 174, Min 138 to 156, SysMenu 6 to 22, and Text gets 24 to
    // 136.
    const int bh = height - 4, bw = bh + 2, y = o + 2;
    int right = parts.Caption.Right - 2;
    int left = parts.Caption.Left + 2;
    const bool tool = (w->ExStyle & WS_EX_TOOLWINDOW) != 0;
    if (w->Style & WS_SYSMENU) {
        parts.Close = {right - bw, y, right, y + bh};
        right -= bw + 2;
        // Either box style makes room for both buttons; a tool window has only Close.
        if (!tool && (w->Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
            parts.Max = {right - bw, y, right, y + bh};
            parts.Min = {right - 2 * bw, y, right - bw, y + bh};
            right -= 2 * bw + 2;
        }
        if (!tool) {
            parts.SysMenu = {left, y, left + bh, y + bh};
            left += bh + 2;
        }
    }
    // On a narrow window the buttons may pass the icon; max then leaves Text empty instead of
    // inverted.
    parts.Text = {left, parts.Caption.Top, std::max(left, right), parts.Caption.Bottom};
    return parts;
}

struct TBarParts {
    TRect Vertical, Horizontal, Corner;
};

// The bars lie just outside Client, in the strips DefaultClientRect took off its right and bottom.
// Corner is where both strips meet and belongs to neither bar.
TBarParts ScrollBarParts(const TWindow* w) {
    TBarParts bars;
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    const TRect c = w->Client;
    if (w->Style & WS_VSCROLL) bars.Vertical = {c.Right, c.Top, c.Right + cx, c.Bottom};
    if (w->Style & WS_HSCROLL) bars.Horizontal = {c.Left, c.Bottom, c.Right, c.Bottom + cy};
    if ((w->Style & WS_VSCROLL) && (w->Style & WS_HSCROLL))
        bars.Corner = {c.Right, c.Bottom, c.Right + cx, c.Bottom + cy};
    return bars;
}

// Expects a point already on the sizing frame: one that touches no side would come out as HTRIGHT.
LRESULT SizingHit(const TWindow* w, TPoint p) {
    const int f = OuterFrame(w->Style, w->ExStyle);
    // With f 4 and a caption metric of 20, corners reach 24 along each side: in a 200 by 100
    // window, (1, 10) is HTTOPLEFT and (100, 1) is HTTOP.
    const int corner = GetSystemMetrics(SM_CYCAPTION) + f;
    const int W = w->Width(), H = w->Height();
    bool left = p.X < f, right = p.X >= W - f, top = p.Y < f, bottom = p.Y >= H - f;
    if (left || right) {
        top = top || p.Y < corner;
        bottom = bottom || p.Y >= H - corner;
    } else if (top || bottom) {
        left = p.X < corner;
        right = p.X >= W - corner;
    }
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
}

void FillNcRect(HDC dc, const TRect& r, int colorIndex) {
    if (!IsRectEmpty(r)) FillRect(dc, r, GetSysColorBrush(colorIndex));
}

// LineTo leaves out its end point, so callers pass one step past the last pixel they want.
void DrawGlyphLine(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void PaintCaptionButton(HDC dc, TRect r, LRESULT kind, bool maximized, bool pushed) {
    if (IsRectEmpty(r)) return;
    FillNcRect(dc, r, COLOR_BTNFACE);
    TRect edge = r;
    DrawEdge(dc, edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The edge is already drawn, so the shift moves only the glyph; `r` is a copy and the caller's
    // place stays put.
    if (pushed) OffsetRect(r, 1, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    // The insets leave a square: a button from (176, 6) to (194, 22) gives l 180, t 9, rr 189 and
    // b 18, ten pixels each way with both ends included.
    const int l = r.Left + 4, t = r.Top + 3, rr = r.Right - 5, b = r.Bottom - 4;
    switch (kind) {
        case HTCLOSE:
            DrawGlyphLine(dc, l, t, rr + 1, b + 1);
            DrawGlyphLine(dc, rr, t, l - 1, b + 1);
            break;
        case HTMAXBUTTON:
            // The restore glyph needs a second window: its top and right edges show behind the
            // front one, which starts two pixels lower.
            if (maximized) {
                DrawGlyphLine(dc, l + 2, t, rr + 1, t);
                DrawGlyphLine(dc, rr, t, rr, b - 1);
            }
            DrawGlyphLine(dc, l, maximized ? t + 2 : t, rr + 1, maximized ? t + 2 : t);
            Rectangle(dc, l, maximized ? t + 2 : t, maximized ? rr - 1 : rr + 1, b + 1);
            break;
        default:
            DrawGlyphLine(dc, l, b, rr + 1, b);
            DrawGlyphLine(dc, l, b - 1, rr + 1, b - 1);
            break;
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

LRESULT CaptionButtonAt(const TCaptionParts& caption, TPoint p) {
    if (PtInRect(caption.Close, p)) return HTCLOSE;
    if (PtInRect(caption.Max, p)) return HTMAXBUTTON;
    if (PtInRect(caption.Min, p)) return HTMINBUTTON;
    return HTNOWHERE;
}

}  // namespace

// The result holds four thicknesses, not a place: frame 4, client edge 2 and caption 20 give 6,
// 26, 6, 6. Scroll bars are not counted.
TRect FrameInsets(DWORD style, DWORD exStyle) {
    const int side = OuterFrame(style, exStyle) + InnerEdge(exStyle);
    return {side, side + CaptionHeight(style, exStyle), side, side};
}

TRect DefaultClientRect(const TWindow* w, const TRect& windowRect) {
    if (w->Style & WS_MINIMIZE) return {windowRect.Left, windowRect.Top, windowRect.Left, windowRect.Top};
    const TRect insets = FrameInsets(w->Style, w->ExStyle);
    TRect c{windowRect.Left + insets.Left, windowRect.Top + insets.Top, windowRect.Right - insets.Right,
            windowRect.Bottom - insets.Bottom};
    if (w->Style & WS_VSCROLL) c.Right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w->Style & WS_HSCROLL) c.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame and bars gets an empty client area, not a negative one.
    c.Right = std::max(c.Right, c.Left);
    c.Bottom = std::max(c.Bottom, c.Top);
    return c;
}

LRESULT DefaultHitTest(TWindow* w, TPoint screen) {
    const TPoint origin = ScreenOrigin(w);
    const TPoint p{screen.X - origin.X, screen.Y - origin.Y};
    if (!PtInRect(TRect{0, 0, w->Width(), w->Height()}, p)) return HTNOWHERE;
    if (w->Shape && !w->Shape->Contains(p)) return HTNOWHERE;
    // An icon is all caption but for the buttons it shows, which work there too.
    if (w->Style & WS_MINIMIZE) {
        const LRESULT button = CaptionButtonAt(CaptionParts(w), p);
        return button != HTNOWHERE ? button : HTCAPTION;
    }
    if (PtInRect(w->Client, p)) return HTCLIENT;
    const TBarParts bars = ScrollBarParts(w);
    if (PtInRect(bars.Corner, p)) return (w->Style & WS_THICKFRAME) ? HTGROWBOX : HTNOWHERE;
    if (PtInRect(bars.Vertical, p)) return HTVSCROLL;
    if (PtInRect(bars.Horizontal, p)) return HTHSCROLL;
    const TCaptionParts caption = CaptionParts(w);
    if (PtInRect(caption.Caption, p)) {
        if (const LRESULT button = CaptionButtonAt(caption, p); button != HTNOWHERE) return button;
        if (PtInRect(caption.SysMenu, p)) return HTSYSMENU;
        return HTCAPTION;
    }
    // A maximised window gives HTBORDER here, so its frame offers no sizing. The band covers just
    // the outer frame; the inner edge is HTBORDER too.
    const int f = OuterFrame(w->Style, w->ExStyle);
    if ((w->Style & WS_THICKFRAME) && !(w->Style & WS_MAXIMIZE) &&
        (p.X < f || p.Y < f || p.X >= w->Width() - f || p.Y >= w->Height() - f))
        return SizingHit(w, p);
    return HTBORDER;
}

void PaintFrame(TWindow* w) {
    const TRect insets = FrameInsets(w->Style, w->ExStyle);
    if (insets == TRect{} && !(w->Style & (WS_VSCROLL | WS_HSCROLL))) return;
    // The DC's origin is the window's corner, and taking it keeps PaintLock held until ReleaseDC
    // below.
    HDC dc = GetDCEx(w->Handle, nullptr, DCX_WINDOW | DCX_CACHE | DCX_USESTYLE);
    if (!dc) return;
    // Without this the face fill below would cover what the client has painted.
    ExcludeClipRect(dc, w->Client.Left, w->Client.Top, w->Client.Right, w->Client.Bottom);
    const int o = OuterFrame(w->Style, w->ExStyle);
    TRect r{0, 0, w->Width(), w->Height()};
    if ((w->Style & (WS_THICKFRAME | WS_DLGFRAME)) || (w->ExStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FillNcRect(dc, r, COLOR_BTNFACE);
    } else if (w->Style & WS_BORDER) {
        FrameRect(dc, r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }

    const TCaptionParts caption = CaptionParts(w);
    if (!IsRectEmpty(caption.Caption)) {
        FillNcRect(dc, caption.Caption, w->CaptionActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(w->CaptionActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        TRect text = caption.Text;
        DrawText(dc, w->Text, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(dc, oldFont);
        PaintCaptionIcon(w->Handle, dc, caption.SysMenu);
        const LRESULT pushed = PressedCaptionButton(w->Handle);
        // A minimised window's first button brings it back, and shows so.
        const bool minimized = (w->Style & WS_MINIMIZE) != 0;
        // Presses are matched by place: the first button answers to HTMINBUTTON even while it
        // shows the restore glyph.
        PaintCaptionButton(dc, caption.Min, minimized ? HTMAXBUTTON : HTMINBUTTON, minimized, pushed == HTMINBUTTON);
        PaintCaptionButton(dc, caption.Max, HTMAXBUTTON, (w->Style & WS_MAXIMIZE) != 0, pushed == HTMAXBUTTON);
        PaintCaptionButton(dc, caption.Close, HTCLOSE, false, pushed == HTCLOSE);
    }

    if (w->Style & (WS_VSCROLL | WS_HSCROLL)) PaintScrollBars(w->Handle, dc);

    if (w->ExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
        const int edge = InnerEdge(w->ExStyle);
        TRect e{o, o + CaptionHeight(w->Style, w->ExStyle), w->Width() - o, w->Height() - o};
        if (w->ExStyle & WS_EX_CLIENTEDGE) {
            DrawEdge(dc, e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            // With both edge styles and an SM_CXEDGE of 2, edge is 3; e has shrunk by now, so the
            // thin line lands inside the sunken one.
            if (edge > 2) DrawEdge(dc, e, BDR_SUNKENOUTER, BF_RECT);
        } else {
            DrawEdge(dc, e, BDR_SUNKENOUTER, BF_RECT);
        }
    }
    // Releasing also marks the drawn area dirty for the next present and lets go of the paint
    // lock, so no return may come between.
    ReleaseDC(w->Handle, dc);
}

}  // namespace wnd
