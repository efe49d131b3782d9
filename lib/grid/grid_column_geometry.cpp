// What a column measures for the layout, where its parts lie on the screen,
// and which part of its title or cell a point falls on.
#include <algorithm>

#include "lib/controls/check_box.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_marks.h"
#include "lib/entry/edit.h"
#include "lib/foundation/values/data_type_conversions.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "platform/rtl/scope_exit.h"

namespace {

// The width of one state of an image; 0 without one.
Integer StateWidthOf(TQzMemoryImage* image) { return image && !image->IsEmpty() ? image->GetStateWidth() : 0; }
Integer HeightOf(TQzMemoryImage* image) { return image && !image->IsEmpty() ? image->GetHeight() : 0; }

// A box of the size centred in the rectangle; an odd pixel left over goes
// to the right or bottom.
TRect CentredBox(const TRect& rect, Integer width, Integer height) {
    // A box of 13 in a width of 20 starts at 3 and leaves 4 on the right. A box larger than the
    // rectangle sticks out on both sides: 13 in a width of 10 starts at -1 and ends 2 past the
    // right edge.
    const Integer left = rect.Left + (rect.Width() - width) / 2, top = rect.Top + (rect.Height() - height) / 2;
    return TRect{left, top, left + width, top + height};
}

// The size of a check-box cell's mark: the in-place check box's own mark,
// measured as the cell draws it, else the column's check image.
TSize CheckMarkSize(TComponent* inplaceEdit, TQzMemoryImage* checkImage, bool allowGrayed) {
    auto* box = dynamic_cast<TQzCustomCheckBox*>(inplaceEdit);
    if (!box) return TSize{StateWidthOf(checkImage), HeightOf(checkImage)};
    TQzPenLook pen;
    const TQzSingleCheckLook look = CheckLookOf(*box->Check(), pen);
    TQzMeasureCanvas measure;
    TRect mark{0, 0, 0, 0};
    // The mark is drawn on a measuring canvas from an empty rectangle, and the size is read from
    // the rectangle afterwards. Nothing reaches the grid's own canvas.
    DrawSingleCheck(measure.Canvas(), mark, look, mark, true, true, nullptr, allowGrayed, cksUnChecked);
    return TSize{mark.Width(), mark.Height()};
}

bool TotalFooterHasVertLines(const TQzGridTotalSummary* total) {
    return total->LinesStyle() != glsNone && total->VertLines();
}

}  // namespace

const TQzGridColumnGeometry& TQzCustomGridColumn::Geometry() const { return GetGrid()->ColumnGeometry(Index()); }

// A band index outside the list counts as not fixed, so such a column moves with the horizontal
// scroll offset.
bool TQzCustomGridColumn::InFixedBand() const {
    const TQzGridBands* bands = GetGrid()->Bands();
    return FBandIndex >= 0 && FBandIndex < bands->Count() && bands->Items(FBandIndex)->Fixed();
}

// The margin applies to both sides of the title. GetTitleHeight, GetMinWidth and HitTestTitle
// share it, so a change here moves the measured and the clickable parts together.
Integer TQzCustomGridColumn::TitleMarginX() {
    const TQzGridHeaderCfg* header = GetGrid()->HeaderCfg();
    return header->VertLines() && header->LinesStyle() != glsNone ? 2 : 1;
}

Integer TQzCustomGridColumn::TitleMarginY() {
    const TQzGridHeaderCfg* header = GetGrid()->HeaderCfg();
    return header->MarginTopBottom() + (header->HorzLines() && header->LinesStyle() != glsNone ? 1 : 0);
}

// ---- measures ----

