// Frames and text: the 3D frame's pixels, turned extents, line breaking with
// tabs, accelerators and wrapping, measuring at 0, 90 and 45 degrees, and the
// effects of the caption painter.
#include <string>
#include <vector>

#include "appearance_fixture.h"
#include "lib/drawing/draw_colors.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_text.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/text_output.h"

namespace {

// The 10 by 10 frame covers pixels 0 to 9. The light loop ends at 8 because the corners (9, 0) and
// (0, 9) belong to the shadow sides, which the second loop checks in full. With the last argument
// true the two colours change places, but the right and bottom sides keep the shared corners, so
// (9, 0) becomes white.
TEST(Frame3DTest, LightTopLeftShadowBottomRight) {
    TPaper paper(12, 12, 0);
    DrawFrame3D(paper.Canvas(), Rect(0, 0, 10, 10), clWhite, clRed, false);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(paper.Pixel(0, i), 0xFFFFFFu) << i;
        EXPECT_EQ(paper.Pixel(i, 0), 0xFFFFFFu) << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(paper.Pixel(i, 9), 0xFF0000u) << i;
        EXPECT_EQ(paper.Pixel(9, i), 0xFF0000u) << i;
    }
    EXPECT_EQ(paper.Pixel(1, 1), 0u);
    EXPECT_EQ(paper.Pixel(10, 5), 0u);
    DrawFrame3D(paper.Canvas(), Rect(0, 0, 10, 10), clWhite, clRed, true);
    EXPECT_EQ(paper.Pixel(0, 5), 0xFF0000u);
    EXPECT_EQ(paper.Pixel(9, 5), 0xFFFFFFu);
    EXPECT_EQ(paper.Pixel(9, 0), 0xFFFFFFu);
}

TEST(Frame3DTest, ThinEmptyAndClippedFramesKeepTheirPixelsAndTheCanvasTools) {
    // 'L' light, 'S' shadow, '.' untouched; the dark sides take the corners
    // they share with the light ones.
    struct TCase {
        const char* Name;
        TRect Rect;
        bool Clipped;  // to the left three columns
        std::vector<std::string> Expected;
    };
    // In the one-pixel, one-row and one-column cases the opposite sides fall on the same pixels,
    // and the right and bottom colour wins. An empty rectangle draws nothing.
    const TCase cases[] = {
        {"square", Rect(1, 1, 4, 4), false, {".....", ".LLS.", ".L.S.", ".SSS.", "....."}},
        {"one pixel", Rect(1, 1, 2, 2), false, {".....", ".S...", ".....", ".....", "....."}},
        {"one row", Rect(1, 1, 4, 2), false, {".....", ".SSS.", ".....", ".....", "....."}},
        {"one column", Rect(1, 1, 2, 4), false, {".....", ".S...", ".S...", ".S...", "....."}},
        {"empty", Rect(1, 1, 1, 4), false, {".....", ".....", ".....", ".....", "....."}},
        {"clipped", Rect(0, 0, 4, 4), true, {"LLL..", "L....", "L....", "SSS..", "....."}},
    };
    for (const TCase& c : cases) {
        TPaper paper(5, 5, 0);
        TCanvas& canvas = paper.Canvas();
        canvas.Pen()->SetColor(clBlue);
        // The canvas gets an unusual pen mode that the frame must neither use nor change. Under
        // XOR a corner drawn by both sides would turn out as white xor red, 0x00FFFF, and be read
        // as '?'.
        canvas.Pen()->SetMode(pmXor);
        canvas.Brush()->SetColor(clLime);
        int changes = 0;
        const TNotifyEvent previous = canvas.OnChange;
        // Counts the change notices and passes them on to the earlier handler, so that whatever
        // listened to the canvas before still hears of them.
        canvas.OnChange = [&](TObject* sender) {
            ++changes;
            if (previous) previous(sender);
        };
        // The frame is 4 columns wide but the clip keeps columns 0 to 2, so its right side
        // disappears and the other sides are cut short.
        if (c.Clipped) IntersectClipRect(canvas.Handle(), 0, 0, 3, 5);
        DrawFrame3D(canvas, c.Rect, clWhite, clRed, false);
        std::vector<std::string> rows;
        for (int y = 0; y < 5; ++y) {
            std::string row;
            for (int x = 0; x < 5; ++x) {
                const uint32_t p = paper.Pixel(x, y);
                row += p == 0xFFFFFFu ? 'L' : p == 0xFF0000u ? 'S' : p == 0 ? '.' : '?';
            }
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.Expected) << c.Name;
        EXPECT_EQ(canvas.Pen()->Color(), clBlue) << c.Name;
        EXPECT_EQ(canvas.Pen()->Mode(), pmXor) << c.Name;
        EXPECT_EQ(canvas.Brush()->Color(), clLime) << c.Name;
        // Index 4 is the empty case, whose rows are all dots. A case with the same rows drew
        // nothing and must cause no notice; keep the index in step when the cases are reordered.
        const bool drawn = c.Expected != cases[4].Expected;
        EXPECT_EQ(changes > 0, drawn) << c.Name << ": the canvas tells of what it drew";
        // The counting handler refers to a local of this round, so it has to be taken off before
        // that local goes away.
        canvas.OnChange = previous;
    }
}

