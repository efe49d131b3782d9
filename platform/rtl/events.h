#pragma once
// TEvent<R(Args...)>: an event property's value. It is callable, comparable
// (two events bound to the same object and method are equal) and carries the
// handler's name, which form files store.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/rtl/types.h"

class TObject;

// Gives every event made from a plain callable an identity of its own.
inline std::atomic<unsigned long long> eventIdentityCounter{0};

template <class Signature>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)> {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    // Binds a method of an object; `name` is the handler's name in form files.
    template <class C, class M>
    TEvent(C* object, M method, String name = {})
        : FCall([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); }),
          FObject(object),
          FName(std::move(name)) {
        static_assert(sizeof(M) <= sizeof(FMethod), "method pointer too large");
        std::memcpy(FMethod.data(), &method, sizeof(M));
    }

    // Any other callable; it equals only its own copies.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, TEvent>>>
    TEvent(F function, String name = {}) : FCall(std::move(function)), FObject(nullptr), FName(std::move(name)) {
        const unsigned long long id = ++eventIdentityCounter;
        std::memcpy(FMethod.data(), &id, sizeof(id));
    }

    explicit operator bool() const { return static_cast<bool>(FCall); }
    R operator()(Args... args) const { return FCall(std::forward<Args>(args)...); }

    // The object the handler is bound to (null for a plain callable).
    const void* Data() const { return FObject; }
    const String& Name() const { return FName; }

    friend bool operator==(const TEvent& a, const TEvent& b) {
        if (!a.FCall || !b.FCall) return !a.FCall && !b.FCall;
        return a.FObject == b.FObject && a.FMethod == b.FMethod;
    }
    friend bool operator==(const TEvent& a, std::nullptr_t) { return !a.FCall; }

private:
    std::function<R(Args...)> FCall;
    const void* FObject = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> FMethod{};
    String FName;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
