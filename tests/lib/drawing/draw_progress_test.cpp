// Progress bars: the solid part, blocks, the running band, clamped positions
// and steps beyond the length.
#include "appearance_fixture.h"
#include "lib/drawing/draw_progress.h"

namespace {

class ProgressBarTest : public DrawingTest {
protected:
    // Neither end of the gradient is black, which lets the tests tell painted pixels from the
    // black paper.
    ProgressBarTest() {
        TQzPkgDisplaySetBackGround* bands = AddBackGround("Bar");
        bands->SetStyle(4);
        bands->SetColor1(RGB(0, 0, 200));
        bands->SetColor2(RGB(250, 200, 0));
        FSet.SetName("Bar");
    }

    // Columns of row `y` that the bar painted (the paper starts black).
    static std::string Painted(TPaper& paper, int y) {
        // One character per column, so a failed comparison prints the bar as a picture.
        std::string row;
        for (int x = 0; x < paper.Width(); ++x) row += paper.Pixel(x, y) ? '#' : '.';
        return row;
    }

    TQzSetBackGround FSet;
    // The draw call receives this pointer by reference and puts the rendered bar into it. Tests
    // read the expected colours from there.
    std::unique_ptr<TBitmap> FCache;
};

TEST_F(ProgressBarTest, SolidHalfCopiesHalfFromTheStartEnd) {
    TPaper right(200, 10, 0), left(200, 10, 0);
    // A variable and not a literal, since the call takes the position by reference and the running
    // band writes to it.
    int position = 50;
    DrawProgressBar(right.Canvas(), Rect(0, 0, 200, 10), FCache, 0, 100, position, 0, tbaSolid, &FSet, 1, 0, pboRight);
    EXPECT_EQ(Painted(right, 5), std::string(100, '#') + std::string(100, '.'));
    // The mask drops the top byte of the bitmap's pixel, which Pixel does not report.
    EXPECT_EQ(right.Pixel(0, 5), FCache->ScanLine(5)[0] & 0xFFFFFF);
    DrawProgressBar(left.Canvas(), Rect(0, 0, 200, 10), FCache, 0, 100, position, 0, tbaSolid, &FSet, 1, 0, pboLeft);
    EXPECT_EQ(Painted(left, 5), std::string(100, '.') + std::string(100, '#'));
    // The bar growing leftwards shows cache column 199 at x 199: pixels are copied from their own
    // place, so the gradient does not move with the position.
    EXPECT_EQ(left.Pixel(199, 5), FCache->ScanLine(5)[199] & 0xFFFFFF);
}

TEST_F(ProgressBarTest, PositionAtMinOrBadRangePaintsNothing) {
    TPaper paper(50, 4, 0);
    // Position at the minimum, position below it, and a range of zero length, which must not lead
    // to a division by zero.
    for (auto [min, max, position] : {std::tuple{0, 100, 0}, std::tuple{0, 100, -20}, std::tuple{5, 5, 9}}) {
        // The call gets a copy, so the failure message shows the position as listed.
        int p = position;
        DrawProgressBar(paper.Canvas(), Rect(0, 0, 50, 4), FCache, min, max, p, 0, tbaSolid, &FSet, 1, 0, pboRight);
        EXPECT_EQ(Painted(paper, 2), std::string(50, '.')) << min << " " << max << " " << position;
    }
}

TEST_F(ProgressBarTest, PositionAboveMaxFillsTheBarAndNoMore) {
    TPaper paper(60, 30, 0);
    int position = 500;
    // 500 counts as the maximum of 100. The bar fills its 40 columns and leaves the margins and
    // the row above untouched.
    DrawProgressBar(paper.Canvas(), Rect(10, 10, 50, 20), FCache, 0, 100, position, 0, tbaSolid, &FSet, 1, 0, pboRight);
    EXPECT_EQ(Painted(paper, 15), std::string(10, '.') + std::string(40, '#') + std::string(10, '.'));
    EXPECT_EQ(Painted(paper, 9), std::string(60, '.'));
}

TEST_F(ProgressBarTest, BlocksAtTheirPitch) {
    TPaper paper(30, 4, 0);
    int position = 50;  // total 30, k = Round(15 - 1) div 5 = 2: three blocks
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 30, 4), FCache, 0, 100, position, 0, tbaBlock, &FSet, 3, 2, pboRight);
    // Blocks of 3 with gaps of 2 start at 0, 5 and 10, within the 15 columns that half the bar
    // allows.
    EXPECT_EQ(Painted(paper, 1), "###..###..###.................");
    TPaper up(4, 30, 0);
    std::unique_ptr<TBitmap> cache;
    DrawProgressBar(up.Canvas(), Rect(0, 0, 4, 30), cache, 0, 100, position, 0, tbaBlock, &FSet, 3, 2, pboUp);
    // Counted from the bottom, the first block takes rows 29 to 27, the gap 26 and 25, and the
    // next block begins at 24.
    EXPECT_NE(up.Pixel(1, 29), 0u);
    EXPECT_EQ(up.Pixel(1, 26), 0u);
    EXPECT_NE(up.Pixel(1, 24), 0u);
}

