// Hooks of the GUI thread: chains of procedures, newest first, that watch
// (and for some kinds change or swallow) messages on their way.
#include <algorithm>

#include "platform/windows/internal/window_system.h"

namespace wnd {

namespace {

bool KnownKind(int kind) { return kind == WH_KEYBOARD || kind == WH_GETMESSAGE || kind == WH_CALLWNDPROC; }

// The first live hook of the kind after position `from` of a snapshot of the chain.
LRESULT CallFrom(const std::vector<std::shared_ptr<THook>>& chain, size_t from, int kind, int code, WPARAM wParam,
                 LPARAM lParam) {
    for (size_t i = from; i < chain.size(); ++i) {
        const std::shared_ptr<THook>& hook = chain[i];
        if (hook->Kind == kind && hook->Alive) return hook->Proc(code, wParam, lParam);
    }
    return 0;
}

}  // namespace

bool HasHooks(int kind) {
    for (const auto& hook : System().Hooks)
        if (hook->Kind == kind && hook->Alive) return true;
    return false;
}

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<std::shared_ptr<THook>> chain = System().Hooks;
    return CallFrom(chain, 0, kind, code, wParam, lParam);
}

}  // namespace wnd

using namespace wnd;

HHOOK SetWindowsHookEx(int hookId, HOOKPROC procedure, DWORD threadId) {
    if (!KnownKind(hookId) || !procedure) return nullptr;
    if (threadId != 0 && threadId != GetCurrentThreadId()) return nullptr;
    TSystem& s = System();
    auto hook = std::make_shared<THook>();
    hook->Id = s.NextHook++;
    hook->Kind = hookId;
    hook->Proc = std::move(procedure);
    s.Hooks.insert(s.Hooks.begin(), hook);
    return reinterpret_cast<HHOOK>(hook->Id);
}

bool UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = System().Hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(),
                           [hook](const auto& h) { return h->Id == reinterpret_cast<uintptr_t>(hook); });
    if (it == hooks.end()) return false;
    // A chain running right now holds its own copy and skips the dead hook.
    (*it)->Alive = false;
    hooks.erase(it);
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<std::shared_ptr<THook>> chain = System().Hooks;
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->Id == reinterpret_cast<uintptr_t>(hook))
            return CallFrom(chain, i + 1, chain[i]->Kind, code, wParam, lParam);
    return 0;
}