struct TExtentCase {
    int W, H, Angle, Cx, Cy;
};
class RotatedExtentTable : public ::testing::TestWithParam<TExtentCase> {};
TEST_P(RotatedExtentTable, Extent) {
    const TExtentCase c = GetParam();
    // The extent is w * cos + h * sin by w * sin + h * cos, rounded: at 30 degrees 86.6 + 10 gives
    // 97 and 50 + 17.3 gives 67. Taken as 44 degrees, 45 gives 86 by 84, where a true 45 would
    // make both sides equal. Negative angles and those past 360 are accepted, and 405 equals 45.
    const TSize s = CalcRotatedExtent(c.W, c.H, c.Angle);
    EXPECT_EQ(s.cx, c.Cx) << c.Angle;
    EXPECT_EQ(s.cy, c.Cy) << c.Angle;
}
INSTANTIATE_TEST_SUITE_P(Angles, RotatedExtentTable,
                         ::testing::Values(TExtentCase{100, 20, 0, 100, 20}, TExtentCase{100, 20, 180, 100, 20},
                                           TExtentCase{100, 20, 90, 20, 100}, TExtentCase{100, 20, -90, 20, 100},
                                           TExtentCase{100, 20, 45, 86, 84},  // taken as 44 degrees
                                           TExtentCase{100, 20, 30, 97, 67}, TExtentCase{100, 20, 405, 86, 84}));

// Holds the font and the named sets that the text tests share. The expected sizes are measured
// with that font at run time instead of being written down, so they follow the font the system
// supplies.
class TextTest : public DrawingTest {
protected:
    TextTest() {
        FFont.SetName("Arial");
        FFont.SetHeight(-14);
    }
    // The step from one line to the next: the font's height plus its external leading. The old
    // font is selected back before the paper and its context go away.
    int LineHeight() {
        TPaper paper(1, 1);
        HDC dc = paper.Canvas().Handle();
        HGDIOBJ old = SelectObject(dc, FFont.Handle());
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        return tm.tmHeight + tm.tmExternalLeading;
    }
    // Breaks a text in the shared font; a wrap of -1 means no wrapping. As a side effect it stores
    // the width of a space in FSpace, which is 0 until then, so a test has to call this before it
    // uses FSpace. The font must be selected first, because the breaking measures in the context.
    std::vector<TQzTextLine> Lines(const String& text, bool accel, int wrap) {
        TPaper paper(1, 1);
        HDC dc = paper.Canvas().Handle();
        HGDIOBJ old = SelectObject(dc, FFont.Handle());
        auto lines = BreakTextLines(dc, text, accel, wrap);
        TSize s;
        GetTextExtentPoint32(dc, " ", &s);
        FSpace = s.cx;
        SelectObject(dc, old);
        return lines;
    }
    TQzSetColor* NamedColor(const String& name, TColor color) {
        FDisplay->SetsColor().Add(name)->SetColor(color);
        // The references are held by pointer, so an address returned earlier stays valid when the
        // vector grows for the next colour.
        FColorRefs.push_back(std::make_unique<TQzSetColor>());
        FColorRefs.back()->SetName(name);
        return FColorRefs.back().get();
    }
    // A bold 24-pixel font set, whose stems have pixels of the pure text colour.
    TQzSetFont* BigFont() {
        TFont& font = FDisplay->SetsFont().Add("Big")->Font();
        font.SetName("Arial");
        font.SetHeight(-24);
        font.SetStyle(TFontStyles{fsBold});
        FBigFont.SetName("Big");
        return &FBigFont;
    }
    // Pixels other than white inside the rectangle.
    static int Inked(TPaper& paper, const TRect& r) {
        int n = 0;
        // The rectangle is cut to the paper, so callers may ask for areas that reach past its
        // edge.
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, paper.Height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, paper.Width()); ++x)
                n += paper.Pixel(x, y) != 0xFFFFFF;
        return n;
    }
    // Pixels of `color` inside the rectangle.
    static int Count(TPaper& paper, const TRect& r, uint32_t color) {
        // The colour is compared in the form that Pixel returns, red first: blue is 0x0000FF here,
        // unlike the value of clBlue.
        int n = 0;
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, paper.Height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, paper.Width()); ++x)
                n += paper.Pixel(x, y) == color;
        return n;
    }
    TFont FFont;
    int FSpace = 0;
    std::vector<std::unique_ptr<TQzSetColor>> FColorRefs;
    TQzSetFont FBigFont;
};

