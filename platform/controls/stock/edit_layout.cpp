/*
 * Measures text in a font and splits it into rows, then maps between character positions and x
 * offsets. Build copies the text, cuts it at line breaks and, when wrapping, hands each line to
 * WrapLine; the lookups then work on the finished rows. All widths come from TTextMeasure, which
 * remembers them by text. The layout keeps a pointer to the measure given to Build and uses it
 * again in XOf and PositionAt, so that object must outlive the layout's use.
 */
#include "platform/controls/stock/edit_layout.h"

#include <algorithm>

#include "platform/controls/stock/edit_buffer.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"

namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t'; }

// Enough for the lines of a long text and the pieces wrapping measures;
// past it the remembered widths start afresh.
constexpr size_t RememberedWidths = 50000;

}  // namespace

// ---------------------------------------------------------------- measuring

TTextMeasure::TTextMeasure() : FDC(CreateCompatibleDC(nullptr)) {}

TTextMeasure::~TTextMeasure() {
    // The DC goes first because the font is still selected into it, and GDI does not delete a
    // selected font.
    if (FDC) DeleteDC(FDC);
    if (FFont) DeleteObject(FFont);
}

void TTextMeasure::SetFont(HFONT font) {
    LOGFONT logical;
    if (!FDC || !font || !GetObject(font, sizeof(logical), &logical)) return;
    std::string key(reinterpret_cast<const char*>(&logical), sizeof(logical));
    // The raw bytes of the description serve as the key. An equal font returns here and keeps the
    // remembered widths, which would be wrong for any other font.
    if (key == FFontKey) return;
    HFONT copy = CreateFontIndirect(logical);
    if (!copy) return;
    SelectObject(FDC, copy);
    if (FFont) DeleteObject(FFont);
    FFont = copy;
    FFontKey = std::move(key);
    FWidths.clear();
}

int TTextMeasure::Width(std::u32string_view text) const {
    if (text.empty()) return 0;
    std::u32string key(text);
    if (auto it = FWidths.find(key); it != FWidths.end()) return it->second;
    TSize size;
    // Measures the text as DisplayEditText shows it, so a kept ill-formed byte has the width of
    // U+FFFD.
    const int width = GetTextExtentPoint32(FDC, DisplayEditText(text), &size) ? size.cx : 0;
    if (FWidths.size() >= RememberedWidths) FWidths.clear();
    FWidths.emplace(std::move(key), width);
    return width;
}

int TTextMeasure::LineHeight() const {
    TEXTMETRIC metrics;
    return GetTextMetrics(FDC, &metrics) ? metrics.tmHeight : 0;
}

// ---------------------------------------------------------------- rows

void TEditLayout::Build(const std::u32string& shown, bool multiLine, bool wrap, int width,
                        const TTextMeasure& measure) {
    FShown = shown;
    FMeasure = &measure;
    FRows.clear();
    FMaxWidth = 0;
    const int length = static_cast<int>(FShown.size());
    if (!multiLine) {
        FRows.push_back({0, length, Measure(0, length)});
    } else {
        int start = 0;
        // The end test comes after the row is added, so empty text still gets one row and "a\r\n"
        // gets a second, empty row at 3.
        while (true) {
            int end = start;
            while (end < length && !IsBreak(FShown[end])) ++end;
            if (wrap) WrapLine(start, end, std::max(width, 1));
            else FRows.push_back({start, end, Measure(start, end)});
            if (end >= length) break;
            // CR LF is one break; a lone CR or LF is one too.
            start = end + ((FShown[end] == '\r' && end + 1 < length && FShown[end + 1] == '\n') ? 2 : 1);
        }
    }
    for (const TEditRow& row : FRows) FMaxWidth = std::max(FMaxWidth, row.Width);
}

void TEditLayout::WrapLine(int start, int end, int width) {
    while (true) {
        const int whole = Measure(start, end);
        if (start == end || whole <= width) {
            FRows.push_back({start, end, whole});
            return;
        }
        // The longest start of the rest that fits, at least one character.
        int low = start + 1, high = end;
        while (low < high) {
            // Rounding up is needed: with low 4 and high 5, rounding down would try 4 again
            // forever.
            const int middle = (low + high + 1) / 2;
            if (Measure(start, middle) <= width) low = middle;
            else high = middle - 1;
        }
        int cut = low;
        // Looks back for the last blank followed by a word. If 9 characters of "foo bar baz" fit,
        // low is 9 and cut becomes 8, giving rows [0, 8) and [8, 11). With no blank found, cut
        // stays at low and the word is split.
        for (int j = low; j > start; --j)
            if (IsBlank(FShown[j - 1]) && (j == low || !IsBlank(FShown[j]))) {
                cut = j;
                break;
            }
        // The blanks at the break hang at the end of the row.
        while (cut < end && IsBlank(FShown[cut])) ++cut;
        if (cut >= end) {
            FRows.push_back({start, end, Measure(start, end)});
            return;
        }
        FRows.push_back({start, cut, Measure(start, cut)});
        start = cut;
    }
}

int TEditLayout::Measure(int start, int end) const {
    return FMeasure ? FMeasure->Width(std::u32string_view(FShown).substr(start, end - start)) : 0;
}

int TEditLayout::RowOf(int position) const {
    if (FRows.empty()) return 0;
    // Needs rows in order of Start, as Build makes them. With rows [0, 8) and [8, 11), position 8
    // gives row 1.
    auto it = std::upper_bound(FRows.begin(), FRows.end(), position,
                               [](int p, const TEditRow& row) { return p < row.Start; });
    return std::max(0, static_cast<int>(it - FRows.begin()) - 1);
}

int TEditLayout::XOf(int position) const {
    if (FRows.empty()) return 0;
    const TEditRow& row = FRows[RowOf(position)];
    return Measure(row.Start, std::clamp(position, row.Start, row.End));
}

int TEditLayout::PositionAt(int rowIndex, int x) const {
    if (FRows.empty()) return 0;
    rowIndex = std::clamp(rowIndex, 0, RowCount() - 1);
    const TEditRow& row = FRows[rowIndex];
    // A wrapped row's last boundary is the next row's start: stay before it.
    const bool wrapped = rowIndex + 1 < RowCount() && FRows[rowIndex + 1].Start == row.End && row.End > row.Start;
    const int last = wrapped ? row.End - 1 : row.End;
    if (x <= 0) return row.Start;
    int low = row.Start, high = last;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (Measure(row.Start, middle) <= x) low = middle;
        else high = middle - 1;
    }
    if (low < last) {
        const int left = Measure(row.Start, low), right = Measure(row.Start, low + 1);
        // With boundaries at 20 and 30, x 24 stays left and x 26 goes right; a tie at 25 stays
        // left.
        if (x - left > right - x) ++low;
    }
    return low;
}
