#pragma once
// TDrawGrid: a grid whose cells its owner paints in OnDrawCell.
#include "platform/controls/grids/custom_grid.h"

using TDrawCellEvent = TEvent<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;

class TDrawGrid : public TCustomGrid {
    QZ_OBJECT(TDrawGrid, TCustomGrid)
public:
    explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}

    TDrawCellEvent OnDrawCell;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
};