Integer TQzCustomGridColumn::GetTitleHeight(Integer width) {
    TQzCustomGrid* grid = GetGrid();
    TQzGridHeaderCfg* header = grid->HeaderCfg();
    // The upper limit starts so high that it has no effect unless MaxLines is set. With lines of
    // 16, MinLines 2 and MaxLines 3, the caption's height is held between 32 and 48.
    Integer minHeight = 0, maxHeight = 0x1FFFFFFF;
    if ((FAngle == 0 && header->MinLines() > 0) || header->MaxLines() > 0) {
        const Integer line = GridLineHeight(header->SetFont());
        minHeight = header->MinLines() * line;
        if (header->MaxLines() > 0) maxHeight = header->MaxLines() * line;
    }
    const String caption = Caption();
    const bool filterButton = CanFilter(), orderArrow = CanOrder();
    TQzMemoryImage* arrow = grid->Order()->ImageAsc();
    width -= 2 * TitleMarginX();
    // What remains is the caption's room. A width of 100 with margins of 2 leaves 96; an image of
    // 16 with its gap leaves 78; a filter button of 15 with its gap leaves 61.
    if (const Integer image = StateWidthOf(FTitleImage.get()); image > 0) width -= image + (caption.empty() ? 0 : 2);
    if (filterButton) width -= grid->FilterButtonSize() + 2;
    // The order arrow takes room only where it fits; in a narrower title the caption keeps the
    // whole remaining width.
    if (orderArrow && width >= StateWidthOf(arrow) + 2) width -= StateWidthOf(arrow) + 2;
    // An empty caption is measured as "H", so the title still has the height of one line. Words
    // wrap only without a positive angle, and a negative angle is measured as 0.
    Integer height = FTitleHeight.Height(caption.empty() ? String("H") : caption, header->SetFont(), width,
                                         FAngle <= 0 && header->WordWrap(), FAngle > 0 ? FAngle : 0);
    height = std::min(std::max(height, minHeight), maxHeight);
    // The button and the images are compared after the line limits, so they can make the title
    // taller than MaxLines allows and are not cut off.
    if (filterButton) height = std::max(height, grid->FilterButtonSize());
    if (orderArrow) height = std::max(height, HeightOf(arrow));
    height = std::max(height, HeightOf(FTitleImage.get()));
    return height + 2 * TitleMarginY();
}

Integer TQzCustomGridColumn::GetCellHeight() { return GetCellHeight(GridLineHeight(GetGrid()->RowsCfg()->SetFont())); }

// The caller supplies the height of a text line, so one measurement can serve many columns; the
// overload without a parameter measures it for a single call. In-place types not named in the
// switch get the height of the text.
Integer TQzCustomGridColumn::GetCellHeight(Integer rowsLine) {
    TQzCustomGrid* grid = GetGrid();
    const TQzGridRowsCfg* rows = grid->RowsCfg();
    const Integer text = rowsLine;
    Integer editor = 0;
    switch (FInplaceType) {
        case gitEdit:
        case gitComboBox:
        case gitLookup: {
            auto* edit = dynamic_cast<TQzCustomEdit*>(FInplaceEdit);
            // If an event can choose the in-place type, this column's own edit says little about
            // its cells, so the margins of the grid's shared in-place edit are used instead.
            if (edit && !grid->HasInplaceTypeEvent()) {
                // The edit's own height, not the cell's it was stretched over
                // as the grid's editor: that one would grow the rows at every
                // layout.
                TControl* owner = edit->InplaceOwner();
                edit->SetInplaceOwner(nullptr);
                // The guard puts the owner back even if the measuring below throws, so the edit is
                // not left detached from its cell.
                TScopeExit back([edit, owner] { edit->SetInplaceOwner(owner); });
                editor = edit->CalcEditHeight(1, true) + 1;
            } else {
                editor = grid->InplaceEdit()->Margin() * 2 + text;
            }
            break;
        }
        case gitCheckBox:
            editor = CheckMarkSize(FInplaceEdit, FCheckImage.get(), FInpCheckBox->AllowGrayed()).cy;
            break;
        case gitProgressBar: {
            // The bar keeps the text's height inside its margins and bevels.
            const TQzGridInpProgressBar& bar = *FInpProgressBar;
            // A text of 16 with an external margin of 1, an outer bevel, no border, no inner bevel
            // and an internal margin of 1 gives 16 + 2 + 2 + 0 + 0 + 2 = 22.
            editor = text + 2 * bar.ExternalMargin() + (bar.BevelOuter() != besNone ? 2 : 0) + 2 * bar.BorderWidth() +
                     (bar.BevelInner() != besNone ? 2 : 0) + 2 * bar.InternalMargin();
            break;
        }
        default: break;
    }
    Integer height = std::max(text, editor);
    // The indicator's image is part of each row, so a visible indicator keeps the cell from being
    // lower than that image.
    if (grid->Indicator()->Visible()) height = std::max(height, HeightOf(grid->Indicator()->RowImage()));
    return height + 2 * rows->MarginTopBottom() + (rows->HorzLines() ? 1 : 0);
}

