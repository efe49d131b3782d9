// Resizing by the mouse: a line inverted over the grid follows the pointer
// while an edge is held, and the release gives the band or column its new
// right edge. Widths are written back as the pixels the layout shows, so
// proportional layouts keep every other piece where it stood.
#include <algorithm>
#include <vector>

#include "lib/drawing/canvas_guard.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/scope_exit.h"

namespace {

// Shares `total` out by the given weights, from cumulative sums so that the
// pieces add up to it exactly.
std::vector<Integer> GridShares(const std::vector<Integer>& weights, Integer total) {
    Integer sum = 0;
    for (Integer weight : weights) sum += weight;
    std::vector<Integer> shares;
    Integer cum = 0, previous = 0;
    for (Integer weight : weights) {
        cum += weight;
        const Integer share = sum > 0 ? total * cum / sum : 0;
        shares.push_back(share - previous);
        previous = share;
    }
    return shares;
}

// A column sized by the mouse keeps room for a check mark or an ellipsis
// between its margins: at its least width it would vanish from sight.
constexpr Integer MouseSizedColumnRoom = 16;

// The least width the mouse leaves a column that shows `shown` pixels now.
Integer GridMouseLeastWidth(const TQzGridColumnGeometry& g, Integer shown) {
    return std::max(g.MinWidthPx, std::min(shown, MouseSizedColumnRoom));
}

// Shares `total` out by the given weights; where a share would fall below
// its floor, every piece keeps its floor and the rest goes by what each
// has above it.
std::vector<Integer> GridSharesAboveFloors(const std::vector<Integer>& weights, const std::vector<Integer>& floors,
                                           Integer total) {
    std::vector<Integer> shares = GridShares(weights, total);
    bool belowFloor = false;
    for (size_t i = 0; i < shares.size(); ++i) belowFloor = belowFloor || shares[i] < floors[i];
    if (!belowFloor) return shares;
    Integer floorSum = 0, aboveSum = 0;
    std::vector<Integer> above;
    for (size_t i = 0; i < weights.size(); ++i) {
        floorSum += floors[i];
        above.push_back(std::max<Integer>(weights[i] - floors[i], 0));
        aboveSum += above.back();
    }
    if (aboveSum == 0) std::fill(above.begin(), above.end(), 1);
    shares = GridShares(above, std::max<Integer>(total - floorSum, 0));
    for (size_t i = 0; i < shares.size(); ++i) shares[i] += floors[i];
    return shares;
}

}  // namespace

void TQzCustomGrid::DrawResizeLineX(Integer x, Integer width) {
    TCanvas& canvas = *Canvas();
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetMode(pmNot);
    auto invert = [&](Integer at, Integer penWidth) {
        canvas.Pen()->SetWidth(penWidth);
        canvas.MoveTo(at, FGeometry.ScrollRect.Top);
        canvas.LineTo(at, FGeometry.ScrollRect.Bottom);
    };
    if (FPointer.ResizeLine >= 0 && FPointer.ResizeLineVertical) invert(FPointer.ResizeLine, FPointer.ResizeLineWidth);
    FPointer.ResizeLine = x;
    FPointer.ResizeLineVertical = true;
    FPointer.ResizeLineWidth = width;
    if (x >= 0) invert(x, width);
}

void TQzCustomGrid::DrawResizeLineY(Integer y) {
    TCanvas& canvas = *Canvas();
    TCanvasGuard guard(canvas);
    canvas.Pen()->SetMode(pmNot);
    canvas.Pen()->SetWidth(1);
    auto invert = [&](Integer at) {
        canvas.MoveTo(FGeometry.RowsRect.Left, at);
        canvas.LineTo(FGeometry.RowsRect.Right, at);
    };
    if (FPointer.ResizeLine >= 0 && !FPointer.ResizeLineVertical) invert(FPointer.ResizeLine);
    FPointer.ResizeLine = y;
    FPointer.ResizeLineVertical = false;
    if (y >= 0) invert(y);
}

