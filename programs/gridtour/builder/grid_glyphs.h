#pragma once
// The small pictures of the grid and tree examples: the trees' expand and
// collapse boxes, the row indicators and the sort marks, in the sizes the
// rows and titles hold, and the pictures of the trees' products, customers
// and invoice lines. An icon theme has none of them in those sizes.
#include <filesystem>

class TQzPkgImages;

// The "System" pictures the grid asks for by default that the display
// package lacks: its row indicator, its expand and collapse boxes, its sort
// marks, and the privileges tree's check boxes and access levels.
void AddGridSystemGlyphs(TQzPkgImages& systemImages);
// The "FixImages" pictures the examples choose between, in place of the
// theme's large icons under the same numbers.
void AddGridFixGlyphs(TQzPkgImages& fixImages, const std::filesystem::path& iconTheme);
