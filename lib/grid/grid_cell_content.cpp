/*
 * Turns a cell's value into what is painted inside its margins. DefaultDrawCell collects node,
 * column, font, colours and text rectangle in a TQzGridPtStruct, lets DoInplaceType adjust the
 * editor kind, and passes both to DrawCellContent, which branches on that kind. The edit, combo
 * and lookup branches leave the string they drew in pt.Text, which is also what IsCellTextCut
 * measures, so the text must be filled in before that question is asked. Blob streams are closed
 * by scope guards, whichever way a branch ends.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "lib/application/application_services.h"
#include "lib/controls/check_box.h"
#include "lib/controls/focus_image.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_marks.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_caption_fit.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_settings.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box_items.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

// "System" labels of cells that show a placeholder instead of their value.
constexpr Integer NullPlaceholderLabel = 78;
constexpr Integer PicturePlaceholderLabel = 80;
constexpr Integer TextPlaceholderLabel = 81;
// "System" images of check-box cells by state.
constexpr Integer UncheckedCellImage = 28;
constexpr Integer GrayedCellImage = 29;
constexpr Integer CheckedCellImage = 30;

String PlaceholderText(Integer label) { return "(" + SystemLabelCaption(label) + ")"; }

// The false after the colour makes DrawCaptionText paint instead of only measure. The rectangle it
// reports is dropped, since the callers need just the drawing.
void CellText(TQzGridPtStruct& pt, const TRect& rect, const String& text, TQzAlignment alignment, TQzLayout layout,
              bool wordWrap, bool endEllipsis) {
    TRect measured;
    DrawCaptionText(*pt.Canvas, rect, text, measured, pt.SetFont->GetFont(), pt.SetColText->GetColor(), false,
                    alignment, layout, wordWrap, endEllipsis, true, false, 0);
}

// The start of a wrapped text that fills whole lines of the rectangle: the
// top of a line the row has no room for would show as a stray mark under the
// text. The first line always shows, cut at the cell's edge when the row is
// lower than it.
String WholeLines(TQzGridPtStruct& pt, const TRect& rect, const String& text) {
    TFont* font = pt.SetFont->GetFont();
    // Measures with word wrap on at the rectangle's width, so the result is the height of all the
    // wrapped lines together. The colour is a filler, as nothing is painted.
    auto heightOf = [&](const String& part) {
        TRect measured;
        DrawCaptionText(*pt.Canvas, rect, part, measured, font, clBlack, true, aliLeft, layTop, true, false, true,
                        false, 0);
        return measured.Height();
    };
    // At least 1, because the next line divides by it.
    const int lineHeight = std::max(1, heightOf("X"));
    // The height is rounded down to whole lines: 50 pixels with 16-pixel lines give 3 lines, a
    // room of 48. A row of 10 pixels gives 0 lines, raised to 1, a room of 16.
    const int room = std::max(1, rect.Height() / lineHeight) * lineHeight;
    // A text that fits costs two measurements and skips the search below.
    if (heightOf(text) <= room) return text;
    // Lines break between words, so the text is cut before a space or a line
    // break; a longer start never takes fewer lines than a shorter one.
    std::vector<size_t> cuts;
    // A cut is the first blank after a non-blank, so a run of blanks gives one cut and leading
    // blanks give none. "ab  cd e" is cut at 2 and 6.
    for (size_t i = 1; i < text.size(); ++i)
        if (std::strchr(" \t\r\n", text[i]) && !std::strchr(" \t\r\n", text[i - 1])) cuts.push_back(i);
    size_t fits = 0;
    size_t low = 0, high = cuts.size();
    // Binary search for the longest start that fits, since each probe measures text. With cuts 2,
    // 6 and 9 where 6 fits and 9 does not, it probes 6, then 9, and ends with fits at 6.
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (heightOf(text.substr(0, cuts[middle])) <= room) {
            fits = cuts[middle];
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // Zero means that no cut fits or that the text has no break. The whole text is then returned
    // and left to be cut by its rectangle.
    return fits ? text.substr(0, fits) : text;
}

// A text in place of a blob, centred; in a column narrower than it, from the
// left, so that it can still be read.
void CenteredCellText(TQzGridPtStruct& pt, const TRect& rect, const String& text) {
    // The alignment is measured with the same font and the same lack of wrapping as the drawing;
    // otherwise the width compared would not be the width drawn.
    CellText(pt, rect, text, AlignmentShowingStart(*pt.Canvas, rect, text, pt.SetFont->GetFont(), aliCenter, false),
             layCenter, false, false);
}

void PlaceholderCellText(TQzGridPtStruct& pt, const TRect& rect, Integer label) {
    CenteredCellText(pt, rect, PlaceholderText(label));
}

// Compares the value's text, ignoring case, with the column's checked, unchecked and grayed texts
// in that order, so the first match wins when two are set alike. A null takes part as "{NULL}",
// which lets any of the three settings claim it. A value that matches none counts as unchecked.
TQzCheckState CellCheckState(TQzCustomGridColumn& column, const Variant& value) {
    const String text = VarIsNull(value) ? String("{NULL}") : VarToStr(value);
    const TQzGridInpCheckBox& box = *column.InpCheckBox();
    if (SameText(text, box.ValueChecked())) return cksChecked;
    if (SameText(text, box.ValueUnChecked())) return cksUnChecked;
    if (SameText(text, box.ValueGrayed())) return cksGrayed;
    return cksUnChecked;
}

bool IsMemoType(TQzDataType type) { return type == dtyString || type == dtyMemo; }

// The box a picture cell's graphic is fitted into: a focus image editor
// with a size of its own gives its size, centred.
TRect PictureBox(const TRect& textRect, TComponent* inplaceEdit, bool& stretch) {
    // Cleared first, so that the early return also hands back a defined value.
    stretch = false;
    auto* focusImage = dynamic_cast<TQzFocusImage*>(inplaceEdit);
    if (!focusImage || focusImage->Image()->Width() <= 0 || focusImage->Image()->Height() <= 0) return textRect;
    stretch = focusImage->Image()->Stretch();
    // The editor's size is capped by the cell and then centred. In a text rectangle of 120 by 40,
    // a 60 by 20 image gets a box offset by 30 and 10, while a 200 by 100 image gets the whole
    // rectangle.
    const Integer w = std::min(focusImage->Image()->Width(), textRect.Width());
    const Integer h = std::min(focusImage->Image()->Height(), textRect.Height());
    const Integer x = textRect.Left + (textRect.Width() - w) / 2;
    const Integer y = textRect.Top + (textRect.Height() - h) / 2;
    return Rect(x, y, x + w, y + h);
}

}  // namespace

// Draws the matching item's image, if images are shown, and the text to the right of it. The text
// comes from the column's formatting when the combo shows values, else from the combo or the item.
void TQzCustomGrid::DrawComboCell(TQzGridPtStruct& pt, TQzCustomComboBox& combo, const Variant& value) {
    TQzListBoxImages& images = *combo.DownList()->Images();
    const TQzStateItem* item = nullptr;
    // The lookup is skipped when values are shown without images, because nothing below would use
    // the item. A null is looked up as the empty text.
    if (images.Visible() || !combo.ShowValues())
        item = combo.Items()->FindByValue(VarIsNull(value) ? String() : VarToStr(value));
    TRect text = pt.TextRect;
    if (images.Visible() && item) {
        // One pixel is left free before the image and one after it: with Left at 10 and images 16
        // wide the box runs from 11 to 28, and the text starts at 28.
        TRect box{text.Left + 1, text.Top, text.Left + images.Width() + 2, text.Bottom};
        // A row lower than the image lets the box grow downwards from the row's top instead of
        // squeezing the image.
        if (box.Height() < images.Height()) box.Bottom = box.Top + images.Height();
        TRect drawn;
        DrawMemoryImage(*pt.Canvas, box, item->Image(), drawn, false, images.Height(), images.Width(), images.Stretch(),
                        images.Transparent(), istAll, false);
        // Only a found item takes room, so the text of a value outside the list starts at the
        // cell's left edge.
        text.Left = box.Right;
    }
    if (combo.ShowValues()) {
        pt.Text = CellEditText(pt.Column, pt.Node, value, false);
        CellText(pt, text, pt.Text, pt.Column->CellAlignment(), layCenter, false, true);
        return;
    }
    // In lmsNormal mode a value without an item shows its own text, so it does not vanish from the
    // grid. Other modes leave the composing of the text to the combo.
    if (combo.ModeSelection() != lmsNormal) combo.FormatValue(value, pt.Text);
    else if (item) pt.Text = String(item->Description());
    else pt.Text = VarIsNull(value) ? String() : VarToStr(value);
    CellText(pt, text, pt.Text, aliLeft, layCenter, false, true);
}

// Leaves the rows' font assigned to the grid's canvas. The sample has a descender and a capital,
// so the height covers both.
Integer TQzCustomGrid::RowsTextHeight() {
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(RowsCfg()->SetFont()->GetFont());
    return canvas.TextHeight("gH");
}

// With fieldText the column's field is asked for the text first; if it gives none, or was not
// asked, the value is formatted with the column's mask. A null value then leaves the text empty.
String TQzCustomGrid::CellEditText(TQzCustomGridColumn* column, TQzCustomGridNode* node, const Variant& value,
                                   bool fieldText) {
    String text;
    if (!(fieldText && column->FieldGetText(text, true)) && !VarIsNull(value)) {
        try {
            // Locals that start from the general currency settings, so a change made by
            // DoCurrencyFormat reaches this cell alone.
            String currencyString = GetCurrencyString();
            Byte currencyFormat = GetCurrencyFormat();
            DoCurrencyFormat(node, column, currencyString, currencyFormat);
            const TQzGridMask& mask = *column->Mask();
            // Outlives the format call, because locale may point into it. It is filled only when
            // no locale is held for the paint, which saves reading the locale for each cell.
            std::optional<TQzFormatLocale> active;
            const TQzFormatLocale* locale = PaintState().PaintLocale();
            if (!locale) locale = &active.emplace(ActiveFormatLocale());
            text = FormatMaskCurrency(column->MaskInfo(), value, column->DisplaySize(), currencyFormat, currencyString,
                                      mask.DateYear(), mask.Decimals(), *locale);
        } catch (const Exception&) {
            // A value the mask cannot format shows as an empty cell; the exception must not escape
            // into the painting.
            text.clear();
        }
    }
    // Comes last, so that field text and formatted text are both replaced. Characters are counted,
    // not bytes: "é1" takes three bytes in UTF-8 and gives two password characters.
    if (column->MaskInfo().Password)
        text = String(static_cast<size_t>(Utf8CharCount(text)), column->MaskInfo().Password);
    return text;
}

void TQzCustomGrid::DefaultDrawCell(TCanvas& canvas, Integer col, TQzGridDrawState state, const TRect& rect,
                                    Integer row) {
    TQzCustomGridColumn* column = Columns()->Items(col);
    TQzCustomGridNode* node = NodeAtRowIndex(row);
    // A row index without a node draws nothing.
    if (!node) return;
    TQzGridPtStruct pt;
    pt.Canvas = &canvas;
    pt.CellRect = rect;
    pt.Node = node;
    pt.Column = column;
    TQzSetBackGround* bgSet = nullptr;
    CellColorSets(column, node, state.Contains(gdsSelected), bgSet, pt.SetColText);
    pt.SetFont = RowsCfg()->SetFont();
    if (state.Contains(gdsSelected)) {
        // In a selected cell the attribute event may still change the font, but its colours go
        // into throwaway pointers, so the selection's text colour stays in pt.
        TQzSetBackGround* ignoredBg = bgSet;
        TQzSetColor* ignoredColor = pt.SetColText;
        GetCellSets(node, column, pt.SetFont, ignoredBg, ignoredColor);
    } else {
        GetCellSets(node, column, pt.SetFont, bgSet, pt.SetColText);
    }
    pt.TextRect = CellTextRect(column, rect);
    TQzGridInplaceType type = column->InplaceType();
    TComponent* inplaceEdit = column->InplaceEdit();
    // Type and editor are local copies, so the event can give this one cell another editor kind
    // while the column keeps its own.
    DoInplaceType(node, column, type, inplaceEdit);
    DrawCellContent(pt, type, inplaceEdit);
}

// Takes the margins off and one pixel more at the right and bottom where grid lines are shown. A
// cell of 100 by 20 with margins of 2 and both lines leaves 2 to 97 across and 2 to 17 down.
TRect TQzCustomGrid::CellTextRect(TQzCustomGridColumn* column, const TRect& rect) {
    TRect text = rect;
    text.Top += RowsCfg()->MarginTopBottom();
    text.Bottom -= RowsCfg()->MarginTopBottom();
    text.Left += column->MarginLeft();
    text.Right -= column->MarginRight();
    if (RowsCfg()->VertLines()) --text.Right;
    if (RowsCfg()->HorzLines()) --text.Bottom;
    return text;
}

bool TQzCustomGrid::IsCellTextCut(TQzGridPtStruct& pt) {
    if (pt.Column->IsBlob() || IsCellEdited(pt.Column, pt.Node)) return false;
    TRect measured = pt.TextRect;
    // Measured on one line with wrapping and end ellipsis off, so the width is that of the full
    // text, not of the shortened one CellText may show.
    DrawCaptionText(*pt.Canvas, pt.TextRect, pt.Text, measured, pt.SetFont->GetFont(), pt.SetColText->GetColor(), true,
                    pt.Column->CellAlignment(), layCenter, false, false, true, false, 0);
    // Too long, the text loses its start (right or centre aligned) or its
    // end; a column partly scrolled out loses what lies past the rows' edge.
    return measured.Width() > pt.TextRect.Width() || measured.Right > pt.TextRect.Right ||
           measured.Right > FGeometry.DataRect.Right;
}

// Expects pt to carry the text rectangle, font and text colour already. A kind that does not suit
// the column's data draws nothing, leaving just the background.
void TQzCustomGrid::DrawCellContent(TQzGridPtStruct& pt, TQzGridInplaceType type, TComponent* inplaceEdit) {
    TQzCustomGridColumn& column = *pt.Column;
    TQzCustomGridNode* node = pt.Node;
    TCanvas& canvas = *pt.Canvas;
    const TRect& r = pt.TextRect;
    const bool blob = column.IsBlob();
    // True for the active column in the focused row. It lets that one cell show its content even
    // when AutoDisplay is off.
    const bool activated = IsCellActivated(&column) && node->IsFocusedRow();
    Variant value;
    switch (type) {
        case gitEdit:
            // Blob columns stay blank here, and a cell being edited is left to its editor.
            if (blob || IsCellEdited(&column, node)) return;
            column.GetValue(node, value);
            pt.Text = CellEditText(&column, node, value, true);
            // Runs after the formatting, so that the field has the last word on the text.
            column.FieldGetNodeText(node, pt.Text);
            CellText(pt, r, pt.Text, column.CellAlignment(), layCenter, false, true);
            return;
        case gitComboBox: {
            auto* combo = dynamic_cast<TQzCustomComboBox*>(inplaceEdit);
            if (!combo || blob || IsCellEdited(&column, node)) return;
            column.GetValue(node, value);
            DrawComboCell(pt, *combo, value);
            return;
        }
        case gitLookup:
            if (blob || IsCellEdited(&column, node)) return;
            if (LoadAllRecords()) {
                // The refresh must come before GetValue, which then reads the lookup text as it
                // stands for this node.
                column.RefreshLookupText(node, false);
                column.GetValue(node, value);
                pt.Text = VarIsNull(value) ? String() : VarToStr(value);
            } else {
                column.GetValue(node, value);
                pt.Text = CellEditText(&column, node, value, false);
            }
            column.FieldGetNodeText(node, pt.Text);
            CellText(pt, r, pt.Text, aliLeft, layCenter, false, true);
            return;
        case gitImage: {
            if (column.DataType() != dtyBinary) return;
            // Without AutoDisplay the picture is loaded for the activated cell only; the others
            // just tell whether there is one.
            if (!column.InpImage()->AutoDisplay() && !activated) {
                const bool null = column.IsNull(node);
                PlaceholderCellText(pt, r, null ? NullPlaceholderLabel : PicturePlaceholderLabel);
                return;
            }
            TQzPicture& picture = *column.Picture();
            {
                TStream* stream = column.GetBlobStream(node);
                // Closes the stream at the end of the block, before any drawing, and also when
                // loading throws.
                TScopeExit close([&] { column.CloseBlobStream(); });
                // The picture belongs to the column and serves all its cells. Without a stream it
                // has to be cleared, or it would still show the graphic of a cell drawn earlier.
                if (stream) picture.LoadFromStream(*stream);
                else picture.SetGraphic(nullptr);
            }
            TGraphic* graphic = picture.Graphic();
            if (!graphic || graphic->Empty()) {
                // A shown picture cell without a graphic names the lack bare:
                // the bracketed words stand for content not shown yet.
                CenteredCellText(pt, r, SystemLabelCaption(NullPlaceholderLabel));
                return;
            }
            // Quality and transparency are settings of the graphic, not of the picture, so they
            // are applied again after each load.
            SetJpegQuality(graphic, column.InpImage()->Quality());
            graphic->SetTransparent(column.InpImage()->Transparent());
            bool stretch = false;
            const TRect box = PictureBox(r, inplaceEdit, stretch);
            canvas.StretchDraw(stretch ? box : FitImageRect(graphic->Width(), graphic->Height(), box), graphic);
            return;
        }
        case gitCheckBox: {
            if (blob) return;
            column.GetValue(node, value);
            const TQzCheckState state = CellCheckState(column, value);
            TRect mark;
            if (auto* box = dynamic_cast<TQzCustomCheckBox*>(inplaceEdit)) {
                TQzPenLook pen;
                const TQzSingleCheckLook look = CheckLookOf(*box->Check(), pen);
                const bool grayed = column.InpCheckBox()->AllowGrayed();
                // A first pass only measures the mark; the second draws it centred. A mark of 13
                // by 13 in a rectangle of 100 by 20 lands 43 pixels in and 3 down.
                DrawSingleCheck(canvas, r, look, mark, true, true, nullptr, grayed, state);
                const Integer x = r.Left + (r.Width() - mark.Width()) / 2;
                const Integer y = r.Top + (r.Height() - mark.Height()) / 2;
                DrawSingleCheck(canvas, Rect(x, y, x + mark.Width(), y + mark.Height()), look, mark, false, true,
                                nullptr, grayed, state);
                return;
            }
            // The paint's own reference: the column's would report the change
            // and repaint the grid again.
            TQzMemoryImage* image = PaintState().CheckImage(&column);
            image->SetImage("System", state == cksChecked  ? CheckedCellImage
                                      : state == cksGrayed ? GrayedCellImage
                                                           : UncheckedCellImage);
            // The same two passes for the image: the last argument asks for the size alone.
            DrawMemoryImage(canvas, r, image, mark, false, 0, 0, false, true, istAll, true);
            const Integer x = r.Left + (r.Width() - mark.Width()) / 2;
            const Integer y = r.Top + (r.Height() - mark.Height()) / 2;
            DrawMemoryImage(canvas, Rect(x, y, x + mark.Width(), y + mark.Height()), image, mark, false, 0, 0, false,
                            true, istAll, false);
            return;
        }
        case gitMemo: {
            if (!IsMemoType(column.DataType())) return;
            const TQzGridInpMemo& memo = *column.InpMemo();
            column.GetValue(node, value);
            if (memo.AutoDisplay() || activated) {
                pt.Text = VarIsNull(value) ? String() : VarToStr(value);
                // Only the drawn copy is shortened; pt.Text keeps the whole text.
                const String shown = memo.WordWrap() ? WholeLines(pt, r, pt.Text) : pt.Text;
                CellText(pt, r, shown, memo.Alignment(), layTop, memo.WordWrap(), false);
            } else {
                PlaceholderCellText(pt, r, VarIsNull(value) ? NullPlaceholderLabel : TextPlaceholderLabel);
            }
            return;
        }
        case gitButton:
            if (column.IsButtonVisible(node))
                DrawGridButton(this, canvas, r, column.InpButton(), node->RowIndex(), column.Index(), CellButtonCode);
            return;
        case gitProgressBar:
            if (!IsProgressDataType(column.DataType())) return;
            column.GetValue(node, value);
            DrawCellProgress(column, canvas, r, value);
            return;
        case gitPkgImage:
            column.GetValue(node, value);
            // Nulls are kept out here, as DrawCellPkgImage goes straight to reading an integer.
            if (!VarIsNull(value)) DrawCellPkgImage(column, canvas, r, value);
            return;
        case gitRichEdit: {
            if (column.DataType() != dtyBinary) return;
            if (column.InpRichEdit()->AutoDisplay() || activated) {
                TStream* stream = column.GetBlobStream(node);
                // The stream must stay open until DrawRichCell has read it, so the guard spans the
                // call. A null stream draws the empty text, which leaves the cell blank.
                TScopeExit close([&] { column.CloseBlobStream(); });
                DrawRichCell(pt, stream, String());
            } else {
                DrawRichCell(pt, nullptr,
                             PlaceholderText(column.IsNull(node) ? NullPlaceholderLabel : TextPlaceholderLabel));
            }
            return;
        }
    }
}
