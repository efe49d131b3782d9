// The column collection: the Id map, renumbering, and the normalised order
// of columns by band, line and place.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"

// Keeps the grid's columns in order and their Ids unique, with a map from Id to column for quick
// lookup. RenumberIds first tries the cheap path for new columns and falls back to renumbering all
// of them and rebuilding the map. NormalizePositions sorts the columns by band, line and place,
// then closes the gaps in those numbers. While columns are being moved FReordering is set, which
// keeps Update from telling the grid of each single step.
QZ_DEFINE_CLASS(TQzCustomGridColumns)

namespace {

// Sets a flag for the life of the guard.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    // Puts back the former value, not false, so an inner guard does not end the protection of an
    // outer one.
    ~TFlagGuard() { FFlag = FOld; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// A snapshot for loops that call SetIndex, since that changes the collection's own order while
// they run.
std::vector<TQzCustomGridColumn*> ColumnList(const TQzCustomGridColumns& columns) {
    std::vector<TQzCustomGridColumn*> list;
    list.reserve(static_cast<size_t>(columns.Count()));
    for (Integer i = 0; i < columns.Count(); ++i) list.push_back(columns.Items(i));
    return list;
}

}  // namespace

TQzCustomGridColumns::TQzCustomGridColumns(TQzCustomGrid* grid, TClass columnClass)
    : TQzCollection(grid, columnClass), FGrid(grid) {}

TQzCustomGridColumns::~TQzCustomGridColumns() {
    // The columns reach the map and the flags while they go.
    FReordering = true;
    // Cleared here while FIdIndex still exists; left to the base destructor, the columns would go
    // after the map had been destroyed.
    TCollection::Clear();
}

TQzCustomGridColumn* TQzCustomGridColumns::Items(Integer index) const {
    return static_cast<TQzCustomGridColumn*>(TQzCollection::Items(index));
}

TQzCustomGridColumn* TQzCustomGridColumns::Add() { return static_cast<TQzCustomGridColumn*>(TCollection::Add()); }

TCollectionItem* TQzCustomGridColumns::AddItem() { return Add(); }

TQzCustomGridColumn* TQzCustomGridColumns::ColumnById(Integer id) const {
    const auto found = FIdIndex.find(id);
    return found == FIdIndex.end() ? nullptr : found->second;
}

// Gives columns without an Id the next ones after the largest, so Ids 0 and 3 with two newcomers
// become 0, 3, 4 and 5. All checks come before the first assignment: on false no Id and no map
// entry has changed.
bool TQzCustomGridColumns::GiveNewcomersIds() {
    std::vector<TQzCustomGridColumn*> newcomers;
    Int64 largest = -1;
    for (Integer i = 0; i < Count(); ++i) {
        TQzCustomGridColumn* column = Items(i);
        if (column->Id() == TQzCustomGridColumn::UnassignedId) {
            newcomers.push_back(column);
            continue;
        }
        if (column->Id() < 0) return false;
        const auto found = FIdIndex.find(column->Id());
        // Also catches duplicates, as the map holds just one of two columns with the same Id.
        if (found == FIdIndex.end() || found->second != column) return false;
        largest = std::max<Int64>(largest, column->Id());
    }
    // A different size means the map has entries that belong to no present column.
    if (FIdIndex.size() + newcomers.size() != static_cast<size_t>(Count())) return false;
    // The last Id given out would be this sum, and it must stay below UnassignedId, which marks a
    // column without one.
    if (largest + static_cast<Int64>(newcomers.size()) >= TQzCustomGridColumn::UnassignedId) return false;
    for (TQzCustomGridColumn* column : newcomers) {
        column->FId = static_cast<Integer>(++largest);
        FIdIndex[column->FId] = column;
    }
    return true;
}

void TQzCustomGridColumns::RenumberIds() {
    // Unique Ids in range, each mapped to its column, are renumbered to
    // themselves: every rebuild comes here, and mostly nothing moved.
    if (FIdsKnownInPlace) return;
    FIdsKnownInPlace = true;
    if (GiveNewcomersIds()) return;
    std::vector<TQzCustomGridColumn*> sorted = ColumnList(*this);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TQzCustomGridColumn* a, const TQzCustomGridColumn* b) { return a->Id() < b->Id(); });
    // Counting in 64 bits: the Id after the largest one in use cannot wrap
    // round to a negative one. A column that would get no Id that way takes
    // the lowest one free instead.
    Int64 previous = -1;
    std::vector<TQzCustomGridColumn*> pushedOut;
    std::unordered_set<Integer> used;
    for (TQzCustomGridColumn* column : sorted) {
        Int64 id = column->Id();
        // Each Id must exceed the one before: sorted Ids 2, 2, 3 become 2, 3, 4. Negative Ids
        // start at 0, because previous starts at -1.
        if (id <= previous || id == TQzCustomGridColumn::UnassignedId) id = previous + 1;
        if (id >= TQzCustomGridColumn::UnassignedId) {
            pushedOut.push_back(column);
            continue;
        }
        column->FId = static_cast<Integer>(id);
        used.insert(column->FId);
        previous = id;
    }
    Integer free = 0;
    for (TQzCustomGridColumn* column : pushedOut) {
        while (used.contains(free)) ++free;
        // The search resumes here for the next column, whose loop steps past this Id because it is
        // now in use.
        column->FId = free;
        used.insert(free);
    }
    // The loops above wrote FId directly, so the map still has the old keys until this call.
    RebuildIdIndex();
}

