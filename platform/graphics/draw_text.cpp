#include "platform/graphics/draw_text.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/dc.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/paint.h"
#include "platform/graphics/text_cells.h"
#include "platform/rtl/unicode.h"

using namespace gdi;

namespace {

// A line with its "&" prefixes resolved: the text as the font engine takes
// it, tabs included, and the byte offsets of the characters to underline.
// Tabs, spaces, line breaks and "&" are single bytes in UTF-8, never part of
// another character, so the text is cut and searched byte by byte.
struct TTextLine {
    String Text;
    std::vector<size_t> Underlined;
    int Width = 0;  // pixels, once measured

    // The bytes [from, to) as a line of their own.
    TTextLine Slice(size_t from, size_t to) const {
        TTextLine part{Text.substr(from, to - from), {}, 0};
        for (size_t at : Underlined)
            if (at >= from && at < to) part.Underlined.push_back(at - from);
        return part;
    }
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits the text into paragraphs, resolving "&" prefixes. A text without
// line breaks or prefixes, as most are, is its own single paragraph.
std::vector<TTextLine> ParagraphsOf(const String& text, unsigned format) {
    const bool prefixes = !(format & DT_NOPREFIX);
    if (text.find_first_of(prefixes ? "\r\n&" : "\r\n") == String::npos) return {TTextLine{text, {}, 0}};
    std::vector<TTextLine> paragraphs(1);
    const bool single = format & DT_SINGLELINE;
    bool underlineNext = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i++];
        if (c == '\r' || c == '\n') {
            if (!single) {
                if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
                paragraphs.emplace_back();
            }
            underlineNext = false;
            continue;
        }
        if (prefixes && c == '&' && !underlineNext) {
            if (i < text.size() && text[i] == '&') {
                ++i;
                paragraphs.back().Text += '&';
            } else {
                underlineNext = true;
            }
            continue;
        }
        TTextLine& line = paragraphs.back();
        if (underlineNext) line.Underlined.push_back(line.Text.size());
        line.Text += c;
        underlineNext = false;
    }
    return paragraphs;
}

class TLayout {
public:
    TLayout(const TFontFace& face, unsigned format) : FFace(face), FFormat(format), FTabWidth(8 * face.AveCharWidth) {}

    // Calls `segment(run, x, width)` for each stretch between tabs, as the
    // font engine takes it; returns the line's width.
    template <class F>
    int Walk(const TTextLine& line, F segment) const {
        if (line.Text.empty()) return 0;
        if (line.Text.find('\t') == String::npos) {
            const TTextRun run{&FFace, line.Text, line.Underlined};
            const int width = MeasureRun(run);
            segment(run, 0, width);
            return width;
        }
        int x = 0;
        size_t start = 0;
        for (size_t i = 0; i <= line.Text.size(); ++i) {
            const bool tab = i < line.Text.size() && line.Text[i] == '\t';
            if (i < line.Text.size() && !tab) continue;
            if (i > start) {
                const TTextLine part = line.Slice(start, i);
                const TTextRun run{&FFace, part.Text, part.Underlined};
                const int w = MeasureRun(run);
                segment(run, x, w);
                x += w;
            }
            if (tab && (FFormat & DT_EXPANDTABS) && FTabWidth > 0) x = (x / FTabWidth + 1) * FTabWidth;
            start = i + 1;
        }
        return x;
    }
    int Width(const TTextLine& line) const {
        return Walk(line, [](const TTextRun&, int, int) {});
    }

    // Word wrap: lines of whole words within `width`; a word wider than the
    // width gets a line of its own. Spaces where a line breaks are dropped.
    std::vector<TTextLine> Wrap(const TTextLine& paragraph, int width) const {
        const String& text = paragraph.Text;
        std::vector<TTextLine> lines;
        size_t lineStart = 0, lineEnd = 0;  // the line so far: [lineStart, lineEnd)
        size_t i = 0;
        while (i < text.size()) {
            size_t spaceEnd = i;
            while (spaceEnd < text.size() && IsSpace(text[spaceEnd])) ++spaceEnd;
            size_t wordEnd = spaceEnd;
            while (wordEnd < text.size() && !IsSpace(text[wordEnd])) ++wordEnd;
            auto fits = [&] { return Width(paragraph.Slice(lineStart, wordEnd)) <= width; };
            if (spaceEnd == wordEnd) {  // spaces that end the paragraph stay only where they fit
                if (fits()) lineEnd = wordEnd;
                break;
            }
            if (lineEnd == lineStart || fits()) {
                lineEnd = wordEnd;
            } else {
                lines.push_back(paragraph.Slice(lineStart, lineEnd));
                lineStart = spaceEnd;
                lineEnd = wordEnd;
            }
            i = wordEnd;
        }
        lines.push_back(paragraph.Slice(lineStart, lineEnd));
        return lines;
    }

