#pragma once
// Between region handles and region values, for the window system, which
// keeps its update and visible regions as values and makes a handle only
// for a caller of the handle API.
#include "platform/graphics/banded_region.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

HRGN CreateRgnOf(const gdi::TRegion& region);
// Puts `region` into the handle; the region type, or ERROR for a handle that is no region.
int SetRgnOf(HRGN handle, const gdi::TRegion& region);
// Copies the handle's region into `region`; false for a handle that is no region.
bool GetRgnOf(HRGN handle, gdi::TRegion& region);

// CreateSurfaceDC with the visible region as a value.
HDC CreateSurfaceDCWithin(HBITMAP surface, TPoint origin, gdi::TRegion visible);
