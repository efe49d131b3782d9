// A window keeps the visible regions its device contexts were given until
// a window moves, is sized, hidden, shown, restacked, reshaped, restyled,
// made or destroyed: each such change between two device contexts must show
// in the second.
#include <functional>
#include <string>

#include "platform/graphics/dc.h"
#include "platform/graphics/regions.h"
#include "window_fixture.h"

namespace {

// A top-level window that clips its children, and two overlapping children,
// the later one above: B covers A's right half.
struct TLayout {
    HWND Top = nullptr;
    HWND A = nullptr;
    HWND B = nullptr;
    std::function<HWND(const TRect&)> AddChild;  // of Top
};

struct TCase {
    const char* Name;
    HWND TLayout::*Drawn;  // whose device context is asked
    TPoint Probe;          // in that window's client coordinates
    bool VisibleBefore;
    std::function<void(TLayout&)> Change;
};

class VisibleRegionKept : public TWindowTest, public testing::WithParamInterface<TCase> {
protected:
    static bool Visible(HWND window, TPoint p) {
        HDC dc = GetDC(window);
        const bool visible = PtVisible(dc, p.X, p.Y);
        ReleaseDC(window, dc);
        return visible;
    }
};

TEST_P(VisibleRegionKept, AChangeBetweenTwoDeviceContextsReachesTheSecond) {
    const TCase& c = GetParam();
    TLayout layout;
    layout.Top = Top(Bounds(0, 0, 100, 40), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    layout.A = Child(layout.Top, Bounds(10, 10, 20, 20));
    layout.B = Child(layout.Top, Bounds(20, 10, 20, 20));
    layout.AddChild = [this, &layout](const TRect& r) { return Child(layout.Top, r); };
    Settle();
    const HWND drawn = layout.*c.Drawn;
    ASSERT_EQ(Visible(drawn, c.Probe), c.VisibleBefore);
    ASSERT_EQ(Visible(drawn, c.Probe), c.VisibleBefore);  // the kept region, asked again
    c.Change(layout);
    EXPECT_EQ(Visible(drawn, c.Probe), !c.VisibleBefore);
}

const TCase KeptCases[] = {
    {"ChildMoved",
     &TLayout::Top,
     {15, 15},
     false,
     [](TLayout& l) { SetWindowPos(l.A, nullptr, 60, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
    {"ChildSized",
     &TLayout::Top,
     {45, 15},
     true,
     [](TLayout& l) { SetWindowPos(l.B, nullptr, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
    {"ChildHidden", &TLayout::Top, {15, 15}, false, [](TLayout& l) { ShowWindow(l.A, SW_HIDE); }},
    {"ChildRedrawTurnedOff", &TLayout::Top, {15, 15}, false, [](TLayout& l) { SendMessage(l.A, WM_SETREDRAW, 0, 0); }},
    {"ChildDestroyed", &TLayout::Top, {15, 15}, false, [](TLayout& l) { DestroyWindow(l.A); }},
    {"ChildShaped",
     &TLayout::Top,
     {15, 15},
     false,
     [](TLayout& l) { SetWindowRgn(l.A, CreateRectRgn(10, 10, 20, 20), true); }},
    {"ChildAdded", &TLayout::Top, {75, 15}, true, [](TLayout& l) { l.AddChild(Bounds(70, 10, 10, 10)); }},
    {"ChildrenNoLongerClipped",
     &TLayout::Top,
     {15, 15},
     false,
     [](TLayout& l) {
         SetWindowLongPtr(l.Top, GWL_STYLE, GetWindowLongPtr(l.Top, GWL_STYLE) & ~LONG_PTR(WS_CLIPCHILDREN));
     }},
    {"SiblingBelowRaised",
     &TLayout::A,
     {15, 5},
     false,
     [](TLayout& l) { SetWindowPos(l.A, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
    {"SiblingAboveHidden", &TLayout::A, {15, 5}, false, [](TLayout& l) { ShowWindow(l.B, SW_HIDE); }},
    {"ParentNarrowed",
     &TLayout::A,
     {5, 5},
     true,
     [](TLayout& l) { SetWindowPos(l.Top, nullptr, 0, 0, 12, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
    {"MovedOutOfItsParent",
     &TLayout::A,
     {5, 5},
     true,
     [](TLayout& l) { SetWindowPos(l.A, nullptr, -10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
};

INSTANTIATE_TEST_SUITE_P(Painting, VisibleRegionKept, testing::ValuesIn(KeptCases),
                         [](const testing::TestParamInfo<TCase>& row) { return std::string(row.param.Name); });

// A parent that clips a row of children shows only the pixels none of them
// covers: children that overlap, a shaped one (only its shape is taken
// out), a hidden one and one reaching past the parent's edge.
TEST_F(TWindowTest, AParentClipsEveryVisibleChildAtOnce) {
    const HWND top = Top(Bounds(0, 0, 400, 40), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    for (int i = 0; i < 30; ++i) Child(top, Bounds(i * 12, 10, 10, 10));
    Child(top, Bounds(5, 22, 20, 10));
    Child(top, Bounds(15, 25, 20, 10));
    const HWND round = Child(top, Bounds(100, 22, 16, 16));
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 16, 16), false);
    Child(top, Bounds(200, 22, 10, 10), WS_CHILD);
    Child(top, Bounds(390, 30, 20, 20));
    Settle();
    struct TCase {
        TPoint Probe;
        bool Visible;
    };
    const TCase cases[] = {
        {{5, 5}, true},    {{5, 15}, false},   {{10, 15}, true},   {{11, 15}, true},
        {{12, 15}, false}, {{355, 15}, false}, {{359, 15}, true},  {{6, 23}, false},
        {{30, 33}, false}, {{30, 23}, true},   {{108, 30}, false}, {{100, 22}, true},
        {{115, 37}, true}, {{205, 25}, true},  {{395, 35}, false}, {{385, 35}, true},
    };
    HDC dc = GetDC(top);
    for (const TCase& c : cases)
        EXPECT_EQ(PtVisible(dc, c.Probe.X, c.Probe.Y) != 0, c.Visible) << c.Probe.X << "," << c.Probe.Y;
    ReleaseDC(top, dc);
}

}  // namespace
