// The grid's line primitives, read back pixel by pixel: which edges each
// style draws in which colour, the fallback colour of an unnamed line set,
// and where the dotted tree connectors put their dots.
#include <gtest/gtest.h>

#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_lines.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "tests/lib/grid/grid_fixture.h"

namespace {

constexpr TColor LineRed = RGB(200, 0, 0);
constexpr TColor FallbackBlue = RGB(0, 0, 200);
constexpr TColor PaperWhite = RGB(255, 255, 255);

class GridLines : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Paper.SetSize(12, 10);
        Clear();
    }
    void Clear() {
        Paper.Canvas()->Brush()->SetColor(PaperWhite);
        Paper.Canvas()->FillRect(TRect{0, 0, 12, 10});
    }
    TColor At(int x, int y) { return ColorToRGB(Paper.Canvas()->Pixels(x, y)); }
    TBitmap Paper;
};

struct TLinesCase {
    const char* Name;
    TQzGridLinesStyle Style;
    bool NamedLine;
    bool Swap;
    TQzGridEdges Edges;
    // Expected colours of the left, top, right and bottom edge's middle pixel
    // (0: untouched paper); -1 and -2 stand for the default light and shadow.
    TColor Left, Top, Right, Bottom;
};

TColor Expected(TColor code) {
    if (code == 0) return PaperWhite;
    if (code == -1) return ColorToRGB(DefaultColor("Dft_3DMLight"));
    if (code == -2) return ColorToRGB(DefaultColor("Dft_3DShadow"));
    return code;
}

TEST_F(GridLines, EachStyleDrawsItsEdgesInItsColours) {
    const TQzGridEdges all;
    const TLinesCase cases[] = {
        {"none", glsNone, true, false, all, 0, 0, 0, 0},
        {"single named", glsSingle, true, false, all, LineRed, LineRed, LineRed, LineRed},
        {"single unnamed falls back", glsSingle, false, false, all, FallbackBlue, FallbackBlue, FallbackBlue,
         FallbackBlue},
        {"raised", gls3DTop, true, false, all, -1, -1, -2, -2},
        {"sunken", gls3DBottom, true, false, all, -2, -2, -1, -1},
        {"raised swapped", gls3DTop, true, true, all, -2, -2, -1, -1},
        {"right and bottom only", glsSingle, true, false, {false, false, true, true}, 0, 0, LineRed, LineRed},
    };
    TQzDefaultSetColor named("GridLinesRed", LineRed);
    TQzDefaultSetColor unnamed("", LineRed);
    TQzDefaultSetColor fallback("GridLinesBlue", FallbackBlue);
    for (const TLinesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        DrawGridLines(*Paper.Canvas(), TRect{1, 1, 11, 9}, c.Style, c.NamedLine ? &named : &unnamed, &fallback, true,
                      true, c.Edges, c.Swap);
        EXPECT_EQ(At(1, 5), Expected(c.Left));
        EXPECT_EQ(At(6, 1), Expected(c.Top));
        EXPECT_EQ(At(10, 5), Expected(c.Right));
        EXPECT_EQ(At(6, 8), Expected(c.Bottom));
        EXPECT_EQ(At(0, 0), PaperWhite) << "nothing outside the rectangle";
        EXPECT_EQ(At(11, 9), PaperWhite);
    }
}

TEST_F(GridLines, VertAndHorzSwitchTheirLinesOff) {
    TQzDefaultSetColor red("GridLinesRed", LineRed);
    DrawGridLines(*Paper.Canvas(), TRect{1, 1, 11, 9}, glsSingle, &red, nullptr, false, true, TQzGridEdges{});
    EXPECT_EQ(At(1, 5), PaperWhite);
    EXPECT_EQ(At(10, 5), PaperWhite);
    EXPECT_EQ(At(6, 1), LineRed);
    Clear();
    DrawGridLines(*Paper.Canvas(), TRect{1, 1, 11, 9}, glsSingle, &red, nullptr, true, false, TQzGridEdges{});
    EXPECT_EQ(At(1, 5), LineRed);
    EXPECT_EQ(At(6, 1), PaperWhite);
}

