// One data cell in four layers: the background its state and row give, the
// application's drawing or the standard content, the focus rectangle and
// the cell's grid lines; and the group summary cells, which need the
// layout's bands and indents.
#include <optional>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_colors.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_cell_draw.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_lines.h"
#include "lib/grid/grid_settings.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_handles.h"

const TQzFormatLocale* TQzCustomGrid::HeldFormatLocale() { return PaintState().PaintLocale(); }

// An open editor hides the focus rectangle. With gopRowSelect it shows only if the grid can be
// edited; without it, gopNoShowSelection hides it unless the grid can be edited.
bool TQzCustomGrid::IsFocusedCellDrawn(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    if (!Focused() || !node->IsFocusedRow() || column->Index() != FocusedColumnIndex() || IsEditorOpen()) return false;
    if (Options().Contains(gopRowSelect)) return CanEdit();
    return !Options().Contains(gopNoShowSelection) || CanEdit();
}

// Tells DrawCell whether the cell needs a line on its starting edge. That holds for the first
// column in a band's row when the band opens the grid, the scrolled part or the right fixed part.
// The band index is checked before it is used to fetch a band.
bool TQzCustomGrid::CellStartsBandRow(TQzCustomGridColumn* column, TQzCustomGridNode* node) {
    const TQzGridColumnGeometry& geometry = column->Geometry();
    if (!geometry.IsFirstInRow || column->BandIndex() < 0 || column->BandIndex() >= Bands()->Count()) return false;
    const TQzGridBandGeometry& band = Bands()->Items(column->BandIndex())->Geometry();
    if (!band.IsFirst && !band.IsFirstScroll && !band.IsFirstRightFixed) return false;
    // In the very first band an indented node gets no such line.
    return !band.IsFirst || node->Indent() == 0;
}

// Here rowFill is the background already painted under the whole row, and shown is the visible
// part of rect.
void TQzCustomGrid::DrawCell(TQzCustomGridColumn* column, TCanvas& canvas, TQzCustomGridNode* node, const TRect& rect,
                             const TRect& shown, TQzSetBackGround* rowFill) {
    TQzGridDrawState state;
    if (IsCellSelected(column, node)) state.Include(gdsSelected);
    if (IsFocusedCellDrawn(column, node)) state.Include(gdsFocused);
    TQzSetBackGround* bgSet = nullptr;
    TQzSetColor* colorSet = nullptr;
    TQzSetFont* fontSet = RowsCfg()->SetFont();
    // Gives the sets for the cell's state first; the attribute events then replace them where they
    // apply. Later lines use bgSet without a null check.
    CellColorSets(column, node, state.Contains(gdsSelected), bgSet, colorSet);
    // The attribute events recolour only unselected cells.
    if (!state.Contains(gdsSelected)) GetCellSets(node, column, fontSet, bgSet, colorSet);
    const bool picture = column->InplaceType() == gitImage &&
                         (InpImage()->AutoDisplay() || (IsCellActivated(column) && node->IsFocusedRow()));
    // A text cell on a plain background, shown whole, draws nothing past its
    // rectangle, its text being clipped to its own: it needs no clip, which
    // would cost a saved context and a cut region for every cell.
    const bool staysInside = shown == rect && bgSet->IsPlain() && column->InplaceType() == gitEdit &&
                             !HasInplaceTypeEvent() && !HasDrawCellEvent();
    // Lives to the end of the method, so the focus rectangle and the grid lines are clipped as
    // well.
    std::optional<TSavedDC> clip;
    if (!staysInside) {
        clip.emplace(canvas.Handle());
        IntersectClipRect(canvas.Handle(), shown.Left, shown.Top, shown.Right, shown.Bottom);
    }
    if (state.Contains(gdsSelected) && picture && bgSet->IsPlain()) {
        TCanvasGuard guard(canvas);
        // A picture covers most of a plain fill, so a selected one stands on a checker made from
        // the selection's colour.
        canvas.Brush()->SetBitmap(GetCheckerBitmap(bgSet->GetColor())->Handle());
        canvas.FillRect(rect);
    } else if (bgSet != rowFill || !bgSet->IsPlain()) {
        // Skipped when the row's own plain fill already lies under the cell. A background that is
        // not plain is painted for each cell.
        FillGridBackGround(canvas, rect, bgSet);
    }
    // A true result means the application drew the content, and the standard drawing is left out.
    if (!DoDrawCell(&canvas, column->Index(), node->RowIndex(), rect, state))
        DefaultDrawCell(canvas, column->Index(), state, rect, node->RowIndex());
    // Drawn after the content, which would otherwise paint over it.
    if (state.Contains(gdsFocused)) {
        TCanvasGuard guard(canvas);
        canvas.Brush()->SetColor(clWhite);
        canvas.DrawFocusRect(column->GetInnerRect(node));
    }
    const bool drag = PaintingDragImage();
    TQzGridRowsCfg& rows = *RowsCfg();
    // A drag image has no neighbouring cells to supply its first two edges, so it gets all four.
    DrawGridLines(canvas, rect, glsSingle, rows.SetColLines(), nullptr, rows.VertLines(), rows.HorzLines(),
                  TQzGridEdges{drag || CellStartsBandRow(column, node), drag, true, true});
}

void TQzCustomGrid::DrawGroupFooterCell(TQzCustomGridColumn* column, TCanvas& canvas, TQzCustomGridNode* node,
                                        Integer level, const TRect& rect) {
    TRect r = rect;
    const Integer band = column->BandIndex();
    // The first column of the first band gives up one indent for each level above the first: at
    // level 3 with an indent of 16 it starts 32 pixels further right.
    if (column->ColIndex() == 0 && band >= 0 && band < Bands()->Count() && Bands()->Items(band)->Geometry().IsFirst)
        r.Left += Geometry().IndentWidth * (node->Level() - 1);
    TQzGridGroupSummary& summary = *GroupSummary();
    // The column's own background wins, then the summary's box, then the summary's general
    // background.
    TQzSetBackGround* background = column->SetBGGroupSummary()->IsDefined() ? column->SetBGGroupSummary()
                                   : summary.SetBGBox()->IsDefined()        ? summary.SetBGBox()
                                                                            : summary.SetBackGround();
    TQzSetColor* color =
        column->SetColTextGpSummary()->IsDefined() ? column->SetColTextGpSummary() : summary.SetColText();
    DrawSummaryBox(canvas, r, summary, background, column);
    TQzCustomGridNode* group = node;
    while (group && group->Level() > level - 1) group = group->Parent();
    if (!group) return;
    Variant value;
    // An average is worked out by SummaryAverage; other types are read from the group.
    if (column->SummaryType() == gstAvg) value = SummaryAverage(column, group);
    else column->GetSummaryValue(group, value);
    DrawSummaryText(canvas, r, column, group, value, color);
}
