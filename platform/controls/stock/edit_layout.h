#pragma once
// Where the characters of an edit window stand: the rows the text is laid
// out in (one per line, or more when long lines wrap at a width), and the
// x offset of each character boundary in its row, measured in a font.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/gdi_types.h"
#include "platform/rtl/types.h"

// Measures text in one font on a device context of its own. Widths are
// remembered, so laying out a long text again after one line changed
// measures little more than that line.
class TTextMeasure {
public:
    TTextMeasure();
    ~TTextMeasure();
    TTextMeasure(const TTextMeasure&) = delete;
    TTextMeasure& operator=(const TTextMeasure&) = delete;

    // Measures in a copy of the font, so the caller may free it.
    void SetFont(HFONT font);
    int Width(std::u32string_view text) const;
    // The height of a line: the font's cell.
    int LineHeight() const;

private:
    HDC FDC = nullptr;
    HFONT FFont = nullptr;
    // The description of the font measured in, to know when it changes.
    std::string FFontKey;
    mutable std::unordered_map<std::u32string, int> FWidths;
};

// One row of the layout: the characters [Start, End). A row that ends a
// line stops before the line break; a wrapped row ends where the next begins.
struct TEditRow {
    int Start = 0;
    int End = 0;
    int Width = 0;  // pixels
};

class TEditLayout {
public:
    // `shown` is the text as drawn (the password character in place of
    // each character). Single-line text makes one row whatever it holds.
    // With `wrap`, rows break between words (inside a word only when it is
    // wider than `width` alone); blanks at a break stay at the row's end.
    void Build(const std::u32string& shown, bool multiLine, bool wrap, int width, const TTextMeasure& measure);

    int RowCount() const { return static_cast<int>(FRows.size()); }
    const TEditRow& Row(int index) const { return FRows[index]; }
    // The row showing a position; a position where a wrapped row ends
    // belongs to the next row.
    int RowOf(int position) const;
    // The widest row.
    int MaxWidth() const { return FMaxWidth; }

    // x of a position from its row's left edge.
    int XOf(int position) const;
    // The character boundary of the row nearest to x (from the row's left edge).
    int PositionAt(int row, int x) const;

private:
    int Measure(int start, int end) const;
    void WrapLine(int start, int end, int width);

    std::u32string FShown;
    const TTextMeasure* FMeasure = nullptr;
    std::vector<TEditRow> FRows;
    int FMaxWidth = 0;
};