// A bevelled box adds 5 pixels to the text line and a plain one adds 3: a line of 16 gives 21 or
// 19. GetFooterHeight follows the same rule with the total summary's box style.
Integer TQzCustomGridColumn::GetGroupFooterHeight(Integer rowsLine) {
    return rowsLine + 5 - (GetGrid()->GroupSummary()->BoxStyle() == besNone ? 2 : 0);
}

Integer TQzCustomGridColumn::GetFooterHeight(Integer rowsLine) {
    return rowsLine + 5 - (GetGrid()->TotalSummary()->BoxStyle() == besNone ? 2 : 0);
}

// The room is counted for the title image, the filter button and the margins, but not for the
// order arrow, which the title leaves out when it does not fit. FMinWidth can only raise the
// result.
Integer TQzCustomGridColumn::GetMinWidth() {
    TQzCustomGrid* grid = GetGrid();
    const bool filterButton = CanFilter();
    Integer width = StateWidthOf(FTitleImage.get());
    if (width > 0 && filterButton) width += 2;
    if (filterButton) width += grid->FilterButtonSize();
    width += 2 * TitleMarginX() + (grid->RowsCfg()->VertLines() ? 1 : 0);
    return std::max(width, FMinWidth);
}

// ---- rectangles ----

namespace {

// Fixed bands stay in place while the others scroll, so each rectangle that adds this offset to
// the layout's positions follows the scrolling.
Integer OffsetOf(const TQzCustomGridColumn* column) {
    return column->InFixedBand() ? 0 : column->GetGrid()->Geometry().HorzOffset;
}

const TQzGridBandGeometry& BandOf(const TQzCustomGridColumn* column) {
    return column->GetGrid()->BandGeometry(column->BandIndex());
}

// Left and right of the summary cells: inside the column's lines, and
// inside the footer's outer lines at the ends of a band run.
TRect SummaryEdges(const TQzCustomGridColumn* column) {
    const TQzGridColumnGeometry& c = column->Geometry();
    const Integer offset = OffsetOf(column);
    // Top and bottom stay 0 for the caller to fill in. A column from 10 to 60 with an offset of -4
    // gives 7 to 55, and an outer footer line then takes one more pixel at the end of a run.
    TRect rect{c.Left + 1 + offset, 0, c.Right - 1 + offset, 0};
    if (TotalFooterHasVertLines(column->GetGrid()->TotalSummary())) {
        const TQzGridBandGeometry& band = BandOf(column);
        if (c.IsFirstInRow && (band.IsFirstScroll || band.IsFirstLeftFixed || band.IsFirstRightFixed)) ++rect.Left;
        if (c.IsLastInRow && (band.IsLastScroll || band.IsLastLeftFixed || band.IsLastRightFixed)) --rect.Right;
    }
    return rect;
}

}  // namespace

TRect TQzCustomGridColumn::GetTitleRect() {
    const TQzGridColumnGeometry& c = Geometry();
    const Integer offset = OffsetOf(this), top = GetGrid()->Geometry().HeaderTop + c.TitleTop;
    return TRect{c.Left + offset, top, c.Right + offset, top + c.TitleHeight};
}

