/*
 * Gives a millisecond tick count from the steady clock, or from a replacement source while one is
 * set. The pointer to that source is shared between threads and is read and replaced under one
 * mutex.
 */
#include "platform/rtl/clock.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace {

using TTickSource = std::function<UInt64()>;

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

// Held by shared pointer so a reader can call the source outside the lock
// while another thread replaces it.
std::shared_ptr<const TTickSource>& Source() {
    static std::shared_ptr<const TTickSource> source;
    return source;
}

UInt64 SystemTicks() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<UInt64>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

}  // namespace

UInt64 GetTickCount64() {
    std::shared_ptr<const TTickSource> source;
    {
        // The copied pointer keeps the source alive after the lock is released, and a source that
        // itself calls SetTickCountSource does not deadlock.
        std::lock_guard<std::mutex> guard(SourceLock());
        source = Source();
    }
    return source ? (*source)() : SystemTicks();
}

Cardinal GetTickCount() { return static_cast<Cardinal>(GetTickCount64()); }

void SetTickCountSource(std::function<UInt64()> source) {
    // An empty function becomes a null pointer, which GetTickCount64 takes as the system clock.
    std::shared_ptr<const TTickSource> replacement =
        source ? std::make_shared<const TTickSource>(std::move(source)) : nullptr;
    std::lock_guard<std::mutex> guard(SourceLock());
    Source() = std::move(replacement);
}
