/*
 * Turns region handles into held values, either consuming the handle or leaving it.
 */
#include "platform/windows/region.h"

#include "platform/graphics/gdi_objects.h"

namespace wnd {

std::optional<TRgn> TRgn::Adopt(HRGN handle) {
    if (!handle) return std::nullopt;
    TRgn r;
    const bool isRegion = GetRgnOf(handle, r.FRegion);
    // Comes before the check, so a failed read deletes it too.
    DeleteObject(handle);
    if (!isRegion) return std::nullopt;
    return r;
}

TRgn TRgn::CopyOf(HRGN handle) {
    TRgn r;
    if (handle) GetRgnOf(handle, r.FRegion);
    return r;
}

}  // namespace wnd