bool TQzCustomGrid::ResizeByEdge(int x) {
    const Integer edge = x + FMouse.DX;
    BeginGridUpdate();
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    switch (FMouse.Area) {
        case ghaBandRightEdge: {
            const bool fixed = FBands->Items(FMouse.Col)->Fixed();
            return ResizeBandEdge(FMouse.Col, edge - (fixed ? 0 : FGeometry.HorzOffset));
        }
        case ghaBandLeftEdge: return ResizeRightFixedEdge(edge);
        case ghaColumnRightEdge: {
            const bool fixed = FColumns->Items(FMouse.Col)->InFixedBand();
            return ResizeColumnEdge(FMouse.Col, edge - (fixed ? 0 : FGeometry.HorzOffset));
        }
        default: return false;
    }
}

namespace {

// The design width that shows a band `pixels` wide.
Integer GridBandWidthFor(const TQzGridBandGeometry& band, Integer pixels) { return pixels - band.Indent; }

std::vector<TQzGridBand*> GridShownBands(TQzGridBands& bands) {
    std::vector<TQzGridBand*> shown;
    for (Integer b = 0; b < bands.Count(); ++b)
        if (bands.Items(b)->IsShown()) shown.push_back(bands.Items(b));
    return shown;
}

// Every shown band's width as it shows now, so that a proportional layout
// keeps the others where they are.
void GridFreezeBandWidths(const std::vector<TQzGridBand*>& bands) {
    for (TQzGridBand* band : bands) {
        const TQzGridBandGeometry& g = band->Geometry();
        band->SetWidth(GridBandWidthFor(g, g.Right - g.Left));
    }
}

}  // namespace

bool TQzCustomGrid::ResizeBandEdge(Integer bandIndex, Integer newRight) {
    TQzGridBand* band = FBands->Items(bandIndex);
    const TQzGridBandGeometry& g = band->Geometry();
    newRight = std::max(newRight, g.Left + g.Indent + g.MinWidthPx);
    if (!FAdjustGrid) {
        band->SetWidth(GridBandWidthFor(g, newRight - g.Left));
        return true;
    }
    // A fitted grid shares the edge with the band that starts there.
    const std::vector<TQzGridBand*> shown = GridShownBands(*FBands);
    const auto it = std::find(shown.begin(), shown.end(), band);
    if (it == shown.end() || it + 1 == shown.end()) return false;
    TQzGridBand* next = *(it + 1);
    const TQzGridBandGeometry n = next->Geometry();
    newRight = std::min(newRight, n.Right - n.Indent - n.MinWidthPx);
    const TQzGridBandGeometry own = g;
    GridFreezeBandWidths(shown);
    band->SetWidth(GridBandWidthFor(own, newRight - own.Left));
    next->SetWidth(GridBandWidthFor(n, n.Right - newRight));
    return true;
}

bool TQzCustomGrid::ResizeRightFixedEdge(Integer newLeft) {
    if (FGeometry.FirstRightFixed < 0) return false;
    Integer leftFixed = 0, rightFixedMin = 0;
    if (FGeometry.FirstLeftFixed >= 0)
        leftFixed = BandGeometry(FGeometry.LastLeftFixed).Right - BandGeometry(FGeometry.FirstLeftFixed).Left;
    for (Integer b = FGeometry.FirstRightFixed; b <= FGeometry.LastRightFixed; ++b)
        if (FBands->Items(b)->IsShown()) rightFixedMin += BandGeometry(b).Indent + BandGeometry(b).MinWidthPx;
    newLeft = std::min(newLeft, FGeometry.ContentRect.Right - rightFixedMin);
    newLeft = std::max(newLeft, FGeometry.RowsRect.Left + leftFixed + 10);
    TQzGridBand* band = FBands->Items(FGeometry.FirstRightFixed);
    const TQzGridBandGeometry& g = band->Geometry();
    band->SetWidth(band->Width() + g.Left - newLeft);
    return true;
}

