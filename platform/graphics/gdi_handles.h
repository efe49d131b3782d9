#pragma once
// Owning handles for the drawing objects a function creates for itself, and
// a guard for the device context state it changes: each is given back on
// every path out of the scope, so an exception thrown while drawing leaks
// no object and leaves no clip or selection behind.
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"

template <class H>
class TGdiHandle {
public:
    explicit TGdiHandle(H handle = nullptr) : FHandle(handle) {}
    ~TGdiHandle() { Reset(); }
    TGdiHandle(TGdiHandle&& other) noexcept : FHandle(other.Release()) {}
    TGdiHandle& operator=(TGdiHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TGdiHandle(const TGdiHandle&) = delete;
    TGdiHandle& operator=(const TGdiHandle&) = delete;

    H Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }
    // Hands the object to a new owner (a canvas, a caller) that deletes it.
    H Release() {
        H handle = FHandle;
        FHandle = nullptr;
        return handle;
    }
    void Reset(H handle = nullptr) {
        if (FHandle) DeleteObject(FHandle);
        FHandle = handle;
    }

private:
    H FHandle;
};

using TRegionHandle = TGdiHandle<HRGN>;
using TBrushHandle = TGdiHandle<HBRUSH>;
using TPenHandle = TGdiHandle<HPEN>;
using TFontHandle = TGdiHandle<HFONT>;
using TBitmapHandle = TGdiHandle<HBITMAP>;

// SaveDC on entry, RestoreDC to that level on exit.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : FDC(dc), FLevel(SaveDC(dc)) {}
    ~TSavedDC() {
        if (FLevel > 0) RestoreDC(FDC, FLevel);
    }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FLevel;
};
