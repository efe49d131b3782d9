#pragma once
// A window's DC from GetDC or GetDCEx, given back when the scope ends.
#include "platform/windows/windows.h"

class TWindowDCGuard {
public:
    // A client-area DC of the window.
    explicit TWindowDCGuard(HWND window) : FWindow(window), FDC(GetDC(window)) {}
    // A DC from GetDCEx (which owns `clip`).
    TWindowDCGuard(HWND window, HRGN clip, DWORD flags) : FWindow(window), FDC(GetDCEx(window, clip, flags)) {}
    ~TWindowDCGuard() {
        if (FDC) ReleaseDC(FWindow, FDC);
    }
    TWindowDCGuard(const TWindowDCGuard&) = delete;
    TWindowDCGuard& operator=(const TWindowDCGuard&) = delete;

    HDC Handle() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};
