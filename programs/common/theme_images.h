#pragma once
// Package images taken from an icon theme: the programs' builders fill their
// image packages with the theme's PNGs, drawn into the bitmaps the library's
// images keep.
#include <filesystem>
#include <vector>

#include "platform/rtl/types.h"

class TQzPkgImages;

// Adds image `id` from one PNG of the theme; a missing file raises.
void AddThemeImage(TQzPkgImages& package, Integer id, const std::filesystem::path& icon);
// Adds each id, the icons of the theme's size folder taken in turn by id.
void AddThemeImages(TQzPkgImages& package, const std::vector<Integer>& ids, const std::filesystem::path& sizeFolder);
