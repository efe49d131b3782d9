#pragma once
// The pictures of "FixImages" that the shell shows (the menu's groups and
// entries, the caption and list buttons, the login, the pickers' items, the
// groups of people), each an icon of the theme that says what it stands for.
#include <filesystem>

class TQzPkgImages;

void AddShellImages(TQzPkgImages& fixImages, const std::filesystem::path& iconTheme);
