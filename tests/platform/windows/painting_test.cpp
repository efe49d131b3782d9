// Painting: update regions and WM_PAINT, clipping of overlapping windows
// seen in the pixels of the composed screen, scrolling and the update lock.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/graphics/dc.h"
#include "platform/graphics/regions.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/text_output.h"
#include "paint_colors.h"
#include "window_fixture.h"

namespace {

// Reads colours from the composed screen, so what a window covers or clips counts, not just what
// it drew.
class Painting : public TWindowTest {
protected:
    // Takes screen coordinates, so a child's place is added to that of its parents: in a top-level
    // window at (100, 100), a child at (20, 20) starts at (120, 120).
    COLORREF At(int x, int y) { return Screen->GetScreenPixel(x, y); }
    static String OutputFile(const String& name) {
        // QZ_TEST_OUTPUT names the folder for the pictures; without it they go to the temporary
        // directory. The folder is made when it is not there yet.
        const char* folder = std::getenv("QZ_TEST_OUTPUT");
        const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
};

TEST_F(Painting, ParentsPaintBeforeChildrenAndHiddenWindowsWait) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND a = Child(top, Bounds(0, 0, 50, 50));
    HWND hidden = Child(top, Bounds(0, 0, 50, 50), WS_CHILD);
    HWND inner = Child(a, Bounds(0, 0, 10, 10));
    Log().clear();
    ProcessPendingMessages();
    // Parents come first, then their children in depth: top, a, inner. The fourth window lacks
    // WS_VISIBLE and gets no WM_PAINT.
    EXPECT_EQ(WindowsSent(WM_PAINT), (std::vector<HWND>{top, a, inner}));
    // Invalidating a hidden window brings no WM_PAINT into the queue; showing it does.
    InvalidateRect(hidden, nullptr, true);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    ShowWindow(hidden, SW_SHOW);
    Log().clear();
    ProcessPendingMessages();
    EXPECT_EQ(WindowsSent(WM_PAINT), (std::vector<HWND>{hidden}));
}

// Windows waiting for paint that move to another parent, or go with their
// parent, leave every other waiting window to be found, and nothing else.
TEST_F(Painting, WaitingWindowsThatMoveOrGoLeaveTheRestWaiting) {
    HWND first = Top(Bounds(0, 0, 200, 200));
    HWND second = Top(Bounds(300, 0, 200, 200));
    HWND mover = Child(first, Bounds(0, 0, 50, 50));
    HWND moverChild = Child(mover, Bounds(0, 0, 10, 10));
    HWND doomed = Child(first, Bounds(60, 0, 50, 50));
    HWND doomedChild = Child(doomed, Bounds(0, 0, 10, 10));
    HWND stays = Child(second, Bounds(100, 100, 50, 50));
    Settle();
    // Three windows wait at three places in the tree: one is carried along when its parent moves,
    // one goes with its destroyed parent, one stays where it is.
    for (HWND w : {moverChild, doomedChild, stays}) InvalidateRect(w, nullptr, true);
    SetParent(mover, second);
    DestroyWindow(doomed);
    Log().clear();
    ProcessPendingMessages();
    const std::vector<HWND> painted = WindowsSent(WM_PAINT);
    // The other windows may paint too, as the move and the destruction uncover parts of them, so
    // the count looks at these two alone; the peek after it shows that no request was left behind.
    for (HWND w : {moverChild, stays})
        EXPECT_EQ(std::count(painted.begin(), painted.end(), w), 1) << "a waiting window was not painted once";
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    for (HWND w : {first, second, mover, moverChild, stays}) EXPECT_FALSE(GetUpdateRect(w, nullptr, false));
}

TEST_F(Painting, UpdateRegionGrowsAndShrinksAndBeginPaintTakesIt) {
    HWND w = Top(Bounds(0, 0, 200, 200));
    Settle();
    TRect r;
    EXPECT_FALSE(GetUpdateRect(w, &r, false));
    const TRect a{10, 10, 30, 30}, b{50, 60, 70, 80};
    InvalidateRect(w, &a, false);
    InvalidateRect(w, &b, false);
    ASSERT_TRUE(GetUpdateRect(w, &r, false));
    // The bounding box of the two squares, not the region: validating b brings it back to a, which
    // a single merged rectangle would not do.
    EXPECT_EQ(r, Rect(10, 10, 70, 80));
    ValidateRect(w, &b);
    GetUpdateRect(w, &r, false);
    EXPECT_EQ(r, a);
    PAINTSTRUCT ps;
    // The handler writes ps when the messages run, and the second round below writes it again.
    Answer(w, WM_PAINT, [&](HWND h, WPARAM, LPARAM) {
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return LRESULT(0);
    });
    ProcessPendingMessages();
    EXPECT_EQ(ps.rcPaint, a);
    EXPECT_FALSE(ps.fErase);
    EXPECT_TRUE(Sent(WM_ERASEBKGND).empty());  // not asked for
    EXPECT_FALSE(GetUpdateRect(w, &r, false));
    // Asked for erasing, BeginPaint erases through WM_ERASEBKGND; fErase says whether that was done.
    Log().clear();
    InvalidateRect(w, &a, true);
    ProcessPendingMessages();
    EXPECT_EQ(Sent(WM_ERASEBKGND).size(), 1u);
    EXPECT_TRUE(ps.fErase);  // the test class has no background brush
}

// A window already waiting for a rectangle: what falls inside it adds only
// an erase request, what reaches beyond it or only beyond the client area
// is taken as ever, and a child under it is still marked.
TEST_F(Painting, AnAreaAlreadyWaitingTakesOnlyItsEraseRequest) {
    struct TCase {
        const char* Name;
        TRect Again;
        bool Erase;
        bool WithChild;
        TRect Update;
        size_t Erased;
    };
    const TRect waiting{10, 10, 100, 100};
    // The fourth row grows the box to the union, (10, 10) to (150, 120). The fifth lies outside
    // the 200 by 200 client area, so nothing of it is left and its erase request goes with it.
    const TCase cases[] = {
        {"inside", {20, 20, 50, 50}, false, false, waiting, 0},
        {"inside, erased", {20, 20, 50, 50}, true, false, waiting, 1},
        {"the same, erased", waiting, true, false, waiting, 1},
        {"beyond it", {50, 50, 150, 120}, false, false, {10, 10, 150, 120}, 0},
        {"beyond the window, erased", {300, 300, 320, 320}, true, false, waiting, 0},
        {"inside, over a child", {20, 20, 50, 50}, false, true, waiting, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        HWND w = Top(Bounds(0, 0, 200, 200));
        HWND child = c.WithChild ? Child(w, Bounds(30, 30, 10, 10)) : nullptr;
        Settle();
        InvalidateRect(w, &waiting, false);
        // The first invalidation may have marked the child too. Cleared here, its mark below can
        // come from the second call alone, whose area (20, 20) to (50, 50) covers the child at
        // (30, 30).
        if (child) ValidateRect(child, nullptr);
        InvalidateRect(w, &c.Again, c.Erase);
        TRect r;
        ASSERT_TRUE(GetUpdateRect(w, &r, false));
        EXPECT_EQ(r, c.Update);
        if (child) {
            EXPECT_TRUE(GetUpdateRect(child, nullptr, false));
        }
        Log().clear();
        // The handler begins a paint and draws nothing, so the WM_ERASEBKGND count shows whether
        // an erase request was kept.
        Answer(w, WM_PAINT, [](HWND h, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            return LRESULT(0);
        });
        ProcessPendingMessages();
        EXPECT_EQ(MessagesOf(w, {WM_ERASEBKGND}).size(), c.Erased);
        DestroyWindow(w);
    }
}

TEST_F(Painting, ChildrenTakePartUnlessTheParentClipsThem) {
    struct TCase {
        const char* What;
        DWORD ParentStyle;
        UINT Flags;
        bool ChildInvalid;
    };
    // Without a flag for children the parent's WS_CLIPCHILDREN decides; RDW_ALLCHILDREN and
    // RDW_NOCHILDREN overrule the style.
    const TCase cases[] = {
        {"default, parent paints over children", 0, RDW_INVALIDATE, true},
        {"default, parent clips its children", WS_CLIPCHILDREN, RDW_INVALIDATE, false},
        {"all children", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true},
        {"no children", 0, RDW_INVALIDATE | RDW_NOCHILDREN, false},
    };
    for (const TCase& c : cases) {
        HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | c.ParentStyle);
        HWND child = Child(top, Bounds(10, 10, 50, 50));
        Settle();
        // The child starts at (10, 10), so its part of the area ends at 30 - 10 = 20 in its own
        // coordinates.
        const TRect area{0, 0, 30, 30};
        RedrawWindow(top, &area, nullptr, c.Flags);
        TRect r;
        EXPECT_EQ(GetUpdateRect(child, &r, false), c.ChildInvalid) << c.What;
        if (c.ChildInvalid) {
            EXPECT_EQ(r, Rect(0, 0, 20, 20)) << c.What;
        }
        DestroyWindow(top);
    }
}

// A rectangle invalidated through every child reaches each as its own part
// of it: a grandchild through its framed parent's client area, a shaped
// child only inside its shape.
TEST_F(Painting, EveryChildGetsItsPartOfAnInvalidatedRectangle) {
    HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND framed = Child(top, Bounds(20, 20, 100, 100), WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND inner = Child(framed, Bounds(10, 10, 30, 30));
    HWND round = Child(top, Bounds(130, 20, 40, 40));
    // The window owns the region from here on, so the test must not delete it.
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 40, 40), false);
    Settle();
    TRect window, client;
    GetWindowRect(framed, &window);
    GetClientRect(framed, &client);
    // Measured instead of assumed: half of what the frame takes from the width is the border of
    // one side.
    const int border = (window.Width() - client.Width()) / 2;
    ASSERT_GT(border, 0);
    const TRect area{0, 0, 150, 40};
    RedrawWindow(top, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    TRect r;
    ASSERT_TRUE(GetUpdateRect(framed, &r, false));
    // The area ends at row 40. The framed child starts at 20, so 20 - border rows of its client
    // area are hit; the inner one lies 10 further down, so 10 - border.
    EXPECT_EQ(r, Rect(0, 0, client.Width(), 20 - border));
    ASSERT_TRUE(GetUpdateRect(inner, &r, false));
    EXPECT_EQ(r, Rect(0, 0, 30, 10 - border));
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetUpdateRgn(round, update, false), NULLREGION);
    // The round child starts at (130, 20), so its part of the rectangle is its first 20 columns
    // and rows, cut by a circle of radius 20 about (20, 20).
    EXPECT_TRUE(PtInRegion(update, 15, 15));
    EXPECT_FALSE(PtInRegion(update, 1, 1)) << "outside the shape";
    EXPECT_FALSE(PtInRegion(update, 15, 25)) << "below the rectangle";
    DeleteObject(update);
    DestroyWindow(top);
}

