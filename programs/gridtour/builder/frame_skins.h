#pragma once
// The skin of GridTour's small drop-down windows (the scheme and language
// pickers): a rounded frame whose title band and rim take the scheme's
// accent, over a face of the scheme's background.
#include "platform/graphics/colors.h"
#include "platform/rtl/types.h"

class TQzPkgImages;

// The band's height fits a title of one line above the window's content.
inline constexpr Integer PickerSkinTitleHeight = 26;

void AddPickerSkin(TQzPkgImages& package, Integer id, TColor face, TColor accent);