TEST_F(TextTest, BreaksAtLineEndsAndCountsTabsAsEightSpaces) {
    const auto lines = Lines("one\r\ntwo\rthree\n\tfour", false, -1);
    // A carriage return with a line feed is one break, and either character alone is one too,
    // which makes four lines without an empty one between them.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Pieces[0].Text, "one");
    EXPECT_EQ(lines[2].Pieces[0].Text, "three");
    EXPECT_EQ(lines[3].Pieces[0].Spaces, 8);
    // The tab belongs to the piece it precedes, as 8 spaces, and adds the width of 8 spaces to the
    // line.
    EXPECT_EQ(lines[3].Width, 8 * FSpace + Lines("four", false, -1)[0].Width);
}

TEST_F(TextTest, AcceleratorsAndDoubledAmpersands) {
    const auto lines = Lines("Fi&le && Save&", true, -1);
    ASSERT_EQ(lines.size(), 1u);
    const auto& p = lines[0].Pieces;
    // The marked letter stands in a piece of its own so that it can be painted differently. The
    // doubled ampersand becomes one literal character, with the space before it counted on that
    // piece, and the single ampersand at the end disappears.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].Text, "Fi");
    EXPECT_TRUE(p[1].Accel);
    EXPECT_EQ(p[1].Text, "l");
    EXPECT_EQ(p[2].Text, "e");
    EXPECT_EQ(p[3].Text, "&");
    EXPECT_EQ(p[3].Spaces, 1);
    EXPECT_EQ(p[4].Text, "Save");
    const auto raw = Lines("Fi&le", false, -1);
    EXPECT_EQ(raw[0].Pieces[0].Text, "Fi&le");
}

TEST_F(TextTest, WrapsWholeWordsAndKeepsAnOverlongWord) {
    const int word = Lines("alpha", false, -1)[0].Width;
    // The limit is exactly the width of two words and a space, so a line that just fits must not
    // be broken. The space at the break is dropped: the second line starts with no spaces.
    const auto lines = Lines("alpha alpha alpha", false, 2 * word + FSpace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Width, 2 * word + FSpace);
    EXPECT_EQ(lines[1].Pieces[0].Spaces, 0);
    // A word wider than the limit is neither split nor preceded by an empty line.
    EXPECT_EQ(Lines("alphabetical", false, 5).size(), 1u);
    // Trailing spaces count only without wrapping.
    EXPECT_EQ(Lines("alpha  ", false, -1)[0].Width, word + 2 * FSpace);
    // The limit of 1000 forces no break, yet the trailing spaces are left out because wrapping is
    // on.
    EXPECT_EQ(Lines("alpha  ", false, 1000)[0].Width, word);
}

// A caption is measured before it is drawn; the lines it broke into are
// broken again when they would not come out the same in the box drawn into
// or in the font drawn with.
TEST_F(TextTest, ACaptionDrawnAfterItsMeasureWrapsForTheBoxAndFontItIsDrawnIn) {
    const int word = Lines("alpha", false, -1)[0].Width;
    const int oneLine = 3 * word + 2 * FSpace;
    TFont big;
    // The shared font has height -14, so this one is twice as large and just one word fits where
    // three did.
    big.SetName("Arial");
    big.SetHeight(-28);
    auto lineHeight = [](TFont& font) {
        TPaper paper(1, 1);
        HDC dc = paper.Canvas().Handle();
        HGDIOBJ old = SelectObject(dc, font.Handle());
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        return tm.tmHeight + tm.tmExternalLeading;
    };
    // One pairing of a measure with a drawing. Lines is the number of lines the drawing must show,
    // whatever the measure before it found: in the second case the measure breaks into three lines
    // and the drawing has one.
    struct TCase {
        const char* Name;
        int MeasureWidth;
        int DrawWidth;
        TFont* DrawFont;
        int Lines;
    };
    const TCase cases[] = {
        {"narrower than the line measured", oneLine, 2 * word + FSpace, &FFont, 2},
        {"wider than the width measured", word, oneLine, &FFont, 1},
        {"between the two", oneLine + 20, oneLine, &FFont, 1},
        {"in a font twice as large", oneLine, oneLine, &big, 3},
    };
    TQzTextOptions o;
    o.WordWrap = true;
    for (const TCase& c : cases) {
        const int h = lineHeight(*c.DrawFont);
        // There is room for four lines, one more than the largest case needs, so a line too many
        // would leave ink and not be cut off.
        TPaper paper(400, 4 * h);
        TRect r;
        // The argument before the options asks for measuring alone; the next call passes false
        // there and paints the same text on the same canvas.
        DrawRotatedText(paper.Canvas(), Rect(0, 0, c.MeasureWidth, 4 * h), "alpha alpha alpha", r, &FFont, clBlack,
                        clBlack, true, o);
        DrawRotatedText(paper.Canvas(), Rect(0, 0, c.DrawWidth, 4 * h), "alpha alpha alpha", r, c.DrawFont, clBlack,
                        clBlack, false, o);
        // Ink in the last expected line and none below it fixes the number of lines without
        // looking at the layout itself.
        EXPECT_GT(Inked(paper, Rect(0, (c.Lines - 1) * h, 400, c.Lines * h)), 0) << c.Name;
        EXPECT_EQ(Inked(paper, Rect(0, c.Lines * h, 400, 4 * h)), 0) << c.Name;
    }
}

