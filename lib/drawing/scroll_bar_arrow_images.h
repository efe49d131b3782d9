#pragma once
// The "System" images of a scroll bar's arrow button, by the bar's direction
// and the button's end: shown up, shown pressed, and under the mouse.
#include "platform/rtl/types.h"

struct TArrowImages {
    Integer Up, Down, Over;
};

inline TArrowImages ArrowImages(bool vertical, bool decrement) {
    if (vertical) return decrement ? TArrowImages{71, 98, 98} : TArrowImages{72, 99, 99};
    return decrement ? TArrowImages{73, 100, 100} : TArrowImages{74, 101, 101};
}
