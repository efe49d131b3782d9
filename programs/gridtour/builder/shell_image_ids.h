#pragma once
// The numbers in "FixImages" of the pictures only the shell's own buttons
// show, beside those the forms name by their given numbers.
#include "platform/rtl/types.h"

inline constexpr Integer ShellRestoreImage = 160;
inline constexpr Integer ShellMinimizeImage = 161;
inline constexpr Integer ShellMaximizeImage = 162;
inline constexpr Integer ShellCloseImage = 163;
inline constexpr Integer ShellWindowsListImage = 164;
inline constexpr Integer ShellCloseListImage = 165;
inline constexpr Integer ShellUndockListImage = 166;
inline constexpr Integer ShellDockListImage = 167;
// The splash's skin: the picture that fills its frame.
inline constexpr Integer ShellSplashImage = 50;
// Of the display packages' "User" pictures: the skin of the main window's
// and the floating lists' frame, active and inactive, and the arrow of the
// tools that drop a picker down.
inline constexpr Integer ShellFrameSkinImage = 0;
inline constexpr Integer ShellInactiveFrameSkinImage = 6;
inline constexpr Integer ShellDropArrowImage = 4;
