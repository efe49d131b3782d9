#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

#include "platform/graphics/colors.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/shapes.h"
#include "platform/graphics/text_output.h"
#include "surface_fixture.h"

namespace {

HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, int escapement = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(lf);
}

HFONT MakeItalicFont(const char* face, int height) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfItalic = 1;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(lf);
}

// A surface with a font selected for one test.
class TTextSurface : public TTestSurface {
public:
    TTextSurface(int width, int height, HFONT font) : TTestSurface(width, height), FFont(font) {
        SelectObject(DC(), font);
        SetBkMode(DC(), TRANSPARENT);
    }
    ~TTextSurface() {
        SelectObject(DC(), GetStockObject(SYSTEM_FONT));
        DeleteObject(FFont);
    }
    // The smallest rectangle holding every pixel that is not white.
    TRect Ink() const {
        TRect r{1 << 20, 1 << 20, -1, -1};
        const TSurfacePixels px = GetSurfacePixels(Bitmap());
        for (int y = 0; y < px.Height; ++y)
            for (int x = 0; x < px.Width; ++x)
                if (Pixel(x, y) != 0xFFFFFF)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
        return r.Right < 0 ? TRect{} : r;
    }
    int Width(const String& text) const {
        TSize size;
        GetTextExtentPoint32(DC(), text, &size);
        return size.cx;
    }
    int LineHeight() const {
        TEXTMETRIC tm;
        GetTextMetrics(DC(), &tm);
        return tm.tmHeight;
    }

private:
    HFONT FFont;
};

}  // namespace

// Metrics come from the fonts' own tables: the same numbers on every run.
TEST(TextMetrics, AreStableForTheClassicFaces) {
    struct TCase {
        const char* face;
        int height, weight;
        int tmHeight, ascent, descent, internalLeading, externalLeading, aveCharWidth, maxCharWidth;
        int helloWidth;
        Byte pitchAndFamily;
    };
    const TCase cases[] = {
        {"MS Sans Serif", -11, 400, 12, 10, 2, 1, 0, 6, 12, 58, 0x27},
        {"MS Sans Serif", 13, 400, 13, 11, 2, 1, 0, 6, 13, 62, 0x27},
        {"Arial", -12, 700, 13, 11, 2, 1, 0, 7, 13, 68, 0x27},
        {"Times New Roman", -16, 400, 18, 14, 4, 2, 1, 8, 17, 82, 0x17},
        {"Courier New", -13, 400, 15, 11, 4, 2, 0, 8, 8, 96, 0x36},
    };
    for (const TCase& c : cases) {
        TTextSurface s(4, 4, MakeFont(c.face, c.height, c.weight));
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(s.DC(), &tm));
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
        EXPECT_EQ(tm.tmExternalLeading, c.externalLeading);
        EXPECT_EQ(tm.tmAveCharWidth, c.aveCharWidth);
        EXPECT_EQ(tm.tmMaxCharWidth, c.maxCharWidth);
        EXPECT_EQ(tm.tmWeight, c.weight);
        EXPECT_EQ(tm.tmPitchAndFamily, c.pitchAndFamily);
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
        EXPECT_EQ(s.Width("Hello, World"), c.helloWidth);
    }
}

TEST(TextMetrics, PositiveHeightIsTheCellAndNegativeTheEm) {
    for (int h : {10, 13, 16, 24, 37}) {
        TTextSurface cell(1, 1, MakeFont("Arial", h));
        EXPECT_EQ(cell.LineHeight(), h);
        TTextSurface em(1, 1, MakeFont("Arial", -h));
        TEXTMETRIC tm;
        GetTextMetrics(em.DC(), &tm);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h);
    }
}

TEST(TextMetrics, ExtentsAddUpAndMeasureTheCellHeight) {
    TTextSurface s(1, 1, MakeFont("Courier New", -13));
    TSize size;
    GetTextExtentPoint32(s.DC(), "", &size);
    EXPECT_EQ(size, (TSize{0, 15}));
    EXPECT_EQ(s.Width("abcd"), 4 * s.Width("x"));  // fixed pitch
    EXPECT_EQ(s.Width("\xff\xfe"),
              s.Width("\xef\xbf\xbd\xef\xbf\xbd"));  // broken UTF-8 measures as replacement characters
}

