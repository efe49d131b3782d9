// RGNDATA bytes from image packages: whatever ExtCreateRegion accepts must
// write back as data that makes the same region.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HRGN region = ExtCreateRegion(nullptr, static_cast<uint32_t>(size), data);
    if (!region) return 0;
    std::vector<unsigned char> bytes(GetRegionData(region, 0, nullptr));
    if (GetRegionData(region, static_cast<uint32_t>(bytes.size()), bytes.data()) != bytes.size()) std::abort();
    HRGN again = ExtCreateRegion(nullptr, static_cast<uint32_t>(bytes.size()), bytes.data());
    if (!again || !EqualRgn(region, again)) std::abort();
    DeleteObject(again);
    DeleteObject(region);
    return 0;
}