TEST_F(Painting, OverlappingChildrenClipEachOtherByZOrder) {
    HWND top = Top(Bounds(100, 100, 300, 200));
    HWND lower = Child(top, Bounds(20, 20, 120, 100));
    // On the screen lower covers (120, 120) to (240, 220) and upper (180, 160) to (300, 260); they
    // share (180, 160) to (240, 220). Made later, upper starts out on top.
    HWND upper = Child(top, Bounds(80, 60, 120, 100));
    Paint(top, Grey);
    Paint(lower, Red);
    Paint(upper, Blue);
    ProcessPendingMessages();
    EXPECT_EQ(At(130, 130), Red);   // lower alone
    EXPECT_EQ(At(190, 170), Blue);  // overlap: upper wins
    EXPECT_EQ(At(250, 220), Blue);  // upper alone
    EXPECT_EQ(At(110, 110), Grey);  // parent
    EXPECT_EQ(At(50, 50), GetSysColor(COLOR_BACKGROUND));

    // Lower comes to the top: the overlap repaints.
    SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ProcessPendingMessages();
    EXPECT_EQ(At(190, 170), Red);
    // Hidden, it uncovers what was below.
    ShowWindow(lower, SW_HIDE);
    ProcessPendingMessages();
    EXPECT_EQ(At(190, 170), Blue);
    EXPECT_EQ(At(130, 130), Grey);
    // Moving leaves the parent behind.
    SetWindowPos(upper, nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    ProcessPendingMessages();
    EXPECT_EQ(At(250, 220), Grey);
    EXPECT_EQ(At(120, 120), Blue);
    // Kept for looking at; nothing is checked in the file.
    Screen->SaveScreenPng(OutputFile("windows_overlap.png"));
}

TEST_F(Painting, AParentThatClipsChildrenNeverPaintsOverThem) {
    HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Child(top, Bounds(50, 50, 50, 50));
    Paint(child, Green);
    ProcessPendingMessages();
    Paint(top, Red);
    // Top alone is made invalid and the child is not asked to paint again, so its pixels stay
    // green only if the parent's fill was kept off them.
    InvalidateRect(top, nullptr, false);
    ProcessPendingMessages();
    EXPECT_TRUE(MessagesOf(child, {WM_PAINT}).size() == 1);  // from the first round only
    EXPECT_EQ(At(75, 75), Green);
    EXPECT_EQ(At(25, 25), Red);
    // Drawing through GetDC clips the same way.
    HDC dc = GetDC(top);
    HBRUSH blue = CreateSolidBrush(Blue);
    FillRect(dc, Rect(0, 0, 200, 200), blue);
    DeleteObject(blue);
    ReleaseDC(top, dc);
    EXPECT_EQ(At(75, 75), Green);
    EXPECT_EQ(At(25, 25), Blue);
}

// A DC asked for without DCX_USESTYLE clips children and siblings only as
// its flags say, whatever the window's styles (a drag line drawn over them).
TEST_F(Painting, GetDCExClipsChildrenAndSiblingsOnlyWhenAsked) {
    HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Child(top, Bounds(50, 50, 50, 50));
    HWND lower = Child(top, Bounds(120, 50, 50, 50), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    // Put at the bottom so that upper lies over it: lower spans (120, 50) to (170, 100) and upper
    // (140, 70) to (190, 120), with (160, 90) in both.
    SetWindowPos(lower, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND upper = Child(top, Bounds(140, 70, 50, 50));
    struct TCase {
        HWND window;
        DWORD flags;
        TPoint covered;  // screen point of the other window
        bool paintedOver;
    };
    const TCase cases[] = {
        {top, DCX_CACHE, {75, 75}, true},
        {top, DCX_CACHE | DCX_CLIPCHILDREN, {75, 75}, false},
        {top, DCX_CACHE | DCX_USESTYLE, {75, 75}, false},
        {lower, DCX_CACHE, {160, 90}, true},
        {lower, DCX_CACHE | DCX_CLIPSIBLINGS, {160, 90}, false},
        {lower, DCX_CACHE | DCX_USESTYLE, {160, 90}, false},
    };
    for (const TCase& c : cases) {
        // A round may leave blue on the other windows, so they are painted green again, and the
        // ASSERT below confirms it before the next fill.
        for (HWND w : {child, lower, upper}) Paint(w, Green);
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        Settle();
        ASSERT_EQ(At(c.covered.X, c.covered.Y), Green);
        HDC dc = GetDCEx(c.window, nullptr, c.flags);
        HBRUSH blue = CreateSolidBrush(Blue);
        FillRect(dc, Rect(0, 0, 200, 200), blue);
        DeleteObject(blue);
        ReleaseDC(c.window, dc);
        EXPECT_EQ(At(c.covered.X, c.covered.Y), c.paintedOver ? Blue : Green) << c.flags;
    }
}

// A child larger than its parent's client area shows only inside it: the
// parent's frame over the rest stays the parent's to paint.
TEST_F(Painting, AChildReachingUnderTheFrameLeavesItToTheParent) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND framed = Child(top, Bounds(20, 20, 100, 100), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER);
    HWND inner = Child(framed, Bounds(0, 0, 150, 150));
    Paint(inner, Green);
    ProcessPendingMessages();
    TRect window, client;
    GetWindowRect(framed, &window);
    GetClientRect(framed, &client);
    ASSERT_LT(client.Width(), window.Width());
    HDC dc = GetWindowDC(framed);
    HBRUSH blue = CreateSolidBrush(Blue);
    // A window DC covers frame and client area together, with its origin at the window's corner.
    // The style clips the child, so of this fill just the frame is seen.
    FillRect(dc, Rect(0, 0, window.Width(), window.Height()), blue);
    DeleteObject(blue);
    ReleaseDC(framed, dc);
    EXPECT_EQ(At(20, 20), Blue) << "the frame's top-left corner";
    EXPECT_EQ(At(20 + 99, 20 + 99), Blue) << "the frame's bottom-right corner, over the child";
    EXPECT_EQ(At(20 + 50, 20 + 50), Green) << "the child inside the client area";
}

TEST_F(Painting, WindowRegionsShapeWhatIsPainted) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND round = Child(top, Bounds(50, 50, 100, 100));
    // The region is in the child's own coordinates. The point (52, 52) lies in the window's box
    // but about 68 from the centre at (100, 100), outside the radius of 50.
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), false);
    Paint(top, Grey);
    Paint(round, Red);
    ProcessPendingMessages();
    EXPECT_EQ(At(100, 100), Red);
    EXPECT_EQ(At(52, 52), Grey);
    // A shaped top-level window shows what is beneath outside its shape.
    HWND under = Top(Bounds(300, 0, 100, 100));
    HWND shaped = Top(Bounds(300, 0, 100, 100));
    Paint(under, Blue);
    Paint(shaped, Green);
    // Cut to its left 50 columns: x 310 is column 10, inside, and 390 is column 90, where the
    // window below shows.
    SetWindowRgn(shaped, CreateRectRgn(0, 0, 50, 100), true);
    ProcessPendingMessages();
    EXPECT_EQ(At(310, 50), Green);
    EXPECT_EQ(At(390, 50), Blue);
}

