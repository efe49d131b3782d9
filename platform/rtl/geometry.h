/*
 * Integer value types, with free functions that build, test and change them. IsRectEmpty is the
 * one test of emptiness: inverted edges count as empty, and IntersectRect and UnionRect rest on it
 * to decide when to reset their result. OffsetRect and InflateRect change their argument in place.
 */
#pragma once
// Points, sizes and rectangles with the classic semantics: a rectangle excludes
// its right and bottom edges.
#include <algorithm>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

inline bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
inline bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
inline void OffsetRect(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}
// Each size grows by twice the amount, and negative amounts shrink: a width of 4 with dx -3
// becomes -2, which IsRectEmpty reports as empty.
inline void InflateRect(TRect& r, int dx, int dy) {
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}
// Both return false and leave an all-zero result when the outcome is empty.
inline bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    // Built apart from out, so out may be the same object as a or b. Edges 0..10 and 10..20 give
    // Left 10 and Right 10, so touching is empty.
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(r)) {
        out = {};
        return false;
    }
    out = r;
    return true;
}
inline bool UnionRect(TRect& out, const TRect& a, const TRect& b) {
    // An empty operand is left out, as its coordinates would otherwise stretch the result.
    if (IsRectEmpty(a)) out = b;
    else if (IsRectEmpty(b)) out = a;
    else
        out = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
    if (IsRectEmpty(out)) {
        out = {};
        return false;
    }
    return true;
}
