// How the edit window draws: its rows of text in the formatting rectangle,
// the selection and the caret.
#include <algorithm>

#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/edit_buffer.h"
#include "platform/controls/stock/edit_layout.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/windows/caret.h"
#include "platform/windows/windows.h"

namespace {

// Paints the edit from the state the other handlers leave behind: the layout's rows, the scroll
// position, the selection and the caret's blink phase. Rows are drawn from FTopRow down to the
// bottom of the formatting rectangle, and a selected part is drawn again on top in highlight
// colours. The caret comes last, so it lies over both.
void Fill(HDC dc, const TRect& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

}  // namespace

void TCustomEdit::PaintWindow(HDC dc) {
    const TEditLayout& layout = Layout();
    const TRect rect = FormatRect();
    const int lineHeight = LineHeight();
    // Clip, font, text mode and colours set below are all undone by the RestoreDC at the end.
    const int saved = SaveDC(dc);
    // A transparent DC keeps what its painter put behind the text.
    if (GetBkMode(dc) == OPAQUE) Fill(dc, rect, Color());
    IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);

    const bool focused = Focused();
    const bool showSelection = focused || (EditStyle() & ES_NOHIDESEL);
    const int selStart = FBuffer->SelStart(), selEnd = FBuffer->SelEnd();
    const TColor textColor = Enabled() ? Font()->Color() : clGrayText;
    const std::u32string shown = ShownChars();
    for (int row = FTopRow, y = rect.Top; row < layout.RowCount() && y < rect.Bottom; ++row, y += lineHeight) {
        const TEditRow& r = layout.Row(row);
        const int x = RowX(row);
        const String text = DisplayEditText(std::u32string_view(shown).substr(r.Start, r.End - r.Start));
        SetTextColor(dc, ColorToRGB(textColor));
        TextOut(dc, x, y, text);
        // The selection is cut to this row: 15 to 30 on a row of 10 to 20 marks 15 to 20.
        const int from = std::max(selStart, r.Start), to = std::min(selEnd, r.End);
        if (!showSelection || from >= to) continue;
        const TRect marked{x + layout.XOf(from), y, x + layout.XOf(to), y + lineHeight};
        const int inner = SaveDC(dc);
        // The whole row is drawn again under a clip instead of the selected part alone, so the
        // characters keep their exact places.
        IntersectClipRect(dc, marked.Left, marked.Top, marked.Right, marked.Bottom);
        Fill(dc, marked, clHighlight);
        SetTextColor(dc, ColorToRGB(clHighlightText));
        TextOut(dc, x, y, text);
        RestoreDC(dc, inner);
    }
    TRect caret;
    // The blink is painted here: WM_TIMER flips FCaretOn and invalidates the caret's area.
    if (FCaretOn && CaretShownIn(FHandle, &caret)) Fill(dc, caret, textColor);
    RestoreDC(dc, saved);
}
