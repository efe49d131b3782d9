// The picture of all 44 shapes, each in its four directions (up, left, right,
// down), filled and outlined; the last group of each row shows a mirror.
#include "appearance_fixture.h"
#include "lib/drawing/draw_shapes.h"
#include "picture_compare.h"

namespace {

class ShapesPicture : public DrawingTest {};

TEST_F(ShapesPicture, AllShapesInFourDirections) {
    constexpr int cell = 34, gap = 4, groupGap = 12, groups = 4;
    constexpr int groupWidth = 4 * (cell + gap);
    TPaper paper(groups * (groupWidth + groupGap) + groupGap, 11 * (cell + gap) + gap, 0xF4F4F4);
    for (int s = 0; s < QzShapeCount; ++s) {
        const int gx = groupGap + (s % groups) * (groupWidth + groupGap);
        const int gy = gap + (s / groups) * (cell + gap);
        int i = 0;
        for (TQzShapeOrientation o : {sorUp, sorLeft, sorRight, sorDown}) {
            const TRect r = Rect(gx + i * (cell + gap), gy, gx + i * (cell + gap) + cell, gy + cell);
            DrawShape(paper.Canvas(), r, smoFill, static_cast<TQzShapes>(s), false, o, brsSolid, RGB(90, 140, 220),
                      pesSolid, RGB(20, 30, 70), 1);
            ++i;
        }
    }
    EXPECT_TRUE(MatchesReferencePicture(paper.Bitmap(), "shapes"));
}

}  // namespace
