#pragma once
// What the pictures of the lists share: the screen's pixels read into a
// bitmap (an open drop-down is a window of its own, so only the screen shows
// it over its form), and square sample images for the rows.
#include <memory>

#include "lib/foundation/packages/image_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

// The screen's pixels in `rect`.
inline std::unique_ptr<TBitmap> ScreenPicture(THeadlessBackend& screen, const TRect& rect) {
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
        uint32_t* line = picture->ScanLine(y);
        for (int x = 0; x < rect.Width(); ++x) {
            const COLORREF c = screen.GetScreenPixel(rect.Left + x, rect.Top + y);
            line[x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    return picture;
}

// Image `id` of the package: a square of `size` pixels in `color` with a dark border.
inline void AddSquareImage(TQzPkgImages& package, Integer id, int size, TColor color) {
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& c = *bitmap.Canvas();
    c.Brush()->SetColor(color);
    c.Pen()->SetColor(RGB(40, 40, 40));
    c.Rectangle(1, 1, size - 1, size - 1);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    package.Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}