bool TQzCustomGrid::ResizeColumnEdge(Integer col, Integer newRight) {
    TQzCustomGridColumn* column = FColumns->Items(col);
    const Integer bandIndex = column->BandIndex();
    TQzGridBand* band = FBands->Items(bandIndex);
    const TQzGridBandGeometry bandGeometry = band->Geometry();
    const TQzGridColumnGeometry own = column->Geometry();
    // The band's placed columns with their places before the change.
    std::vector<TQzCustomGridColumn*> inBand, laterInRow;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* other = FColumns->Items(i);
        if (other->BandIndex() != bandIndex || !other->Geometry().Placed) continue;
        inBand.push_back(other);
        if (other->RowIndex() == column->RowIndex() && other->Geometry().Left >= own.Right) laterInRow.push_back(other);
    }
    std::vector<TQzGridColumnGeometry> placed;
    for (TQzCustomGridColumn* other : inBand) placed.push_back(other->Geometry());
    auto pixels = [](const TQzGridColumnGeometry& g) { return g.Right - g.Left - g.Indent; };
    auto least = [&](const TQzGridColumnGeometry& g) { return GridMouseLeastWidth(g, pixels(g)); };
    newRight = std::max(newRight, own.Left + own.Indent + least(own));
    // The columns of the other band rows that end at the same edge move it too.
    if (own.IsLastInRow)
        for (const TQzGridColumnGeometry& g : placed)
            if (g.Right == own.Right) newRight = std::max(newRight, g.Left + g.Indent + least(g));
    auto freeze = [&] {
        for (size_t i = 0; i < inBand.size(); ++i) inBand[i]->SetWidth(pixels(placed[i]));
    };
    const bool bandChanges = own.IsLastInRow || (!FAdjustGrid && bandGeometry.RowCount == 1);
    if (!bandChanges) {
        // The later columns of the row give or take what the column changes.
        Integer rowEnd = own.Right, laterMin = 0;
        std::vector<Integer> weights, floors;
        for (TQzCustomGridColumn* other : laterInRow) {
            rowEnd = std::max(rowEnd, other->Geometry().Right);
            floors.push_back(least(other->Geometry()));
            laterMin += floors.back();
            weights.push_back(pixels(other->Geometry()));
        }
        newRight = std::max(std::min(newRight, rowEnd - laterMin), own.Left + own.Indent + own.MinWidthPx);
        freeze();
        column->SetWidth(newRight - own.Left - own.Indent);
        const std::vector<Integer> shares = GridSharesAboveFloors(weights, floors, rowEnd - newRight);
        for (size_t i = 0; i < laterInRow.size(); ++i) laterInRow[i]->SetWidth(shares[i]);
        return true;
    }
    Integer delta = newRight - own.Right;
    const std::vector<TQzGridBand*> shown = GridShownBands(*FBands);
    std::vector<TQzGridBand*> laterBands;
    if (FAdjustGrid) {
        // The bands to the right make the room and keep their least widths.
        Integer room = 0;
        for (TQzGridBand* other : shown) {
            if (other->Index() <= bandIndex) continue;
            laterBands.push_back(other);
            room += other->Geometry().Right - other->Geometry().Left - other->Geometry().Indent -
                    other->Geometry().MinWidthPx;
        }
        delta = std::min(delta, room);
        GridFreezeBandWidths(shown);
    }
    freeze();
    for (size_t i = 0; i < inBand.size(); ++i) {
        const bool grows = inBand[i] == column || (own.IsLastInRow && placed[i].Right == own.Right);
        if (grows) inBand[i]->SetWidth(pixels(placed[i]) + delta);
    }
    band->SetWidth(GridBandWidthFor(bandGeometry, bandGeometry.Right - bandGeometry.Left + delta));
    if (!laterBands.empty()) {
        std::vector<Integer> weights;
        Integer total = 0;
        for (TQzGridBand* other : laterBands) {
            const Integer width = other->Geometry().Right - other->Geometry().Left - other->Geometry().Indent;
            weights.push_back(width);
            total += width;
        }
        const std::vector<Integer> shares = GridShares(weights, total - delta);
        for (size_t i = 0; i < laterBands.size(); ++i) laterBands[i]->SetWidth(shares[i]);
    }
    return true;
}
