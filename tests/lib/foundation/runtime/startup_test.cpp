/*
 * Checks that starting the library makes its shared state, that shutting it down removes that
 * state, and that the package lock admits one thread at a time. The Startup tests drive
 * InitializeQzMain and FinalizeQzMain, and read the results through the library's global
 * accessors, the double-buffer area limit among them. The lock tests need no fixture: they pair
 * each successful lock or try with one unlock, since a lock left held would block the tests after
 * them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/classes/string_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/windows.h"

namespace {

class Startup : public ::testing::Test {
protected:
    // Each test starts from a started library and leaves one behind.
    void SetUp() override { InitializeQzMain(); }
    // Starting here, not shutting down, restores the library when a test ends, or fails an ASSERT,
    // after FinalizeQzMain. When it is still up, the call keeps what exists.
    void TearDown() override { InitializeQzMain(); }
};

TEST_F(Startup, StartingTwiceKeepsWhatTheFirstStartMade) {
    TQzScreen* const screen = QzScreen;
    std::vector<TControl*>* const buttons = ClickingButtons();
    // Without this, a null screen before and after the second start would compare equal and prove
    // nothing.
    ASSERT_NE(screen, nullptr);
    InitializeQzMain();
    EXPECT_EQ(QzScreen, screen);
    EXPECT_EQ(ClickingButtons(), buttons);
}

TEST_F(Startup, StartUpMakesTheSharedStateAndShutDownTakesItDown) {
    ASSERT_TRUE(QzMainInitialized());
    EXPECT_EQ(DoubleBufferAreaLimit(), 40'000'000);
    // Windows gives the same number each time a name is registered, so registering it again yields
    // the value the library should hold.
    EXPECT_EQ(MasterMessage(), RegisterWindowMessage("__Qz_MessageMaster__"));
    // Registered messages start at 0xC000 and a failed registration gives 0, so this rules out two
    // failures that compare equal above.
    EXPECT_GE(MasterMessage(), 0xC000u);
    ASSERT_NE(QzScreen, nullptr);
    EXPECT_EQ(QzScreen->UpdateCount(), 0);
    EXPECT_NE(ClickingButtons(), nullptr);
    EXPECT_NE(ApplicationList(), nullptr);
    EXPECT_NE(CompanionList(), nullptr);
    // The name lists exist after a start but hold no names yet.
    for (TStringList* names : {ShortDayNames(), LongDayNames(), ShortMonthNames(), LongMonthNames()}) {
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->Count(), 0);
    }
    EXPECT_NE(FindDefaultSetColor("Dft_ColLight"), nullptr);
    EXPECT_NE(LibraryFont(), nullptr);
    EXPECT_TRUE(ThreadHooksInstalled());
    EXPECT_NE(FindGraphicClassByExt("jpg"), nullptr);
    EXPECT_EQ(FindGraphicClassByExt("imqz"), TQzImageIMQZ::StaticClass());

    // From here the accessors and the colour lookup must answer null, not a pointer to something
    // already freed.
    FinalizeQzMain();
    EXPECT_FALSE(QzMainInitialized());
    EXPECT_EQ(QzScreen, nullptr);
    EXPECT_EQ(ClickingButtons(), nullptr);
    EXPECT_EQ(ApplicationList(), nullptr);
    EXPECT_EQ(CompanionList(), nullptr);
    EXPECT_EQ(ShortDayNames(), nullptr);
    EXPECT_EQ(FindDefaultSetColor("Dft_ColLight"), nullptr);
    EXPECT_EQ(LibraryFont(), nullptr);
    EXPECT_FALSE(ThreadHooksInstalled());

    FinalizeQzMain();  // a second shut-down does nothing
    EXPECT_FALSE(QzMainInitialized());

    InitializeQzMain();  // and the library can start again
    EXPECT_NE(QzScreen, nullptr);
    EXPECT_NE(FindDefaultSetColor("Dft_ColLight"), nullptr);
    EXPECT_TRUE(ThreadHooksInstalled());
}

TEST_F(Startup, OnlyAClipBoxOfSomeAreaBelowTheLimitIsDoubleBuffered) {
    struct TCase {
        TRect box;
        bool buffered;
    };
    // A box passes when width and height are both positive and their product is strictly below the
    // limit. The inverted box measures -10 by -10, a product of +100, so testing the product alone
    // would let it through.
    const TCase cases[] = {
        {{0, 0, 0, 100}, false},  // no width
        {{0, 0, 100, 0}, false},  // no height
        {{10, 10, 0, 0}, false},  // inverted
        {{0, 0, 1, 1}, true},
        {{0, 0, 8000, 4999}, true},   // 39,992,000
        {{0, 0, 8000, 5000}, false},  // exactly 40,000,000
        {{0, 0, 40'000, 40'000}, false},
    };
    for (const TCase& c : cases) EXPECT_EQ(CanDoubleBuffer(c.box), c.buffered) << c.box.Right << " x " << c.box.Bottom;

    TBitmap bitmap;
    bitmap.SetSize(20, 10);
    EXPECT_TRUE(CanDoubleBuffer(bitmap.Canvas()->Handle()));
    // The clip runs from x = 5 to x = 5 and has no width, so the same 20 by 10 bitmap is now
    // refused: the clip box decides, not the bitmap's size.
    IntersectClipRect(bitmap.Canvas()->Handle(), 5, 5, 5, 8);
    EXPECT_FALSE(CanDoubleBuffer(bitmap.Canvas()->Handle()));
}

TEST_F(Startup, AProgramLowersTheLimitUntilTheNextStart) {
    SetDoubleBufferAreaLimit(400'000);
    // 800 x 499 is 399,200, just under the new limit; 800 x 500 below is exactly 400,000 and
    // fails.
    EXPECT_TRUE(CanDoubleBuffer(TRect{0, 0, 800, 499}));
    EXPECT_FALSE(CanDoubleBuffer(TRect{0, 0, 800, 500}));
    FinalizeQzMain();
    // A limit set while the library is down does not survive, because the start puts the default
    // back.
    SetDoubleBufferAreaLimit(1);
    InitializeQzMain();
    EXPECT_EQ(DoubleBufferAreaLimit(), 40'000'000);
}

TEST(PackageLockThreads, TryLockFailsWhileAnyThreadHoldsTheLockTheHolderIncluded) {
    LockPackages();
    EXPECT_FALSE(TryLockPackages());
    // Starts as true so that the false expected below can only come from the thread's try. The
    // join makes a plain bool enough.
    bool otherGotIt = true;
    std::thread([&] { otherGotIt = TryLockPackages(); }).join();
    EXPECT_FALSE(otherGotIt);

    LockPackages();  // the holder enters again
    UnlockPackages();
    // Locks nest, so it takes this second unlock to free the lock for other threads.
    UnlockPackages();

    std::thread([&] {
        otherGotIt = TryLockPackages();
        // The thread that got the lock gives it back itself before it ends.
        if (otherGotIt) UnlockPackages();
    }).join();
    EXPECT_TRUE(otherGotIt);
    ASSERT_TRUE(TryLockPackages());
    UnlockPackages();
}

TEST(PackageLockThreads, LockPackagesWaitsForTheOtherThreadToUnlock) {
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    std::atomic<bool> released{false};
    std::thread worker([&] {
        LockPackages();
        locked = true;
        while (!release) std::this_thread::yield();
        // Set while the lock is still held. After the unlock it would race with the main thread,
        // which could get the lock and still read false.
        released = true;
        UnlockPackages();
    });
    while (!locked) std::this_thread::yield();
    EXPECT_FALSE(TryLockPackages());
    // Must come before LockPackages: the worker keeps the lock until it sees this, so the other
    // order would leave both threads waiting for ever.
    release = true;
    LockPackages();
    EXPECT_TRUE(released);
    UnlockPackages();
    worker.join();
}

// Threads that enter again, take the lock by trying and wait for it all
// pass through one at a time, and leave it free for the next try.
TEST(PackageLockThreads, ThreadsEnteringAgainAndTryingHoldTheLockOneAtATime) {
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    std::atomic<int> tries{0};
    const auto enter = [&] {
        const int now = ++inside;
        int most = mostInside;
        // Raises the recorded maximum without a lock. A failed exchange reloads most, so the loop
        // ends once this thread's count is stored or another thread has stored one as high.
        while (now > most && !mostInside.compare_exchange_weak(most, now)) {}
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // Only thread 0 tries. When its try fails, it falls through and waits for the lock
                // like the others.
                if (t == 0 && TryLockPackages()) {
                    ++tries;
                    enter();
                    --inside;
                    UnlockPackages();
                    continue;
                }
                LockPackages();
                enter();
                LockPackages();  // the holder enters again
                EXPECT_FALSE(TryLockPackages());
                UnlockPackages();
                // Leaves the count before the last unlock; otherwise the next thread could enter
                // first and be counted as a second one inside.
                --inside;
                UnlockPackages();
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mostInside, 1);
    ASSERT_TRUE(TryLockPackages());
    UnlockPackages();
}

}  // namespace
