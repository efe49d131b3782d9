#pragma once
// The program's main icon, which its CMake file gives it with qz_main_icon().

class TIcon;

// Loads the main icon into `icon`; empties it when the program has none.
void LoadMainIcon(TIcon& icon);
