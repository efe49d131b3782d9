/*
 * Builds both tables anew on each call; the halftone one puts a computed colour cube and a grey
 * ramp between the two halves of the static colours, so 10 + 216 + 20 + 10 gives 256 entries.
 */
#include "platform/graphics/codecs/halftone_colours.h"

namespace {

constexpr uint32_t HalftoneRgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

}  // namespace

std::vector<uint32_t> StaticColours() {
    return {
        HalftoneRgb(0, 0, 0),       HalftoneRgb(128, 0, 0),     HalftoneRgb(0, 128, 0),     HalftoneRgb(128, 128, 0),
        HalftoneRgb(0, 0, 128),     HalftoneRgb(128, 0, 128),   HalftoneRgb(0, 128, 128),   HalftoneRgb(192, 192, 192),
        HalftoneRgb(192, 220, 192), HalftoneRgb(166, 202, 240), HalftoneRgb(255, 251, 240), HalftoneRgb(160, 160, 164),
        HalftoneRgb(128, 128, 128), HalftoneRgb(255, 0, 0),     HalftoneRgb(0, 255, 0),     HalftoneRgb(255, 255, 0),
        HalftoneRgb(0, 0, 255),     HalftoneRgb(255, 0, 255),   HalftoneRgb(0, 255, 255),   HalftoneRgb(255, 255, 255),
    };
}

std::vector<uint32_t> HalftoneColours() {
    const std::vector<uint32_t> fixed = StaticColours();
    std::vector<uint32_t> colours(fixed.begin(), fixed.begin() + 10);
    // Red changes fastest and blue slowest, in steps of 51: i = 100 gives (204, 204, 102).
    for (uint32_t i = 0; i < 216; ++i) colours.push_back(HalftoneRgb(51 * (i % 6), 51 * ((i / 6) % 6), 51 * (i / 36)));
    // The ramp runs from 0 to 13 * 19 = 247.
    for (uint32_t k = 0; k < 20; ++k) colours.push_back(HalftoneRgb(13 * k, 13 * k, 13 * k));
    colours.insert(colours.end(), fixed.begin() + 10, fixed.end());
    return colours;
}
