// Design-time marks: hatch lines and frames, and the move chevrons.
#include "appearance_fixture.h"
#include "lib/drawing/draw_design_marks.h"

namespace {

// Diagonals crossing the top row: runs of hatch pixels along row `y`.
int Runs(TPaper& paper, int y, int left, int right) {
    int runs = 0;
    bool inside = false;
    for (int x = left; x < right; ++x) {
        const bool ink = paper.Pixel(x, y) == 0xFF0000;
        // A run is counted only where ink begins after a gap, so a diagonal several pixels thick
        // still counts once.
        if (ink && !inside) ++runs;
        inside = ink;
    }
    return runs;
}

TEST(DesignHatchTest, SevenDiagonalsOverTenByTenAndClipped) {
    TPaper paper(30, 30);
    // The 3 is the distance between diagonals, and the flag after it turns the hatch on.
    DrawDesignHatch(paper.Canvas(), Rect(10, 10, 20, 20), clRed, clBlack, 3, true, false, false, false);
    int lines = 0;
    // Start is where a diagonal would meet row 20, just below the rectangle: 10, 13, 16 and so on
    // to 28, seven in all. One row higher it lies one pixel further left, so start 13 crosses row
    // 19 at x 12 and row 17 at x 10.
    for (int start = 10; start < 31; start += 3) {
        bool shown = false;
        for (int y = 10; y < 20; ++y) {
            const int x = start - (20 - y);
            if (x >= 10 && x < 20 && paper.Pixel(x, y) == 0xFF0000) shown = true;
        }
        lines += shown;
    }
    // Seven lines are drawn; the first starts at the bottom-left corner and
    // runs outside the rectangle, so six show.
    EXPECT_EQ(lines, 6);
    // Right and bottom of a TRect are exclusive, so row 20 and column 20 are already outside and
    // must stay white, just like row 9 and column 9.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(paper.Pixel(i, 9), 0xFFFFFFu);
        EXPECT_EQ(paper.Pixel(9, i), 0xFFFFFFu);
        EXPECT_EQ(paper.Pixel(i, 20), 0xFFFFFFu);
        EXPECT_EQ(paper.Pixel(20, i), 0xFFFFFFu);
    }
    // On row 15 the diagonals stand at start - 5, which puts 11, 14 and 17 inside the rectangle:
    // three separate runs.
    EXPECT_GE(Runs(paper, 15, 10, 20), 3);
}

TEST(DesignHatchTest, FrameInvertsAndStepBelowOneCountsAsOne) {
    TPaper paper(12, 12, 0x00FF00);
    // Hatch off and frame on: only the border may change, so the pixel at (5, 5) keeps the paper's
    // green.
    DrawDesignHatch(paper.Canvas(), Rect(1, 1, 11, 11), clRed, clBlue, 0, false, true, false, true);
    EXPECT_EQ(paper.Pixel(1, 5), 0xFF00FFu);  // inverted green
    EXPECT_EQ(paper.Pixel(5, 5), 0x00FF00u);
    TPaper dense(10, 10);
    // A step of -4 is taken as 1, so the diagonals lie side by side and leave no gap on row 5.
    DrawDesignHatch(dense.Canvas(), Rect(0, 0, 10, 10), clRed, clBlue, -4, true, false, false, false);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(dense.Pixel(x, 5), 0xFF0000u) << x;
}

TEST(MoveArrowsTest, ChevronsPointToTheirSide) {
    struct TCase {
        TQzMoveDirection Direction;
        TPoint Tip;
        TPoint Inner;
    };
    // The rectangle (0, 0, 30, 30) gives l 2, t 2, r 27, b 27, centre 14.
    for (const TCase& c : {TCase{mvdUp, {14, 2}, {14, 5}}, TCase{mvdDown, {14, 27}, {14, 24}},
                           TCase{mvdLeft, {2, 14}, {5, 14}}, TCase{mvdRight, {27, 14}, {24, 14}},
                           TCase{mvdUpLeft, {2, 2}, {4, 4}}, TCase{mvdDownRight, {27, 27}, {25, 25}}}) {
        TPaper paper(30, 30);
        // Fresh paper for each direction keeps one chevron from hiding a missing one. The white
        // pixel at (15, 15) shows that the mark stays near its own side.
        DrawMoveArrows(Rect(0, 0, 30, 30), paper.Canvas(), c.Direction, clRed);
        EXPECT_EQ(paper.Pixel(c.Tip.X, c.Tip.Y), 0xFF0000u) << GetEnumName(c.Direction);
        EXPECT_EQ(paper.Pixel(c.Inner.X, c.Inner.Y), 0xFF0000u) << GetEnumName(c.Direction);
        EXPECT_EQ(paper.Pixel(15, 15), 0xFFFFFFu) << GetEnumName(c.Direction);
    }
    TPaper none(30, 30);
    // With mvdNone nothing may be drawn, which the loop at the end checks over the whole paper.
    DrawMoveArrows(Rect(0, 0, 30, 30), none.Canvas(), mvdNone, clRed);
    TPaper cross(30, 30);
    DrawMoveArrows(Rect(0, 0, 30, 30), cross.Canvas(), mvdMove, clRed);
    // In column 14 the ink of the upper chevron ends at row 8, and row 9 is white again.
    EXPECT_EQ(cross.Pixel(14, 8), 0xFF0000u);
    EXPECT_EQ(cross.Pixel(11, 5), 0xFF0000u);
    EXPECT_EQ(cross.Pixel(14, 9), 0xFFFFFFu);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(none.Pixel(x, y), 0xFFFFFFu);
}

}  // namespace