TEST(TextOut, AlignmentPlacesTheReferencePoint) {
    TTextSurface left(120, 40, MakeFont("Arial", -16));
    TextOut(left.DC(), 10, 5, "Text");
    const TRect ink = left.Ink();
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Left, 12);
    EXPECT_GE(ink.Top, 5);
    EXPECT_LE(ink.Bottom, 5 + left.LineHeight());

    TTextSurface right(120, 40, MakeFont("Arial", -16));
    SetTextAlign(right.DC(), TA_RIGHT | TA_BASELINE);
    TEXTMETRIC tm;
    GetTextMetrics(right.DC(), &tm);
    TextOut(right.DC(), 100, 30, "Text");
    const TRect ink2 = right.Ink();
    EXPECT_LE(ink2.Right, 101);  // a glyph's ink may reach a pixel past its advance
    EXPECT_GE(ink2.Right, 98);
    EXPECT_LE(ink2.Bottom, 31);  // "Text" has no descender: it ends at the baseline
    EXPECT_GE(ink2.Top, 30 - tm.tmAscent);
    EXPECT_EQ(ink2.Width(), ink.Width());
}

TEST(TextOut, UpdateCPAdvancesByTheWidth) {
    TTextSurface s(200, 30, MakeFont("Arial", -12));
    SetTextAlign(s.DC(), TA_UPDATECP);
    MoveToEx(s.DC(), 3, 2, nullptr);
    TextOut(s.DC(), 0, 0, "one");
    TextOut(s.DC(), 0, 0, "two");
    TPoint p;
    GetCurrentPositionEx(s.DC(), &p);
    EXPECT_EQ(p, Point(3 + s.Width("one") + s.Width("two"), 2));
}

TEST(TextOut, OpaqueModeFillsExactlyTheCell) {
    TTextSurface s(100, 30, MakeFont("Arial", -12));
    SetBkMode(s.DC(), OPAQUE);
    SetBkColor(s.DC(), RGB(255, 255, 0));
    TextOut(s.DC(), 5, 4, "Cell");
    const TRect ink = s.Ink();
    EXPECT_EQ(ink, Rect(5, 4, 5 + s.Width("Cell"), 4 + s.LineHeight()));
    EXPECT_EQ(s.Pixel(5, 4), 0xFFFF00u);
}

TEST(TextOut, ClippedAndOpaqueRectangles) {
    TTextSurface s(100, 30, MakeFont("Arial", -20));
    const TRect box = Rect(10, 0, 20, 30);
    SetBkColor(s.DC(), RGB(0, 0, 255));
    ExtTextOut(s.DC(), 5, 2, ETO_CLIPPED | ETO_OPAQUE, &box, "WWWW");
    EXPECT_EQ(s.Ink(), box);
    EXPECT_EQ(s.Pixel(10, 29), 0x0000FFu);
}

TEST(TextOut, EscapementTurnsTextCounterClockwiseAboutItsReference) {
    TTextSurface flat(200, 200, MakeFont("Arial", -20));
    TextOut(flat.DC(), 100, 100, "Rotate");
    const TRect a = flat.Ink();
    TTextSurface up(200, 200, MakeFont("Arial", -20, FW_NORMAL, 900));
    TextOut(up.DC(), 100, 100, "Rotate");
    const TRect b = up.Ink();
    up.Save("text_rotated_90");
    // Turned a quarter: the text runs upwards from the reference point, its
    // top side facing left.
    EXPECT_NEAR(b.Width(), a.Height(), 1);
    EXPECT_NEAR(b.Height(), a.Width(), 1);
    EXPECT_LE(b.Bottom, 101);
    EXPECT_GE(b.Left, 100);
    TTextSurface down(200, 200, MakeFont("Arial", -20, FW_NORMAL, 2700));
    TextOut(down.DC(), 100, 100, "Rotate");
    const TRect c = down.Ink();
    EXPECT_GE(c.Top, 100);
    EXPECT_LE(c.Right, 101);
    TTextSurface slanted(200, 200, MakeFont("Arial", -20, FW_NORMAL, 450));
    TextOut(slanted.DC(), 60, 140, "Rotate");
    const TRect d = slanted.Ink();
    EXPECT_LT(d.Top, 140 - a.Width() / 2);  // rises to the right
    EXPECT_GT(d.Right, 60 + a.Width() / 2);
}

