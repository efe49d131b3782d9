#include "platform/windows/scroll_bars.h"

#include <algorithm>
#include <map>

#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/objects.h"
#include "platform/graphics/shapes.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/input_messages.h"
#include "platform/windows/window_system.h"
#include "platform/windows/windows.h"

namespace {

// A window with a scroll bar style starts with this range.
constexpr int DefaultMax = 100;
constexpr int MinThumb = 8;
// While a bar is held: the first repeat comes later than the following ones.
constexpr UINT FirstRepeatMs = 400;
constexpr UINT RepeatMs = 50;
// The timer of the press loop, on the window pressed; the loop takes its
// WM_TIMER messages before anybody else sees them.
constexpr UINT_PTR RepeatTimer = 0x5C0110;

enum TPart { bpNone, bpDecrement, bpIncrement, bpPageDecrement, bpPageIncrement, bpThumb };

struct TBar {
    int Min = 0;
    int Max = DefaultMax;
    UINT Page = 0;
    int Pos = 0;
    int TrackPos = 0;
    bool Tracking = false;
    UINT Disabled = ESB_ENABLE_BOTH;  // ESB_ bits
    bool DisabledForNoScroll = false;
    TPart Pressed = bpNone;
};

struct TWindowBars {
    TBar Horz;
    TBar Vert;
};

struct TBarTable {
    std::map<HWND, TWindowBars> Windows;
    size_t SizeAtSweep = 0;
};

TBarTable& ScrollBarTable() {
    static TBarTable bars;
    return bars;
}

// Handles are never reused, so entries of destroyed windows only take room:
// they go whenever the table has doubled since the last look.
void Sweep() {
    TBarTable& t = ScrollBarTable();
    if (t.Windows.size() < 2 * t.SizeAtSweep + 16) return;
    std::erase_if(t.Windows, [](const auto& entry) { return !IsWindow(entry.first); });
    t.SizeAtSweep = t.Windows.size();
}

TBar* FindBar(const wnd::TWindow* w, int bar) {
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    TBarTable& t = ScrollBarTable();
    auto found = t.Windows.find(w->Handle);
    if (found == t.Windows.end()) {
        Sweep();
        found = t.Windows.emplace(w->Handle, TWindowBars{}).first;
    }
    return bar == SB_VERT ? &found->second.Vert : &found->second.Horz;
}

TBar* FindBar(HWND window, int bar) { return FindBar(wnd::Find(window), bar); }

int64_t RangeOf(const TBar& b) { return int64_t(b.Max) - b.Min + 1; }
int MaxPosOf(const TBar& b) {
    return int(std::max<int64_t>(b.Min, int64_t(b.Max) - std::max<int64_t>(int64_t(b.Page) - 1, 0)));
}
bool Scrollable(const TBar& b) { return b.Max > b.Min && int64_t(b.Page) < RangeOf(b); }
int ClampPos(const TBar& b, int pos) { return std::clamp(pos, b.Min, MaxPosOf(b)); }

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The client area in window coordinates.
TRect ClientInWindow(const wnd::TWindow& w) { return w.IsDesktop() ? TRect{0, 0, w.Width(), w.Height()} : w.Client; }

// Everything along a bar, in window coordinates; `Along` maps a rectangle's
// near and far edges on the bar's axis.
struct TGeometry {
    bool Vertical = true;
    TRect Bar, Decrement, Increment, Thumb, PageDecrement, PageIncrement;
    int TrackStart = 0, TrackEnd = 0, ThumbLength = 0;

