// The canvas guard gives back the brush, pen and copy mode a drawing
// primitive changed, and leaves what it did not change selected as it was.
#include <gtest/gtest.h>

#include "appearance_fixture.h"
#include "lib/drawing/canvas_guard.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

TEST(CanvasGuardTest, GivesBackWhatChangedAndKeepsWhatDidNot) {
    TPaper paper(10, 10);
    TCanvas& canvas = paper.Canvas();
    canvas.Brush()->SetColor(clYellow);
    canvas.Pen()->SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 1, 1));
    // Taken after a fill has used the brush. The guarded block below changes only the pen and the
    // copy mode, so this very handle must still be there afterwards.
    const HBRUSH brush = canvas.Brush()->Handle();
    {
        TCanvasGuard guard(canvas);
        canvas.Pen()->SetWidth(3);
        canvas.SetCopyMode(cmSrcInvert);
    }
    EXPECT_EQ(canvas.Brush()->Handle(), brush) << "an untouched brush keeps its handle";
    EXPECT_EQ(canvas.Pen()->Width(), 1);
    EXPECT_EQ(canvas.Pen()->Color(), clRed);
    EXPECT_EQ(canvas.CopyMode(), cmSrcCopy);
    {
        TCanvasGuard guard(canvas);
        canvas.Brush()->SetColor(clBlue);
        canvas.Brush()->SetColor(clYellow);  // changed and back: the same brush
        // The colour is back to yellow by now, so the style is what is left for the guard to
        // restore.
        canvas.Brush()->SetStyle(bsClear);
    }
    EXPECT_EQ(canvas.Brush()->Style(), bsSolid);
    EXPECT_EQ(canvas.Brush()->Color(), clYellow);
    // Painting shows that the brush works again and does not merely report its old values. Yellow
    // reads back as 0xFFFF00 because the paper returns red in the high byte.
    canvas.FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(paper.Pixel(5, 5), 0xFFFF00u);
}

TEST(CanvasGuardTest, GivesBackThePensStyleAndModeAndTheBrushsBitmap) {
    TPaper paper(4, 4);
    TCanvas& canvas = paper.Canvas();
    TBitmap pattern;
    pattern.SetSize(8, 8);
    pattern.Canvas()->Brush()->SetColor(clRed);
    pattern.Canvas()->FillRect(Rect(0, 0, 8, 8));
    // The brush is given only a handle, so the pattern is declared outside the guarded block and
    // outlives it.
    canvas.Brush()->SetBitmap(pattern.Handle());
    canvas.Pen()->SetStyle(psDot);
    {
        TCanvasGuard guard(canvas);
        // Takes the bitmap off and sets a colour, so the guard has to bring back the pattern and
        // not just a colour.
        canvas.Brush()->SetBitmap(nullptr);
        canvas.Brush()->SetColor(clBlue);
        canvas.Pen()->SetStyle(psSolid);
        canvas.Pen()->SetMode(pmXor);
    }
    EXPECT_EQ(canvas.Pen()->Style(), psDot);
    EXPECT_EQ(canvas.Pen()->Mode(), pmCopy);
    EXPECT_EQ(canvas.Brush()->Bitmap(), pattern.Handle());
    canvas.FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(paper.Pixel(1, 1), 0xFF0000u) << "the pattern paints again";
}

}  // namespace
