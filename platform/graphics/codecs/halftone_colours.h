#pragma once
// The colours a palette display reserves and the halftone palette built
// around them, as 0xRRGGBB values. The codecs write 8-bit images with the
// halftone palette, and the palette objects of the graphics layer show the
// same colours, so both take them from here.
#include <cstdint>
#include <vector>

// The 20 static colours: the first 10 go at the start of a palette, the
// last 10 at its end.
std::vector<uint32_t> StaticColours();
// The 256 halftone colours: the first 10 static colours, a 6x6x6 colour
// cube, 20 greys, then the last 10 static colours.
std::vector<uint32_t> HalftoneColours();
