#include "lib/foundation/packages/package_lock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/rtl/types.h"

namespace {

// One mutex guards the whole state, so the count of holders and the lock
// itself never disagree and no two mutexes are ever taken in either order.
// The lock is re-entrant: its owner enters again by raising the depth.
struct TPackageLock {
    std::mutex Guard;
    std::condition_variable Released;
    std::thread::id Owner;
    Integer Depth = 0;
    // LockPackages calls not yet paired with UnlockPackages: the owner's
    // entries and every thread waiting for the lock.
    Integer Holders = 0;
};

TPackageLock& Lock() {
    // Made on first use, so that it is there whoever locks first.
    static TPackageLock lock;
    return lock;
}

void Take(TPackageLock& lock) {
    lock.Owner = std::this_thread::get_id();
    ++lock.Depth;
}

}  // namespace

void LockPackages() {
    TPackageLock& lock = Lock();
    std::unique_lock guard(lock.Guard);
    ++lock.Holders;
    if (lock.Depth > 0 && lock.Owner != std::this_thread::get_id())
        lock.Released.wait(guard, [&lock] { return lock.Depth == 0; });
    Take(lock);
}

bool TryLockPackages() {
    TPackageLock& lock = Lock();
    const std::lock_guard guard(lock.Guard);
    if (lock.Holders != 0) return false;
    ++lock.Holders;
    Take(lock);
    return true;
}

void UnlockPackages() {
    TPackageLock& lock = Lock();
    {
        const std::lock_guard guard(lock.Guard);
        // Only the owner can release; an unpaired call changes nothing.
        if (lock.Depth == 0 || lock.Owner != std::this_thread::get_id()) return;
        --lock.Holders;
        if (--lock.Depth > 0) return;
        lock.Owner = std::thread::id();
    }
    lock.Released.notify_one();
}
