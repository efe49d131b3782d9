// The rebuild: one run puts the model right, groups and filters the rows when
// asked to, recalculates the summaries, lays the screen out, restores the
// focus and then tells the application once what moved.
#include <utility>

#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_key_fields.h"
#include "platform/rtl/scope_exit.h"

namespace {

// The data row that holds the record, depth first; nil when none does.
TQzCustomGridNode* DataNodeHolding(TQzCustomGridNode* node, TQzRecordBuffer record) {
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        if (!child->IsGroupNode() && child->Record() == record) return child;
        if (TQzCustomGridNode* found = DataNodeHolding(child, record)) return found;
    }
    return nullptr;
}

bool AnyTotalSummary(const TQzCustomGridColumns& columns) {
    for (Integer i = 0; i < columns.Count(); ++i)
        if (columns.Items(i)->TotalSummary()) return true;
    return false;
}

// Sets the bars; when one showing or hiding changed the room the rows have,
// lays out again for that room: a fitted grid's last column would end
// under a bar the rows brought on. The rows the change left in place were
// drawn for the old room, so the whole grid is drawn again.
void UpdateScrollBarsToFit(TQzCustomGrid& grid) {
    const TRect laidOut = grid.ClientRect();
    grid.UpdateScrollBars();
    const TRect now = grid.ClientRect();
    if (now.Width() == laidOut.Width() && now.Height() == laidOut.Height()) return;
    grid.LayoutScreen(now.Width(), now.Height());
    grid.UpdateScrollBars();
    grid.Invalidate();
}

}  // namespace

void TQzCustomGrid::Rebuild() {
    if (FRebuildCount > 0 || FGridUpdateCount > 0 || IsUpdating() || IsDestroying()) return;
    BuildRows();
}

void TQzCustomGrid::BuildRows() {
    const bool refiltered = FRefilter;
    TQzCustomGridNode* oldNode = FRememberedNode ? FRememberedNode : FocusedNode();
    const TNodeStamp oldId{oldNode, oldNode ? oldNode->Stamp() : -1};
    RememberFocusedColumn();
    const Integer oldColumn = FFocusedColumn;
    const Integer oldRow = FRememberedNode ? FRememberedNode->RowIndex() : FFocusedRow;
    {
        ++FRebuildCount;
        TScopeExit endRebuild([this] { --FRebuildCount; });
        FRememberedNode = oldNode;
        UpdateColumns();
        CloseEditorOf(nullptr);
        PrepareModel();
        FGroupCount = 0;
        for (Integer i = 0; i < FColumns->Count(); ++i)
            FGroupCount = std::max(FGroupCount, FColumns->Items(i)->GroupIndex() + 1);
        RebuildRecords();
        if (FSummariesDirty) {
            FSummariesDirty = false;
            if (GroupSummaryVisible() || AnyTotalSummary(*FColumns)) CalcSummaries();
        }
        if (FRememberedRecord) {
            FRememberedNode = DataNodeHolding(FRoot.get(), FRememberedRecord);
            if (FRememberedNode) FRememberedNode->ExpandParents();
        }
        // Without rows nothing of the layout reaches the focus or the events:
        // it can wait for the next reader.
        const bool layoutWaits = FLayoutMayWait && FRoot->Count() == 0 && !FMakeVisible && !Designing();
        if (layoutWaits) NumberVisibleRows();
        else LayoutTwice();
        FLayoutWaiting = layoutWaits;
        ClampFocusedCell();
        if (FRememberedNode && FRememberedNode->RowIndex() >= 0) FFocusedRow = FRememberedNode->RowIndex();
        if (FRememberedColumn) FFocusedColumn = FRememberedColumn->Index();
        FRememberedNode = nullptr;
        FRememberedColumn = nullptr;
        FRememberedRecord = nullptr;
        if (FMakeVisible) {
            MakeCellVisible(FFocusedColumn, FFocusedRow);
            FMakeVisible = false;
            Invalidate();
        }
        if (!layoutWaits) UpdateScrollBarsToFit(*this);
        RowsRebuilt();
        FKeyFields->Update();
    }
    FireRebuildEvents(oldId, oldColumn, oldRow, refiltered);
    if (std::exchange(FTellFilterChanged, false)) DoFilterChanged();
}

void TQzCustomGrid::RebuildRecords() {
    RememberFocusedRecord();
    if (!FRefilter && !FRegroup) return;
    FSummariesDirty = true;
    std::vector<TQzRecordBuffer> list;
    CollectRecords(list);
    if (FRefilter) {
        // The rejected records stay where they are until the filtering
        // succeeded: an operand that cannot be converted leaves the rows
        // as they were.
        list.insert(list.end(), FRejected.Items().begin(), FRejected.Items().end());
        std::vector<TQzRecordBuffer> rejected;
        FilterRecords(list, rejected);
        FRefilter = FRegroup = false;
        GroupRecords(list);
        FRejected.Replace(std::move(rejected));
        ForgetRegroupedFocus();
        return;
    }
    FRefilter = FRegroup = false;
    GroupRecords(list);
    ForgetRegroupedFocus();
}

