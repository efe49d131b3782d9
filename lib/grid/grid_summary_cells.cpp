/*
 * Formats summary values as text and paints them, with the footer cell as the complete path.
 * DrawFooterCell draws the box, offers the cell to a handler, and then paints either a progress
 * bar or the text. DrawSummaryBox shrinks the rectangle it is given, so it has to run before the
 * content is drawn.
 */
#include "lib/application/application_services.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

// A label replaces the prefix: an average of "12" gives "AVG=12" without a label and "Mean 12"
// with the label "Mean ".
String SummaryCellText(TQzGridSummaryType type, const String& label, const String& valueText) {
    const char* prefix = "";
    switch (type) {
        case gstAvg: prefix = "AVG="; break;
        case gstMax: prefix = "MAX="; break;
        case gstMin: prefix = "MIN="; break;
        case gstSum:
        case gstCount:
        case gstCheckCount: break;
    }
    return (label.empty() ? String(prefix) : label) + valueText;
}

String TQzCustomGrid::SummaryValueText(TQzCustomGridColumn* column, TQzCustomGridNode* node, Variant value) {
    // Null and blank strings are formatted as zero, so the mask still yields a text.
    if (VarIsNull(value) || (VarIsStr(value) && Trim(VarToStr(value)).empty())) value = 0;
    String text;
    try {
        String currencyString = GetCurrencyString();
        Byte currencyFormat = GetCurrencyFormat();
        // Works on local copies, so an adjustment for this cell does not reach the next one.
        DoCurrencyFormat(node, column, currencyString, currencyFormat);
        const TQzGridMaskSummary& mask = *column->MaskSummary();
        text = FormatMaskCurrency(column->SummaryMaskInfo(), value, mask.Size(), currencyFormat, currencyString,
                                  mask.DateYear(), mask.Decimals(), ActiveFormatLocale());
    } catch (const Exception&) {
        // A value the mask cannot format leaves the cell empty, without label or prefix, and
        // painting goes on.
        return {};
    }
    // Counts characters, not bytes: "€ 5" takes five bytes but gives three password characters.
    // The label is added later and stays readable.
    if (const char password = column->SummaryMaskInfo().Password)
        text = String(static_cast<size_t>(Utf8CharCount(text)), password);
    const String label =
        column->SummaryTextId()->IsDefined() ? column->SummaryTextId()->GetCaption() : column->SummaryText();
    return SummaryCellText(column->SummaryType(), label, text);
}

// On return rect is the content area. With a bevel and margins of 2, the arithmetic here turns
// left 0, top 10, right 100, bottom 30 into 3, 13, 97, 28.
void TQzCustomGrid::DrawSummaryBox(TCanvas& canvas, TRect& rect, const TQzGridSummaryBoxes& boxes,
                                   TQzSetBackGround* background, TQzCustomGridColumn* column) {
    ++rect.Top;
    DrawGridBevel(canvas, rect, boxes.BoxStyle(), boxes.SetColBox()->GetColor(), "Dft_3DMLight", false);
    // Keeps the fill from painting over the bevel.
    if (boxes.BoxStyle() != besNone) InflateRect(rect, -1, -1);
    FillBackGround(canvas, rect, background);
    ++rect.Top;
    --rect.Bottom;
    rect.Left += column->MarginLeft();
    rect.Right -= column->MarginRight();
}

void TQzCustomGrid::DrawSummaryText(TCanvas& canvas, const TRect& rect, TQzCustomGridColumn* column,
                                    TQzCustomGridNode* node, const Variant& value, TQzSetColor* color) {
    TRect measured;
    DrawCaptionText(canvas, rect, SummaryValueText(column, node, value), measured, RowsCfg()->SetFont()->GetFont(),
                    color->GetColor(), false, column->SummaryAlign(), layCenter, true, true, true, false, 0);
}

void TQzCustomGrid::DrawFooterCell(TQzCustomGridColumn* column, TCanvas& canvas, const TRect& rect) {
    TQzGridTotalSummary& total = *TotalSummary();
    // The column's own background wins, then the footer's box background, then its general one.
    TQzSetBackGround* background = column->SetBGTotalSummary()->IsDefined() ? column->SetBGTotalSummary()
                                   : total.SetBGBox()->IsDefined()          ? total.SetBGBox()
                                                                            : total.SetBackGround();
    TRect r = rect;
    DrawSummaryBox(canvas, r, total, background, column);
    // A handler that returns true has drawn the content itself; the box is already painted.
    if (DoDrawFooter(&canvas, column->Index(), r)) return;
    TQzSetColor* color =
        column->SetColTextTtSummary()->IsDefined() ? column->SetColTextTtSummary() : total.SetColText();
    Variant value;
    column->GetTotalValue(value);
    TQzGridProgressLook look;
    // ProgressLookOf must run before DrawFooter is read, because it fills look.
    if (column->InplaceType() == gitProgressBar && IsProgressDataType(column->DataType()) &&
        ProgressLookOf(column, look) && look.DrawFooter) {
        // Null or unconvertible totals show the bar at its minimum.
        Integer position = look.MinValue;
        try {
            if (!VarIsNull(value)) position = value.AsInteger();
        } catch (const Exception&) {
            position = look.MinValue;
        }
        TRect bar = r;
        // Takes back one pixel of the box's padding on each side.
        InflateRect(bar, 1, 1);
        DrawProgressBar(canvas, bar, look, position, RowsCfg()->SetFont()->GetFont());
        return;
    }
    DrawSummaryText(canvas, r, column, Root(), value, color);
}
