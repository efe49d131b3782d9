// The queue: posted and thread messages, filters, WM_QUIT, the order of
// the kinds of message, registered messages and work from other threads.
#include <cstring>
#include <thread>

#include "platform/rtl/threads.h"
#include "window_fixture.h"

namespace {

class MessageQueue : public TWindowTest {};

// Four posts wait: +1 for a, +2 for b, +3 for a and +4 for the thread. The window filter takes +2
// out of the middle, the range takes +3, and what is left, +1 and +4, still comes oldest first.
TEST_F(MessageQueue, PeekFiltersByWindowAndRangeAndKeepsOrder) {
    HWND a = Top(Bounds(0, 0, 10, 10));
    HWND b = Top(Bounds(0, 0, 10, 10));
    Settle();
    PostMessage(a, WM_USER + 1, 1, 0);
    PostMessage(b, WM_USER + 2, 2, 0);
    PostMessage(a, WM_USER + 3, 3, 0);
    PostMessage(nullptr, WM_USER + 4, 4, 0);
    MSG m;
    // Looking does not take.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 1));
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 2));
    // Both +3 and +4 fall in this range, whose ends are included; the older one is taken.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 4, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 3));
    EXPECT_FALSE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER + 1));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, nullptr);
    EXPECT_EQ(m.wParam, 4u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

// The timer and the invalid area are set up first and the post comes last, yet the post is read
// first and the timer last: the rank of the kinds decides, not their arrival. The quit is read
// after the post and before the key.
TEST_F(MessageQueue, KindsComeInOrderPostedInputQuitPaintTimer) {
    HWND w = Top(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
    Settle();
    SetTimer(w, 1, 10);
    Advance(20);
    InvalidateRect(w, nullptr, false);
    PostQuitMessage(3);
    Screen->KeyDown(VK_SPACE);
    PostMessage(w, WM_USER, 0, 0);
    std::vector<UINT> order;
    MSG m;
    for (int i = 0; i < 5 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        order.push_back(m.message);
        // Nothing is dispatched here, so no handler validates the window; without this the next
        // peek would find WM_PAINT again and the timer would not get its turn.
        if (m.message == WM_PAINT) ValidateRect(w, nullptr);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_QUIT, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

// A quit makes GetMessage return 0, yet the message is still filled in, with the exit code in
// wParam. The post made before it comes first, with 1.
TEST_F(MessageQueue, GetMessageAnswersZeroForQuit) {
    PostMessage(nullptr, WM_USER, 0, 0);
    PostQuitMessage(7);
    MSG m;
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, UINT(WM_USER));
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, UINT(WM_QUIT));
    EXPECT_EQ(m.wParam, 7u);
    // ProcessPendingMessages leaves a quit for the loop that owns it.
    PostQuitMessage(8);
    ProcessPendingMessages();
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.wParam, 8u);
}

TEST_F(MessageQueue, GetMessageWaitsForAnotherThread) {
    HWND w = Top(Bounds(0, 0, 10, 10));
    Settle();
    // If the post lands before GetMessage starts, it is simply found; if after, it must wake the
    // waiting thread. The test holds for either order.
    std::thread poster([w] { PostMessage(w, WM_USER + 9, 9, 0); });
    MSG m;
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), 1);
    poster.join();
    EXPECT_EQ(m.message, UINT(WM_USER + 9));
    EXPECT_EQ(m.hwnd, w);
}

TEST_F(MessageQueue, QueuedWorkOfOtherThreadsRunsWhileTheQueueIsRead) {
    bool ran = false;
    std::thread worker([&] { TThread::Queue(nullptr, [&] { ran = true; }); });
    // Joined before the peek, so the work is surely queued by then; a peek that removes nothing is
    // enough for it to have run.
    worker.join();
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_TRUE(ran);
}

