#pragma once
// The watch over the lock keys that tells every library link (status bars,
// labels) when Caps, Num or Scroll Lock was toggled. The window system has
// no keyboard hook that sees keys while another program has the keyboard,
// so the states are read again on every key message and whenever a window
// gets the focus, and each change is reported once.

// One watch serves the whole program: it runs while at least one of these
// exists (each status bar, and each label showing a lock key, holds one).
class TQzLockKeyWatcher {
public:
    TQzLockKeyWatcher();
    ~TQzLockKeyWatcher();
    TQzLockKeyWatcher(const TQzLockKeyWatcher&) = delete;
    TQzLockKeyWatcher& operator=(const TQzLockKeyWatcher&) = delete;
};

// Reads the three lock states and notifies the links of each change since
// the last reading.
void CheckLockKeys();
