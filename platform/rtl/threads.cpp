#include "platform/rtl/threads.h"

#include <chrono>
#include <deque>
#include <sstream>
#include <system_error>

#include "platform/rtl/exceptions.h"

QZ_DEFINE_CLASS(TThread)
QZ_DEFINE_CLASS(TCriticalSection)
QZ_DEFINE_CLASS(TSyncEvent)

namespace {
std::atomic<std::thread::id>& MainThread() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
// Runs while the program loads, on the thread that loads it.
[[maybe_unused]] const bool mainThreadNoted = (MainThread(), true);

// One piece of work handed to the main thread.
struct TSyncEntry {
    TThreadMethod Method;
    bool Waited = false;  // a Synchronize: its caller waits for Done
    bool Done = false;
    std::exception_ptr Error;
};

// The work waiting for the main thread. Finishing threads also signal Work,
// so that a main thread waiting for one of them wakes up.
struct TSyncQueue {
    std::mutex Lock;
    std::condition_variable Work;
    std::condition_variable Done;
    std::deque<std::shared_ptr<TSyncEntry>> Entries;
    std::function<void()> Wake;
};

TSyncQueue& SyncQueue() {
    static TSyncQueue queue;
    return queue;
}

void HandToMainThread(const std::shared_ptr<TSyncEntry>& entry) {
    TSyncQueue& queue = SyncQueue();
    std::function<void()> wake;
    {
        std::lock_guard guard(queue.Lock);
        queue.Entries.push_back(entry);
        wake = queue.Wake;
    }
    queue.Work.notify_all();
    if (wake) wake();
}

// Waits on the main thread until `finished` holds, running the work handed
// to it meanwhile.
template <class Predicate>
void ServiceUntil(Predicate finished) {
    TSyncQueue& queue = SyncQueue();
    for (;;) {
        {
            std::unique_lock lock(queue.Lock);
            queue.Work.wait(lock, [&] { return finished() || !queue.Entries.empty(); });
            if (finished()) return;
        }
        CheckSynchronize();
    }
}
}  // namespace

// ---- main thread ----

std::thread::id MainThreadID() { return MainThread().load(); }

bool IsMainThread() { return std::this_thread::get_id() == MainThreadID(); }

void SetWakeMainThread(std::function<void()> hook) {
    TSyncQueue& queue = SyncQueue();
    std::lock_guard guard(queue.Lock);
    queue.Wake = std::move(hook);
}

bool CheckSynchronize(int timeoutMs) {
    if (!IsMainThread()) {
        std::ostringstream id;
        id << std::hex << std::uppercase << std::hash<std::thread::id>{}(std::this_thread::get_id());
        throw EThread("CheckSynchronize called from thread $" + id.str() + ", which is NOT the main thread");
    }
    TSyncQueue& queue = SyncQueue();
    std::deque<std::shared_ptr<TSyncEntry>> entries;
    {
        std::unique_lock lock(queue.Lock);
        if (queue.Entries.empty() && timeoutMs > 0)
            queue.Work.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !queue.Entries.empty(); });
        if (queue.Entries.empty()) return false;
        entries.swap(queue.Entries);
    }
    while (!entries.empty()) {
        const std::shared_ptr<TSyncEntry> entry = std::move(entries.front());
        entries.pop_front();
        if (!entry->Waited) {
            try {
                entry->Method();
            } catch (...) {
                // What was not run yet keeps its place ahead of newer work.
                std::lock_guard guard(queue.Lock);
                queue.Entries.insert(queue.Entries.begin(), entries.begin(), entries.end());
                throw;
            }
            continue;
        }
        std::exception_ptr error;
        try {
            entry->Method();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard guard(queue.Lock);
            entry->Error = std::move(error);
            entry->Done = true;
        }
        queue.Done.notify_all();
    }
    return true;
}

// ---- TThread ----

TThread::TThread() = default;

TThread::~TThread() {
    if (!FHandle.joinable()) return;
    Terminate();
    Join();
}

void TThread::Start() {
    if (FStarted.exchange(true)) throw EThread("Cannot call Start on a running or suspended thread");
    try {
        FHandle = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        FStarted = false;
        throw EThread(String("Thread creation error: ") + e.what());
    }
    FThreadID = FHandle.get_id();  // also set by Run, for Execute may ask before this line runs
}

void TThread::Resume() {
    if (!FStarted) Start();
}

LongWord TThread::WaitFor() {
    if (FFreeOnTerminate) throw EThread("Cannot wait for a thread that frees itself");
    if (!FStarted) throw EThread("Cannot wait for a thread that was not started");
    if (std::this_thread::get_id() == FThreadID.load()) throw EThread("A thread cannot wait for itself");
    Join();
    return FReturnValue;
}

void TThread::Join() {
    if (!FHandle.joinable()) return;
    if (IsMainThread()) ServiceUntil([this] { return FFinished.load(); });
    FHandle.join();
}

void TThread::Run() {
    FThreadID = std::this_thread::get_id();
    try {
        Execute();
    } catch (...) {
        KeepFatal(std::current_exception());
    }
    try {
        DoTerminate();
    } catch (...) {
        if (!FFatalException) KeepFatal(std::current_exception());
    }
    // Read before finishing: once finished, an owner may free this object.
    const bool freeSelf = FFreeOnTerminate;
    TSyncQueue& queue = SyncQueue();
    {
        std::lock_guard guard(queue.Lock);
        FFinished = true;
    }
    queue.Work.notify_all();
    // Freed on the main thread, whose destructor call joins this thread.
    if (freeSelf) Queue(nullptr, [this] { delete this; });
}

void TThread::KeepFatal(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // e lives in the exception object that FFatalHolder keeps alive.
        FFatalHolder = error;
        FFatalException = &e;
    } catch (const std::exception& e) {
        KeepFatal(std::make_exception_ptr(Exception(e.what())));
    } catch (...) {
        KeepFatal(std::make_exception_ptr(Exception("Unknown exception")));
    }
}

void TThread::DoTerminate() {
    if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

void TThread::Synchronize(TThread* thread, const TThreadMethod& method) {
    if (IsMainThread()) {
        method();
        return;
    }
    auto entry = std::make_shared<TSyncEntry>();
    entry->Method = method;
    entry->Waited = true;
    HandToMainThread(entry);
    TSyncQueue& queue = SyncQueue();
    // The error is taken out of the entry, so that this thread, which reads
    // it, is also the one that frees it, whoever lets go of the entry last.
    std::exception_ptr error;
    {
        std::unique_lock lock(queue.Lock);
        queue.Done.wait(lock, [&] { return entry->Done; });
        error = std::move(entry->Error);
    }
    if (error) std::rethrow_exception(error);
}

void TThread::Queue(TThread* thread, const TThreadMethod& method) {
    if (IsMainThread()) {
        method();
        return;
    }
    auto entry = std::make_shared<TSyncEntry>();
    entry->Method = method;
    HandToMainThread(entry);
}

// ---- TSyncEvent ----

void TSyncEvent::SetEvent() {
    {
        std::lock_guard guard(FMutex);
        FSignaled = true;
    }
    if (FManualReset) FCondition.notify_all();
    else FCondition.notify_one();
}

TWaitResult TSyncEvent::WaitFor(LongWord timeoutMs) {
    std::unique_lock lock(FMutex);
    const auto signaled = [this] { return FSignaled; };
    if (timeoutMs == INFINITE) FCondition.wait(lock, signaled);
    else if (!FCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), signaled)) return wrTimeout;
    if (!FManualReset) FSignaled = false;
    return wrSignaled;
}