TEST_F(MessageQueue, RegisteredMessagesShareNumbersByName) {
    const UINT master = RegisterWindowMessage("__Qz_MessageMaster__");
    const UINT wheel = RegisterWindowMessage("__Qz_MOUSEWHEELMESSAGE__");
    // Registered messages take numbers from 0xC000 to 0xFFFF, clear of the WM_USER range; 0
    // reports failure, as for the empty name below.
    EXPECT_GE(master, 0xC000u);
    EXPECT_LE(master, 0xFFFFu);
    EXPECT_NE(master, wheel);
    // The name is matched without regard to case, so this spelling gets the number already handed
    // out.
    EXPECT_EQ(RegisterWindowMessage("__QZ_MESSAGEMASTER__"), master);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessageQueue, TranslateTypesCharactersUnderTheShiftState) {
    HWND w = Top(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
    Settle();
    Screen->TypeText("aB1!\n");
    Screen->KeyDown(VK_MENU);
    Screen->KeyDown('X');
    Screen->KeyUp('X');
    Screen->KeyUp(VK_MENU);
    Screen->KeyDown(VK_CONTROL);
    Screen->KeyDown('C');
    ProcessPendingMessages();
    std::vector<std::pair<UINT, WPARAM>> chars;
    for (const TLogged& l : Log())
        if (l.Window == w && (l.Message == WM_CHAR || l.Message == WM_SYSCHAR)) chars.push_back({l.Message, l.WParam});
    // The line feed comes as a carriage return, as the Enter key gives it. Under Alt the character
    // is a WM_SYSCHAR, and under Ctrl the letter C, 0x43, keeps its low five bits: 3.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_CHAR, 'a'}, {WM_CHAR, 'B'}, {WM_CHAR, '1'}, {WM_CHAR, '!'}, {WM_CHAR, '\r'}, {WM_SYSCHAR, 'x'},  // Alt+X
        {WM_CHAR, 3},                                                                                        // Ctrl+C
    };
    EXPECT_EQ(chars, expected);
    // Each character right after its key.
    std::vector<UINT> first;
    for (const TLogged& l : Log())
        if (l.Window == w && l.Message >= WM_KEYFIRST && l.Message <= WM_KEYLAST) first.push_back(l.Message);
    first.resize(3);
    EXPECT_EQ(first, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(MessageQueue, CharactersWithoutAKeyArriveAsText) {
    HWND w = Top(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
    Settle();
    Screen->TypeText("é€");
    ProcessPendingMessages();
    std::vector<WPARAM> chars;
    for (const TLogged& l : Sent(WM_CHAR)) chars.push_back(l.WParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xE9, 0x20AC}));
    EXPECT_TRUE(Sent(WM_KEYDOWN).empty());
    (void)w;
}

// Text from an input method may be malformed: each byte that is no whole
// character comes as U+FFFD, never as the character an overlong form spells.
TEST_F(MessageQueue, MalformedTextArrivesAsReplacementCharacters) {
    Top(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE);
    Settle();
    struct TCase {
        const char* text;
        std::vector<WPARAM> chars;
    };
    // The four bytes of the fourth case carry the bits 0, 0x1F, 0x18 and 0, which join to 0x1F600.
    // It comes in one WM_CHAR, not as a pair of surrogates.
    const TCase cases[] = {
        {"\xC0\x80", {0xFFFD, 0xFFFD}},              // overlong NUL
        {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},  // overlong "/"
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xF0\x9F\x98\x80", {0x1F600}},             // beyond the BMP: one character
        {"a\xC3", {'a', 0xFFFD}},                    // cut short
    };
    for (const TCase& c : cases) {
        Log().clear();
        RawText(c.text);
        ProcessPendingMessages();
        std::vector<WPARAM> chars;
        for (const TLogged& l : Sent(WM_CHAR)) chars.push_back(l.WParam);
        EXPECT_EQ(chars, c.chars) << c.text;
    }
}

// A text cut to fit a buffer ends at a whole character.
TEST_F(MessageQueue, GetWindowTextCutsAtAWholeCharacter) {
    HWND w = Top(Bounds(0, 0, 100, 100));
    SetWindowText(w, "a\xC3\xA9\xE2\x82\xAC");  // "a", "é", "€"
    struct TCase {
        WPARAM size;
        const char* expected;
    };
    // The size counts the closing zero. Size 3 leaves two bytes, "a" and half of "é", so the half
    // is dropped; size 6 leaves five, and the two bytes of "€" that would fit go too; size 7 holds
    // the six bytes whole.
    for (const TCase& c : {TCase{2, "a"}, TCase{3, "a"}, TCase{4, "a\xC3\xA9"}, TCase{6, "a\xC3\xA9"},
                           TCase{7, "a\xC3\xA9\xE2\x82\xAC"}}) {
        char buffer[16] = {};
        const LRESULT n = SendMessage(w, WM_GETTEXT, c.size, LPARAM(buffer));
        EXPECT_STREQ(buffer, c.expected) << c.size;
        EXPECT_EQ(size_t(n), std::strlen(c.expected)) << c.size;
    }
}

TEST_F(MessageQueue, MessagesOfADestroyedWindowAreDropped) {
    HWND w = Top(Bounds(0, 0, 10, 10));
    PostMessage(w, WM_USER, 0, 0);
    DestroyWindow(w);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageQueue, AHandlerThatPostsForeverStillLetsPendingMessagesReturn) {
    HWND w = Top(Bounds(0, 0, 10, 10));
    // Each call posts the next message, so the queue is not empty when the handler returns.
    // ProcessPendingMessages therefore has to stop by a limit of its own, and its result shows
    // that it handled more than 1000 first.
    Answer(w, WM_USER, [](HWND h, WPARAM, LPARAM) {
        PostMessage(h, WM_USER, 0, 0);
        return LRESULT(0);
    });
    PostMessage(w, WM_USER, 0, 0);
    EXPECT_GT(ProcessPendingMessages(), 1000);
}

}  // namespace