TEST_F(Painting, ScrollingMovesPixelsAndInvalidatesWhatItUncovers) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    Paint(w, Grey);
    ProcessPendingMessages();
    HDC dc = GetDC(w);
    HBRUSH red = CreateSolidBrush(Red);
    // Drawn directly and not by the window's painting, which gives grey, so a repaint wipes the
    // red out while a moved pixel keeps it.
    FillRect(dc, Rect(0, 0, 100, 10), red);  // a red band at the top
    DeleteObject(red);
    ReleaseDC(w, dc);
    // A pending invalid area travels with the pixels.
    const TRect pending{0, 50, 10, 60};
    InvalidateRect(w, &pending, false);
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    TRect uncoveredRect;
    // With dy = 20 the band goes from rows 0-10 to 20-30 and the pending area from 50-60 to 70-80;
    // rows 0-20 are uncovered, one rectangle, hence SIMPLEREGION.
    EXPECT_EQ(ScrollWindowEx(w, 0, 20, nullptr, nullptr, uncovered, &uncoveredRect, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(uncoveredRect, Rect(0, 0, 100, 20));
    EXPECT_EQ(At(50, 25), Red);  // the band moved down
    EXPECT_EQ(At(50, 45), Grey);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(w, update, false);
    EXPECT_TRUE(PtInRegion(update, 50, 10));  // uncovered
    EXPECT_TRUE(PtInRegion(update, 5, 75));   // moved along
    EXPECT_FALSE(PtInRegion(update, 5, 55));
    DeleteObject(update);
    DeleteObject(uncovered);
    ProcessPendingMessages();
    EXPECT_EQ(At(50, 5), Grey);  // repainted
}

TEST_F(Painting, ScrollingWithinARectangleLeavesTheRestAlone) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    Paint(w, Grey);
    ProcessPendingMessages();
    HDC dc = GetDC(w);
    HBRUSH blue = CreateSolidBrush(Blue);
    FillRect(dc, Rect(40, 0, 60, 100), blue);  // a blue column
    DeleteObject(blue);
    ReleaseDC(w, dc);
    const TRect part{0, 0, 100, 50};
    TRect uncoveredRect;
    // The column at 40 to 60 goes to 70 to 90, and column 45 gets what stood at 15. The clip ends
    // at row 50, so the rows below stay.
    ScrollWindowEx(w, 30, 0, &part, &part, nullptr, &uncoveredRect, 0);
    EXPECT_EQ(uncoveredRect, Rect(0, 0, 30, 50));
    EXPECT_EQ(At(75, 25), Blue);  // moved in the upper half
    EXPECT_EQ(At(45, 25), Grey);
    EXPECT_EQ(At(45, 75), Blue);                     // the lower half stayed
    EXPECT_FALSE(GetUpdateRect(w, nullptr, false));  // SW_INVALIDATE not asked for
}