void TQzCustomGrid::RememberFocusedRecord() {
    // New nodes may hold the record after the rows are made again.
    if (FRememberedNode && !FRememberedNode->IsGroupNode()) FRememberedRecord = FRememberedNode->Record();
}

void TQzCustomGrid::ForgetRegroupedFocus() {
    // The grouping made every node anew: a focused group row is gone, a
    // focused data row is found again by its record.
    if (!FRememberedRecord) FRememberedNode = nullptr;
}

void TQzCustomGrid::LayoutTwice() {
    const TRect before = ClientRect();
    NumberVisibleRows();
    LayoutScreen(before.Width(), before.Height());
    const TRect after = ClientRect();
    // Showing or hiding a scroll bar changed the room the rows have.
    if (after.Width() != before.Width() || after.Height() != before.Height())
        LayoutScreen(after.Width(), after.Height());
}

void TQzCustomGrid::EnsureLayout() const {
    // Laying out is what the change would have done at once: the geometry
    // only catches up with the model.
    if (FLayoutWaiting) const_cast<TQzCustomGrid*>(this)->LayOutWaiting();
}

void TQzCustomGrid::LayOutWaiting() {
    // Inside an update or a rebuild the model is not yet put right: the
    // rebuild at its end lays out.
    if (FRebuildCount > 0 || FGridUpdateCount > 0 || IsUpdating()) return;
    FLayoutWaiting = false;
    if (IsDestroying()) return;
    ++FRebuildCount;
    const TScopeExit endLayout([this] { --FRebuildCount; });
    LayoutTwice();
    UpdateScrollBarsToFit(*this);
}

TRect TQzCustomGrid::ClientRect() const {
    // The bars the layout shows or hides take their room from the client area.
    EnsureLayout();
    return TQzCustomScrollbox::ClientRect();
}

TQzScrollBar* TQzCustomGrid::HorzScrollBar() const {
    EnsureLayout();
    return TQzCustomScrollbox::HorzScrollBar();
}

TQzScrollBar* TQzCustomGrid::VertScrollBar() const {
    EnsureLayout();
    return TQzCustomScrollbox::VertScrollBar();
}

void TQzCustomGrid::NumberVisibleRows() {
    FVisibleRows.clear();
    struct TNumbering {
        std::vector<TQzCustomGridNode*>& Rows;
        void Under(TQzCustomGridNode* node, bool shown) {
            for (Integer i = 0; i < node->Count(); ++i) {
                TQzCustomGridNode* child = node->Items(i);
                child->SetRowIndex(shown ? static_cast<Integer>(Rows.size()) : -1);
                if (shown) Rows.push_back(child);
                Under(child, shown && child->Expanded());
            }
        }
    } numbering{FVisibleRows};
    numbering.Under(FRoot.get(), true);
}

void TQzCustomGrid::ClampFocusedCell() {
    const Integer count = static_cast<Integer>(FVisibleRows.size());
    if (count == 0) FFocusedRow = -1;
    else if (FFocusedRow >= count) FFocusedRow = count - 1;
}

void TQzCustomGrid::FireRebuildEvents(const TNodeStamp& oldNode, Integer oldColumn, Integer oldRow, bool refiltered) {
    if (ScrollEventsDisabled()) return;
    TQzCustomGridNode* focused = FocusedNode();
    const bool sameNode = oldNode.Is(focused);
    if (!sameNode || refiltered) {
        DoBeforeScroll();
        RowChanged(focused ? focused->Index() : -1);
        if (FFocusedColumn != oldColumn || FFocusedRow != oldRow) SelectChanged();
    }
    if (!refiltered && sameNode && (!focused || FFocusedColumn == oldColumn)) return;
    if ((oldNode.Node && !sameNode) || (focused && oldColumn >= 0 && FFocusedColumn != oldColumn)) {
        if (OnCellExit) OnCellExit(this);
    }
    if (OnCellEnter) OnCellEnter(this);
}

void TQzCustomGrid::Regroup() {
    RememberFocus();
    RaiseMakeVisible();
    RaiseRegroup();
    Rebuild();
    if (!Rebuilding()) Invalidate();
}

void TQzCustomGrid::RecalcSummaries() {
    if (FGridUpdateCount > 0) {
        FSummariesDirty = true;
        return;
    }
    if (!GroupSummaryVisible() && !TotalSummaryVisible()) return;
    FSummariesDirty = false;
    CalcSummaries();
    InvalidateSummaries();
}

void TQzCustomGrid::CollectRecords(std::vector<TQzRecordBuffer>& list) {
    struct TCollecting {
        std::vector<TQzRecordBuffer>& List;
        void Under(const TQzCustomGridNode* node) {
            for (Integer i = 0; i < node->Count(); ++i) {
                const TQzCustomGridNode* child = node->Items(i);
                if (!child->IsGroupNode()) List.push_back(child->Record());
                Under(child);
            }
        }
    } collecting{list};
    collecting.Under(FRoot.get());
}
