#pragma once
// The skins of GridTour's frames: rounded frames whose title band and rim
// take the scheme's accent, over a face of the scheme's background. The
// small drop-down windows (the pickers, the options, the login's choices,
// the about box) wear a band for one line of title; the main window's band
// holds its titles and its tools, and fades when the window is inactive.
// And the arrow of the tools that drop a picker down.
#include "platform/graphics/colors.h"
#include "platform/rtl/types.h"

class TQzPkgImages;

// The small windows' band fits a title of one line above their content.
inline constexpr Integer PickerSkinTitleHeight = 26;
// The main window's band runs down to its path row.
inline constexpr Integer MainFrameTitleHeight = 58;

void AddPickerSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent);
void AddMainFrameSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent, bool active);
void AddDropArrow(TQzPkgImages& package, Integer id, TColor ink);
