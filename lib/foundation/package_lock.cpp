#include "lib/foundation/package_lock.h"

#include <mutex>

#include "platform/rtl/types.h"

namespace {

struct TPackageLock {
    std::recursive_mutex Packages;
    // Guards Holders; held only for a few instructions, never while waiting
    // for Packages except inside TryLockPackages, where Holders is 0.
    std::recursive_mutex Count;
    Integer Holders = 0;
};

TPackageLock& Lock() {
    // Made on first use, so that it is there whoever locks first.
    static TPackageLock lock;
    return lock;
}

}  // namespace

void LockPackages() {
    TPackageLock& lock = Lock();
    {
        const std::lock_guard guard(lock.Count);
        ++lock.Holders;
    }
    lock.Packages.lock();
}

bool TryLockPackages() {
    TPackageLock& lock = Lock();
    const std::lock_guard guard(lock.Count);
    if (lock.Holders != 0) return false;
    LockPackages();
    return true;
}

void UnlockPackages() {
    TPackageLock& lock = Lock();
    lock.Packages.unlock();
    const std::lock_guard guard(lock.Count);
    if (lock.Holders > 0) --lock.Holders;
}