TEST_F(ProgressBarTest, IndeterminateRotatesAndAdvances) {
    TPaper paper(40, 4, 0);
    int offset = 0;
    // In this style the position argument holds the offset of the band, and the 7 after it is the
    // step. The band is drawn at the old offset first and the offset moves on afterwards, so this
    // call still paints from column 0.
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 40, 4), FCache, 0, 100, offset, 7, tbaIndeterminate, &FSet, 4, 0,
                    pboRight);
    EXPECT_EQ(offset, 7);
    const uint32_t first = FCache->ScanLine(0)[0] & 0xFFFFFF;
    EXPECT_EQ(paper.Pixel(0, 0), first);
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 40, 4), FCache, 0, 100, offset, 7, tbaIndeterminate, &FSet, 4, 0,
                    pboRight);
    EXPECT_EQ(paper.Pixel(7, 0), first);  // moved rightwards by q
    // What leaves on the right comes back on the left: just before offset 7 stands the last cache
    // column, 39.
    EXPECT_EQ(paper.Pixel(6, 0), FCache->ScanLine(0)[39] & 0xFFFFFF);
}

TEST_F(ProgressBarTest, StepLongerThanTheBarCountsModuloItsLength) {
    TPaper paper(40, 4, 0);
    int offset = 39;
    ASSERT_NO_THROW(DrawProgressBar(paper.Canvas(), Rect(0, 0, 40, 4), FCache, 0, 100, offset, 95, tbaIndeterminate,
                                    &FSet, 4, 0, pboLeft));
    // 39 + 95 = 134, which leaves 14 on a bar of 40.
    EXPECT_EQ(offset, (39 + 95) % 40);
    int far = 1000;
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 40, 4), FCache, 0, 100, far, -3, tbaIndeterminate, &FSet, 4, 0, pboLeft);
    // An offset far outside the bar is reduced first, 1000 % 40 = 0, and a step of -3 then wraps
    // round to 37 instead of going negative.
    EXPECT_EQ(far, (1000 % 40 + 37) % 40);
    EXPECT_EQ(Painted(paper, 2), std::string(40, '#'));
}

TEST_F(ProgressBarTest, CacheFilledOnceForItsSize) {
    TPaper paper(20, 4, 0);
    // A full bar, so that the marked column 3 is among those copied.
    int position = 100;
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 20, 4), FCache, 0, 100, position, 0, tbaSolid, &FSet, 1, 0, pboRight);
    TBitmap* made = FCache.get();
    FCache->ScanLine(0)[3] = 0x123456;  // a later fill would paint over this
    // Same size and same set: the cache is reused, and the mark planted in it reaches the paper.
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 20, 4), FCache, 0, 100, position, 0, tbaSolid, &FSet, 1, 0, pboRight);
    EXPECT_EQ(FCache.get(), made);
    EXPECT_EQ(paper.Pixel(3, 0), 0x123456u);
    // A width of 10 no longer matches the cache, so it is made anew and the mark is gone.
    DrawProgressBar(paper.Canvas(), Rect(0, 0, 10, 4), FCache, 0, 100, position, 0, tbaSolid, &FSet, 1, 0, pboRight);
    EXPECT_EQ(FCache->Width(), 10);
    EXPECT_NE(paper.Pixel(3, 0), 0x123456u);
}

}  // namespace
