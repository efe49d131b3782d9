// The shared off-screen buffer: one paint at a time uses it, a nested paint
// gets a private one, and what was painted lands at the painted rectangle.
#include <gtest/gtest.h>

#include "lib/foundation/graphics/paint_buffer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/windows/headless_backend.h"

namespace {

// The outer paint holds the shared buffer, so the inner one must get a canvas of its own. The
// buffers are ended in reverse order, and ending one clears its DC.
TEST(PaintBuffer, ANestedPaintGetsAPrivateBufferAndTheSharedOneIsFreeAfterBoth) {
    UseHeadlessBackend();
    TQzOffscreenPaint outer;
    BeginPaintBuffer(outer, TRect{0, 0, 10, 10});
    EXPECT_TRUE(PaintBufferIsShared(outer));
    EXPECT_FALSE(SharedPaintBufferFree());
    TQzOffscreenPaint inner;
    BeginPaintBuffer(inner, TRect{0, 0, 5, 5});
    EXPECT_FALSE(PaintBufferIsShared(inner));
    EXPECT_NE(inner.Canvas, outer.Canvas);
    EndPaintBuffer(inner, nullptr);
    EXPECT_EQ(inner.DC, nullptr);
    EndPaintBuffer(outer, nullptr);
    EXPECT_TRUE(SharedPaintBufferFree());
}

TEST(PaintBuffer, TheSharedBitmapGrowsToTheLargestPaintAndNeverShrinks) {
    UseHeadlessBackend();
    TQzOffscreenPaint paint;
    BeginPaintBuffer(paint, TRect{0, 0, 300, 20});
    EndPaintBuffer(paint, nullptr);
    const TSize wide = SharedPaintBufferSize();
    // Only a lower bound, because the shared bitmap belongs to the process and an earlier paint
    // may have made it larger.
    EXPECT_GE(wide.cx, 300);
    BeginPaintBuffer(paint, TRect{0, 0, 10, 10});
    EndPaintBuffer(paint, nullptr);
    // The small paint fits into the bitmap that is there, so its size stays.
    EXPECT_EQ(SharedPaintBufferSize(), wide);
    BeginPaintBuffer(paint, TRect{0, 0, 20, 400});
    EndPaintBuffer(paint, nullptr);
    // A height of 400 does not fit, so the bitmap is replaced by one of exactly 20 x 400; the
    // earlier width of 300 is not carried over.
    EXPECT_EQ(SharedPaintBufferSize(), (TSize{20, 400})) << "larger in one side: exactly the request";
}

TEST(PaintBuffer, DrawingUsesTheRectanglesCoordinatesAndLandsThereOnTheDestination) {
    UseHeadlessBackend();
    TBitmap target;
    target.SetWidth(60);
    target.SetHeight(40);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect{0, 0, 60, 40});
    // Runs once on the shared and once on a private buffer. Each round has its own colour, so the
    // second cannot pass on pixels left by the first.
    for (const bool nested : {false, true}) {
        TQzOffscreenPaint holder;
        // Occupies the shared buffer with a tiny paint, which forces the next one onto a private
        // buffer.
        if (nested) BeginPaintBuffer(holder, TRect{0, 0, 1, 1});
        TQzOffscreenPaint paint;
        BeginPaintBuffer(paint, TRect{20, 10, 40, 30});
        EXPECT_EQ(PaintBufferIsShared(paint), !nested);
        paint.Canvas->Brush()->SetColor(nested ? clBlue : clRed);
        // Drawn with the coordinates of the destination, although the buffer need not be larger
        // than the 20 x 20 rectangle.
        paint.Canvas->FillRect(TRect{20, 10, 40, 30});
        EndPaintBuffer(paint, target.Canvas());
        if (nested) EndPaintBuffer(holder, nullptr);
        EXPECT_EQ(target.Canvas()->Pixels(25, 15), nested ? clBlue : clRed);
        // Right and bottom do not belong to the rectangle, so (39, 29) is its last pixel and (40,
        // 30) the first outside it.
        EXPECT_EQ(target.Canvas()->Pixels(39, 29), nested ? clBlue : clRed);
        EXPECT_EQ(target.Canvas()->Pixels(19, 15), clWhite);
        EXPECT_EQ(target.Canvas()->Pixels(40, 30), clWhite);
    }
}

// The window origin stands for the state of the context: it is saved at (0, 0), moved to (5, 5)
// and must be back after restoring, on the same DC.
TEST(CanvasState, RestoringBringsBackTheSavedContext) {
    UseHeadlessBackend();
    TBitmap bitmap;
    bitmap.SetWidth(10);
    bitmap.SetHeight(10);
    TCanvas* canvas = bitmap.Canvas();
    SetWindowOrgEx(canvas->Handle(), 0, 0, nullptr);
    TQzCanvasState state;
    SaveCanvasState(canvas, state);
    SetWindowOrgEx(canvas->Handle(), 5, 5, nullptr);
    RestoreCanvasState(canvas, state);
    TPoint origin;
    GetWindowOrgEx(canvas->Handle(), &origin);
    EXPECT_EQ(origin, (TPoint{0, 0}));
    EXPECT_EQ(canvas->Handle(), state.DC);
}

}  // namespace
