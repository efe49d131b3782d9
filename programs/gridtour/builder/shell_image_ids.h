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
// The splash's skin: the picture that fills its frame.
inline constexpr Integer ShellSplashImage = 50;