    // The longest start of a line too wide for `width` that fits it together with "...".
    TTextLine Ellipsis(const TTextLine& line, int width) const {
        std::vector<size_t> starts;  // where each character begins
        for (size_t i = 0; i < line.Text.size(); i = static_cast<size_t>(NextCharIndex(line.Text, Integer(i))))
            starts.push_back(i);
        starts.push_back(line.Text.size());
        auto shortened = [&](size_t keep) {
            TTextLine candidate = line.Slice(0, starts[keep]);
            candidate.Text += "...";
            return candidate;
        };
        // Widths grow with the characters kept, so the longest fit is found by bisection.
        size_t low = 0, high = starts.size() - 1;
        while (low < high) {
            const size_t mid = (low + high + 1) / 2;
            if (Width(shortened(mid)) <= width) low = mid;
            else high = mid - 1;
        }
        return shortened(low);
    }

private:
    const TFontFace& FFace;
    unsigned FFormat;
    int FTabWidth;
};

}  // namespace

int DrawText(HDC handle, const String& text, TRect& rect, unsigned format) {
    TDcObject* dc = FindDC(handle);
    if (!dc) return 0;
    const auto face = dc->State().Font->Face();
    const TLayout layout(*face, format);
    const int width = rect.Width();
    const bool single = format & DT_SINGLELINE;

    std::vector<TTextLine> lines = ParagraphsOf(text, format);
    if ((format & DT_WORDBREAK) && !single) {
        std::vector<TTextLine> wrapped;
        for (const TTextLine& paragraph : lines)
            for (TTextLine& line : layout.Wrap(paragraph, width)) wrapped.push_back(std::move(line));
        lines = std::move(wrapped);
    }
    if (text.empty()) lines.clear();

    const int lineHeight = face->Height();
    const int height = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (TTextLine& line : lines) {
        line.Width = layout.Width(line);
        if ((format & DT_END_ELLIPSIS) && line.Width > width) {
            line = layout.Ellipsis(line, width);
            line.Width = layout.Width(line);
        }
        widest = std::max(widest, line.Width);
    }

    if (format & DT_CALCRECT) {
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + height;
        return height;
    }

    int top = rect.Top;
    if (single && (format & DT_VCENTER)) top = rect.Top + (rect.Height() - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect.Bottom - lineHeight;

    const TDrawTarget& target = dc->Target();
    if (!target.Empty()) {
        const TRect box = dc->ToDevice(rect);
        const bool clipped = !(format & DT_NOCLIP);
        // A cell's text mostly lies wholly inside the clip, which its
        // rectangle then is: no copy of the clip to cut.
        const bool inside = clipped && target.Clip.Overlap(box) == 2;
        TRegion clip = inside ? TRegion(box) : target.Clip;
        if (clipped && !inside) clip.Intersect(box);
        const TDcState& state = dc->State();
        const COLORREF color = dc->Resolve(state.TextColor);
        const uint32_t background = dc->Pixel(state.BkColor);
        const TTextFrame frame(face->Escapement);
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = rect.Left;
            if (format & DT_CENTER) x = rect.Left + (width - lines[i].Width) / 2;
            else if (format & DT_RIGHT) x = rect.Right - lines[i].Width;
            const TPoint lineOrigin = dc->ToDevice(TPoint{x, top + static_cast<int>(i) * lineHeight});
            layout.Walk(lines[i], [&](const TTextRun& run, int offset, int runWidth) {
                const TPointF shift = frame.Turn(offset, 0);
                const TPointF origin{lineOrigin.X + shift.X, lineOrigin.Y + shift.Y};
                if (state.BkMode == OPAQUE) {
                    TRegion cell = frame.Cell(origin, runWidth, lineHeight, clip.Bounds());
                    cell.Intersect(clip);
                    PaintCoverage(target, cell, TPaintSource::Solid(background), R2_COPYPEN);
                }
                DrawRun(*dc, run, origin, color, clip);
            });
        }
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect.Top + height;
    return height;
}
