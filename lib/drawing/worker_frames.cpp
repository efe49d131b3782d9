/*
 * Paints numbered frames into memory surfaces and later copies their pixels onto other surfaces.
 * Prepare does the slow part, painting and reading back, without the lock and takes it just to
 * move the finished frame in, so a Blit meets either the old frame or the new one. Stored frames
 * hold 32-bit pixels with no padding between rows.
 */
#include "lib/drawing/worker_frames.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/surface_scope.h"
#include "platform/rtl/scope_exit.h"

void TQzWorkerFrames::Prepare(Integer index, Integer w, Integer h, const std::function<void(TCanvas& canvas)>& paint) {
    if (index < 0 || w <= 0 || h <= 0) return;
    TFrame frame;
    frame.Width = w;
    frame.Height = h;
    frame.Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const TBitmapHandle bitmap(CreateBitmapSurface(w, h, sfRGB));
    if (!bitmap) return;
    {
        const TSurfaceDC dc(bitmap.Get());
        TCanvas canvas;
        canvas.SetHandle(dc.DC());
        // Runs before `dc` is destroyed, also when `paint` throws, so the canvas never holds a
        // released context.
        const TScopeExit detach([&] { canvas.SetHandle(nullptr); });
        paint(canvas);
    }
    const TSurfacePixels pixels = GetSurfacePixels(bitmap.Get());
    // Row by row, because the surface's stride is in bytes and need not equal w * 4.
    for (Integer y = 0; y < h; ++y)
        std::memcpy(&frame.Pixels[static_cast<size_t>(y) * w], pixels.Bits + static_cast<ptrdiff_t>(y) * pixels.Stride,
                    static_cast<size_t>(w) * sizeof(uint32_t));
    const std::lock_guard<std::mutex> lock(FLock);
    // Indexes skipped here get frames without pixels: Count includes them, Blit answers false for
    // them.
    if (static_cast<size_t>(index) >= FFrames.size()) FFrames.resize(static_cast<size_t>(index) + 1);
    FFrames[static_cast<size_t>(index)] = std::move(frame);
}

Integer TQzWorkerFrames::Count() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return static_cast<Integer>(FFrames.size());
}

bool TQzWorkerFrames::Blit(Integer index, const TSurfacePixels& target, Integer x, Integer y) const {
    const std::lock_guard<std::mutex> lock(FLock);
    if (index < 0 || static_cast<size_t>(index) >= FFrames.size()) return false;
    const TFrame& frame = FFrames[static_cast<size_t>(index)];
    if (frame.Pixels.empty()) return false;
    // For x = -10, a frame 50 wide and a target 30 wide, left is 0 and right is 30; each row is
    // read from its pixel 10 on.
    const Integer left = std::max(0, x);
    const Integer right = std::min(target.Width, x + frame.Width);
    for (Integer row = std::max(0, y); row < std::min(target.Height, y + frame.Height); ++row) {
        if (left >= right) break;
        auto* dest = reinterpret_cast<uint32_t*>(target.Bits + static_cast<ptrdiff_t>(row) * target.Stride);
        const uint32_t* source = &frame.Pixels[static_cast<size_t>(row - y) * frame.Width];
        std::memcpy(dest + left, source + (left - x), static_cast<size_t>(right - left) * sizeof(uint32_t));
    }
    return true;
}