namespace {

// Where the ink of a drawn "l" starts in its top and in its bottom rows.
struct TStrokeEnds {
    int TopLeft;
    int BottomLeft;
};

TStrokeEnds StrokeEnds(const char* face, bool italic) {
    LOGFONT lf;
    lf.lfHeight = -60;
    lf.lfItalic = italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    TTextSurface s(120, 120, CreateFontIndirect(lf));
    TextOut(s.DC(), 40, 20, "l");
    const TRect ink = s.Ink();
    auto leftmost = [&](int y) {
        for (int x = ink.Left; x < ink.Right; ++x)
            if (s.Pixel(x, y) != 0xFFFFFF) return x;
        return ink.Right;
    };
    return {leftmost(ink.Top + ink.Height() / 8), leftmost(ink.Bottom - 1 - ink.Height() / 8)};
}

}  // namespace

TEST(TextOut, ItalicLeansInEveryFaceTheSymbolNamesMapTo) {
    // Symbol, Wingdings and Marlett map to a face that has no italic of its
    // own; Arial and Courier New to faces that have one.
    for (const char* face : {"Symbol", "Wingdings", "Marlett", "Arial", "Courier New"}) {
        SCOPED_TRACE(face);
        const TStrokeEnds upright = StrokeEnds(face, false);
        const TStrokeEnds italic = StrokeEnds(face, true);
        EXPECT_NEAR(upright.TopLeft, upright.BottomLeft, 1);
        EXPECT_GE(italic.TopLeft - italic.BottomLeft, 5);
    }
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    TTextSurface s(200, 100, MakeFont("Arial", -12));
    TRect r = Rect(10, 10, 200, 10);
    const int height = DrawText(s.DC(), "Hello", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, s.LineHeight());
    EXPECT_EQ(r, Rect(10, 10, 10 + s.Width("Hello"), 10 + s.LineHeight()));
    EXPECT_EQ(s.Ink(), TRect{});
    TRect lines = Rect(0, 0, 100, 0);
    EXPECT_EQ(DrawText(s.DC(), "one\r\ntwo\nthree\rfour", lines, DT_CALCRECT), 4 * s.LineHeight());
    EXPECT_EQ(lines.Right, s.Width("three"));
}

TEST(DrawText, WordBreakFitsWholeWordsToTheWidth) {
    TTextSurface s(200, 100, MakeFont("Arial", -12));
    const int width = s.Width("alpha beta");
    TRect r = Rect(0, 0, width, 0);
    EXPECT_EQ(DrawText(s.DC(), "alpha beta alpha beta", r, DT_CALCRECT | DT_WORDBREAK), 2 * s.LineHeight());
    EXPECT_EQ(r.Right, width);
    TRect narrow = Rect(0, 0, 5, 0);  // narrower than any word: one word per line
    EXPECT_EQ(DrawText(s.DC(), "alpha beta gamma", narrow, DT_CALCRECT | DT_WORDBREAK), 3 * s.LineHeight());
    EXPECT_EQ(narrow.Right, s.Width("gamma"));
    TRect trailing = Rect(0, 0, s.Width("alpha"), 0);
    EXPECT_EQ(DrawText(s.DC(), "alpha     ", trailing, DT_CALCRECT | DT_WORDBREAK), s.LineHeight());
}

