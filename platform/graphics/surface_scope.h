#pragma once
// A memory device context holding a surface for the length of a scope.
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"

// A memory device context with `bitmap` selected for the length of a scope.
class TSurfaceDC {
public:
    explicit TSurfaceDC(HBITMAP bitmap) : FDC(CreateCompatibleDC(nullptr)), FOld(SelectObject(FDC, bitmap)) {}
    ~TSurfaceDC() {
        SelectObject(FDC, FOld);
        DeleteDC(FDC);
    }
    TSurfaceDC(const TSurfaceDC&) = delete;
    TSurfaceDC& operator=(const TSurfaceDC&) = delete;
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    HGDIOBJ FOld;
};
