#pragma once
// The left menu's pages: 17 groups, the controls of each group, and for
// every control its example pages in the order Previous and Next walk them.
#include "platform/rtl/types.h"

struct TCtPageEntry {
    // The group this entry opens, or null when it continues the group above.
    const char* GroupCaption;
    Integer GroupLabel;  // -1: the caption stays
    Integer GroupImage;
    // The control level: its caption, and the "User" label of its single
    // item (-1: the caption stays).
    const char* ControlCaption;
    Integer ControlLabel;
    const char* PageClass;
    Integer Image;
    bool KeepFormSize;
};

inline constexpr int CtPageCount = 75;
extern const TCtPageEntry CtPageEntries[CtPageCount];