TEST_F(GridLines, TheCanvasDrawsWithItsOwnPenAfterTheLines) {
    // The lines take a pen and a mix of their own and give the context back
    // as they found it: a line the canvas draws next has its pen's colour
    // and mode, whichever colours the grid's lines had.
    struct TCase {
        const char* Name;
        TPenMode Mode;
        TQzGridLinesStyle Style;
        TColor Expected;
    };
    constexpr TColor PenGreen = RGB(0, 150, 0);
    const TCase cases[] = {
        {"copy after single", pmCopy, glsSingle, PenGreen},
        {"copy after two colours", pmCopy, gls3DTop, PenGreen},
        {"invert after single", pmNot, glsSingle, RGB(0, 0, 0)},
    };
    TQzDefaultSetColor red("GridLinesRed", LineRed);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        TCanvas& canvas = *Paper.Canvas();
        canvas.Pen()->SetColor(PenGreen);
        canvas.Pen()->SetMode(c.Mode);
        canvas.MoveTo(0, 0);
        canvas.LineTo(0, 1);  // the canvas selects its pen before the lines
        DrawGridLines(canvas, TRect{1, 1, 11, 9}, c.Style, &red, nullptr, true, true, TQzGridEdges{});
        canvas.MoveTo(3, 4);
        canvas.LineTo(9, 4);
        EXPECT_EQ(At(5, 4), c.Expected);
        EXPECT_EQ(canvas.Pen()->Color(), PenGreen);
        canvas.Pen()->SetMode(pmCopy);
    }
}

TEST_F(GridLines, DottedCentreFallsOnAnOddRowFromTheTop) {
    EXPECT_EQ(DottedLinesCentre(TRect{0, 10, 15, 26}).Y, 17);  // 16 high: 8 made odd
    EXPECT_EQ(DottedLinesCentre(TRect{0, 10, 15, 25}).Y, 17);  // 15 high: 7
    EXPECT_EQ(DottedLinesCentre(TRect{4, 0, 19, 16}).X, 11);
}

TEST_F(GridLines, DotsLineUpOnEveryOtherPixelFromTheEdges) {
    TQzDefaultSetColor red("GridLinesRed", LineRed);
    // 11 wide, 10 high: centre (5, 5).
    DrawDottedLines(*Paper.Canvas(), TRect{0, 0, 11, 10}, false, true, true, false, &red);
    for (int x = 0; x < 11; ++x) {
        const bool dot = x >= 5 && x % 2 == 1;
        EXPECT_EQ(At(x, 5), dot ? LineRed : PaperWhite) << "x " << x;
    }
    for (int y = 0; y < 10; ++y) {
        const bool dot = y <= 5 && y % 2 == 1;
        EXPECT_EQ(At(5, y), dot ? LineRed : PaperWhite) << "y " << y;
    }
}

TEST_F(GridLines, GridFrameKeepsLaterPaintingOffItsLines) {
    TCanvas& canvas = *Paper.Canvas();
    DrawGridFrame(canvas, TRect{0, 0, 12, 10}, LineRed, false, FallbackBlue);
    canvas.Brush()->SetColor(RGB(0, 150, 0));
    canvas.FillRect(TRect{0, 0, 12, 10});
    SelectClipRgn(canvas.Handle(), nullptr);  // the reads see the whole bitmap
    EXPECT_EQ(At(0, 5), LineRed);
    EXPECT_EQ(At(5, 0), LineRed);
    EXPECT_EQ(At(11, 5), FallbackBlue);
    EXPECT_EQ(At(5, 9), FallbackBlue);
    EXPECT_EQ(At(5, 5), RGB(0, 150, 0));
}

}  // namespace
