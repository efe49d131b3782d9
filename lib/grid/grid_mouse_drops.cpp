// What a finished mouse gesture changes in the model: a column moved into,
// out of or inside the grouping or its band, a band moved, and the order a
// click on a title or a group box sets.
#include <functional>

#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_grouping_panel.h"
#include "lib/grid/grid_settings.h"
#include "platform/rtl/scope_exit.h"

// Applies finished gestures to columns, bands and groups. Regrouping moves run inside
// ChangeGrouping, which holds back the grid and the model, makes the change and raises the regroup
// before either is released, the model first. DropBand and DropColumn turn a hit target into new
// indexes and answer whether they took the drop; their caller rebuilds the layout only on true.
// Group indexes are kept without gaps, with -1 for a column outside the grouping.
void TQzCustomGrid::ChangeGrouping(const std::function<void()>& change) {
    BeginGridUpdate();
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    // Group indexes only stored: their setters would make room on their own.
    BeginUpdate();
    TScopeExit endModelUpdate([this] { EndUpdate(); });
    change();
    RaiseRegroup();
}

void TQzCustomGrid::LeaveGrouping(TQzCustomGridColumn* column) {
    ChangeGrouping([this, column] { RemoveFromGrouping(column); });
}

// Closes the gap the column leaves: with A, B and C at 0, 1 and 2, taking A out leaves B at 0, C
// at 1 and A at -1. Call it inside BeginUpdate, as both callers do, or the setters move groups
// themselves.
void TQzCustomGrid::RemoveFromGrouping(TQzCustomGridColumn* column) {
    const Integer index = column->GroupIndex();
    if (index < 0) return;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TQzCustomGridColumn* other = FColumns->Items(i);
        if (other != column && other->GroupIndex() >= index) other->SetGroupIndex(other->GroupIndex() - 1);
    }
    column->SetGroupIndex(-1);
}

void TQzCustomGrid::MoveToGroup(TQzCustomGridColumn* column, Integer groupIndex) {
    ChangeGrouping([this, column, groupIndex] {
        // Leaving its own place first closes the gap the target index counted.
        const Integer source = column->GroupIndex();
        // With A, B and C at 0, 1 and 2, dropping A after C asks for 3 and becomes 2. Dropping C
        // before A asks for 0 and stays 0, and A and B then move up to 1 and 2.
        const Integer target = source >= 0 && groupIndex > source ? groupIndex - 1 : groupIndex;
        RemoveFromGrouping(column);
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            TQzCustomGridColumn* other = FColumns->Items(i);
            // Ungrouped columns stand at -1, below any target, and are not touched.
            if (other != column && other->GroupIndex() >= target) other->SetGroupIndex(other->GroupIndex() + 1);
        }
        column->SetGroupIndex(target);
    });
}

void TQzCustomGrid::OrderByTitleClick(Integer col) {
    if (col < 0 || col >= FColumns->Count()) return;
    // The click also takes the focus to this column, in the row it was in.
    if (CanSelectCell(col, FFocusedRow)) SetFocusedCell(col, FFocusedRow, false, true);
    TQzCustomGridColumn* column = FColumns->Items(col);
    // The first click turns ordering on, ascending; later ones reverse it unless only ascending
    // order is allowed.
    if (!column->OrderAct()) {
        column->SetOrderType(gotAscending);
        column->SetOrderAct(true);
    } else if (!FOrder->OnlyAsc() && column->Order()) {
        column->SetOrderType(column->OrderType() == gotAscending ? gotDescending : gotAscending);
    }
}

void TQzCustomGrid::ToggleGroupOrder(TQzCustomGridColumn* column) {
    column->SetOrderType(column->OrderType() == gotAscending ? gotDescending : gotAscending);
}

// DragIndex counts groups for a dragged box and columns for a dragged title. A band drag, no drag
// or an index out of range gives null.
TQzCustomGridColumn* TQzCustomGrid::DraggedColumn() const {
    if (FMouse.DragKind == gdkGroupBox) {
        const TQzGridGroupingGroups* groups = Grouping()->Groups();
        if (FMouse.DragIndex < 0 || FMouse.DragIndex >= groups->Count()) return nullptr;
        return groups->Items(FMouse.DragIndex)->Column();
    }
    if (FMouse.DragKind != gdkColumn || FMouse.DragIndex < 0 || FMouse.DragIndex >= FColumns->Count()) return nullptr;
    return FColumns->Items(FMouse.DragIndex);
}

// Picks the cursor during the drag and is asked again by DropColumn, so the two agree.
bool TQzCustomGrid::DropAllowed(TQzGridHitArea target, Integer index) const {
    if (target == ghaNone) return false;
    // Only the cursor relies on this answer; DropBand checks its target itself.
    if (FMouse.DragKind == gdkBand) return true;
    const TQzCustomGridColumn* column = DraggedColumn();
    if (!column) return false;
    switch (target) {
        case ghaDropOnHeader:
        case ghaDropBeforeGroup:
        case ghaDropAfterGroup:
        case ghaDropGroupEnd:
        case ghaGroupBox: return true;
        default: break;
    }
    const Integer band = column->BandIndex();
    // A column whose band shows nothing may come back anywhere.
    if (band < 0 || band >= FBands->Count() || !FBands->Items(band)->IsShown()) return true;
    // Otherwise a column stays within its own band.
    return index >= 0 && index < FColumns->Count() && FColumns->Items(index)->BandIndex() == band;
}