// Every pixel lands where the move puts it, whatever cuts the area: a
// window's frame, its place inside its top-level window, a child over the
// area or beside it, a scroll rectangle and a clip that overlap in part, a
// move along either axis, both, or past the area's end; and what the move
// uncovers is what the scroll reports.
TEST_F(Painting, ScrollingMovesEveryPixelWhereTheMoveSays) {
    struct TCase {
        const char* Name;
        DWORD Style;  // of the scrolled window, which sits at (7, 5) in its top-level window when a child
        bool AsChild;
        TRect Cover;   // a child of the scrolled window; empty for none
        TRect Scroll;  // empty: the whole client area
        TRect Clip;    // empty: the whole client area
        int Dx;
        int Dy;
    };
    const TRect none{};
    // Two rows test the limit: moved down by 45, rows 0 to 4 of 50 land in 45 to 49 and the rest
    // fall off; moved by -80, none of the 70 columns is left and the whole area is uncovered.
    const TCase cases[] = {
        {"whole rows up", WS_POPUP | WS_VISIBLE, false, none, none, none, 0, -3},
        {"whole rows down", WS_POPUP | WS_VISIBLE, false, none, none, none, 0, 5},
        {"left", WS_POPUP | WS_VISIBLE, false, none, none, none, -7, 0},
        {"right", WS_POPUP | WS_VISIBLE, false, none, none, none, 4, 0},
        {"both ways", WS_POPUP | WS_VISIBLE, false, none, none, none, 3, -2},
        {"nearly past the end", WS_POPUP | WS_VISIBLE, false, none, none, none, 0, 45},
        {"past the end", WS_POPUP | WS_VISIBLE, false, none, none, none, -80, 0},
        {"part of the rows", WS_POPUP | WS_VISIBLE, false, none, Rect(4, 6, 50, 30), none, 0, -4},
        {"part onto the rest", WS_POPUP | WS_VISIBLE, false, none, Rect(4, 6, 50, 30), Rect(0, 0, 60, 40), 2, 6},
        {"overlapping clip", WS_POPUP | WS_VISIBLE, false, none, Rect(10, 0, 60, 30), Rect(0, 8, 40, 40), -3, 5},
        {"framed", WS_POPUP | WS_VISIBLE | WS_BORDER, false, none, none, none, 0, -6},
        {"inside its top-level", WS_CHILD | WS_VISIBLE, true, none, Rect(0, 2, 60, 38), none, 0, -1},
        {"child over the area", WS_POPUP | WS_VISIBLE, false, Rect(20, 10, 30, 20), none, none, 0, -4},
        {"child beside the clip", WS_POPUP | WS_VISIBLE, false, Rect(50, 0, 60, 40), Rect(0, 0, 45, 40),
         Rect(0, 0, 45, 40), 0, 3},
    };
    // Within 70 by 50 pixels x * 3 stays at 207 or less and y * 5 at 245 or less, so no two pixels
    // share a colour and a misplaced one shows.
    auto pattern = [](int x, int y) { return RGB(x * 3, y * 5, (x * 7 + y * 13) & 0xFF); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        HWND top = Top(Bounds(0, 0, 80, 60));
        HWND w = c.AsChild ? Child(top, Bounds(7, 5, 60, 40), c.Style) : Top(Bounds(0, 0, 70, 50), c.Style);
        if (!IsRectEmpty(c.Cover)) Child(w, Bounds(c.Cover.Left, c.Cover.Top, c.Cover.Width(), c.Cover.Height()));
        Settle();
        TRect client;
        GetClientRect(w, &client);
        HDC dc = GetDC(w);
        for (int y = 0; y < client.Bottom; ++y)
            for (int x = 0; x < client.Right; ++x) SetPixel(dc, x, y, pattern(x, y));
        ReleaseDC(w, dc);
        const TRect scroll = IsRectEmpty(c.Scroll) ? client : c.Scroll;
        const TRect clip = IsRectEmpty(c.Clip) ? client : c.Clip;
        HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
        TRect uncoveredRect;
        // With flags 0 the uncovered part is reported but not made invalid, so no repaint can
        // touch the pattern before it is read back.
        ScrollWindowEx(w, c.Dx, c.Dy, IsRectEmpty(c.Scroll) ? nullptr : &c.Scroll,
                       IsRectEmpty(c.Clip) ? nullptr : &c.Clip, uncovered, &uncoveredRect, 0);
        // Where the scroll may write: in the client area and the clip, off the covering child.
        // Where it may read needs the scroll rectangle besides, so a pixel can move out of the
        // scroll rectangle but not into it from outside.
        auto inArea = [&](int x, int y) {
            const TPoint p{x, y};
            return PtInRect(client, p) && PtInRect(clip, p) && !PtInRect(c.Cover, p);
        };
        auto readable = [&](int x, int y) { return inArea(x, y) && PtInRect(scroll, TPoint{x, y}); };
        TRect expectedUncovered{};
        int wrongPixels = 0, wrongUncovered = 0;
        dc = GetDC(w);
        for (int y = 0; y < client.Bottom; ++y)
            for (int x = 0; x < client.Right; ++x) {
                // A pixel is moved when it may be written and its source may be read. A pixel that
                // could be a source but gets nothing itself is uncovered, and the union of those
                // gives the expected rectangle.
                const bool moved = inArea(x, y) && readable(x - c.Dx, y - c.Dy);
                if (readable(x, y) && !moved) UnionRect(expectedUncovered, expectedUncovered, Rect(x, y, x + 1, y + 1));
                if (PtInRect(c.Cover, TPoint{x, y})) continue;
                const COLORREF expected = moved ? pattern(x - c.Dx, y - c.Dy) : pattern(x, y);
                // The counter goes up for each wrong pixel but the first three alone are reported,
                // so that one wrong row does not flood the output.
                if (PtInRegion(uncovered, x, y) != (readable(x, y) && !moved) && wrongUncovered++ < 3)
                    ADD_FAILURE() << "uncovered " << x << "," << y;
                if (GetPixel(dc, x, y) != expected && wrongPixels++ < 3) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        ReleaseDC(w, dc);
        EXPECT_EQ(wrongPixels, 0);
        EXPECT_EQ(wrongUncovered, 0);
        EXPECT_EQ(uncoveredRect, expectedUncovered);
        DeleteObject(uncovered);
        DestroyWindow(w);
        DestroyWindow(top);
    }
}

TEST_F(Painting, ScrollingChildrenMovesThem) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND child = Child(top, Bounds(10, 10, 20, 20));
    Settle();
    // ScrollWindow takes the children along: (10, 10) plus (5, 7) is (15, 17). Top sits at (0, 0)
    // without a border, so client and screen coordinates agree.
    ScrollWindow(top, 5, 7, nullptr, nullptr);
    TRect r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r, Bounds(15, 17, 20, 20));
    EXPECT_EQ(Sent(WM_MOVE).size(), 1u);
}

