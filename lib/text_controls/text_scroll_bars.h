#pragma once
// The skinned scroll bars a memo or a rich edit lays over its window's own
// when the application's scroll-bar configuration asks for custom bars:
// made on the control's parent, placed over the window's bars, kept in step
// with the window, and their actions turned back into scroll messages to it.
#include "platform/controls/stock/memo.h"

class TComponent;
class TQzExtScrollBar;
class TWinControl;

class TQzTextScrollBars {
public:
    explicit TQzTextScrollBars(TWinControl& control) : FControl(control) {}
    TQzTextScrollBars(const TQzTextScrollBars&) = delete;
    TQzTextScrollBars& operator=(const TQzTextScrollBars&) = delete;

    TQzExtScrollBar* Vertical() const { return FVertical; }
    TQzExtScrollBar* Horizontal() const { return FHorizontal; }

    // Frees both bars; with `sync`, outside the designer, makes those the
    // active application's configuration and `scrollBars` call for.
    void Rebuild(bool sync, TScrollStyle scrollBars);
    // Over the window's bars, inside the border inset. `followWindow`: each
    // bar shows exactly when the window shows its bar (the memo).
    void Place(int inset, bool followWindow);
    // The memo's way: the window's scroll information, a bar disabled when
    // everything fits or the control is disabled.
    void FollowScrollInfo(bool enabled);
    // The rich edit's way: the window's range and position, a bar hidden
    // when everything fits or there are no lines.
    void FollowScrollRange(bool hasLines);
    // A bar the parent freed is forgotten.
    void Forget(TComponent* component);

private:
    TQzExtScrollBar* MakeBar(bool vertical);
    void BarChanged(TQzExtScrollBar& bar, bool vertical);

    TWinControl& FControl;
    TQzExtScrollBar* FVertical = nullptr;
    TQzExtScrollBar* FHorizontal = nullptr;
};
