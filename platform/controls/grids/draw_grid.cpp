/*
 * Publishes the draw grid's properties and events, and hands the painting of a cell to the
 * program. The class registers itself while static objects are initialised, so nothing in this
 * file has to call for it. A cell is painted when DrawCell, which overrides the base grid's
 * method, runs the OnDrawCell handler.
 */
#include "platform/controls/grids/draw_grid.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"

namespace {

// The constant exists so that its initialiser runs; its value is not read here.
const bool drawGridRegistered = [] {
    RegisterClass(TDrawGrid::StaticClass());
    return true;
}();

}  // namespace

QZ_PUBLISHED(TDrawGrid, TCustomGrid) {
    prop("ColCount", &T::ColCount, &T::SetColCount).def(5);
    prop("RowCount", &T::RowCount, &T::SetRowCount).def(5);
    prop("FixedCols", &T::FixedCols, &T::SetFixedCols).def(1);
    prop("FixedRows", &T::FixedRows, &T::SetFixedRows).def(1);
    prop("DefaultColWidth", &T::DefaultColWidth, &T::SetDefaultColWidth).def(64);
    prop("DefaultRowHeight", &T::DefaultRowHeight, &T::SetDefaultRowHeight).def(24);
    prop("GridLineWidth", &T::GridLineWidth, &T::SetGridLineWidth).def(1);
    prop("Color", &T::Color, &T::SetColor).idents("TColor").def(clWindow);
    prop("ParentColor", &T::ParentColor, &T::SetParentColor).def(false);
    prop("FixedColor", &T::FixedColor, &T::SetFixedColor).idents("TColor").def(clBtnFace);
    prop("Options", &T::Options, &T::SetOptions)
        .def(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
    prop("ScrollBars", &T::ScrollBars, &T::SetScrollBars).def(ssBoth);
    prop("DefaultDrawing", &T::DefaultDrawing, &T::SetDefaultDrawing).def(true);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(true);
    prop("OnDrawCell", &T::OnDrawCell);
    prop("OnSelectCell", &T::OnSelectCell);
}

// With no handler assigned this draws nothing. The grid itself goes out as Sender, and the cell,
// rectangle and state pass on unchanged.
void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}