TEST(DrawText, AlignsCentresAndClips) {
    TTextSurface s(100, 40, MakeFont("Arial", -12));
    TRect r = Rect(0, 0, 100, 40);
    const int bottom = DrawText(s.DC(), "Mid", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const int w = s.Width("Mid"), h = s.LineHeight();
    EXPECT_EQ(bottom, (40 - h) / 2 + h);
    const TRect ink = s.Ink();
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 50, 2);
    EXPECT_GE(ink.Left, (100 - w) / 2);
    EXPECT_GE(ink.Top, (40 - h) / 2);
    s.Fill(0xFFFFFF);
    TRect small = Rect(10, 10, 20, 14);
    DrawText(s.DC(), "Clipped text", small, DT_SINGLELINE);
    const TRect clipped = s.Ink();
    EXPECT_GE(clipped.Left, 10);
    EXPECT_LE(clipped.Right, 20);
    EXPECT_LE(clipped.Bottom, 14);
}

TEST(DrawText, EndEllipsisShortensTooWideLines) {
    TTextSurface s(200, 40, MakeFont("Arial", -12));
    const int width = s.Width("abcdefgh");
    TRect r = Rect(0, 0, width, 0);
    DrawText(s.DC(), "abcdefghijklmnop", r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(r.Right, width);
    EXPECT_GT(r.Right, width - s.Width("a...") - 1);
    TRect fits = Rect(0, 0, width, 0);
    DrawText(s.DC(), "abcdefgh", fits, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(fits.Right, width);
    // The shortened text is what gets drawn.
    TRect box = Rect(0, 0, width, 20);
    DrawText(s.DC(), "abcdefghijklmnop", box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(s.Ink().Right, width);
}

TEST(DrawText, PrefixesUnderlineTheNextCharacter) {
    TTextSurface s(100, 40, MakeFont("Arial", -16));
    TRect r = Rect(0, 0, 100, 0);
    DrawText(s.DC(), "&File", r, DT_CALCRECT);
    EXPECT_EQ(r.Right, s.Width("File"));
    DrawText(s.DC(), "A&&B", r, DT_CALCRECT);
    EXPECT_EQ(r.Right, s.Width("A&B"));
    DrawText(s.DC(), "A&&B", r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(r.Right, s.Width("A&&B"));

    TEXTMETRIC tm;
    GetTextMetrics(s.DC(), &tm);
    TRect box = Rect(0, 0, 100, 40);
    DrawText(s.DC(), "&MM", box, DT_SINGLELINE);
    TTextSurface plain(100, 40, MakeFont("Arial", -16));
    DrawText(plain.DC(), "MM", box, DT_SINGLELINE);
    // The underline runs below the baseline, under the first M only.
    const int m = s.Width("M");
    int underlined = 0, plainBelow = 0;
    for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
        for (int x = 0; x < 2 * m; ++x) {
            if (s.Pixel(x, y) != 0xFFFFFF) underlined += x < m ? 1 : -100;
            if (plain.Pixel(x, y) != 0xFFFFFF) ++plainBelow;
        }
    EXPECT_GT(underlined, m / 2);
    EXPECT_EQ(plainBelow, 0);
}

TEST(DrawText, TabsStopEveryEightAverageCharacters) {
    TTextSurface s(300, 40, MakeFont("Arial", -12));
    TEXTMETRIC tm;
    GetTextMetrics(s.DC(), &tm);
    TRect r = Rect(0, 0, 300, 0);
    DrawText(s.DC(), "a\tb", r, DT_CALCRECT | DT_EXPANDTABS);
    EXPECT_EQ(r.Right, 8 * tm.tmAveCharWidth + s.Width("b"));
    DrawText(s.DC(), "a\tb", r, DT_CALCRECT);
    EXPECT_EQ(r.Right, s.Width("a") + s.Width("b"));
}

TEST(Text, ThreadsMeasureAndDrawIndependently) {
    auto work = [](int& width) {
        TTextSurface s(100, 30, MakeFont("Times New Roman", -14));
        for (int i = 0; i < 20; ++i) {
            TextOut(s.DC(), 0, 0, "Thread");
            width = s.Width("Thread");
        }
    };
    int a = 0, b = 0;
    std::thread first(work, std::ref(a)), second(work, std::ref(b));
    first.join();
    second.join();
    EXPECT_EQ(a, b);
    EXPECT_GT(a, 0);
}

TEST(Text, KeptLayoutsFollowTheFontAndTheText) {
    // The same words drawn again, in another font, and in the first again:
    // each drawing shows its own font and text, never the one shaped before.
    auto draw = [](int height, int weight, const char* text) {
        TTextSurface s(200, 40, MakeFont("Arial", height, weight));
        TextOut(s.DC(), 0, 0, text);
        return std::pair{s.Ink(), s.Rows(0, 0, 200, 40)};
    };
    const auto small = draw(-12, FW_NORMAL, "Caption");
    const auto large = draw(-20, FW_BOLD, "Caption");
    const auto other = draw(-12, FW_NORMAL, "Captions");
    EXPECT_GT(large.first.Width(), small.first.Width());
    EXPECT_GT(large.first.Height(), small.first.Height());
    EXPECT_GT(other.first.Width(), small.first.Width());
    EXPECT_EQ(draw(-12, FW_NORMAL, "Caption"), small);
    EXPECT_EQ(draw(-20, FW_BOLD, "Caption"), large);
}

TEST(DrawText, UnderlinesStayOnTheirCharactersInWrappedAndShortenedLines) {
    // Each case draws a piece of a longer text (the second line of a wrap,
    // the stretch after a tab, the start kept before "...") beside the same
    // letters drawn alone where the piece lands: the underlines match.
    struct TCase {
        const char* Text;
        unsigned Format;
        const char* Alone;
        bool SecondLine;
        bool AfterTab;
    };
    const TCase cases[] = {
        {"alpha b&eta", DT_WORDBREAK, "b&eta", true, false},
        {"ab\tc&d", DT_EXPANDTABS, "c&d", false, true},
        {"&abcdefghijklmnopqrstuvwxyz", DT_SINGLELINE | DT_END_ELLIPSIS, "&abc...", false, false},
    };
    for (const TCase& c : cases) {
        TTextSurface piece(200, 60, MakeFont("Arial", -16));
        TTextSurface alone(200, 60, MakeFont("Arial", -16));
        TEXTMETRIC tm;
        GetTextMetrics(piece.DC(), &tm);
        TRect box = Rect(0, 0, 200, 60);
        if (c.Format & DT_WORDBREAK) box.Right = piece.Width("alpha") + 2;
        if (c.Format & DT_END_ELLIPSIS) box.Right = piece.Width("abc...");
        DrawText(piece.DC(), c.Text, box, c.Format);
        const int top = c.SecondLine ? tm.tmHeight : 0;
        const int left = c.AfterTab ? 8 * tm.tmAveCharWidth : 0;
        TRect at = Rect(left, top, 200, 60);
        DrawText(alone.DC(), c.Alone, at, 0);
        // Below the baseline of these letters only the underline shows.
        const TRect below = Rect(left, top + tm.tmAscent + 1, box.Right, top + tm.tmHeight);
        const auto underline = alone.Rows(below.Left, below.Top, below.Right, below.Bottom);
        EXPECT_EQ(piece.Rows(below.Left, below.Top, below.Right, below.Bottom), underline) << c.Text;
        EXPECT_TRUE(std::any_of(underline.begin(), underline.end(), [](const std::string& row) {
            return row.find('#') != std::string::npos;
        })) << c.Text;
    }
}

TEST(Text, WidthsHoldWhenTheKeptLayoutsStartOver) {
    // More texts than the thread keeps layouts for: the first ones measure
    // and draw alike after the cache has started over.
    TTextSurface s(200, 30, MakeFont("Arial", -12));
    const int before = s.Width("Caption 1");
    TextOut(s.DC(), 0, 0, "Caption 1");
    const auto drawn = s.Rows(0, 0, 200, 30);
    for (int i = 0; i < 5000; ++i) s.Width("Text " + std::to_string(i));
    s.Fill(0xFFFFFF);
    EXPECT_EQ(s.Width("Caption 1"), before);
    TextOut(s.DC(), 0, 0, "Caption 1");
    EXPECT_EQ(s.Rows(0, 0, 200, 30), drawn);
}

TEST(TextOut, ClipCutsGlyphsAtEveryEdgeOfTheirInk) {
    // The text drawn unclipped, then clipped to its own ink and to that ink
    // less a pixel at one edge: inside the clip every pixel is as drawn
    // unclipped, outside it none is touched. Italics overhang their cells.
    struct TCase {
        const char* Name;
        TRect Trim;  // taken off the ink's left, top, right and bottom
    };
    const TCase cases[] = {
        {"ink", {0, 0, 0, 0}},   {"left", {1, 0, 0, 0}},   {"top", {0, 1, 0, 0}},
        {"right", {0, 0, 1, 0}}, {"bottom", {0, 0, 0, 1}},
    };
    for (const char* face : {"Arial", "Times New Roman"}) {
        TTextSurface whole(120, 40, MakeItalicFont(face, -18));
        TextOut(whole.DC(), 10, 8, "fjQy");
        const TRect ink = whole.Ink();
        ASSERT_FALSE(IsRectEmpty(ink)) << face;
        for (const TCase& c : cases) {
            TTextSurface cut(120, 40, MakeItalicFont(face, -18));
            const TRect clip = Rect(ink.Left + c.Trim.Left, ink.Top + c.Trim.Top, ink.Right - c.Trim.Right,
                                    ink.Bottom - c.Trim.Bottom);
            ExtTextOut(cut.DC(), 10, 8, ETO_CLIPPED, &clip, "fjQy");
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 120; ++x) {
                    const bool inside = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
                    ASSERT_EQ(cut.Pixel(x, y), inside ? whole.Pixel(x, y) : 0xFFFFFFu)
                        << face << " " << c.Name << " at " << x << "," << y;
                }
        }
    }
}

TEST(DrawText, TextsSeenOnceDrawAsKeptOnes) {
    // Fresh texts are laid out anew until they come again, and a paragraph
    // measures all its lines before it draws the first: the first drawing,
    // the second and a later one show the same pixels, and the first line
    // shows as it does alone.
    TTextSurface s(200, 60, MakeFont("Arial", -14));
    const int line = s.LineHeight();
    auto draw = [&s](const String& text) {
        s.Fill(0xFFFFFF);
        TRect box = Rect(0, 0, 200, 60);
        DrawText(s.DC(), text, box, DT_NOPREFIX | DT_CENTER);
        return s.Rows(0, 0, 200, 60);
    };
    for (const String& text : {String("Unseen line\nand its second"), String("Wide  spaced\r\nthird\nlines")}) {
        const auto first = draw(text);
        EXPECT_EQ(draw(text), first) << text;
        EXPECT_EQ(draw(text), first) << text;
        const auto alone = draw(text.substr(0, text.find_first_of("\r\n")));
        EXPECT_TRUE(std::equal(alone.begin(), alone.begin() + line, first.begin())) << text;
        EXPECT_NE(alone, first) << text;
    }
}

TEST(Text, SharpFacesMeasureAsSmoothOnes) {
    // A face drawn without antialiasing is measured in the layout it is
    // drawn with: its widths, and so where aligned and shortened text lands,
    // are those of the same face drawn smooth.
    auto font = [](Byte quality) {
        LOGFONT lf;
        lf.lfHeight = -13;
        lf.lfQuality = quality;
        std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
        return CreateFontIndirect(lf);
    };
    TTextSurface smooth(300, 30, font(DEFAULT_QUALITY));
    TTextSurface sharp(300, 30, font(NONANTIALIASED_QUALITY));
    TTextSurface placed(300, 30, font(NONANTIALIASED_QUALITY));
    for (const char* text : {"Customer 4711", "12/30/1899", "WAVE fill", "iiiiiiiiii", "Ärger über Öl", "1,234,567"}) {
        EXPECT_EQ(sharp.Width(text), smooth.Width(text)) << text;
        TRect box = Rect(0, 0, 300, 30);
        DrawText(sharp.DC(), text, box, DT_SINGLELINE | DT_RIGHT);
        TextOut(placed.DC(), 300 - smooth.Width(text), 0, text);
        EXPECT_EQ(sharp.Rows(0, 0, 300, 30), placed.Rows(0, 0, 300, 30)) << text;
        sharp.Fill(0xFFFFFF);
        placed.Fill(0xFFFFFF);
    }
}

TEST(TextOut, ATextDrawsAsOnAFreshSurfaceWhateverTextCameBefore) {
    // Texts drawn one after the other on a surface share what draws them:
    // the clip, colour, turn and font of one never reach the next.
    struct TCase {
        const char* Name;
        int Escapement;
        bool Clipped;
        COLORREF Color;
    };
    const TCase cases[] = {
        {"clipped", 0, true, RGB(0, 0, 0)},
        {"turned", 900, false, RGB(0, 0, 0)},
        {"red", 0, false, RGB(255, 0, 0)},
    };
    auto pixels = [](const TTestSurface& s) {
        std::vector<uint32_t> result;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x) result.push_back(s.Pixel(x, y));
        return result;
    };
    TTextSurface fresh(160, 60, MakeFont("Arial", -14));
    TextOut(fresh.DC(), 10, 10, "After it");
    for (const TCase& c : cases) {
        TTextSurface used(160, 60, MakeFont("Arial", -14));
        const HFONT before = MakeFont("Times New Roman", -20, FW_BOLD, c.Escapement);
        const HGDIOBJ own = SelectObject(used.DC(), before);
        SetTextColor(used.DC(), c.Color);
        const TRect clip = Rect(10, 30, 30, 40);
        ExtTextOut(used.DC(), 10, 50, c.Clipped ? ETO_CLIPPED : 0u, c.Clipped ? &clip : nullptr, "Before");
        SelectObject(used.DC(), own);
        DeleteObject(before);
        SetTextColor(used.DC(), RGB(0, 0, 0));
        used.Fill(0xFFFFFF);
        TextOut(used.DC(), 10, 10, "After it");
        EXPECT_EQ(pixels(used), pixels(fresh)) << c.Name;
    }
}

TEST(TextOut, KeptTextsDrawTheSamePixelsAsNewOnes) {
    // A text drawn the first time is laid out anew; from the second time it
    // is kept, and drawn from what was kept: every pixel stays the same,
    // whatever the face, colour, clip, marks or scripts of the text. Each
    // case runs on a thread of its own, whose texts start unseen.
    struct TCase {
        const char* Name;
        String Text;
        Byte Quality;
        bool Underline;
        COLORREF Color;
        bool Clipped;
    };
    const TCase cases[] = {
        {"plain", "Customer 4711", DEFAULT_QUALITY, false, RGB(0, 0, 0), false},
        {"accented, red", "Ärger über Öl", DEFAULT_QUALITY, false, RGB(200, 0, 0), false},
        {"sharp", "12/30/1899", NONANTIALIASED_QUALITY, false, RGB(0, 0, 0), false},
        {"clipped", "1,234,567", DEFAULT_QUALITY, false, RGB(0, 0, 120), true},
        {"underlined", "Region 7", DEFAULT_QUALITY, true, RGB(0, 0, 0), false},
        {"mixed scripts", "Ωμέγα and 漢字 ok", DEFAULT_QUALITY, false, RGB(0, 0, 0), false},
    };
    for (const TCase& c : cases)
        std::thread([&c] {
            LOGFONT lf;
            lf.lfHeight = -13;
            lf.lfQuality = c.Quality;
            lf.lfUnderline = c.Underline ? 1 : 0;
            std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
            TTextSurface s(200, 30, CreateFontIndirect(lf));
            SetTextColor(s.DC(), c.Color);
            const TRect clip = Rect(14, 8, 60, 20);
            auto draw = [&] {
                // Another text between, as in a grid's rows, so that this
                // one is looked up again.
                s.Width("another text");
                s.Fill(0xFFFFFF);
                ExtTextOut(s.DC(), 10, 5, c.Clipped ? ETO_CLIPPED : 0u, c.Clipped ? &clip : nullptr, c.Text);
                std::vector<uint32_t> pixels;
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 200; ++x) pixels.push_back(s.RawPixel(x, y));
                return pixels;
            };
            const auto first = draw();
            EXPECT_NE(s.Ink(), TRect{}) << c.Name;
            for (int again = 0; again < 3; ++again) EXPECT_EQ(draw(), first) << c.Name << " drawn again " << again;
        }).join();
}