// Captions are laid out once and kept: each way of asking for the same text
// keeps a layout of its own, and a font changed in place lays it out again.
TEST_F(TextTest, ACaptionAskedForInTurnsKeepsEachMeasure) {
    TFont grown;
    grown.SetName("Arial");
    grown.SetHeight(-14);
    TQzTextOptions plain;
    TQzTextOptions bold = plain;
    bold.Bold = true;
    TQzTextOptions noAccel = plain;
    noAccel.ShowAccelChar = false;
    TQzTextOptions wrapped = plain;
    wrapped.WordWrap = true;
    // One way of asking that must give a different size from the plain one; Wider tells which side
    // has to grow.
    struct TCase {
        const char* Name;
        TQzTextOptions Options;
        int GrownHeight;  // the font's height before this measure, 0 for the same
        bool Wider;       // wider than the plain measure, else taller
    };
    const TCase cases[] = {
        {"bold", bold, 0, true},
        {"showing the ampersand", noAccel, 0, true},
        {"wrapped", wrapped, 0, false},
        {"in the same font made larger", plain, -28, true},
    };
    const String text = "&Save all files";
    // The box is narrow enough for the caption to need several lines when it wraps; without
    // wrapping its width does not limit the text.
    const TRect box = Rect(0, 0, 60, 400);
    TPaper paper(1, 1);
    for (const TCase& c : cases) {
        grown.SetHeight(-14);
        auto measure = [&](const TQzTextOptions& options) {
            TRect r;
            DrawRotatedText(paper.Canvas(), box, text, r, &grown, clBlack, clBlack, true, options);
            return r;
        };
        const TRect first = measure(plain);
        // The same font object gets a new height, so a layout kept for the object alone, without
        // regard to its height, would give the old size here.
        if (c.GrownHeight != 0) grown.SetHeight(c.GrownHeight);
        const TRect other = measure(c.Options);
        if (c.GrownHeight != 0) grown.SetHeight(-14);
        // The order is plain, other, plain, other. The second pair must repeat the first, which
        // fails if one request overwrites the layout of the other or is answered with it.
        EXPECT_EQ(measure(plain), first) << c.Name;
        if (c.GrownHeight != 0) grown.SetHeight(c.GrownHeight);
        EXPECT_EQ(measure(c.Options), other) << c.Name;
        // Equal results alone would also come from options that have no effect, so the two
        // measures must differ too.
        if (c.Wider) EXPECT_GT(other.Width(), first.Width()) << c.Name;
        else EXPECT_GT(other.Height(), first.Height()) << c.Name;
    }
}

TEST_F(TextTest, MeasuresAtZeroNinetyAndFortyFive) {
    TPaper paper(10, 10);
    TQzTextOptions o;
    const int w = Lines("Hello world", false, -1)[0].Width;
    const int lh = LineHeight();
    TRect r;
    DrawRotatedText(paper.Canvas(), Rect(5, 6, 300, 300), "Hello world\nsecond", r, &FFont, clBlack, clBlack, true, o);
    EXPECT_EQ(r.Left, 5);
    EXPECT_EQ(r.Height(), 2 * lh);
    EXPECT_GE(r.Width(), w);
    // The block may be wider than the first line, so the measured width is kept and the turned
    // results are checked against it.
    const int blockW = r.Width();
    o.Angle = 90;
    DrawRotatedText(paper.Canvas(), Rect(5, 6, 300, 300), "Hello world\nsecond", r, &FFont, clBlack, clBlack, true, o);
    // A quarter turn swaps the sides of the block: two line heights across and the text's width
    // down.
    EXPECT_EQ(r.Width(), 2 * lh);
    EXPECT_EQ(r.Height(), blockW);
    o.Angle = 45;
    o.AtOrigin = true;
    DrawRotatedText(paper.Canvas(), Rect(5, 6, 300, 300), "Hello world\nsecond", r, &FFont, clBlack, clBlack, true, o);
    // With AtOrigin the result is the size of the block before the turn, placed at (0, 0), even at
    // 45 degrees.
    EXPECT_EQ(r, Rect(0, 0, blockW, 2 * lh));
    o.AtOrigin = false;
    DrawRotatedText(paper.Canvas(), Rect(5, 6, 300, 300), "Hello world\nsecond", r, &FFont, clBlack, clBlack, true, o);
    const TSize e = CalcRotatedExtent(blockW, 2 * lh, 44);
    // Without AtOrigin the result is the box around the turned block, moved to the top left of the
    // rectangle given. The extent is asked for at 44 degrees because 45 is taken as 44.
    EXPECT_EQ(r, Rect(5, 6, 5 + e.cx, 6 + e.cy));
}