void TQzCustomGridColumns::RebuildIdIndex() {
    FIdIndex.clear();
    for (Integer i = 0; i < Count(); ++i) FIdIndex[Items(i)->Id()] = Items(i);
}

void TQzCustomGridColumns::MoveQuietly(TQzCustomGridColumn* column, Integer index) {
    TFlagGuard guard(FReordering);
    // Must come before SetIndex, while the focused column still has its old place.
    FGrid->RememberFocusedColumn();
    column->SetIndex(index);
}

bool TQzCustomGridColumns::PositionsSorted() const {
    for (Integer i = 1; i < Count(); ++i)
        if (PositionBefore(Items(i), Items(i - 1))) return false;
    return true;
}

// Compares band, then line, then place. Columns equal in all three are not before one another,
// which a strict ordering needs and which lets the stable sort keep their present order.
bool TQzCustomGridColumns::PositionBefore(const TQzCustomGridColumn* a, const TQzCustomGridColumn* b) {
    if (a->BandIndex() != b->BandIndex()) return a->BandIndex() < b->BandIndex();
    if (a->RowIndex() != b->RowIndex()) return a->RowIndex() < b->RowIndex();
    return a->ColIndex() < b->ColIndex();
}

void TQzCustomGridColumns::SortPositions() {
    // A stable sort leaves sorted columns where they are.
    if (PositionsSorted()) return;
    TFlagGuard guard(FReordering);
    std::vector<TQzCustomGridColumn*> sorted = ColumnList(*this);
    std::stable_sort(sorted.begin(), sorted.end(), PositionBefore);
    // Filled from the front: a column already put at its place is not disturbed, since later ones
    // are fetched from behind it.
    for (Integer i = 0; i < static_cast<Integer>(sorted.size()); ++i) sorted[static_cast<size_t>(i)]->SetIndex(i);
}

void TQzCustomGridColumns::NormalizePositions() {
    SortPositions();
    TFlagGuard guard(FReordering);
    const std::vector<TQzCustomGridColumn*> sorted = ColumnList(*this);

    // Starting at -2 lets a band index of -1 open a band of its own as well.
    Integer band = -2, row = 0, col = 0, previousRow = 0;
    for (TQzCustomGridColumn* column : sorted) {
        if (!column->IsShown()) continue;
        const Integer oldRow = column->FRowIndex;
        if (column->BandIndex() != band) {
            band = column->BandIndex();
            row = 0;
            col = 0;
        } else if (oldRow == previousRow) {
            ++col;
        } else {
            ++row;
            col = 0;
        }
        previousRow = oldRow;
        column->FRowIndex = row;
        column->FColIndex = col;
    }

    // Group indexes are closed up the same way but include columns that are not shown: 2, 5, 5
    // become 0, 1, 2, with the equal ones in column order.
    std::vector<TQzCustomGridColumn*> grouped;
    for (TQzCustomGridColumn* column : sorted)
        if (column->FGroupIndex >= 0) grouped.push_back(column);
    std::stable_sort(grouped.begin(), grouped.end(), [](const TQzCustomGridColumn* a, const TQzCustomGridColumn* b) {
        return a->FGroupIndex < b->FGroupIndex;
    });
    for (Integer i = 0; i < static_cast<Integer>(grouped.size()); ++i) grouped[static_cast<size_t>(i)]->FGroupIndex = i;
}

void TQzCustomGridColumns::UpdateBandIds() {
    const TQzGridBands* bands = FGrid->Bands();
    // A column whose band index lies outside the present bands keeps the band Id it has.
    for (Integer i = 0; i < Count(); ++i) {
        TQzCustomGridColumn* column = Items(i);
        if (column->BandIndex() >= 0 && column->BandIndex() < bands->Count())
            column->SetBandId(bands->Items(column->BandIndex())->BandId());
    }
}

void TQzCustomGridColumns::ClearModified() {
    for (Integer i = 0; i < Count(); ++i) Items(i)->SetModified(false);
}

void TQzCustomGridColumns::Notify(TCollectionItem* item, TCollectionNotification action) {
    TQzCollection::Notify(item, action);
    IdsMoved();
}

void TQzCustomGridColumns::Forget(const TQzCustomGridColumn* column) {
    IdsMoved();
    const auto found = FIdIndex.find(column->Id());
    // The entry goes only if it is this column's own; another column may hold the same Id in the
    // map.
    if (found != FIdIndex.end() && found->second == column) FIdIndex.erase(found);
}

void TQzCustomGridColumns::Update(TCollectionItem* item) {
    TQzCollection::Update(item);
    // The grid hears of a change only outside model updates, reordering and open grid updates, so
    // code that sets FReordering has to see to any refresh itself.
    if (FGrid->IsModelUpdating() || FReordering || FGrid->GridUpdateCount() > 0) return;
    FGrid->ColumnsChanged();
}
