#pragma once
// Scoped ownership of a surface and of a memory device context holding one.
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

// Deletes the bitmap at the end of the scope unless released.
class TOwnedSurface {
public:
    explicit TOwnedSurface(HBITMAP bitmap = nullptr) : FBitmap(bitmap) {}
    ~TOwnedSurface() {
        if (FBitmap) DeleteObject(FBitmap);
    }
    TOwnedSurface(const TOwnedSurface&) = delete;
    TOwnedSurface& operator=(const TOwnedSurface&) = delete;
    HBITMAP Handle() const { return FBitmap; }
    HBITMAP Release() {
        HBITMAP b = FBitmap;
        FBitmap = nullptr;
        return b;
    }

private:
    HBITMAP FBitmap;
};
