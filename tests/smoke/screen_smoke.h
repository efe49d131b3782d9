#pragma once
// What the smoke runs on a real X server share: the window system pumped
// until something holds, colours as the X server's picture holds them, and
// a part of the screen saved as PNG.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/windows/windows.h"
#include "x11_screen.h"

// Lets the window system run until `done` holds or `ms` have passed;
// answers whether it holds.
inline bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        ProcessPendingMessages();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// 0xRRGGBB, as X11ScreenPixel reads the screen.
inline unsigned long ScreenRgb(TColor color) {
    const COLORREF c = ColorToRGB(color);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The part of the screen as NAME in QZ_TEST_OUTPUT, else the temporary folder.
inline void SaveScreenPart(const TRect& part, const char* name) {
    // One request for the whole part: a request per pixel takes minutes.
    const std::vector<uint32_t> pixels = X11ScreenPixels(part.Left, part.Top, part.Width(), part.Height());
    if (pixels.empty()) return;
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        std::copy_n(pixels.begin() + ptrdiff_t(y) * part.Width(), part.Width(), picture.ScanLine(y));
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    const auto path = (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name;
    SaveBitmapAsPng(picture.Handle(), path.string());
}
