// Gradients painted on two threads at once, as a progress bar painting from
// its worker does beside the GUI thread: the gradient cache they share keeps
// its entries whole, and each thread gets the pixels it would alone.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "lib/drawing/draw_background.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

namespace {

constexpr int GradientRoundWidths = 40;

// Whether a gradient painted `width` x 3 across from `from` to `to` shows one
// band per pixel column, in the colours of its band table.
bool PaintsItsGradient(int width, TColor from, TColor to) {
    TBitmap bitmap;
    bitmap.SetSize(width, 3);
    PaintBackGroundStyle(*bitmap.Canvas(), Rect(0, 0, width, 3), 4, from, to, clNone, nullptr, false, 0);
    const std::vector<TColor> colors = GradientColors(from, to, width);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF rgb = ColorToRGB(colors[x]);
            const uint32_t pixel = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
            if ((bitmap.ScanLine(y)[x] & 0xFFFFFF) != pixel) return false;
        }
    return true;
}

// Each thread paints sizes the cache does not hold yet, in orders that
// differ, so that one adds and drops entries while the other looks them up.
TEST(GradientThreads, TwoThreadsShareTheCacheAndEachGetsItsOwnGradient) {
    const TColor colors[2][2] = {{RGB(0, 0, 0), RGB(250, 0, 0)}, {RGB(0, 0, 250), RGB(0, 250, 0)}};
    int wrong[2] = {0, 0};
    auto paintRounds = [&](int t) {
        for (int round = 0; round < 15; ++round)
            for (int w = 0; w < GradientRoundWidths; ++w) {
                const int width = 21 + (t == 0 ? w : (w * 7 + round) % GradientRoundWidths);
                if (!PaintsItsGradient(width, colors[t][0], colors[t][1])) ++wrong[t];
            }
    };
    std::thread worker(paintRounds, 1);
    paintRounds(0);
    worker.join();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

}  // namespace
