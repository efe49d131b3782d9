// Choosing, installing and waking the back end.
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/graphics/dc.h"
#include "platform/rtl/threads.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/sdl_backend.h"
#include "platform/windows/window_system.h"

namespace wnd {

namespace {

struct TBackendState {
    std::mutex Lock;  // guards Current for Wake from other threads
    std::unique_ptr<TBackend> Current;
};

// Built on the first call, so code that runs during static initialisation also finds it ready.
TBackendState& BackendState() {
    static TBackendState s;
    return s;
}

// Never gives null: a failed SDL start, or a name other than "sdl", ends with the headless back
// end.
std::unique_ptr<TBackend> ChooseBackend() {
    const char* wanted = std::getenv("QZ_BACKEND");
    const String name = wanted ? wanted : "";
    if (name != "headless") {
        // The display back end comes first, when a display is there.
        if (name.empty() || name == "sdl")
            if (std::unique_ptr<TBackend> b = TSdlBackend::Create()) return b;
    }
    return std::make_unique<THeadlessBackend>();
}

// The inner lock covers only the move. WakeQueue takes the same non-recursive mutex, so a wake on
// this thread from one of the later steps would deadlock if it were still held.
void AdoptBackend(std::unique_ptr<TBackend> backend) {
    TPaintGuard paintGuard(PaintLock());
    TBackendState& s = BackendState();
    {
        std::lock_guard guard(s.Lock);
        s.Current = std::move(backend);
    }
    // The desktop spans all monitors. With one at -1280..0 beside one at 0..1920, Rect starts at
    // -1280 while Client runs from 0 to 3200.
    TRect all;
    for (const TMonitor& m : s.Current->Monitors()) UnionRect(all, all, m.Bounds);
    System().Desktop->Rect = all;
    System().Desktop->Client = {0, 0, all.Width(), all.Height()};
    LayoutChanged();
    SetDisplaySize(all.Width(), all.Height());
    SetDisplayPixelsPerInch(s.Current->Monitors().front().PixelsPerInch);
    SetWakeMainThread([] { WakeQueue(); });
}

}  // namespace

// AdoptBackend stores the back end before its other steps, so a call that comes back here from one
// of them does not choose a second one.
TBackend& CurrentBackend() {
    TBackendState& s = BackendState();
    if (!s.Current) AdoptBackend(ChooseBackend());
    return *s.Current;
}

bool HasBackend() { return BackendState().Current != nullptr; }

void WakeQueue() {
    TBackendState& s = BackendState();
    // Held through Wake, so SetBackend cannot take the back end away in the middle of the call.
    // Before one is installed, a wake does nothing.
    std::lock_guard guard(s.Lock);
    if (s.Current) s.Current->Wake();
}

}  // namespace wnd

using namespace wnd;

TBackend& Backend() { return CurrentBackend(); }

void SetBackend(std::unique_ptr<TBackend> backend) {
    TPaintGuard paintGuard(PaintLock());
    if (!backend) return;
    // Runs while the old back end is still installed, so that destroying the windows can still
    // reach it.
    if (HasBackend()) ResetSystem();
    // Declared outside the locked block: the old back end is destroyed on return, after the new
    // one is in place and without the lock held.
    std::unique_ptr<TBackend> old;
    {
        std::lock_guard guard(BackendState().Lock);
        old = std::move(BackendState().Current);
    }
    AdoptBackend(std::move(backend));
}

std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> result;
    for (TWindow* top : System().Desktop->Children)
        if ((top->Style & WS_VISIBLE) && !(top->Style & WS_MINIMIZE)) result.push_back(top->Handle);
    return result;
}

HBITMAP WindowBuffer(HWND window) {
    TWindow* w = Find(window);
    return w && w->IsTopLevel() ? w->Buffer : nullptr;
}

void RawWindowMoved(HWND window, const TRect& bounds) {
    TWindow* w = Find(window);
    if (!w || !w->IsTopLevel()) return;
    SetWindowPos(window, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void RawCloseRequest(HWND window) {
    if (TWindow* w = Find(window)) Send(w, WM_SYSCOMMAND, SC_CLOSE, 0);
}
