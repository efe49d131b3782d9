/*
 * Holds the single window system state and turns handles into windows. The state is built on first
 * use with a desktop as root of the window tree. A reset clears hooks and timers, destroys the
 * top-level windows and then swaps in a new state that continues the old handle numbering. The
 * desktop is kept outside the handle map, so lookups test for it separately.
 */
#include "platform/windows/window_system.h"

#include "platform/graphics/dc.h"
#include "platform/graphics/regions.h"

namespace wnd {

namespace {

std::unique_ptr<TSystem> MakeSystem() {
    auto s = std::make_unique<TSystem>();
    s->Desktop = std::make_unique<TWindow>();
    s->Desktop->Handle = reinterpret_cast<HWND>(s->NextHandle++);
    s->Desktop->Style = WS_VISIBLE | WS_CLIPCHILDREN;
    return s;
}

std::unique_ptr<TSystem>& Instance() {
    static std::unique_ptr<TSystem> system = MakeSystem();
    return system;
}

}  // namespace

TSystem& System() { return *Instance(); }

void ResetSystem() {
    TSystem& s = System();
    // Hooks and timers of the old state must not watch it being taken down.
    s.Hooks.clear();
    s.Timers.clear();
    while (!s.Desktop->Children.empty()) {
        TWindow* w = s.Desktop->Children.back();
        // A window that refuses to be destroyed would otherwise be tried forever.
        if (!DestroyWindow(w->Handle)) break;
    }
    std::unique_ptr<TSystem> fresh = MakeSystem();
    // Handles are never reused, not even across resets.
    fresh->NextHandle = s.NextHandle + 1;
    fresh->Desktop->Handle = reinterpret_cast<HWND>(fresh->NextHandle++);
    Instance() = std::move(fresh);
}

TWindow* Find(HWND handle) {
    if (!handle) return nullptr;
    TSystem& s = System();
    if (handle == s.Desktop->Handle) return s.Desktop.get();
    auto it = s.Windows.find(reinterpret_cast<uintptr_t>(handle));
    return it == s.Windows.end() ? nullptr : it->second.get();
}

TWindow* FindOrDesktop(HWND handle) { return handle ? Find(handle) : System().Desktop.get(); }

}  // namespace wnd
