// Windows coming and going: the messages and their order, handles that
// outlive their windows, the tree and the values a window keeps.
#include <cstring>

#include "platform/graphics/bitmap_surface.h"
#include "window_fixture.h"

namespace {

class WindowLife : public TWindowTest {};

// The order the window system sends its messages in; component code relies on it.
TEST_F(WindowLife, CreatingAVisibleTopLevelWindowSendsItsMessagesInOrder) {
    // All of these messages are sent before CreateWindowEx returns, so the log is read without
    // pumping the queue. WM_WINDOWPOSCHANGED comes last because activation happens inside the
    // position change that shows the window.
    HWND w = Top(Bounds(100, 100, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(w);
    const std::vector<UINT> expected = {
        WM_GETMINMAXINFO,    WM_NCCREATE,          WM_NCCALCSIZE, WM_CREATE,   WM_SIZE, WM_MOVE,  // creation
        WM_SHOWWINDOW,       WM_WINDOWPOSCHANGING,                                                // showing
        WM_ACTIVATEAPP,      WM_NCACTIVATE,        WM_ACTIVATE,   WM_SETFOCUS,                    // activation
        WM_WINDOWPOSCHANGED,
    };
    // No filter is given, so a single extra message fails the test as surely as a missing one.
    EXPECT_EQ(MessagesOf(w), expected);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);

    // The first paint comes from the queue: frame, background, client.
    Log().clear();
    ProcessPendingMessages();
    // WM_PAINT stands first because the log is written on entry; the other two are sent while it
    // is being handled.
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
}

TEST_F(WindowLife, CreationCarriesItsParametersAndSizes) {
    int param = 42;
    void* seen = nullptr;
    // The answer is set for any window, since the handle is not known to the test until creation
    // has returned, and WM_CREATE comes before that.
    Answer(nullptr, WM_CREATE, [&](HWND, WPARAM, LPARAM l) {
        seen = reinterpret_cast<CREATESTRUCT*>(l)->lpCreateParams;
        return LRESULT(0);
    });
    HWND w = CreateWindowEx(WS_EX_CLIENTEDGE, PlainClass, "Caption", WS_POPUP | WS_BORDER, 10, 20, 100, 50, nullptr, 0,
                            &param);
    ASSERT_TRUE(w);
    EXPECT_EQ(seen, &param);
    EXPECT_EQ(GetWindowText(w), "Caption");
    // Border 1 and client edge 2 on each side.
    TRect client, window;
    GetClientRect(w, &client);
    GetWindowRect(w, &window);
    // Each side loses 1 + 2 = 3 pixels, so 100 by 50 leaves 94 by 44 for the client area.
    EXPECT_EQ(client, Rect(0, 0, 94, 44));
    EXPECT_EQ(window, Rect(10, 20, 110, 70));
    const auto sizes = Sent(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].LParam, MAKELPARAM(94, 44));
    const auto moves = Sent(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The window's corner at 10,20 plus 3 pixels of frame gives 13,23.
    EXPECT_EQ(LParamToPoint(moves[0].LParam), Point(13, 23));  // the client origin
}

TEST_F(WindowLife, RefusedCreationLeavesNoWindow) {
    struct TCase {
        UINT Message;
        LRESULT Answer;
        std::vector<UINT> Tail;  // what the refused window still hears
    };
    const TCase cases[] = {
        {WM_NCCREATE, 0, {WM_NCCREATE, WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const TCase& c : cases) {
        Log().clear();
        // The answer refers to this pass's case, and is taken back at the end of the same pass.
        Answer(nullptr, c.Message, [&](HWND, WPARAM, LPARAM) { return c.Answer; });
        HWND w = Top(Bounds(0, 0, 50, 50));
        EXPECT_EQ(w, nullptr) << c.Message;
        ASSERT_FALSE(Log().empty());
        // Creation returned null, so the handle is taken from the last message logged, the refused
        // window's own WM_NCDESTROY.
        const HWND refused = Log().back().Window;
        EXPECT_FALSE(IsWindow(refused));
        std::vector<UINT> heard = MessagesOf(refused);
        // Cuts off whatever came before the refusal, so that only the tail is compared. For
        // WM_CREATE that keeps the last three messages.
        heard.erase(heard.begin(), heard.end() - long(c.Tail.size()));
        EXPECT_EQ(heard, c.Tail) << c.Message;
        // Left in place, the refusal of WM_NCCREATE would stop the next case's window before it
        // ever got to WM_CREATE.
        Unanswer(nullptr, c.Message);
    }
}

TEST_F(WindowLife, BadClassOrMissingParentIsNoWindow) {
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr), nullptr);
    // A child needs a living parent: null will not do, and neither will a handle that belongs to
    // no window.
    EXPECT_EQ(CreateWindowEx(0, PlainClass, "", WS_CHILD, 0, 0, 10, 10, nullptr), nullptr);
    EXPECT_EQ(CreateWindowEx(0, PlainClass, "", WS_CHILD, 0, 0, 10, 10, reinterpret_cast<HWND>(0x12345)), nullptr);
}

TEST_F(WindowLife, DestroyingGoesParentsFirstThenFreesChildrenFirst) {
    HWND top = Top(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE);
    HWND child = Child(top, Bounds(10, 10, 50, 50));
    HWND grandchild = Child(child, Bounds(1, 1, 10, 10));
    // The last argument makes top the owner, not the parent: this window lies on the desktop
    // beside top but is destroyed with it.
    HWND owned = Top(Bounds(300, 0, 50, 50), WS_POPUP | WS_VISIBLE, 0, top);
    Settle();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    // Reads the whole log rather than MessagesOf, because the order between different windows is
    // what matters here.
    for (const TLogged& l : Log())
        if (l.Message == WM_DESTROY || l.Message == WM_NCDESTROY) order.push_back({l.Window, l.Message});
    // WM_DESTROY runs down the tree, so a parent hears it while its children still exist.
    // WM_NCDESTROY runs back up, so a window hears its last message after all below it are
    // finished.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {owned, WM_DESTROY},        {owned, WM_NCDESTROY},  // owned windows go first
        {top, WM_DESTROY},          {child, WM_DESTROY},   {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowLife, ADestroyedHandleFailsHarmlessly) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    ASSERT_TRUE(DestroyWindow(w));
    TRect r;
    // From here on each call gets the dead handle and must report failure in its own way: false,
    // null, 0 or an empty string, without a crash.
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(SendMessage(w, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessage(w, WM_USER, 1, 2));
    EXPECT_FALSE(GetWindowRect(w, &r));
    EXPECT_FALSE(SetWindowPos(w, nullptr, 0, 0, 10, 10, SWP_NOZORDER));
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_FALSE(InvalidateRect(w, nullptr, true));
    EXPECT_EQ(GetDC(w), nullptr);
    EXPECT_EQ(SetFocus(w), nullptr);
    EXPECT_EQ(SetCapture(w), nullptr);
    EXPECT_EQ(GetWindowText(w), "");
    EXPECT_EQ(SetTimer(w, 1, 100), 0u);
    // A new window never gets the old handle back.
    HWND again = Top(Bounds(0, 0, 100, 100));
    EXPECT_NE(again, w);
}

TEST_F(WindowLife, ShowHideSizeMoveAndEnableSendTheirMessages) {
    HWND top = Top(Bounds(0, 0, 300, 300), WS_POPUP | WS_VISIBLE);
    // Made without WS_VISIBLE, so that the first step really shows it.
    HWND w = Child(top, Bounds(10, 10, 100, 100), WS_CHILD);
    Settle();
    // The steps share one window and build on each other, so their order matters: "nothing new"
    // repeats the rectangle that "both" has just set.
    struct TStep {
        const char* What;
        std::function<void()> Do;
        std::vector<UINT> Messages;
    };
    // Painting, activation and other messages are left out, so the steps compare only showing,
    // placing and enabling.
    const std::vector<UINT> watched = {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE,
                                       WM_ENABLE,     WM_NCCALCSIZE};
    // Showing a visible window still runs an empty position change, while hiding a hidden one
    // sends none of the watched messages. WM_NCCALCSIZE comes only when the size changes. The two
    // raw steps go through SetWindowPos, which shows and hides without WM_SHOWWINDOW; that message
    // belongs to ShowWindow.
    const TStep steps[] = {
        {"show", [&] { ShowWindow(w, SW_SHOW); }, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"show again", [&] { ShowWindow(w, SW_SHOW); }, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"size",
         [&] { SetWindowPos(w, nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER); },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"move",
         [&] { SetWindowPos(w, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"both",
         [&] { SetWindowPos(w, nullptr, 1, 2, 3, 4, SWP_NOZORDER | SWP_NOACTIVATE); },
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}},
        {"nothing new",
         [&] { SetWindowPos(w, nullptr, 1, 2, 3, 4, SWP_NOZORDER | SWP_NOACTIVATE); },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"disable", [&] { EnableWindow(w, false); }, {WM_ENABLE}},
        {"disable again", [&] { EnableWindow(w, false); }, {}},
        {"hide (raw 0x97)",
         [&] { SetWindowPos(w, nullptr, 0, 0, 0, 0, 0x97); },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"show (raw 0x57)",
         [&] { SetWindowPos(w, nullptr, 0, 0, 0, 0, 0x57); },
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"hide", [&] { ShowWindow(w, SW_HIDE); }, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
        {"hide again", [&] { ShowWindow(w, SW_HIDE); }, {}},
    };
    for (const TStep& s : steps) {
        Log().clear();
        s.Do();
        EXPECT_EQ(MessagesOf(w, watched), s.Messages) << s.What;
    }
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(IsWindowEnabled(w));
    TRect r;
    GetWindowRect(w, &r);
    // The place set by "both" outlives the later hiding and disabling. The parent has no border
    // and lies at 0,0, so the child's screen and parent coordinates agree.
    EXPECT_EQ(r, Bounds(1, 2, 3, 4));
}

TEST_F(WindowLife, WindowPosChangingCanChangeTheRequest) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    // The structure is edited in place and its new values are the ones applied. The width 400 is
    // cut to 150, the height 120 passes, and SWP_NOMOVE drops the move to 40,40. The flag is added
    // with |= to keep the caller's own flags.
    Answer(w, WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM l) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(l);
        pos->cx = std::min(pos->cx, 150);
        pos->flags |= SWP_NOMOVE;
        return LRESULT(0);
    });
    SetWindowPos(w, nullptr, 40, 40, 400, 120, SWP_NOZORDER);
    TRect r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, Bounds(0, 0, 150, 120));
}

TEST_F(WindowLife, ChildrenAreOrderedAndFound) {
    HWND top = Top(Bounds(0, 0, 200, 200));
    HWND a = Child(top, Bounds(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, 1);
    HWND b = Child(top, Bounds(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, 2);
    HWND c = Child(top, Bounds(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, 3);
    // New children go on top.
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    // GW_HWNDNEXT walks downwards, from the topmost child to the lowest.
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), c);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);

    // After is the window to be placed directly below, or one of the special places. Each move
    // starts from the order the one before left: {c, a} takes c, b, a to b, a, c.
    struct TMove {
        HWND Window;
        HWND After;
        std::vector<HWND> Order;
    };
    const TMove moves[] = {
        {c, HWND_BOTTOM, {b, a, c}},
        {c, HWND_TOP, {c, b, a}},
        {c, a, {b, a, c}},
        {a, HWND_TOP, {a, b, c}},
    };
    for (const TMove& m : moves) {
        SetWindowPos(m.Window, m.After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        std::vector<HWND> order;
        for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
        EXPECT_EQ(order, m.Order);
    }
    std::vector<HWND> all;
    // Enumeration follows the same top-down order, here the one left by the last move. Returning
    // true asks for the next child.
    EnumChildWindows(top, [&](HWND h) {
        all.push_back(h);
        return true;
    });
    EXPECT_EQ(all, (std::vector<HWND>{a, b, c}));
    EXPECT_EQ(GetParent(a), top);
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_FALSE(IsChild(a, top));
    EXPECT_EQ(GetAncestor(a, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    // The id handed to Child at creation is what GWL_ID reads back.
    EXPECT_EQ(GetWindowLongPtr(b, GWL_ID), 2);
}

TEST_F(WindowLife, TopmostWindowsStayAboveTheOthers) {
    HWND plain = Top(Bounds(0, 0, 10, 10));
    HWND topmost = Top(Bounds(0, 0, 10, 10), WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    // Made last, yet it lands below the topmost window: a new plain window goes only to the top of
    // the plain ones.
    HWND later = Top(Bounds(0, 0, 10, 10));
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), later);
    // Joining the topmost group puts plain above the window already in it.
    SetWindowPos(plain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(nullptr), plain);
    EXPECT_TRUE(GetWindowLongPtr(plain, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Leaving the group puts plain at the head of the ordinary windows, directly under topmost and
    // so above later.
    SetWindowPos(plain, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), plain);
}

TEST_F(WindowLife, SetParentMovesAWindowBetweenTreeAndTopLevel) {
    HWND a = Top(Bounds(0, 0, 200, 200));
    HWND b = Top(Bounds(300, 300, 200, 200));
    HWND w = Child(a, Bounds(10, 20, 30, 40));
    // SetParent returns the parent the window had before, which is how each step here checks the
    // one before it.
    EXPECT_EQ(SetParent(w, b), a);
    EXPECT_EQ(GetParent(w), b);
    TRect r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, Bounds(310, 320, 30, 40));  // same place in the new parent
    // A null parent means the desktop. The stored 10,20 is kept but now counts from the screen's
    // corner, so the window moves from 310,320 to 10,20.
    EXPECT_EQ(SetParent(w, nullptr), b);
    EXPECT_EQ(GetAncestor(w, GA_PARENT), GetDesktopWindow());
    // As a top-level window it now has a buffer to draw into.
    EXPECT_NE(WindowBuffer(w), nullptr);
    GetWindowRect(w, &r);
    EXPECT_EQ(r, Bounds(10, 20, 30, 40));
    // No loops.
    HWND inner = Child(w, Bounds(0, 0, 5, 5));
    // The new parent lies inside the window itself. The call returns null and leaves the tree as
    // it was.
    EXPECT_EQ(SetParent(w, inner), nullptr);
    EXPECT_EQ(GetParent(inner), w);
}

TEST_F(WindowLife, AWindowOfAClosedOnesSizeGetsItsBufferBackCleared) {
    HWND first = Top(Bounds(0, 0, 40, 30), WS_POPUP);
    HBITMAP buffer = WindowBuffer(first);
    const TSurfacePixels used = GetSurfacePixels(buffer);
    ASSERT_EQ(used.Width, 40);
    // Fills every byte, row padding included, so that any pixel left uncleared would show up
    // below.
    std::memset(used.Bits, 0xFF, size_t(used.Stride) * used.Height);
    DestroyWindow(first);
    HWND second = Top(Bounds(0, 0, 40, 30), WS_POPUP);
    // The same handle comes back, so the buffer was reused and not merely made alike.
    EXPECT_EQ(WindowBuffer(second), buffer);
    const TSurfacePixels fresh = GetSurfacePixels(WindowBuffer(second));
    // Rows are reached through Stride, which may be wider than the pixels. ASSERT stops at the
    // first bad pixel instead of reporting up to 1200 of them.
    for (int y = 0; y < fresh.Height; ++y)
        for (int x = 0; x < fresh.Width; ++x)
            ASSERT_EQ(reinterpret_cast<const uint32_t*>(fresh.Bits + y * fresh.Stride)[x], 0u) << x << "," << y;
    // Another size is a buffer of its own.
    HWND other = Top(Bounds(0, 0, 41, 30), WS_POPUP);
    EXPECT_NE(WindowBuffer(other), buffer);
    EXPECT_EQ(GetSurfacePixels(WindowBuffer(other)).Width, 41);
}

TEST_F(WindowLife, SubclassingChainsProceduresAndRestores) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    // These are static because a lambda must capture nothing to turn into a plain WNDPROC. They
    // outlast the test, hence the clear below.
    static std::vector<String> calls;
    static WNDPROC firstPrevious, secondPrevious;
    calls.clear();
    WNDPROC first = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER) calls.push_back("first");
        return CallWindowProc(firstPrevious, h, m, wp, lp);
    };
    // Setting the procedure returns the one it replaces, and the new one must pass messages on to
    // it.
    firstPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(first)));
    // A method bound as a procedure, put in front of the first one.
    WNDPROC second = MakeObjectInstance(TWndMethod([&](TMessage& m) {
        if (m.Msg == WM_USER) calls.push_back("second " + std::to_string(m.WParamHi()));
        // The added 1 proves that the result travelled back through this procedure.
        m.Result = CallWindowProc(secondPrevious, w, m.Msg, m.WParam, m.LParam) + 1;
    }));
    secondPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(second)));
    EXPECT_EQ(secondPrevious, first);
    // This answer lives in the class procedure, at the far end of the chain.
    Answer(w, WM_USER, [](HWND, WPARAM, LPARAM) { return LRESULT(10); });
    Log().clear();
    // The call runs second, first, then the class procedure. That one returns 10, first passes it
    // on, and second makes it 11. The high word 7 comes back in the text "second 7".
    EXPECT_EQ(SendMessage(w, WM_USER, MAKEWPARAM(0, 7), 0), 11);
    EXPECT_EQ(calls, (std::vector<String>{"second 7", "first"}));
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_USER}));  // the class procedure last
    // Restoring in reverse order takes the procedures out again.
    SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(secondPrevious));
    SetWindowLongPtr(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(firstPrevious));
    // Freed only once the window no longer uses it; until then any message would still go through
    // it.
    FreeObjectInstance(second);
    calls.clear();
    // Plain 10 again: the class procedure answers alone, with no 1 added.
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 10);
    EXPECT_TRUE(calls.empty());
    // A freed instance is never jumped to.
    EXPECT_EQ(CallWindowProc(second, w, WM_USER, 0, 0), 0);
}