TEST_F(TextTest, NoWrapAtThirtyDegreesWithoutAFixedWidth) {
    TPaper paper(10, 10);
    TQzTextOptions o;
    o.WordWrap = true;
    o.Angle = 30;
    TRect r;
    DrawRotatedText(paper.Canvas(), Rect(0, 0, 20, 200), "many words here", r, &FFont, clBlack, clBlack, true, o);
    o.AtOrigin = true;
    DrawRotatedText(paper.Canvas(), Rect(0, 0, 20, 200), "many words here", r, &FFont, clBlack, clBlack, true, o);
    // AtOrigin gives the height before the turn, so one line height shows that the three words
    // stayed on one line although the rectangle is just 20 pixels wide. At angle 0 the same
    // options put each word on its own line.
    EXPECT_EQ(r.Height(), LineHeight());
    o.Angle = 0;
    DrawRotatedText(paper.Canvas(), Rect(0, 0, 20, 200), "many words here", r, &FFont, clBlack, clBlack, true, o);
    EXPECT_EQ(r.Height(), 3 * LineHeight());
}

TEST_F(TextTest, OnlyLinesThatFitAreDrawn) {
    const int lh = LineHeight();
    TPaper paper(200, 100);
    TRect r;
    // The rectangle holds two and a half lines. The third line is left out as a whole, so not even
    // its upper half appears.
    DrawRotatedText(paper.Canvas(), Rect(0, 0, 200, lh * 5 / 2), "AAA\nBBB\nCCC", r, &FFont, clRed, clRed, false,
                    TQzTextOptions{});
    EXPECT_GT(Inked(paper, Rect(0, 0, 200, lh)), 0);
    EXPECT_GT(Inked(paper, Rect(0, lh, 200, 2 * lh)), 0);
    EXPECT_EQ(Inked(paper, Rect(0, 2 * lh, 200, 100)), 0);
}

TEST_F(TextTest, AcceleratorInItsColourAndAlignment) {
    TPaper paper(200, 40);
    TRect r;
    TQzTextOptions o;
    o.ShowAccelChar = true;
    o.Alignment = aliRight;
    // The text is much shorter than the 200 pixels, so right alignment keeps it in the right half.
    // Red there comes from the marked letter and black from the rest; black in the left half would
    // mean the alignment was ignored.
    DrawRotatedText(paper.Canvas(), Rect(0, 0, 200, 40), "&Open", r, &FFont, clBlack, clRed, false, o);
    EXPECT_GT(Count(paper, Rect(100, 0, 200, 40), 0xFF0000), 0);  // the underlined O
    EXPECT_GT(Count(paper, Rect(100, 0, 200, 40), 0), 0);
    EXPECT_EQ(Count(paper, Rect(0, 0, 100, 40), 0), 0);
}

TEST_F(TextTest, TurnedTextIsCentredByItsBoundingBox) {
    TPaper paper(200, 200);
    TRect r;
    TQzTextOptions o;
    o.Angle = 45;
    DrawRotatedText(paper.Canvas(), Rect(0, 0, 200, 200), "Diagonal", r, &FFont, clBlack, clBlack, false, o);
    // The box starts inside out, so the first inked pixel sets all four sides. If there is none,
    // left stays above right and the assertion after the loop stops the test.
    TRect box{200, 200, 0, 0};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (paper.Pixel(x, y) != 0xFFFFFF) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    ASSERT_LT(box.Left, box.Right);
    // The letters do not fill the block evenly, with ascenders and no descenders everywhere, so
    // the centre may be off by a few pixels.
    EXPECT_NEAR((box.Left + box.Right) / 2, 100, 6);
    EXPECT_NEAR((box.Top + box.Bottom) / 2, 100, 6);
    EXPECT_GT(box.Height(), 20);  // it rises: taller than one line
}