// Only the top and bottom come from the title; the left and right edges are the layout's own nav
// edges, with no offset added here.
TRect TQzCustomGridColumn::GetNavRect() {
    const TQzGridColumnGeometry& c = Geometry();
    const TRect title = GetTitleRect();
    return TRect{c.NavLeft, title.Top, c.NavRight, title.Bottom};
}

TRect TQzCustomGridColumn::GetCellRect(TQzCustomGridNode* node) {
    TQzCustomGrid* grid = GetGrid();
    const TQzGridColumnGeometry& c = Geometry();
    Integer height = c.CellHeight, cellTop = c.CellTop;
    // Without a handler every cell keeps the layout's place: nothing to ask.
    if (grid->HasItemHeightEvent()) grid->ItemCellHeight(Index(), node->RowIndex(), height, cellTop);
    const Integer offset = OffsetOf(this), top = grid->Geometry().RowsOrigin + node->Top() + cellTop;
    return TRect{c.Left + offset, top, c.Right + offset, top + height};
}

TRect TQzCustomGridColumn::GetContentRect(TQzCustomGridNode* node) {
    TRect rect = GetCellRect(node);
    // The tree indent is taken off only in the first column of the first band; the other columns
    // keep their full cell.
    if (Geometry().IsFirstInRow && BandOf(this).IsFirst) rect.Left += node->Indent();
    return rect;
}

TRect TQzCustomGridColumn::GetInnerRect(TQzCustomGridNode* node) {
    TRect rect = GetContentRect(node);
    const TQzGridBandGeometry& band = BandOf(this);
    const TQzGridRowsCfg* rows = GetGrid()->RowsCfg();
    // The pixel on the left leaves room for the line at the start of a band run. In the first band
    // it is skipped for indented nodes. A first cell from 0 to 100 by 0 to 20 with both kinds of
    // line becomes 1 to 99 by 0 to 19.
    if (Geometry().IsFirstInRow && (band.IsFirst || band.IsFirstScroll || band.IsFirstRightFixed) &&
        (!band.IsFirst || node->Indent() == 0))
        ++rect.Left;
    if (rows->VertLines()) --rect.Right;
    if (rows->HorzLines()) --rect.Bottom;
    return rect;
}

TRect TQzCustomGridColumn::GetGroupFooterRect(TQzCustomGridNode* node, Integer level) {
    const TQzCustomGrid* grid = GetGrid();
    const TQzGridGeometry& g = grid->Geometry();
    const TQzGridColumnGeometry& c = Geometry();
    TRect rect = SummaryEdges(this);
    // The column's own top inside the footer row keeps the rows of a
    // multi-row band apart.
    rect.Top = g.RowsOrigin + node->Top() + node->HeightWithNotes() + c.GroupFooterTop;
    // A node can close several groups, and their footers are stacked below it with the deepest on
    // top. For a node at level 3 and a footer of level 1, the footer lies two footer heights down,
    // and the grid's first column reaches two indents further left.
    const Integer deeper = node->Level() - level;
    if (deeper > 0) {
        rect.Top += deeper * g.GroupFooterHeight;
        if (c.IsGridFirst) rect.Left -= deeper * g.IndentWidth;
    }
    rect.Bottom = rect.Top + c.GroupFooterHeight;
    return rect;
}

TRect TQzCustomGridColumn::GetFooterRect() {
    const TQzCustomGrid* grid = GetGrid();
    const TQzGridTotalSummary* total = grid->TotalSummary();
    const TQzGridColumnGeometry& c = Geometry();
    TRect rect = SummaryEdges(this);
    // A horizontal footer line takes the first pixel, so the cells start one lower when it is
    // drawn.
    rect.Top =
        grid->Geometry().FooterTop + c.FooterTop + (total->LinesStyle() != glsNone && total->HorzLines() ? 1 : 0);
    rect.Bottom = rect.Top + c.FooterHeight;
    return rect;
}