namespace {

// The collection place that puts an item just before (or after) the item at
// `to`, counted once the moved item left its own place at `from`.
Integer GridDropPlace(Integer from, Integer to, bool after) {
    // From 1 to just after 4 gives 5, then 4 once the item has left its place. From 4 to just
    // before 1 stays 1, as nothing ahead of it moved.
    Integer place = after ? to + 1 : to;
    if (from < place) --place;
    return place;
}

}  // namespace

bool TQzCustomGrid::DropBand(TQzGridHitArea target, Integer targetIndex) {
    if (target != ghaDropBeforeBand && target != ghaDropAfterBand) return false;
    if (targetIndex < 0 || targetIndex >= FBands->Count()) return false;
    BeginGridUpdate();
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    TQzGridBand* band = FBands->Items(FMouse.DragIndex);
    band->SetIndex(GridDropPlace(band->Index(), targetIndex, target == ghaDropAfterBand));
    FBands->NormalizeBands();
    FColumns->NormalizePositions();
    return true;
}

bool TQzCustomGrid::DropColumn(TQzGridHitArea target, Integer targetIndex) {
    TQzCustomGridColumn* column = DraggedColumn();
    if (!column) return false;
    const bool box = FMouse.DragKind == gdkGroupBox;
    if (box && target == ghaNone) {
        // A box let go nowhere goes back beside its own column.
        const Integer index = column->Index();
        // Column 3 goes after column 2; column 0 has none before it and is placed before itself.
        // This target is made up here, so it skips DropAllowed.
        target = index > 0 ? ghaDropAfter : ghaDropBefore;
        targetIndex = index > 0 ? index - 1 : index;
    } else if (!DropAllowed(target, targetIndex)) {
        return false;
    }
    switch (target) {
        case ghaDropBeforeGroup:
        case ghaDropAfterGroup:
        case ghaDropGroupEnd: {
            // On group 1, before gives 1 and after gives 2. MoveToGroup corrects the number if the
            // column was already grouped.
            const Integer index = target == ghaDropBeforeGroup  ? targetIndex
                                  : target == ghaDropAfterGroup ? targetIndex + 1
                                                                : Grouping()->Groups()->Count();
            MoveToGroup(column, index);
            return true;
        }
        case ghaTitle:
            // A box dropped on a title only leaves the grouping, and its column keeps its place. A
            // title dropped on a title changes nothing.
            if (!box) return false;
            LeaveGrouping(column);
            return true;
        case ghaDropAbove:
        case ghaDropBelow:
        case ghaDropBefore:
        case ghaDropAfter:
        case ghaDropOnHeader: break;
        default: return false;
    }
    TQzCustomGridColumn* other =
        targetIndex >= 0 && targetIndex < FColumns->Count() ? FColumns->Items(targetIndex) : nullptr;
    // A drop on the header needs no neighbour; the other targets are placed against one.
    if (target != ghaDropOnHeader && !other) return false;
    BeginGridUpdate();
    TScopeExit endUpdate([this] { EndGridUpdate(); });
    // Positions only stored: their setters would move the column themselves.
    BeginUpdate();
    TScopeExit endModelUpdate([this] { EndUpdate(); });
    if (box) {
        RemoveFromGrouping(column);
        RaiseRegroup();
    }
    const Integer band = column->BandIndex();
    const bool bandShown = band >= 0 && band < FBands->Count() && FBands->Items(band)->IsShown();
    // The column's band shows nothing, so the band itself moves next to the target's band. From
    // band 0 to just after band 2 gives place 2.
    if (box && !bandShown && (target == ghaDropBefore || target == ghaDropAfter) && band >= 0) {
        TQzGridBand* moved = FBands->Items(band);
        moved->SetIndex(GridDropPlace(band, other->BandIndex(), target == ghaDropAfter));
        FBands->NormalizeBands();
    } else if (target != ghaDropOnHeader) {
        // Taken before the loop, which may raise the target column's own row.
        const Integer row = other->RowIndex();
        const bool above = target == ghaDropAbove;
        if (above || target == ghaDropBelow) {
            // The target's band row and those below it make room.
            for (Integer i = 0; i < FColumns->Count(); ++i) {
                TQzCustomGridColumn* c = FColumns->Items(i);
                // With rows 0, 1 and 2 and a target in row 1, a drop above moves rows 1 and 2 to 2
                // and 3 and takes 1. A drop below moves only row 2 to 3 and takes 2.
                if (c != column && c->BandIndex() == other->BandIndex() && c->IsShown() &&
                    (above ? c->RowIndex() >= row : c->RowIndex() > row))
                    c->SetRowIndex(c->RowIndex() + 1);
            }
            column->SetRowIndex(above ? row : row + 1);
        } else {
            column->SetRowIndex(row);
            // Both columns now share a row and a ColIndex, so their order in the collection, set
            // next, is what tells them apart.
            column->SetColIndex(other->ColIndex());
            FColumns->MoveQuietly(column, GridDropPlace(column->Index(), other->Index(), target == ghaDropAfter));
        }
    }
    // Closes each path, including a drop on the header, which sets no position of its own.
    FColumns->NormalizePositions();
    return true;
}
