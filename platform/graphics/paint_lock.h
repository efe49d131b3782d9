#pragma once
// The paint lock, shared by the window system and canvases. The GUI thread
// holds it while it changes or presents windows or holds a window device
// context; another thread reaches windows only under it. A canvas takes it
// before its own lock, so that every thread takes the two in that one order.
#include <mutex>

std::recursive_mutex& SharedPaintLock();
