#include "platform/graphics/draw_text.h"

#include <algorithm>

#include "platform/graphics/dc.h"
#include "platform/graphics/internal/fonts.h"
#include "platform/graphics/internal/paint.h"
#include "platform/graphics/internal/text_cells.h"
#include "platform/rtl/unicode.h"

using namespace gdi;

namespace {

// One character (a UTF-8 sequence) and whether it is an accelerator.
struct TTextCell {
    String Ch;
    bool Underline = false;
    bool IsTab() const { return Ch == "\t"; }
    bool IsSpace() const { return Ch == " " || IsTab(); }
};
using TCells = std::vector<TTextCell>;

// Splits the text into paragraphs of cells, resolving "&" prefixes.
std::vector<TCells> ParagraphsOf(const String& text, unsigned format) {
    std::vector<TCells> paragraphs(1);
    const bool prefixes = !(format & DT_NOPREFIX);
    const bool single = format & DT_SINGLELINE;
    bool underlineNext = false;
    for (size_t i = 0; i < text.size();) {
        const size_t n = static_cast<size_t>(NextCharIndex(text, static_cast<Integer>(i))) - i;
        String ch = text.substr(i, n);
        i += n;
        if (ch == "\r" || ch == "\n") {
            if (!single) {
                if (ch == "\r" && i < text.size() && text[i] == '\n') ++i;
                paragraphs.emplace_back();
            }
            underlineNext = false;
            continue;
        }
        if (prefixes && ch == "&" && !underlineNext) {
            if (i < text.size() && text[i] == '&') {
                ++i;
                paragraphs.back().push_back({"&", false});
            } else {
                underlineNext = true;
            }
            continue;
        }
        paragraphs.back().push_back({std::move(ch), underlineNext});
        underlineNext = false;
    }
    return paragraphs;
}

class TLayout {
public:
    TLayout(const TFontFace& face, unsigned format) : FFace(face), FFormat(format), FTabWidth(8 * face.AveCharWidth) {}

    // A stretch of cells between tabs, as the font engine takes it.
    TTextRun Run(const TCells& cells, size_t from, size_t to) const {
        TTextRun run{&FFace, {}, {}};
        for (size_t i = from; i < to; ++i) {
            if (cells[i].Underline) run.Underlined.push_back(run.Text.size());
            run.Text += cells[i].Ch;
        }
        return run;
    }

    // Calls `segment(run, x)` for each stretch between tabs; returns the line's width.
    template <class F>
    int Walk(const TCells& line, F segment) const {
        int x = 0;
        size_t start = 0;
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && !line[i].IsTab()) continue;
            if (i > start) {
                const TTextRun run = Run(line, start, i);
                const int w = MeasureRun(run);
                segment(run, x, w);
                x += w;
            }
            if (i < line.size() && (FFormat & DT_EXPANDTABS) && FTabWidth > 0) x = (x / FTabWidth + 1) * FTabWidth;
            start = i + 1;
        }
        return x;
    }
    int Width(const TCells& line) const {
        return Walk(line, [](const TTextRun&, int, int) {});
    }

    // Word wrap: lines of whole words within `width`; a word wider than the
    // width gets a line of its own. Spaces where a line breaks are dropped.
    std::vector<TCells> Wrap(const TCells& paragraph, int width) const {
        std::vector<TCells> lines;
        TCells line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t spaceEnd = i;
            while (spaceEnd < paragraph.size() && paragraph[spaceEnd].IsSpace()) ++spaceEnd;
            size_t wordEnd = spaceEnd;
            while (wordEnd < paragraph.size() && !paragraph[wordEnd].IsSpace()) ++wordEnd;
            TCells candidate = line;
            candidate.insert(candidate.end(), paragraph.begin() + i, paragraph.begin() + wordEnd);
            if (spaceEnd == wordEnd) {  // spaces that end the paragraph stay only where they fit
                if (Width(candidate) <= width) line = std::move(candidate);
                break;
            }
            if (line.empty() || Width(candidate) <= width) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line.assign(paragraph.begin() + spaceEnd, paragraph.begin() + wordEnd);
            }
            i = wordEnd;
        }
        lines.push_back(std::move(line));
        return lines;
    }

    // Keeps the longest start of the line that fits `width` together with "...".
    TCells Ellipsis(const TCells& line, int width) const {
        if (Width(line) <= width) return line;
        const TCells dots(3, TTextCell{".", false});
        auto shortened = [&](size_t keep) {
            TCells candidate(line.begin(), line.begin() + keep);
            candidate.insert(candidate.end(), dots.begin(), dots.end());
            return candidate;
        };
        // Widths grow with the characters kept, so the longest fit is found by bisection.
        size_t low = 0, high = line.size();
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

    std::vector<TCells> lines;
    for (const TCells& paragraph : ParagraphsOf(text, format)) {
        if ((format & DT_WORDBREAK) && !single) {
            for (TCells& line : layout.Wrap(paragraph, width)) lines.push_back(std::move(line));
        } else {
            lines.push_back(paragraph);
        }
    }
    if (text.empty()) lines.clear();
    if (format & DT_END_ELLIPSIS)
        for (TCells& line : lines) line = layout.Ellipsis(line, width);

    const int lineHeight = face->Height();
    const int height = lineHeight * static_cast<int>(lines.size());
    std::vector<int> widths;
    for (const TCells& line : lines) widths.push_back(layout.Width(line));

    if (format & DT_CALCRECT) {
        rect.Right = rect.Left + (widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()));
        rect.Bottom = rect.Top + height;
        return height;
    }

    int top = rect.Top;
    if (single && (format & DT_VCENTER)) top = rect.Top + (rect.Height() - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect.Bottom - lineHeight;

    const TDrawTarget target = dc->Target();
    if (!target.Empty()) {
        TRegion clip = target.Clip;
        if (!(format & DT_NOCLIP)) clip.Intersect(dc->ToDevice(rect));
        const TDcState& state = dc->State();
        const COLORREF color = dc->Resolve(state.TextColor);
        const uint32_t background = dc->Pixel(state.BkColor);
        const TTextFrame frame(face->Escapement);
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = rect.Left;
            if (format & DT_CENTER) x = rect.Left + (width - widths[i]) / 2;
            else if (format & DT_RIGHT) x = rect.Right - widths[i];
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
