// A worker thread that paints while the GUI thread resolves: the worker only
// copies frames the GUI thread prepared, so it never meets a half-changed
// package, cache or frame.
#include "../application/application_fixture.h"

#include <atomic>
#include <set>
#include <thread>

#include "lib/drawing/worker_frames.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/graphics/canvas.h"

namespace {

using WorkerFrames = ApplicationTest;

// Swaps the first and third bytes: a TColor keeps red in the low byte, while the surface pixels
// compared here keep it in bits 16 to 23. clRed, 0x0000FF, becomes 0xFF0000.
uint32_t PixelOf(TColor color) {
    const uint32_t rgb = ColorToRGB(color);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

TEST_F(WorkerFrames, AWorkerBlitsWholeFramesWhileTheGuiThreadResolvesAndChangesPackages) {
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    application->LoadPackages();
    TQzPkgDisplaySetColor* bar = application->PkgDisplay()->SetsColor().Add("Bar");
    bar->SetColor(clRed);
    application->PkgLanguage()->UserStrings().Labels().Add(1, "Busy", "");

    // Refers to the set colour by name, so GetColor follows the changes made to Bar in the loop
    // below.
    TQzSetColor barRef;
    barRef.SetName("Bar");
    TQzWorkerFrames frames;
    // The colour is captured by value, already resolved by the calling thread, so painting needs
    // no package lookup.
    const auto paintWith = [](TColor color) {
        return [color](TCanvas& canvas) {
            canvas.Brush()->SetColor(color);
            canvas.FillRect(TRect{0, 0, 16, 4});
        };
    };
    // Both frames exist before the worker starts. Frame 0 is later repainted in red or lime while
    // frame 1 stays blue, which gives the three valid pixels.
    frames.Prepare(0, 16, 4, paintWith(barRef.GetColor()));
    frames.Prepare(1, 16, 4, paintWith(clBlue));
    const std::set<uint32_t> valid{PixelOf(clRed), PixelOf(clLime), PixelOf(clBlue)};

    std::atomic<bool> stop{false};
    std::atomic<int> blits{0};
    std::atomic<int> torn{0};
    std::thread worker([&] {
        std::vector<uint32_t> target(16 * 4);
        const TSurfacePixels pixels{reinterpret_cast<Byte*>(target.data()), 16 * 4, 16, 4, sfRGB};
        // Runs until told to stop, but for at least 200 ticks, so there are blits to count even if
        // the GUI loop ends before the worker gets going.
        for (int tick = 0; !stop || tick < 200; ++tick) {
            if (!frames.Blit(tick % 2, pixels, 0, 0)) continue;
            ++blits;
            // A whole frame has one colour, so a blit counts as torn if its first pixel is no
            // known colour or another pixel differs from it.
            if (!valid.contains(target[0]) ||
                std::any_of(target.begin(), target.end(), [&](uint32_t p) { return p != target[0]; }))
                ++torn;
        }
    });
    TQzMemoryLabel busy("", false, -1);
    busy.SetLabel("User", 1);
    // Each round changes the colour, resolves a label and a strings package, then replaces frame 0
    // under the running worker. Round 299 is odd, so lime is the last colour.
    for (int round = 0; round < 300; ++round) {
        bar->SetColor(round % 2 ? clLime : clRed);
        EXPECT_EQ(busy.GetCaption(), "Busy");
        FindStringsPackage("User");
        frames.Prepare(0, 16, 4, paintWith(barRef.GetColor()));
    }
    // Must come before join, which would otherwise wait forever.
    stop = true;
    worker.join();
    EXPECT_GT(blits.load(), 0);
    EXPECT_EQ(torn.load(), 0);

    std::vector<uint32_t> last(16 * 4);
    ASSERT_TRUE(frames.Blit(0, TSurfacePixels{reinterpret_cast<Byte*>(last.data()), 16 * 4, 16, 4, sfRGB}, 0, 0));
    EXPECT_EQ(last[0], PixelOf(clLime)) << "the last frame the GUI thread prepared";
    // Frame 5 was never prepared, so Blit reports false.
    EXPECT_FALSE(frames.Blit(5, TSurfacePixels{reinterpret_cast<Byte*>(last.data()), 16 * 4, 16, 4, sfRGB}, 0, 0));
}

TEST_F(WorkerFrames, BlittingIsClippedToTheTarget) {
    TQzWorkerFrames frames;
    frames.Prepare(0, 4, 4, [](TCanvas& canvas) {
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(TRect{0, 0, 4, 4});
    });
    std::vector<uint32_t> target(6 * 3, 0);
    const TSurfacePixels pixels{reinterpret_cast<Byte*>(target.data()), 6 * 4, 6, 3, sfRGB};
    // Offset 4,-2 puts frame columns 0 and 1 on target columns 4 and 5, and frame rows 2 and 3 on
    // target rows 0 and 1. Index 6 + 5 is thus the last pixel of the second row, and index 3 lies
    // just left of the frame.
    ASSERT_TRUE(frames.Blit(0, pixels, 4, -2));
    const uint32_t red = PixelOf(clRed);
    EXPECT_EQ(target[4], red);
    EXPECT_EQ(target[5], red);
    EXPECT_EQ(target[6 + 5], red);
    EXPECT_EQ(target[3], 0u);
    EXPECT_EQ(target[2 * 6 + 4], 0u) << "the frame's rows end above the third row";
}

}  // namespace