    int Near(const TRect& r) const { return Vertical ? r.Top : r.Left; }
    TRect Span(int from, int to) const {
        return Vertical ? TRect{Bar.Left, from, Bar.Right, to} : TRect{from, Bar.Top, to, Bar.Bottom};
    }
    int Axis(TPoint p) const { return Vertical ? p.Y : p.X; }
};

bool ThumbShown(const TBar& b) { return Scrollable(b) && b.Disabled != ESB_DISABLE_BOTH; }

// The thumb and the pages beside it, on a geometry whose bar and track are placed.
void PlaceThumb(TGeometry& g, const TBar& b) {
    g.Thumb = g.PageDecrement = g.PageIncrement = {};
    g.ThumbLength = 0;
    const int track = g.TrackEnd - g.TrackStart;
    if (!ThumbShown(b) || track <= 0) return;
    const int64_t range = RangeOf(b);
    int length = b.Page == 0 ? GetSystemMetrics(g.Vertical ? SM_CYVTHUMB : SM_CXHTHUMB)
                             : int(std::max<int64_t>(int64_t(track) * b.Page / range, MinThumb));
    if (length > track) return;
    const int span = MaxPosOf(b) - b.Min;
    const int pos = ClampPos(b, b.Tracking ? b.TrackPos : b.Pos);
    const int offset = span > 0 ? int(int64_t(track - length) * (pos - b.Min) / span) : 0;
    g.ThumbLength = length;
    g.Thumb = g.Span(g.TrackStart + offset, g.TrackStart + offset + length);
    g.PageDecrement = g.Span(g.TrackStart, g.TrackStart + offset);
    g.PageIncrement = g.Span(g.TrackStart + offset + length, g.TrackEnd);
}

// Read straight from the window: a position change asks for it on every
// page a grid moves.
TGeometry GeometryOf(const wnd::TWindow& w, int bar, const TBar& b) {
    TGeometry g;
    g.Vertical = bar == SB_VERT;
    if (!(w.Style & StyleBit(bar))) return g;
    const TRect c = ClientInWindow(w);
    g.Bar = g.Vertical ? TRect{c.Right, c.Top, c.Right + GetSystemMetrics(SM_CXVSCROLL), c.Bottom}
                       : TRect{c.Left, c.Bottom, c.Right, c.Bottom + GetSystemMetrics(SM_CYHSCROLL)};
    const int start = g.Vertical ? g.Bar.Top : g.Bar.Left;
    const int end = g.Vertical ? g.Bar.Bottom : g.Bar.Right;
    const int arrow = std::min(GetSystemMetrics(g.Vertical ? SM_CYVSCROLL : SM_CXHSCROLL), (end - start) / 2);
    g.Decrement = g.Span(start, start + arrow);
    g.Increment = g.Span(end - arrow, end);
    g.TrackStart = start + arrow;
    g.TrackEnd = end - arrow;
    PlaceThumb(g, b);
    return g;
}

TGeometry GeometryOf(HWND window, int bar, const TBar& b) {
    const wnd::TWindow* w = wnd::Find(window);
    return w ? GeometryOf(*w, bar, b) : TGeometry{};
}

TPart PartAt(const TGeometry& g, TPoint p) {
    if (PtInRect(g.Decrement, p)) return bpDecrement;
    if (PtInRect(g.Increment, p)) return bpIncrement;
    if (PtInRect(g.Thumb, p)) return bpThumb;
    if (PtInRect(g.PageDecrement, p)) return bpPageDecrement;
    if (PtInRect(g.PageIncrement, p)) return bpPageIncrement;
    return bpNone;
}

TRect PartRect(const TGeometry& g, TPart part) {
    switch (part) {
        case bpDecrement: return g.Decrement;
        case bpIncrement: return g.Increment;
        case bpPageDecrement: return g.PageDecrement;
        case bpPageIncrement: return g.PageIncrement;
        case bpThumb: return g.Thumb;
        default: return {};
    }
}

Word CodeOf(TPart part) {
    switch (part) {
        case bpDecrement: return SB_LINEUP;
        case bpIncrement: return SB_LINEDOWN;
        case bpPageDecrement: return SB_PAGEUP;
        default: return SB_PAGEDOWN;
    }
}

// The position a thumb whose leading edge stands at `thumbStart` gives.
int ThumbPositionAt(const TGeometry& g, const TBar& b, int thumbStart) {
    const int free = g.TrackEnd - g.TrackStart - g.ThumbLength;
    const int span = MaxPosOf(b) - b.Min;
    if (free <= 0 || span <= 0) return b.Min;
    const int offset = std::clamp(thumbStart - g.TrackStart, 0, free);
    return b.Min + int((int64_t(offset) * span + free / 2) / free);
}

// ---------------------------------------------------------------- painting

void FillBarRect(HDC dc, const TRect& r, int colorIndex) {
    if (!IsRectEmpty(r)) FillRect(dc, r, GetSysColorBrush(colorIndex));
}

enum TArrow { arUp, arDown, arLeft, arRight };

void DrawArrow(HDC dc, TRect r, TArrow direction, bool pressed, bool disabled) {
    if (IsRectEmpty(r)) return;
    FillBarRect(dc, r, COLOR_BTNFACE);
    if (pressed) {
        FrameRect(dc, r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        TRect edge = r;
        DrawEdge(dc, edge, EDGE_RAISED, BF_RECT);
    }
    // A triangle of four rows, pointing the arrow's way.
    const int shift = pressed ? 1 : 0;
    const int cx = (r.Left + r.Right) / 2 + shift, cy = (r.Top + r.Bottom) / 2 + shift;
    auto row = [&](int i, int colorIndex, int dx, int dy) {
        const int along = i - 2;  // from the tip (-2) to the base (+1)
        HBRUSH brush = GetSysColorBrush(colorIndex);
        TRect line;
        switch (direction) {
            case arUp: line = {cx - i + dx, cy + along + dy, cx + i + 1 + dx, cy + along + 1 + dy}; break;
            case arDown: line = {cx - i + dx, cy - along + dy, cx + i + 1 + dx, cy - along + 1 + dy}; break;
            case arLeft: line = {cx + along + dx, cy - i + dy, cx + along + 1 + dx, cy + i + 1 + dy}; break;
            case arRight: line = {cx - along + dx, cy - i + dy, cx - along + 1 + dx, cy + i + 1 + dy}; break;
        }
        FillRect(dc, line, brush);
    };
    for (int i = 0; i < 4; ++i) {
        if (disabled) {
            row(i, COLOR_BTNHIGHLIGHT, 1, 1);
            row(i, COLOR_BTNSHADOW, 0, 0);
        } else {
            row(i, COLOR_BTNTEXT, 0, 0);
        }
    }
}

// The track: a fine checker of the face and highlight colours, which sets
// it apart from the thumb and the arrows. The shared checker takes its two
// colours from the context, so a slid thumb makes no brush of its own.
void FillTrack(HDC dc, const TRect& r) {
    if (IsRectEmpty(r)) return;
    const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF back = SetBkColor(dc, GetSysColor(COLOR_SCROLLBAR));
    const TScopeExit restore([&] {
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    });
    FillRect(dc, r, gdi::StockCheckerBrush());
}

void PaintThumb(HDC dc, TRect thumb) {
    if (IsRectEmpty(thumb)) return;
    FillBarRect(dc, thumb, COLOR_BTNFACE);
    DrawEdge(dc, thumb, EDGE_RAISED, BF_RECT);
}

// The part of the track between `from` and `to` on the bar's axis: the
// track, a held page and the thumb, each only where it lies inside, so a
// part of the track comes out as the whole track would paint it there. The
// thumb lies either wholly inside or wholly outside.
void PaintTrackSpan(HDC dc, const TGeometry& g, const TBar& b, int from, int to) {
    const TRect span = g.Span(std::max(from, g.TrackStart), std::min(to, g.TrackEnd));
    FillTrack(dc, span);
    TRect held;
    if (b.Pressed == bpPageDecrement && IntersectRect(held, g.PageDecrement, span))
        FillBarRect(dc, held, COLOR_3DDKSHADOW);
    if (b.Pressed == bpPageIncrement && IntersectRect(held, g.PageIncrement, span))
        FillBarRect(dc, held, COLOR_3DDKSHADOW);
    TRect thumb;
    if (IntersectRect(thumb, g.Thumb, span)) PaintThumb(dc, thumb);
}

void PaintScrollBar(HDC dc, const TGeometry& g, const TBar& b) {
    if (IsRectEmpty(g.Bar)) return;
    const bool noScroll = !Scrollable(b) || b.Disabled == ESB_DISABLE_BOTH;
    const bool decDisabled = noScroll || (b.Disabled & ESB_DISABLE_UP);
    const bool incDisabled = noScroll || (b.Disabled & ESB_DISABLE_DOWN);
    DrawArrow(dc, g.Decrement, g.Vertical ? arUp : arLeft, b.Pressed == bpDecrement, decDisabled);
    DrawArrow(dc, g.Increment, g.Vertical ? arDown : arRight, b.Pressed == bpIncrement, incDisabled);
    PaintTrackSpan(dc, g, b, g.TrackStart, g.TrackEnd);
}

void RepaintBars(HWND window) {
    if (!IsWindowVisible(window)) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    PaintScrollBars(window, dc);
    ReleaseDC(window, dc);
}

// A thumb that slid along its track: only the stretch from where it was to
// where it is now changes, and the thumb covers the track at its new place.
void RepaintSlidThumb(HWND window, const TGeometry& g, const TBar& b, const TRect& thumbBefore) {
    if (!IsWindowVisible(window)) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    const TScopeExit release([&] { ReleaseDC(window, dc); });
    const int before = g.Near(thumbBefore), now = g.Near(g.Thumb);
    if (now > before) PaintTrackSpan(dc, g, b, before, now);
    else PaintTrackSpan(dc, g, b, now + g.ThumbLength, before + g.ThumbLength);
    PaintThumb(dc, g.Thumb);
}

void FrameChanged(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---------------------------------------------------------------- the press loop

void SendScroll(HWND window, int bar, Word code, int pos) {
    SendMessage(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, Word(pos)), 0);
}

TPoint ToWindow(HWND window, TPoint screen) {
    TRect r;
    GetWindowRect(window, &r);
    return {screen.X - r.Left, screen.Y - r.Top};
}

// A new position alone, as a scrolled view sets on every page: the bar
// neither comes nor goes and its thumb keeps its length, so only the thumb
// is placed again.
int MoveBarPosition(HWND window, const wnd::TWindow& w, int bar, TBar& b, int requested, bool redraw) {
    const int pos = ClampPos(b, requested);
    if (pos == b.Pos) return pos;
    if (!redraw) {
        b.Pos = pos;
        return pos;
    }
    TGeometry g = GeometryOf(w, bar, b);
    const TRect thumbBefore = g.Thumb;
    b.Pos = pos;
    PlaceThumb(g, b);
    if (g.Thumb != thumbBefore) RepaintSlidThumb(window, g, b, thumbBefore);
    return pos;
}

}  // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw) {
    const wnd::TWindow* w = wnd::Find(window);
    TBar* b = FindBar(w, bar);
    if (!b || !info) return 0;
    if (!(info->fMask & (SIF_RANGE | SIF_PAGE)))
        return MoveBarPosition(window, *w, bar, *b, info->fMask & SIF_POS ? info->nPos : b->Pos, redraw);
    // A bar is painted again only when it looks different: a position that
    // moves the thumb by less than a pixel leaves it as it is, and a thumb
    // that slid repaints only the stretch it slid over.
    const TGeometry before = redraw ? GeometryOf(*w, bar, *b) : TGeometry{};
    const LONG_PTR styleBefore = LONG_PTR(w->Style);
    const bool scrollableBefore = Scrollable(*b);
    const UINT disabledBefore = b->Disabled;
    if (info->fMask & SIF_RANGE) {
        b->Min = info->nMin;
        b->Max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) b->Page = info->nPage;
    if (int64_t(b->Page) > RangeOf(*b)) b->Page = UINT(RangeOf(*b));
    if (info->fMask & SIF_POS) b->Pos = info->nPos;
    b->Pos = ClampPos(*b, b->Pos);
    const int pos = b->Pos;
    const bool shown = w->Style & StyleBit(bar);
    if (Scrollable(*b)) {
        if (b->DisabledForNoScroll) b->Disabled = ESB_ENABLE_BOTH;
        b->DisabledForNoScroll = false;
        if (!shown) ShowScrollBar(window, bar, true);
    } else if (info->fMask & SIF_DISABLENOSCROLL) {
        b->Disabled = ESB_DISABLE_BOTH;
        b->DisabledForNoScroll = true;
        if (!shown) ShowScrollBar(window, bar, true);
    } else if (shown) {
        ShowScrollBar(window, bar, false);
    }
    if (!redraw) return pos;
    // The bar stays where it was unless it came or went.
    TGeometry now = before;
    if (GetWindowLongPtr(window, GWL_STYLE) == styleBefore) PlaceThumb(now, *b);
    else now = GeometryOf(window, bar, *b);
    if (Scrollable(*b) != scrollableBefore || b->Disabled != disabledBefore || now.Bar != before.Bar ||
        now.ThumbLength != before.ThumbLength)
        RepaintBars(window);
    else if (now.Thumb != before.Thumb) RepaintSlidThumb(window, now, *b, before.Thumb);
    return pos;
}

bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    const TBar* b = FindBar(window, bar);
    if (!b || !info) return false;
    if (info->fMask & SIF_RANGE) {
        info->nMin = b->Min;
        info->nMax = b->Max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = b->Page;
    if (info->fMask & SIF_POS) info->nPos = b->Pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b->Tracking ? b->TrackPos : b->Pos;
    return true;
}

int SetScrollPos(HWND window, int bar, int position, bool redraw) {
    const TBar* b = FindBar(window, bar);
    if (!b) return 0;
    const int previous = b->Pos;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    const TBar* b = FindBar(window, bar);
    return b ? b->Pos : 0;
}

bool GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    const TBar* b = FindBar(window, bar);
    if (!b || !minimum || !maximum) return false;
    *minimum = b->Min;
    *maximum = b->Max;
    return true;
}

bool ShowScrollBar(HWND window, int bar, bool show) {
    if (!IsWindow(window)) return false;
    DWORD bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    if (!bits) return false;
    const DWORD style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
    const DWORD wanted = show ? (style | bits) : (style & ~bits);
    if (wanted != style) {
        SetWindowLongPtr(window, GWL_STYLE, LONG_PTR(wanted));
        FrameChanged(window);
    }
    return true;
}

bool EnableScrollBar(HWND window, UINT bar, UINT arrows) {
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return false;
    bool changed = false;
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && int(bar) != which) continue;
        TBar* b = FindBar(window, which);
        if (!b) return false;
        const UINT disabled = arrows & ESB_DISABLE_BOTH;
        changed = changed || b->Disabled != disabled;
        b->Disabled = disabled;
        b->DisabledForNoScroll = false;
    }
    if (changed) RepaintBars(window);
    return changed;
}