TEST_F(TextTest, DisabledCaptionShowsLightCopyBelowRight) {
    TQzSetFont& font = *BigFont();
    TPaper paper(120, 40, 0x336699);
    TRect r;
    DrawCaption(paper.Canvas(), Rect(0, 0, 120, 40), fosNormal, r, "Iiii", &font, nullptr, nullptr, nullptr, false, 1,
                false, false, TQzTextOptions{});
    // The expected colours come from the same default sets that the painter uses, so a change of
    // those defaults does not break the test.
    const uint32_t dark = Px(ColorRgb(FindDefaultSetColor("Dft_TextDisShadow")->GetColor()));
    const uint32_t light = Px(ColorRgb(FindDefaultSetColor("Dft_TextDisLight")->GetColor()));
    // The light copy shows beyond the dark text by one pixel at the right and bottom.
    int darkRight = -1, darkBottom = -1, lightRight = -1, lightBottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            if (paper.Pixel(x, y) == dark) darkRight = std::max(darkRight, x), darkBottom = std::max(darkBottom, y);
            if (paper.Pixel(x, y) == light)
                lightRight = std::max(lightRight, x), lightBottom = std::max(lightBottom, y);
        }
    // Both edges start at -1. Without this check a missing dark text would put the expected edge
    // of the light copy at 0 and hide the real cause.
    ASSERT_GE(darkRight, 0);
    EXPECT_EQ(lightRight, darkRight + 1);
    EXPECT_EQ(lightBottom, darkBottom + 1);
    TPaper selected(120, 40, 0x336699);
    DrawCaption(selected.Canvas(), Rect(0, 0, 120, 40), fosNormal, r, "Iiii", &font, nullptr, nullptr, nullptr, false,
                1, false, true, TQzTextOptions{});
    // A disabled caption that is selected is painted without the light copy.
    EXPECT_EQ(Count(selected, Rect(0, 0, 120, 40), light), 0);
}

TEST_F(TextTest, DropShadowTwoPixelsBelowRight) {
    TQzSetFont& font = *BigFont();
    TPaper paper(120, 40);
    TRect r;
    // The letter is a single upright stem, so the shadow shows as a strip at the right and one
    // below. The strip below holds its leftmost pixel and the strip at the right its topmost one,
    // which the text does not cover.
    DrawCaption(paper.Canvas(), Rect(0, 0, 120, 40), fos3D, r, "l", &font, NamedColor("Red", clRed),
                NamedColor("Blue", clBlue), nullptr, false, 2, true, false, TQzTextOptions{});
    const uint32_t text = 0xFF0000, shadow = 0x0000FF;

    // The start values lie outside the paper. If neither colour appeared, both differences would
    // be 0 and not the 2 pixels expected.
    int leftText = 200, leftShadow = 200, topText = 200, topShadow = 200;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            if (paper.Pixel(x, y) == text) leftText = std::min(leftText, x), topText = std::min(topText, y);
            if (paper.Pixel(x, y) == shadow) leftShadow = std::min(leftShadow, x), topShadow = std::min(topShadow, y);
        }
    EXPECT_EQ(leftShadow - leftText, 2);
    EXPECT_EQ(topShadow - topText, 2);
}

TEST_F(TextTest, CaptionMeasureKeepsItsMargin) {
    TQzSetFont font;
    TPaper paper(10, 10);
    TRect atOrigin, placed;
    TQzTextOptions o;
    o.AtOrigin = true;
    DrawCaption(paper.Canvas(), Rect(10, 10, 200, 100), fosNormal, atOrigin, "Caption", &font, nullptr, nullptr,
                nullptr, true, 1, true, false, o);
    o.AtOrigin = false;
    DrawCaption(paper.Canvas(), Rect(10, 10, 200, 100), fosNormal, placed, "Caption", &font, nullptr, nullptr, nullptr,
                true, 1, true, false, o);
    EXPECT_EQ(atOrigin.Left, 0);
    // The size at the origin is the bare text; the placed result starts at the rectangle's corner
    // and is 2 pixels larger in both directions.
    EXPECT_EQ(placed, Rect(10, 10, 10 + atOrigin.Width() + 2, 10 + atOrigin.Height() + 2));
}

TEST_F(TextTest, CaptionTextAtTheBottomOfItsCell) {
    TPaper paper(100, 80);
    TRect r;
    // Bottom layout moves the block as a whole: with two lines it starts at 80 - 2 * lh, so the
    // rows above stay empty and both lines below have ink.
    DrawCaptionText(paper.Canvas(), Rect(0, 0, 100, 80), "one\ntwo", r, &FFont, clBlue, false, aliLeft, layBottom,
                    false, false, false, false, 0);
    const int lh = LineHeight();
    EXPECT_EQ(Count(paper, Rect(0, 0, 100, 80 - 2 * lh), 0x0000FF), 0);
    EXPECT_GT(Count(paper, Rect(0, 80 - lh, 100, 80), 0x0000FF), 0);
    EXPECT_GT(Count(paper, Rect(0, 80 - 2 * lh, 100, 80 - lh), 0x0000FF), 0);
}

