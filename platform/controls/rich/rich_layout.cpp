/*
 * Breaks a rich document into lines of measured pieces for one width and resolution, converts
 * between text positions and pixels, and draws the result. The constructor lays out the paragraphs
 * in order, handing each the y where the one before ended, so the lines end up sorted both by
 * first position and by top; the binary searches for a line depend on that. Pieces are the unit
 * throughout: one format, one tab or one object, with x stored from the layout's left edge.
 * Measuring and drawing take their fonts from the same cache, so hit testing agrees with what is
 * painted.
 */
#include "platform/controls/rich/rich_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/rich/rich_objects.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/unicode.h"

namespace {

// Tab stops where a paragraph sets none: every half inch.
constexpr int DefaultTabPoints = 36;
// The bullet hangs in this much room before the text of the first line.
constexpr int BulletRoomPoints = 12;

void FillLayoutRect(HDC dc, const TRect& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

}  // namespace

// A width of 0 or less lays the text out without wrapping. The resolution is that of dc, or of the
// memory context when dc is null, so a printer's context gives a layout in printer pixels.
TRichLayout::TRichLayout(const TRichDocument& document, HDC dc, int width)
    : FDocument(document), FMeasureDC(CreateCompatibleDC(dc)), FWidth(width) {
    FDpi = std::max(1, GetDeviceCaps(dc ? dc : FMeasureDC, LOGPIXELSY));
    int y = 0;
    for (int p = 0; p < document.ParagraphCount(); ++p) LayParagraph(p, y);
}

// The context goes first: GDI does not delete a font that is still selected into one.
TRichLayout::~TRichLayout() {
    DeleteDC(FMeasureDC);
    for (auto& [key, font] : FFontsByKey) DeleteObject(font);
}

// Rounds towards zero: at 96 dpi 12 points are 16 pixels and 10 points are 13.
int TRichLayout::Pixels(int points) const { return points * FDpi / 72; }

// Fonts are cached by everything that shapes them; colour is left out, so runs differing only in
// colour share one. The separators keep size 1 with style 12 apart from size 11 with style 2. The
// layout owns the handles, so callers must not delete them.
HFONT TRichLayout::FontOf(const TRichCharFormat& format) const {
    const String key = format.Name + '\x01' + std::to_string(format.Size) + '\x01' +
                       std::to_string(format.Style.Bits()) + '\x01' + std::to_string(format.Charset) + '\x01' +
                       std::to_string(format.Pitch);
    auto found = FFontsByKey.find(key);
    if (found != FFontsByKey.end()) return found->second;
    LOGFONT logical;
    // A negative height asks for the height of the characters rather than of their cell, and 0
    // would mean a default size, hence at least 1. 10 points at 96 dpi give -13.
    logical.lfHeight = -std::max(1, Pixels(format.Size));
    logical.lfWeight = format.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = format.Style.Contains(fsItalic);
    logical.lfUnderline = format.Style.Contains(fsUnderline);
    logical.lfStrikeOut = format.Style.Contains(fsStrikeOut);
    logical.lfCharSet = format.Charset;
    logical.lfPitchAndFamily = format.Pitch == fpFixed      ? FIXED_PITCH
                               : format.Pitch == fpVariable ? VARIABLE_PITCH
                                                            : DEFAULT_PITCH;
    std::strncpy(logical.lfFaceName, format.Name.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(logical);
    FFontsByKey.emplace(key, font);
    return font;
}

// A second cache, by the document's format index, spares building the string key for each
// measurement. Use the returned reference before the next call, which may resize the table or
// refill the shared entry for outside positions.
const TRichLayout::TFormatFont& TRichLayout::FontAt(int position) const {
    const bool inside = position >= 0 && position < FDocument.Length();
    TFormatFont* entry = &FOutsideFont;
    if (inside) {
        const auto index = static_cast<size_t>(FDocument.FormatIndexAt(position));
        if (index >= FFontsByFormat.size()) FFontsByFormat.resize(index + 1);
        entry = &FFontsByFormat[index];
    }
    // The shared entry for positions outside the text is never reused as it stands, since it
    // belongs to no particular format.
    if (entry->Font && entry->Height >= 0 && inside) return *entry;
    entry->Font = FontOf(FDocument.CharFormatAt(position));
    SelectObject(FMeasureDC, entry->Font);
    TEXTMETRIC tm;
    GetTextMetrics(FMeasureDC, &tm);
    entry->Ascent = tm.tmAscent;
    entry->Height = tm.tmHeight;
    return *entry;
}

// The width of characters of one format, none of them a tab or an object.
int TRichLayout::Measure(int start, int end) const {
    if (end <= start) return 0;
    SelectObject(FMeasureDC, FontAt(start).Font);
    TSize size;
    GetTextExtentPoint32(FMeasureDC, Utf32ToUtf8(std::u32string_view(FDocument.Text()).substr(start, end - start)),
                         &size);
    return size.cx;
}

// Cuts the paragraph into pieces, then fills lines with them greedily. y comes in as the top of
// the first line and leaves as the bottom of the last. Even an empty paragraph yields one line, so
// the caret has somewhere to stand.
void TRichLayout::LayParagraph(int paragraph, int& y) {
    const TRichParaFormat& para = FDocument.ParaFormat(paragraph);
    const std::u32string& text = FDocument.Text();
    int start = 0;
    int end = 0;
    FDocument.ParagraphRange(paragraph, start, end);

    const int left = Pixels(para.LeftIndent);
    // FirstIndent counts from LeftIndent and may be negative. With a left indent of 36, a first
    // indent of -18 and a bullet at 96 dpi, the first line's text starts at 24 + 16 = 40 and later
    // lines at 48.
    const int firstLeft =
        Pixels(para.LeftIndent + para.FirstIndent) + (para.Numbering == nsBullet ? Pixels(BulletRoomPoints) : 0);
    const int right = FWidth > 0 ? FWidth - Pixels(para.RightIndent) : 1 << 28;

    // The pieces of the paragraph: runs of one format cut after every blank,
    // and each tab and object alone.
    std::vector<TRichPiece> pieces;
    for (int i = start; i < end;) {
        int j = i + 1;
        // Tabs and objects stand alone because neither is measured as text. Elsewhere the cut
        // falls where a blank meets a non-blank, so "ab  cd" becomes "ab  " and "cd".
        const bool single = text[i] == U'\t' || FDocument.ObjectAt(i);
        if (!single)
            while (j < end && FDocument.FormatIndexAt(j) == FDocument.FormatIndexAt(i) && text[j] != U'\t' &&
                   !FDocument.ObjectAt(j) && !(text[j - 1] == U' ' && text[j] != U' '))
                ++j;
        TRichPiece piece{i, j, 0, 0, 0};
        if (const TRichObject* object = FDocument.ObjectAt(i)) {
            const TSize size = object->DisplaySize();
            // Display sizes count 96 to the inch, so a width of 50 becomes 100 at 192 dpi. The
            // whole height goes into the ascent: an object stands on the baseline.
            piece.Width = size.cx * FDpi / 96;
            piece.Ascent = size.cy * FDpi / 96;
        } else if (text[i] != U'\t') {
            piece.Width = Measure(i, j);
        }
        pieces.push_back(piece);
        i = j;
    }

    auto metrics = [&](int position, int& ascent, int& height) {
        const TFormatFont& font = FontAt(position);
        ascent = font.Ascent;
        height = font.Height;
    };

    TRichLine line;
    auto startLine = [&](int at, bool first) {
        line = TRichLine{};
        line.Start = at;
        line.End = at;
        line.Paragraph = paragraph;
        line.FirstOfParagraph = first;
    };
    auto finishLine = [&](int x, bool wrapped) {
        int ascent = 0;
        int height = 0;
        // A line without pieces is an empty paragraph; it takes its height from the character
        // before it, or from position 0 at the start of the text.
        metrics(line.Pieces.empty() ? (line.Start < end ? line.Start : std::max(0, line.Start - 1)) : line.Start,
                ascent, height);
        int descent = height - ascent;
        for (TRichPiece& piece : line.Pieces) {
            // An object raises only the ascent. Text with ascent 15 and descent 4 beside an object
            // 40 high makes a line of 44, not 40.
            if (FDocument.ObjectAt(piece.Start)) {
                ascent = std::max(ascent, piece.Ascent);
                continue;
            }
            int a = 0;
            int h = 0;
            metrics(piece.Start, a, h);
            piece.Ascent = a;
            ascent = std::max(ascent, a);
            descent = std::max(descent, h - a);
        }
        line.Ascent = ascent;
        line.Height = ascent + descent;
        line.Y = y;
        y += line.Height;
        // Blanks at the end of a line take no room when it is aligned.
        int used = x;
        // Goes back over several pieces because trailing blanks of different formats are separate
        // ones; it stops at the first piece that holds more than blanks.
        for (auto it = line.Pieces.rbegin(); it != line.Pieces.rend() && text[it->End - 1] == U' '; ++it) {
            int blanks = 0;
            while (it->End - 1 - blanks >= it->Start && text[it->End - 1 - blanks] == U' ') ++blanks;
            used = it->X + Measure(it->Start, it->End - blanks);
            if (blanks < it->End - it->Start) break;
        }
        const int lineLeft = line.FirstOfParagraph ? firstLeft : left;
        int shift = 0;
        if (FWidth > 0 && !para.Justify) {
            if (para.Alignment == taRightJustify) shift = std::max(0, right - used);
            // With right 400, line start 40 and used 240, the shift is (360 - 200) / 2 = 80, so
            // the text runs from 120 to 320.
            if (para.Alignment == taCenter) shift = std::max(0, (right - lineLeft) - (used - lineLeft)) / 2;
        }
        for (TRichPiece& piece : line.Pieces) piece.X += shift;
        line.Right = (wrapped ? used : x) + shift;
        FLines.push_back(std::move(line));
    };

    startLine(start, true);
    int x = firstLeft;
    for (size_t k = 0; k < pieces.size(); ++k) {
        TRichPiece piece = pieces[k];
        if (text[piece.Start] == U'\t') {
            int stop = 0;
            // Takes the first stop beyond x, so the stops must be in ascending order. They count
            // from the layout's left edge, not from the indent.
            for (int tab : para.Tabs)
                if (Pixels(tab) > x) {
                    stop = Pixels(tab);
                    break;
                }
            // At 96 dpi the default stops are 48 pixels apart: x = 100 goes to 144, and x = 96
            // also to 144, so a tab always has some width.
            if (!stop) stop = (x / Pixels(DefaultTabPoints) + 1) * Pixels(DefaultTabPoints);
            piece.Width = stop - x;
        }
        // The blanks that end a piece may hang past the right edge.
        int inked = piece.Width;
        if (text[piece.End - 1] == U' ' && !FDocument.ObjectAt(piece.Start)) {
            int blanks = 0;
            while (piece.End - 1 - blanks >= piece.Start && text[piece.End - 1 - blanks] == U' ') ++blanks;
            // Only the inked part must fit: at x = 52 with right = 100, a piece of 50 whose blank
            // takes 4 ends its ink at 98 and stays, though x moves on to 102.
            inked = Measure(piece.Start, piece.End - blanks);
        }
        // A piece too wide for any line is put on an empty one and runs over the edge; without the
        // emptiness test it would wrap forever.
        if (!line.Pieces.empty() && x + inked > right) {
            finishLine(x, true);
            startLine(piece.Start, false);
            x = left;
            if (text[piece.Start] == U'\t') {
                // The tab's width depended on the old x. k is at least 1 here because the finished
                // line had a piece, and the new line is empty, so the tab cannot wrap again.
                --k;  // measured again from the new line's start
                continue;
            }
        }
        piece.X = x;
        x += piece.Width;
        line.End = piece.End;
        line.Pieces.push_back(piece);
    }
    line.End = end;
    finishLine(x, false);
}

int TRichLayout::LineOf(int position) const {
    auto after = std::upper_bound(FLines.begin(), FLines.end(), position,
                                  [](int at, const TRichLine& line) { return at < line.Start; });
    return std::max(0, static_cast<int>(after - FLines.begin()) - 1);
}

int TRichLayout::XOf(int position) const {
    const TRichLine& line = FLines[LineOf(position)];
    for (const TRichPiece& piece : line.Pieces) {
        if (position < piece.Start || position >= piece.End) continue;
        if (FDocument.ObjectAt(piece.Start) || FDocument.Text()[piece.Start] == U'\t') return piece.X;
        return piece.X + Measure(piece.Start, position);
    }
    // Past the last piece, as at the end of a paragraph, the answer is that piece's right edge.
    return line.Pieces.empty() ? 0 : line.Pieces.back().X + line.Pieces.back().Width;
}

int TRichLayout::Width() const {
    int width = 0;
    for (const TRichLine& line : FLines)
        if (!line.Pieces.empty()) width = std::max(width, line.Right);
    return width;
}

// A y above the text gives the first line and one below it the last, so callers may pass y
// unclamped.
int TRichLayout::LineAt(int y) const {
    if (FLines.empty()) return 0;
    auto below =
        std::upper_bound(FLines.begin(), FLines.end(), y, [](int at, const TRichLine& line) { return at < line.Y; });
    return std::max(0, static_cast<int>(below - FLines.begin()) - 1);
}

int TRichLayout::PositionAt(int lineIndex, int x) const {
    if (FLines.empty()) return 0;
    lineIndex = std::clamp(lineIndex, 0, static_cast<int>(FLines.size()) - 1);
    const TRichLine& line = FLines[lineIndex];
    // The end of a wrapped line is the next line's start, and LineOf would place the caret there.
    // For a line [0, 10) that wraps, a point far to the right therefore gives 9.
    const bool wrapped = lineIndex + 1 < static_cast<int>(FLines.size()) && FLines[lineIndex + 1].Start == line.End &&
                         line.End > line.Start;
    const int last = wrapped ? line.End - 1 : line.End;
    for (const TRichPiece& piece : line.Pieces) {
        if (x >= piece.X + piece.Width) continue;
        if (x <= piece.X) return std::min(piece.Start, last);
        // One character (a tab, an object, a lone letter): the nearer of its sides.
        if (piece.End - piece.Start == 1)
            return std::min(x - piece.X > piece.Width / 2 ? piece.End : piece.Start, last);
        // The left side of low stays at or before x and that of high after it, until they are
        // neighbours. Prefixes are measured from the piece's start, as in XOf, so both directions
        // agree.
        int low = piece.Start;
        int high = piece.End;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            if (piece.X + Measure(piece.Start, middle) <= x) low = middle;
            else high = middle;
        }
        const int left = piece.X + Measure(piece.Start, low);
        const int right = piece.X + Measure(piece.Start, high);
        // The nearer side wins, and a tie goes left: between 100 and 108, x = 104 gives low and
        // 105 gives high.
        return std::min(x - left > right - x ? high : low, last);
    }
    return last;
}

// Draws lines [first, last) with the top of the first at origin.Y, and marks [selStart, selEnd) as
// selected.
void TRichLayout::Draw(HDC dc, TPoint origin, int first, int last, int selStart, int selEnd) const {
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    const std::u32string& text = FDocument.Text();
    const int top = first < static_cast<int>(FLines.size()) ? FLines[first].Y : 0;
    // Lines below what the device context shows are not drawn at all.
    TRect shown;
    const int clip = GetClipBox(dc, &shown);
    for (int l = first; l < last && l < static_cast<int>(FLines.size()); ++l) {
        const TRichLine& line = FLines[l];
        const int y = origin.Y + line.Y - top;
        // Tops only grow, so the first line below the clip box ends the loop. When the box cannot
        // be had, all the lines asked for are drawn.
        if (clip == NULLREGION || (clip != ERROR && y >= shown.Bottom)) break;
        const TRichParaFormat& para = FDocument.ParaFormat(line.Paragraph);
        if (line.FirstOfParagraph && para.Numbering == nsBullet) {
            const TRichCharFormat& format = FDocument.CharFormatAt(line.Start);
            SelectObject(dc, FontOf(format));
            SetTextColor(dc, ColorToRGB(format.Color));
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            TextOut(dc, origin.X + Pixels(para.LeftIndent + para.FirstIndent), y + line.Ascent - tm.tmAscent,
                    Utf32ToUtf8(std::u32string(1, BulletChar)));
        }
        for (const TRichPiece& piece : line.Pieces) {
            const int x = origin.X + piece.X;
            // An empty selection inside a piece passes too, say 3 to 3 in [0, 5), but its marked
            // rectangle has no width and nothing shows.
            const bool selected = piece.Start < selEnd && piece.End > selStart;
            if (const TRichObject* object = FDocument.ObjectAt(piece.Start)) {
                const TRect box{x, y + line.Ascent - piece.Ascent, x + piece.Width, y + line.Ascent};
                TCanvas canvas;
                canvas.SetHandle(dc);
                object->Draw(canvas, box);
                canvas.SetHandle(nullptr);
                if (selected) InvertRect(dc, box);
                continue;
            }
            const TRichCharFormat& format = FDocument.CharFormatAt(piece.Start);
            const int width = piece.Width;
            if (format.BackColor >= 0) FillLayoutRect(dc, TRect{x, y, x + width, y + line.Height}, format.BackColor);
            const int from = std::max(selStart, piece.Start);
            const int to = std::min(selEnd, piece.End);
            TRect marked;
            if (selected) {
                // A selection reaching the piece's end uses the piece's own right edge: XOf of
                // that position would answer for the next line when this one wraps.
                marked =
                    TRect{origin.X + XOf(from), y, to >= piece.End ? x + width : origin.X + XOf(to), y + line.Height};
                FillLayoutRect(dc, marked, clHighlight);
            }
            if (text[piece.Start] == U'\t') continue;
            SelectObject(dc, FontOf(format));
            const String chars = Utf32ToUtf8(std::u32string_view(text).substr(piece.Start, piece.End - piece.Start));
            const int textY = y + line.Ascent - piece.Ascent;
            SetTextColor(dc, ColorToRGB(format.Color));
            TextOut(dc, x, textY, chars);
            // The whole piece is drawn again in the highlight colour, clipped to the marked part,
            // so the characters keep their places instead of shifting with the selection's ends.
            // The inner save undoes the clip for the next piece.
            if (selected) {
                const int inner = SaveDC(dc);
                IntersectClipRect(dc, marked.Left, marked.Top, marked.Right, marked.Bottom);
                SetTextColor(dc, ColorToRGB(clHighlightText));
                TextOut(dc, x, textY, chars);
                RestoreDC(dc, inner);
            }
        }
    }
    // Also takes the layout's fonts out of dc, so that they can be deleted with the layout.
    RestoreDC(dc, saved);
}