// The button keeps its set size and is centred within the cell's margins; it is not shrunk to fit.
// CellHitTest uses this same rectangle, so the clickable place follows it.
TRect TQzCustomGridColumn::GetButtonRect(TQzCustomGridNode* node) {
    const Integer margin = GetGrid()->RowsCfg()->MarginTopBottom();
    TRect area = GetInnerRect(node);
    area = TRect{area.Left + FMarginLeft, area.Top + margin, area.Right - FMarginRight, area.Bottom - margin};
    return CentredBox(area, FInpButton->ButtonWidth(), FInpButton->ButtonHeight());
}

// ---- hit tests ----

TQzGridHitArea TQzCustomGridColumn::HitTestTitle(Integer x, Integer y) {
    TQzCustomGrid* grid = GetGrid();
    TRect area = GetTitleRect();
    // The parts are tested from the outside in, and each one passed narrows the area for the next.
    // The order must match the title's layout: image at the left, filter button at the right,
    // arrow to the left of that button.
    area = TRect{area.Left + TitleMarginX(), area.Top + TitleMarginY(), area.Right - TitleMarginX(),
                 area.Bottom - TitleMarginY()};
    const TPoint point{x, y};
    if (const Integer image = StateWidthOf(FTitleImage.get()); image > 0) {
        const Integer height = HeightOf(FTitleImage.get());
        const TRect box{area.Left, area.Top + (area.Height() - height) / 2, area.Left + image,
                        area.Top + (area.Height() - height) / 2 + height};
        if (PtInRect(box, point)) return ghaTitleImage;
        area.Left += image + 2;
    }
    if (CanFilter()) {
        const Integer size = grid->FilterButtonSize();
        // The button is centred in a strip of its own width at the right edge, so only its
        // vertical place depends on the title's height.
        const TRect box = CentredBox(TRect{area.Right - size, area.Top, area.Right, area.Bottom}, size, size);
        if (PtInRect(box, point)) return ghaFilterButton;
        area.Right -= size + 2;
    }
    TQzMemoryImage* arrow = grid->Order()->ImageAsc();
    const Integer arrowWidth = StateWidthOf(arrow);
    // An arrow that no longer fits in the remaining area cannot be hit.
    if (CanOrder() && arrowWidth > 0 && area.Right - arrowWidth >= area.Left) {
        const TRect box =
            CentredBox(TRect{area.Right - arrowWidth, area.Top, area.Right, area.Bottom}, arrowWidth, HeightOf(arrow));
        if (PtInRect(box, point)) return ghaOrderImage;
    }
    return ghaNone;
}

TQzGridHitArea TQzCustomGridColumn::CellHitTest(TQzCustomGridNode* node, Integer x, Integer y) {
    const Integer margin = GetGrid()->RowsCfg()->MarginTopBottom();
    TRect area = GetInnerRect(node);
    area = TRect{area.Left + FMarginLeft, area.Top + margin, area.Right - FMarginRight, area.Bottom - margin};
    const TPoint point{x, y};
    switch (FInplaceType) {
        case gitCheckBox: {
            // The mark is measured by the same helper as in GetCellHeight, so the row's height and
            // the clickable box agree. Only the mark reacts; the rest of the cell gives ghaNone.
            const TSize mark = CheckMarkSize(FInplaceEdit, FCheckImage.get(), FInpCheckBox->AllowGrayed());
            const TRect box = CentredBox(area, mark.cx, mark.cy);
            return PtInRect(box, point) ? ghaCheckBox : ghaNone;
        }
        case gitButton: return PtInRect(GetButtonRect(node), point) ? ghaCellButton : ghaNone;
        default: return ghaNone;
    }
}

void TQzCustomGridColumn::GetValueOrZero(TQzCustomGridNode* node, Variant& value) {
    // The stored value goes into a local first, so the caller's variant is written only by the
    // conversion, which is given the column's data type.
    Variant stored;
    GetValue(node, stored);
    NullToZero(value, stored, FDataType);
}