// A grid paints every cell through here: the canvas's own font, pen and
// brush stay as they were, handles and all, and its font keeps its colour.
TEST_F(TextTest, CaptionTextLeavesTheCanvasObjectsSelected) {
    TPaper paper(100, 20);
    TCanvas& canvas = paper.Canvas();
    canvas.Font()->Assign(&FFont);
    canvas.Font()->SetColor(clGreen);
    canvas.Brush()->SetColor(clYellow);
    // A one-pixel fill makes the canvas use its brush before the handles are noted, so that the
    // comparison is with tools already in use.
    canvas.FillRect(Rect(0, 0, 1, 1));
    const HFONT font = canvas.Font()->Handle();
    const HBRUSH brush = canvas.Brush()->Handle();
    const HPEN pen = canvas.Pen()->Handle();
    TRect r;
    DrawCaptionText(canvas, Rect(0, 0, 100, 20), "Cell", r, &FFont, clBlue, false, aliLeft, layTop, false, false, false,
                    false, 0);
    EXPECT_GT(Count(paper, Rect(0, 0, 100, 20), 0x0000FF), 0) << "the cell's colour";
    // Equal handles are a stricter test than equal properties: a tool changed and then set back
    // could end up with a new handle.
    EXPECT_EQ(canvas.Font()->Handle(), font);
    EXPECT_EQ(canvas.Brush()->Handle(), brush);
    EXPECT_EQ(canvas.Pen()->Handle(), pen);
    EXPECT_EQ(canvas.Font()->Color(), clGreen);
    EXPECT_EQ(canvas.Brush()->Style(), bsSolid);
    // The context has a text colour of its own beside the font's, and the blue of the cell must
    // not stay there.
    EXPECT_EQ(GetTextColor(canvas.Handle()), static_cast<COLORREF>(ColorToRGB(clGreen)));
}

// A font selected into the context past the canvas does not draw the cell.
TEST_F(TextTest, CaptionTextDrawsInItsFontOverOneSelectedPastTheCanvas) {
    auto draw = [&](bool foreign) {
        TPaper paper(100, 30);
        TCanvas& canvas = paper.Canvas();
        canvas.Font()->Assign(&FFont);
        // Measuring makes the canvas put its own font into the context, so it takes that font as
        // selected. The direct SelectObject below then changes the font without the canvas being
        // told.
        canvas.TextHeight("X");
        TFont big;
        big.SetName("Arial");
        big.SetHeight(-24);
        big.SetStyle(TFontStyles{fsBold});
        if (foreign) SelectObject(canvas.Handle(), big.Handle());
        TRect r;
        DrawCaptionText(canvas, Rect(0, 0, 100, 30), "Lyon", r, &FFont, clBlack, false, aliLeft, layTop, false, false,
                        false, false, 0);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < paper.Height(); ++y)
            for (int x = 0; x < paper.Width(); ++x) pixels.push_back(paper.Pixel(x, y));
        return pixels;
    };
    // The pictures must agree pixel by pixel; the larger bold font would change the letters if it
    // were still in use.
    EXPECT_EQ(draw(true), draw(false));
}

}  // namespace

namespace {

TEST_F(TextTest, FontSetScaleAppliesWhileDrawingAndIsPutBackSilently) {
    TQzSetFont& set = *BigFont();
    TPaper paper(10, 10);
    TRect plain, scaled;
    TQzTextOptions o;
    o.AtOrigin = true;
    DrawCaption(paper.Canvas(), Rect(0, 0, 500, 500), fosNormal, plain, "Scale", &set, nullptr, nullptr, nullptr, true,
                1, true, false, o);
    // This is the font that the set itself holds, so a size left scaled or a notice sent during
    // the measure shows up on it.
    TFont* font = set.GetFont();
    const int size = font->Size();
    int changes = 0;
    const TNotifyEvent previous = font->OnChange;
    font->OnChange = [&](TObject*) { ++changes; };
    // A scale of 2 over 1 doubles the font for the measure. Hinting and rounding keep the height
    // from doubling exactly, hence the tolerance of 4 pixels and the looser limit for the width.
    set.SetScaleNum(2);
    set.SetScaleDen(1);
    DrawCaption(paper.Canvas(), Rect(0, 0, 500, 500), fosNormal, scaled, "Scale", &set, nullptr, nullptr, nullptr, true,
                1, true, false, o);
    EXPECT_NEAR(scaled.Height(), 2 * plain.Height(), 4);
    EXPECT_GT(scaled.Width(), plain.Width() * 3 / 2);
    EXPECT_EQ(font->Size(), size);
    // The size goes up and back within the call, but listeners must hear neither step, or drawing
    // would look like a change of the font.
    EXPECT_EQ(changes, 0);
    // The handler counts into a local variable and must not stay on the font after the test.
    font->OnChange = previous;
}

}  // namespace

