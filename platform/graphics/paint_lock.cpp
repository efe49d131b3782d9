/*
 * Builds one mutex on first call and gives every caller that same object.
 */
#include "platform/graphics/paint_lock.h"

std::recursive_mutex& SharedPaintLock() {
    static std::recursive_mutex lock;
    return lock;
}
