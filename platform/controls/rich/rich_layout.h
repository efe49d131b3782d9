#pragma once
// Where the content of a rich edit stands: its lines, broken between words
// at a width, each made of pieces of text in one format or of one object,
// with the heights and baselines of the fonts in them; and drawing lines of
// it onto any device context.
#include <map>
#include <vector>

#include "platform/controls/rich/rich_document.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/geometry.h"

struct TRichPiece {
    int Start = 0;
    int End = 0;
    int X = 0;  // from the left of the layout
    int Width = 0;
    int Ascent = 0;  // above the baseline
};

struct TRichLine {
    int Start = 0;
    int End = 0;  // before the paragraph break on a paragraph's last line
    int Paragraph = 0;
    bool FirstOfParagraph = false;
    int Y = 0;
    int Height = 0;
    int Ascent = 0;
    // Where its text ends; the blanks a wrapped line ends with hang past it
    // and take no room.
    int Right = 0;
    std::vector<TRichPiece> Pieces;
};

class TRichLayout {
public:
    // Measures in fonts of `dc`'s resolution; `width` is where lines break
    // (0 or less: only at paragraph ends).
    TRichLayout(const TRichDocument& document, HDC dc, int width);
    ~TRichLayout();
    TRichLayout(const TRichLayout&) = delete;
    TRichLayout& operator=(const TRichLayout&) = delete;

    const std::vector<TRichLine>& Lines() const { return FLines; }
    int LineOf(int position) const;
    int Height() const { return FLines.empty() ? 0 : FLines.back().Y + FLines.back().Height; }
    // The right end of the widest line.
    int Width() const;
    // The x of the boundary before a position, within its line.
    int XOf(int position) const;
    // The line at y (from the top of the layout); above the first line the
    // first, below the last the last.
    int LineAt(int y) const;
    // The character boundary of a line nearest to x (from the layout's
    // left). A wrapped line's last boundary is the next line's start, so it
    // answers the one before it.
    int PositionAt(int line, int x) const;

    // Draws the lines [first, last) with the line `first` at `origin`; the
    // characters [selStart, selEnd) marked as selected.
    void Draw(HDC dc, TPoint origin, int first, int last, int selStart = 0, int selEnd = 0) const;

    // The font a format shows in (owned by the layout).
    HFONT FontOf(const TRichCharFormat& format) const;

private:
    // The font and the ascent and height of the character at a position,
    // looked up once per format of the document.
    struct TFormatFont {
        HFONT Font = nullptr;
        int Ascent = 0;
        int Height = -1;
    };
    const TFormatFont& FontAt(int position) const;
    int Measure(int start, int end) const;
    int Pixels(int points) const;
    void LayParagraph(int paragraph, int& y);

    const TRichDocument& FDocument;
    HDC FMeasureDC;
    int FWidth;
    int FDpi = 96;
    std::vector<TRichLine> FLines;
    mutable std::map<String, HFONT> FFontsByKey;
    mutable std::vector<TFormatFont> FFontsByFormat;
    mutable TFormatFont FOutsideFont;
};

// The glyph shown before each paragraph of a bulleted list.
constexpr char32_t BulletChar = 0x2022;