namespace {

TEST(TextDesignMarksTest, BoxCornersAtAngleZero) {
    TPaper paper(40, 20);
    // The box of 30 by 10 is centred in 40 by 20, so it starts at (40 - 30) / 2 = 5 across and (20
    // - 10) / 2 = 5 down. The marks are 4 pixels long: the upper right one covers columns 31 to
    // 34.
    DrawTextBoxCorners(paper.Canvas(), Rect(0, 0, 40, 20), 30, 0, 4, 10);  // the box from (5, 5) to (34, 14)
    for (TPoint p :
         {TPoint{5, 5}, TPoint{7, 5}, TPoint{5, 7}, TPoint{34, 5}, TPoint{31, 5}, TPoint{34, 14}, TPoint{5, 14}})
        EXPECT_EQ(paper.Pixel(p.X, p.Y), 0u) << p.X << "," << p.Y;
    // Halfway along the sides there is no mark: at the left, the lower one covers rows 11 to 14
    // and ends just below row 10.
    EXPECT_EQ(paper.Pixel(15, 5), 0xFFFFFFu);
    EXPECT_EQ(paper.Pixel(5, 10), 0xFFFFFFu);
}

TEST(TextDesignMarksTest, WidthMarksAtBothEnds) {
    TPaper paper(40, 20);
    // The marks stand at the start of the text box, x 5, and at the fixed width of 20 from there,
    // x 25; between them the paper stays white.
    DrawTextWidthMarks(paper.Canvas(), Rect(0, 0, 40, 20), 30, 0, aliLeft, 4, 20, 10);
    EXPECT_EQ(paper.Pixel(6, 6), 0x008000u);   // inside the start triangle at x 5
    EXPECT_EQ(paper.Pixel(23, 6), 0x008000u);  // inside the end triangle at x 25
    EXPECT_EQ(paper.Pixel(15, 6), 0xFFFFFFu);
    TPaper none(40, 20);
    // A fixed width of 0 means that none is set, so neither mark is painted, not even the one at
    // the start.
    DrawTextWidthMarks(none.Canvas(), Rect(0, 0, 40, 20), 30, 0, aliLeft, 4, 0, 10);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(none.Pixel(x, 6), 0xFFFFFFu);
}

}  // namespace

namespace {

TEST(FontStyleColorsTest, SetsByStyleAndSelection) {
    TQzSetColor shadow, selected, light, accel, text;
    // The expected sets are compared by address, since the five sets are alike in content. After
    // is the style that the call leaves behind.
    struct TCase {
        TQzFontStyle Style;
        bool Selected;
        TQzSetColor *Text, *Shadow, *Accel;
        TQzFontStyle After;
    };
    // Without selection the text, shadow and accel sets are used as given. With it, the light
    // styles take the light set for text and accelerator, except fos3DLight, which keeps those two
    // and uses the light set as its shadow. A selected fos3D falls back to fosNormal.
    for (const TCase& c : {TCase{fosNormal, true, &selected, &shadow, &selected, fosNormal},
                           TCase{fosNormal, false, &text, &shadow, &accel, fosNormal},
                           TCase{fosLight, true, &light, &shadow, &light, fosLight},
                           TCase{fos3DLight, true, &text, &light, &accel, fos3DLight},
                           TCase{fos3DLight, false, &text, &shadow, &accel, fos3DLight},
                           TCase{fos3D, true, &selected, &shadow, &selected, fosNormal},
                           TCase{fos3D, false, &text, &shadow, &accel, fos3D},
                           TCase{fos3DLight1, true, &light, &shadow, &light, fos3DLight1}}) {
        // The call may rewrite the style, so it gets a copy and the table row keeps the original
        // for the messages.
        TQzFontStyle style = c.Style;
        TQzSetColor *t = nullptr, *s = nullptr, *a = nullptr;
        SelectFontStyleColors(style, t, s, a, c.Selected, &shadow, &selected, &light, &accel, &text);
        EXPECT_EQ(t, c.Text) << GetEnumName(c.Style) << c.Selected;
        EXPECT_EQ(s, c.Shadow) << GetEnumName(c.Style) << c.Selected;
        EXPECT_EQ(a, c.Accel) << GetEnumName(c.Style) << c.Selected;
        EXPECT_EQ(style, c.After) << GetEnumName(c.Style) << c.Selected;
    }
}

}  // namespace
