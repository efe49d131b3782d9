#pragma once
// Frames a worker thread shows without looking anything up. Look-ups of sets,
// images and texts change shared state (caches, the order of package lists)
// and belong to the GUI thread; so the GUI thread paints every frame, with
// whatever it resolves, into pixels kept here, and a worker thread only
// copies a finished frame onto its target.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/graphics/bitmap_surface.h"
#include "platform/rtl/types.h"

class TCanvas;

class TQzWorkerFrames {
public:
    // GUI thread: paints frame `index` (w x h) with `paint`, which may
    // resolve references; the frame replaces the old one of that index whole.
    void Prepare(Integer index, Integer w, Integer h, const std::function<void(TCanvas& canvas)>& paint);
    Integer Count() const;
    // Any thread: copies frame `index` onto `target` at (x, y), clipped to it.
    // False when the frame has not been prepared. Touches no package, no
    // reference and no device context.
    bool Blit(Integer index, const TSurfacePixels& target, Integer x, Integer y) const;

private:
    struct TFrame {
        Integer Width = 0;
        Integer Height = 0;
        std::vector<uint32_t> Pixels;
    };
    mutable std::mutex FLock;
    std::vector<TFrame> FFrames;
};
