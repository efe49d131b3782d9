#pragma once
// The colours the tests paint with, as pixels read back from a surface
// (0xRRGGBB).
#include <cstdint>

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Grey = 0x808080, White = 0xFFFFFF, Black = 0;