void PaintScrollBars(HWND window, HDC windowDC) {
    const DWORD style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
    if (!(style & (WS_HSCROLL | WS_VSCROLL))) return;
    const TBar* vert = FindBar(window, SB_VERT);
    const TBar* horz = FindBar(window, SB_HORZ);
    if (!vert || !horz) return;
    const TGeometry v = GeometryOf(window, SB_VERT, *vert);
    const TGeometry h = GeometryOf(window, SB_HORZ, *horz);
    PaintScrollBar(windowDC, v, *vert);
    PaintScrollBar(windowDC, h, *horz);
    if (!IsRectEmpty(v.Bar) && !IsRectEmpty(h.Bar))
        FillBarRect(windowDC, {v.Bar.Left, h.Bar.Top, v.Bar.Right, h.Bar.Bottom}, COLOR_BTNFACE);
}

void TrackScrollBar(HWND window, LRESULT hitCode, TPoint screen) {
    const int bar = hitCode == HTVSCROLL ? SB_VERT : SB_HORZ;
    TBar* b = FindBar(window, bar);
    if (!b || (hitCode != HTVSCROLL && hitCode != HTHSCROLL)) return;
    TGeometry g = GeometryOf(window, bar, *b);
    const TPart part = PartAt(g, ToWindow(window, screen));
    if (part == bpNone || !Scrollable(*b) || b->Disabled == ESB_DISABLE_BOTH) return;
    if ((part == bpDecrement && (b->Disabled & ESB_DISABLE_UP)) ||
        (part == bpIncrement && (b->Disabled & ESB_DISABLE_DOWN)))
        return;

    SetCapture(window);
    const int grabOffset = g.Axis(ToWindow(window, screen)) - g.Near(g.Thumb);
    if (part == bpThumb) {
        b->Tracking = true;
        b->TrackPos = b->Pos;
    }
    b->Pressed = part;
    RepaintBars(window);
    if (part != bpThumb) {
        SendScroll(window, bar, CodeOf(part), 0);
        SetTimer(window, RepeatTimer, FirstRepeatMs);
    }

    TPoint pointer = ToWindow(window, screen);
    MSG message;
    while (GetCapture() == window) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        // The window may have gone while a message was dispatched.
        b = FindBar(window, bar);
        if (!b) break;
        if (message.message == WM_LBUTTONUP) break;
        if (message.message == WM_MOUSEMOVE) {
            pointer = ToWindow(window, message.pt);
            g = GeometryOf(window, bar, *b);
            if (part == bpThumb) {
                const int pos = ThumbPositionAt(g, *b, g.Axis(pointer) - grabOffset);
                if (pos != b->TrackPos) {
                    b->TrackPos = pos;
                    RepaintBars(window);
                    SendScroll(window, bar, SB_THUMBTRACK, pos);
                }
            } else {
                const TPart shown = PtInRect(PartRect(g, part), pointer) ? part : bpNone;
                if (shown != b->Pressed) {
                    b->Pressed = shown;
                    RepaintBars(window);
                }
            }
            continue;
        }
        if (message.message == WM_TIMER && message.hwnd == window && message.wParam == RepeatTimer) {
            // Pages repeat only while the thumb has not reached the pointer.
            g = GeometryOf(window, bar, *b);
            if (PtInRect(PartRect(g, part), pointer)) SendScroll(window, bar, CodeOf(part), 0);
            SetTimer(window, RepeatTimer, RepeatMs);
            continue;
        }
        if (IsInputMessage(message.message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }

    KillTimer(window, RepeatTimer);
    if (GetCapture() == window) ReleaseCapture();
    b = FindBar(window, bar);
    if (!b) return;
    b->Pressed = bpNone;
    if (part == bpThumb) {
        const int pos = b->TrackPos;
        SendScroll(window, bar, SB_THUMBPOSITION, pos);
        if ((b = FindBar(window, bar))) b->Tracking = false;
    }
    SendScroll(window, bar, SB_ENDSCROLL, 0);
    RepaintBars(window);
}
