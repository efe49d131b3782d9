#pragma once
// Runs an action when the scope ends, on every path out of it, exceptions
// included: undoing a temporary change (a flag, an update count, a saved
// value, a lock) without a try/catch around the code between.
#include <exception>
#include <utility>

template <class F>
class TScopeExit {
public:
    explicit TScopeExit(F action) : FAction(std::move(action)), FUncaught(std::uncaught_exceptions()) {}
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    // The action may throw (ending an update notifies, realigning moves
    // controls): on the ordinary path its error goes to the caller; while an
    // error is already on its way out, that first error is the one reported.
    ~TScopeExit() noexcept(false) {
        if (!FArmed) return;
        if (std::uncaught_exceptions() == FUncaught) {
            FAction();
            return;
        }
        try {
            FAction();
        } catch (...) {}
    }
    // For cleanup meant only for the failure path: call once the work succeeded.
    void Dismiss() { FArmed = false; }

private:
    F FAction;
    int FUncaught;
    bool FArmed = true;
};

// Runs an action only when the scope is left by an error: putting back what
// the failed work had changed, while the error goes on to the caller.
template <class F>
class TScopeFail {
public:
    explicit TScopeFail(F action) : FAction(std::move(action)), FUncaught(std::uncaught_exceptions()) {}
    TScopeFail(const TScopeFail&) = delete;
    TScopeFail& operator=(const TScopeFail&) = delete;
    // The error on its way out is the one reported, not one of the undoing.
    ~TScopeFail() {
        if (std::uncaught_exceptions() == FUncaught) return;
        try {
            FAction();
        } catch (...) {}
    }

private:
    F FAction;
    int FUncaught;
};