TEST_F(WindowLife, UtilityWindowsHandTheirMessagesToAMethod) {
    std::vector<UINT> heard;
    HWND util = AllocateHWnd(TWndMethod([&](TMessage& m) {
        // Messages below WM_USER are not recorded, so those of the window's own creation cannot
        // disturb the list.
        if (m.Msg >= WM_USER) heard.push_back(m.Msg);
        // What is put in Result is what SendMessage returns to its caller.
        if (m.Msg == WM_USER + 1) m.Result = 5;
        else m.Result = DefWindowProc(nullptr, m.Msg, m.WParam, m.LParam);
    }));
    ASSERT_TRUE(util);
    EXPECT_FALSE(IsWindowVisible(util));
    EXPECT_EQ(SendMessage(util, WM_USER + 1, 0, 0), 5);
    // A posted message waits in the queue and reaches the method only when the queue is pumped;
    // the sent one above arrived at once.
    PostMessage(util, WM_USER + 2, 0, 0);
    ProcessPendingMessages();
    EXPECT_EQ(heard, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    DeallocateHWnd(util);
    EXPECT_FALSE(IsWindow(util));
}

TEST_F(WindowLife, WindowLongsKeepTheirValues) {
    HWND w = Top(Bounds(0, 0, 50, 50), WS_POPUP);
    // Returns the value held before, which is 0 for a window that has had none set.
    EXPECT_EQ(SetWindowLongPtr(w, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(w, GWL_USERDATA), 1234);
    Log().clear();
    const LONG_PTR old = SetWindowLongPtr(w, GWL_STYLE, WS_POPUP | WS_BORDER);
    // Compared as 32 bits, because WS_POPUP is the top bit and could be sign-extended in a wider
    // signed value.
    EXPECT_EQ(DWORD(old), DWORD(WS_POPUP));
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(DWORD(GetWindowLongPtr(w, GWL_STYLE)), DWORD(WS_POPUP | WS_BORDER));
    // The frame follows only when asked.
    TRect client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.Width(), 50);
    // Nothing moves or changes size; SWP_FRAMECHANGED alone has the frame measured again. The
    // border takes 1 pixel on each side, so 50 becomes 48.
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    GetClientRect(w, &client);
    EXPECT_EQ(client.Width(), 48);
    // An index the window does not know reads as 0.
    EXPECT_EQ(GetWindowLongPtr(w, 12345), 0);
    EXPECT_EQ(GetClassName(w), PlainClass);
}

TEST_F(WindowLife, TextGoesThroughTheWindowProcedure) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    EXPECT_TRUE(SetWindowText(w, "Grüße"));
    EXPECT_EQ(GetWindowText(w), "Grüße");
    // A buffer too small never ends in half a character.
    char buffer[4];
    // Four bytes leave room for three and the terminating null. "ü" takes two bytes in UTF-8, so a
    // third byte would be half of it, and the text stops after "Gr". The result counts bytes
    // without the null.
    EXPECT_EQ(SendMessage(w, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "Gr");
}

TEST_F(WindowLife, MinimizeMaximizeAndRestoreKeepTheNormalPlace) {
    HWND w = Top(Bounds(100, 100, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Settle();
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    TRect r;
    GetWindowRect(w, &r);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // The frame hangs over each edge of the 1920 by 1080 screen, so that the inside fills it.
    EXPECT_EQ(r, Rect(-frame, -frame, 1920 + frame, 1080 + frame));
    auto sizes = Sent(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().WParam, SIZE_MAXIMIZED);
    // Cleared so that the last WM_SIZE read next can only come from minimizing.
    Log().clear();
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_FALSE(IsZoomed(w));
    sizes = Sent(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().WParam, SIZE_MINIMIZED);
    // A single restore leads from minimized straight to the first rectangle, although the window
    // was maximized in between.
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    GetWindowRect(w, &r);
    EXPECT_EQ(r, Bounds(100, 100, 300, 200));
}

TEST_F(WindowLife, CloseDestroysByDefault) {
    HWND w = Top(Bounds(0, 0, 50, 50));
    // The system command takes the long way round: the default procedure turns it into a close,
    // and the default close destroys the window.
    SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(w));
    HWND kept = Top(Bounds(0, 0, 50, 50));
    // Answering WM_CLOSE keeps it from DefWindowProc, which does the destroying, so a window can
    // refuse to close.
    Answer(kept, WM_CLOSE, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
    SendMessage(kept, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(kept));
}

TEST_F(WindowLife, CoordinatesMapBetweenWindowsAndTheScreen) {
    HWND top = Top(Bounds(100, 50, 300, 300), WS_POPUP | WS_BORDER | WS_VISIBLE);
    HWND child = Child(top, Bounds(10, 20, 100, 100));
    TPoint p{5, 5};
    ClientToScreen(child, &p);
    // Adds up the parent's corner, its 1 pixel border, the child's place and the point itself,
    // giving 116,76.
    EXPECT_EQ(p, Point(100 + 1 + 10 + 5, 50 + 1 + 20 + 5));
    ScreenToClient(top, &p);
    // The client area of top starts at 101,51, so 116,76 becomes 15,25: the child's place plus the
    // point.
    EXPECT_EQ(p, Point(15, 25));
    TRect r{0, 0, 10, 10};
    MapWindowPoints(child, top, &r);
    // Both corners shift by the child's place, so the size stays 10 by 10.
    EXPECT_EQ(r, Bounds(10, 20, 10, 10));
    TRect adjusted{0, 0, 100, 100};
    // Works outwards from a wanted client area to the window around it, so left and top turn
    // negative. The caption adds height at the top only; false means no menu.
    AdjustWindowRectEx(&adjusted, WS_CAPTION | WS_THICKFRAME, false, WS_EX_CLIENTEDGE);
    const int side = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(adjusted, Rect(-side, -side - GetSystemMetrics(SM_CYCAPTION), 100 + side, 100 + side));
}

}  // namespace
