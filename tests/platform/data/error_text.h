#pragma once
// The message of the exception an action raises, "no error" when it raises none.
#include <functional>

#include "platform/rtl/exceptions.h"

inline String ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}
