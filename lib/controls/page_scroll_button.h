#pragma once
// The scroll buttons of a page control's tab strip.
#include "lib/controls/speed_button.h"

class TQzCustomPageControl;

// A scroll button of a page control; it works in the form designer too.
class TQzSB : public TQzSpeedButton {
    QZ_OBJECT(TQzSB, TQzSpeedButton)
public:
    explicit TQzSB(TComponent* owner) : TQzSpeedButton(owner) {}

protected:
    void WndProc(TMessage& message) override;
};

// The back (up or left) or forward button of the page control, on it, with
// the look of its ScrollButtons.
TQzSB* NewPageScrollButton(TQzCustomPageControl* pages, bool back);