// In a window that clips its children, the children that a scroll leaves
// in the client area paint afresh; those it takes out of it wait until one
// brings them back.
TEST_F(Painting, ScrollingRepaintsOnlyTheChildrenLeftInSight) {
    HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND leaving = Child(top, Bounds(0, 10, 50, 50));
    HWND coming = Child(top, Bounds(0, 300, 50, 50));
    Paint(coming, Green);
    Settle();
    // Moved up by 150, leaving spans rows -140 to -90 and is out of sight, while coming goes from
    // 300 to 150 and shows down to row 200.
    ScrollWindow(top, 0, -150, nullptr, nullptr);
    ProcessPendingMessages();
    EXPECT_TRUE(MessagesOf(leaving, {WM_PAINT}).empty());
    EXPECT_EQ(MessagesOf(coming, {WM_PAINT}).size(), 1u);
    EXPECT_EQ(At(25, 175), Green);
    Log().clear();
    ScrollWindow(top, 0, 150, nullptr, nullptr);
    ProcessPendingMessages();
    EXPECT_EQ(MessagesOf(leaving, {WM_PAINT}).size(), 1u);
}

TEST_F(Painting, RedrawWindowFlags) {
    HWND w = Top(Bounds(0, 0, 100, 100), WS_POPUP | WS_BORDER | WS_VISIBLE);
    Settle();
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    // WM_PAINT stands first because the frame and the erasing are handled within it. No queue is
    // read here, as RDW_UPDATENOW paints before the call returns.
    EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
    Log().clear();
    // Asks for a WM_PAINT with nothing invalid, so neither frame nor background follows.
    RedrawWindow(w, nullptr, nullptr, RDW_INTERNALPAINT);
    ProcessPendingMessages();
    EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT}));
    Log().clear();
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_ERASEBKGND}));
    EXPECT_TRUE(GetUpdateRect(w, nullptr, false));  // still to paint
    RedrawWindow(w, nullptr, nullptr, RDW_VALIDATE);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, false));
    // UpdateWindow paints at once, only when something is invalid.
    Log().clear();
    UpdateWindow(w);
    EXPECT_TRUE(Log().empty());
    InvalidateRect(w, nullptr, false);
    UpdateWindow(w);
    EXPECT_EQ(MessagesOf(w, {WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(Painting, AWindowThatNeverValidatesIsNotAskedForever) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    // Returns without validating, so the area stays invalid; the call below must still come to an
    // end after one request.
    Answer(w, WM_PAINT, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
    Log().clear();
    ProcessPendingMessages();
    EXPECT_EQ(Sent(WM_PAINT).size(), 1u);
}

// A handler that validates its client area without BeginPaint while the frame
// is invalid: the frame is painted after the client, once, and the queue
// moves on to the timers instead of repeating WM_PAINT.
TEST_F(Painting, ValidatingWithoutBeginPaintStillPaintsTheFrameOnce) {
    HWND w = Top(Bounds(0, 0, 100, 100), WS_POPUP | WS_BORDER | WS_VISIBLE);
    Settle();
    Answer(w, WM_PAINT, [](HWND h, WPARAM, LPARAM) {
        ValidateRect(h, nullptr);
        return LRESULT(0);
    });
    SetTimer(w, 1, 10);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // The timer is due from here on, but paint ranks above it, so WM_TIMER can come through only
    // when no further WM_PAINT is offered.
    Advance(20);
    ProcessPendingMessages();
    EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_NCPAINT, WM_TIMER}), (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_TIMER}));
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // The same through UpdateWindow.
    Log().clear();
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    UpdateWindow(w);
    EXPECT_EQ(MessagesOf(w, {WM_PAINT, WM_NCPAINT}), (std::vector<UINT>{WM_PAINT, WM_NCPAINT}));
    EXPECT_FALSE(PeekMessage(&m, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    KillTimer(w, 1);
}

TEST_F(Painting, PaintedWindowsArePresentedAndTheScreenCanBeSaved) {
    // Replaced before the windows are made, so that the screen size and the present count below
    // are those of this one small monitor.
    Screen = &UseHeadlessBackend({TMonitor{{0, 0, 320, 200}, {0, 0, 320, 200}, true}});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    HWND w = Top(Bounds(10, 10, 200, 120), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowText(w, "Headless");
    HWND child = Child(w, Bounds(10, 10, 40, 30));
    HWND bars = Child(w, Bounds(70, 10, 100, 60), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    Paint(w, Grey);
    Paint(child, Green);
    Paint(bars, Blue);
    const int before = Screen->PresentCount();
    ProcessPendingMessages();
    EXPECT_GT(Screen->PresentCount(), before);
    const String screenFile = OutputFile("windows_screen.png");
    const String childFile = OutputFile("windows_child.png");
    Screen->SaveScreenPng(screenFile);
    Screen->SaveWindowPng(child, childFile);
    EXPECT_GT(std::filesystem::file_size(screenFile), 0u);
    EXPECT_GT(std::filesystem::file_size(childFile), 0u);
    // The bitmap belongs to the caller, who deletes it.
    HBITMAP shot = Screen->CaptureScreen();
    ASSERT_NE(shot, nullptr);
    DeleteObject(shot);
}

TEST_F(Painting, WindowsGiveBackEveryDrawingHandle) {
    // Counted before the first window, so that whatever the windows, their DCs, regions and
    // scrolling take must be back once top is destroyed.
    const int before = GdiHandleCount();
    HWND top = Top(Bounds(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
    HWND child = Child(top, Bounds(10, 10, 50, 50));
    Paint(top, Grey);
    Paint(child, Red);
    SetWindowRgn(child, CreateEllipticRgn(0, 0, 50, 50), true);
    ProcessPendingMessages();
    HDC forgotten = GetDC(child);  // never released: the window takes it along
    ASSERT_NE(forgotten, nullptr);
    ScrollWindowEx(top, 0, 5, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_SCROLLCHILDREN);
    SetWindowPos(top, nullptr, 5, 5, 300, 250, SWP_NOZORDER | SWP_NOACTIVATE);
    ProcessPendingMessages();
    DestroyWindow(top);
    EXPECT_EQ(GdiHandleCount(), before);
}

TEST_F(Painting, TheScreenDcMeasuresWithoutAWindow) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    TSize size;
    EXPECT_TRUE(GetTextExtentPoint32(dc, "Hg", &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    // The first release gave the DC up, so the second finds nothing to release and answers 0.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
}

}  // namespace
