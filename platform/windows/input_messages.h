#pragma once
// Whether a message is mouse or keyboard input, which the window system's own
// tracking loops (sizing, moving, a held caption or scroll button) swallow
// while they run.
#include "platform/windows/windows.h"

inline bool IsInputMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}
