#pragma once
// The package lock: held while package contents change (reading, clearing,
// renaming, adding and removing items, loading files) and while the active
// application switches. The GUI thread waits for it; the one worker that
// paints (the indeterminate progress-bar animation) only tries it and skips
// its tick when it is taken.

// Counts the caller as a holder, then waits for the lock; a thread that
// already holds it enters again. Every call is paired with UnlockPackages.
void LockPackages();
// Takes the lock only when no thread holds it or waits for it, the caller
// included; the check and the take are one step for the other callers.
bool TryLockPackages();
void UnlockPackages();

// Holds the lock for a scope.
class TPackageLockGuard {
public:
    TPackageLockGuard() { LockPackages(); }
    ~TPackageLockGuard() { UnlockPackages(); }
    TPackageLockGuard(const TPackageLockGuard&) = delete;
    TPackageLockGuard& operator=(const TPackageLockGuard&) = delete;
};
