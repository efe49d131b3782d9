// The data-aware grid's moves and edits in direct mode: the rows are only a
// window, so every move, the vertical scroll bar and every edit go to the
// data set, and the window follows it.
#include <algorithm>

#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/message_boxes.h"
#include "platform/data/data_source.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/scroll_bars.h"

// ---- state ----

bool TQzDbGrid::IsDataActive() {
    // Outside direct mode the answer is true without asking a data set; in direct mode a missing
    // data set counts as inactive.
    if (!Direct()) return true;
    TDataSet* dataSet = GetDataSet();
    return dataSet && dataSet->Active();
}

// In direct mode 0 stands for both a missing and a closed data set. States other than edit and
// insert fall to the default and read as browsing.
Byte TQzDbGrid::GetState() {
    if (!Direct()) return TQzCustomGrid::GetState();
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return 0;
    switch (dataSet->State()) {
        case dsInactive: return 0;
        case dsEdit: return gesEdit;
        case dsInsert: return gesInsert;
        default: return gesBrowse;
    }
}

bool TQzDbGrid::IsEditing() { return Direct() ? FDataLink->Editing() : TQzCustomGrid::IsEditing(); }

bool TQzDbGrid::IsEditMode() { return TQzCustomGrid::IsEditMode() || (Direct() && FDataLink->Editing()); }

// LinkUsable() comes before the data set and data source are dereferenced, so keep it first. With
// AutoEdit off, the grid accepts edits only once the link is already in edit state.
bool TQzDbGrid::CanEdit() {
    if (!TQzCustomGrid::CanEdit()) return false;
    if (!Direct()) return true;
    TDataSet* dataSet = GetDataSet();
    return LinkUsable() && dataSet->CanModify() && (GetDataSource()->AutoEdit() || FDataLink->Editing());
}

// ---- edits ----

void TQzDbGrid::StartEditing(TQzCustomGridColumn* column) {
    TQzCustomGrid::StartEditing(column);
    if (!Direct()) return;
    FDataLink->Edit();
    FDataLink->MarkModified();
}

void TQzDbGrid::InternalEdit() {
    TQzCustomGrid::InternalEdit();
    // While FFocusingActive is set, this method, CheckBrowseMode() and FocusedRowChanged() leave
    // the data set alone, so a focus change made under that flag neither opens, closes nor moves a
    // record.
    if (Direct() && !FFocusingActive && LinkUsable()) GetDataSet()->Edit();
}

void TQzDbGrid::CheckBrowseMode() {
    TQzCustomGrid::CheckBrowseMode();
    if (Direct() && !FFocusingActive && LinkUsable()) GetDataSet()->CheckBrowseMode();
}

void TQzDbGrid::EscapeCancel() {
    if (!Direct()) {
        TQzCustomGrid::EscapeCancel();
        return;
    }
    if (!Options().Contains(gopEscapeCancel)) return;
    TDataSet* dataSet = GetDataSet();
    // The question below is asked only when a changed record would be lost. An untouched edit or
    // insert is dropped without asking, and any answer but bkiOK leaves the edit as it was.
    const bool modifiedEdit =
        LinkUsable() && (dataSet->State() == dsEdit || dataSet->State() == dsInsert) && dataSet->Modified();
    if (modifiedEdit && Options().Contains(gopConfirmCancel) && GetCanEdit()) {
        if (StyledMessageBoxId(3, "System", 86, {bkiOK, bkiCancel}, bkiOK) != bkiOK) return;
    }
    FDataLink->Reset();
}

void TQzDbGrid::DoExit() {
    if (Direct() && FDataLink->Active()) {
        // Runs only when the block is left by an exception, such as one raised while the record is
        // updated: focus returns to the grid and the base DoExit() is not reached.
        TScopeFail takeFocusBack([this] { SetFocus(); });
        TDataSet* dataSet = GetDataSet();
        // A new row is thrown away only if neither the data set nor the link holds a change.
        // Otherwise UpdateRecord() hands the pending text to the record, which is not posted here.
        if (Options().Contains(gopCancelOnExit) && dataSet->State() == dsInsert && !dataSet->Modified() &&
            !FDataLink->Modified())
            dataSet->Cancel();
        else FDataLink->UpdateRecord();
    }
    TQzCustomGrid::DoExit();
}

// ---- moves ----

bool TQzDbGrid::MoveUp() {
    if (!Direct()) return TQzCustomGrid::MoveUp();
    TDataSet* dataSet = GetDataSet();
    if (!FDataLink->Active() || !dataSet) return false;
    // Declared before the first move so that an incremental search ends on each way out below,
    // exceptions included.
    const TScopeExit endSearch([this] {
        if (IncSearching()) CloseEditor();
    });
    const TDataSetState state = dataSet->State();
    if (state == dsEdit || state == dsInsert) {
        // A changed record is posted before the move. An untouched row appended at the end needs
        // Cancel() alone, since that lands on the last record, the one above it; a further Prior()
        // would skip a record. An untouched row inserted elsewhere falls back to the record it was
        // opened on, so Prior() is still needed.
        if (dataSet->Modified()) {
            dataSet->Post();
            dataSet->Prior();
        } else if (dataSet->Eof()) {
            dataSet->Cancel();
        } else {
            dataSet->Cancel();
            dataSet->Prior();
        }
    } else {
        dataSet->Prior();
    }
    // Bof() turns true when Prior() finds no earlier record, so false means the move hit the
    // beginning, not that the first record was reached.
    return !dataSet->Bof();
}

bool TQzDbGrid::MoveDown() {
    if (!Direct()) return TQzCustomGrid::MoveDown();
    TDataSet* dataSet = GetDataSet();
    if (!FDataLink->Active() || !dataSet) return false;
    const TScopeExit endSearch([this] {
        if (IncSearching()) CloseEditor();
    });
    const TDataSetState state = dataSet->State();
    const bool editing = state == dsEdit || state == dsInsert;
    // Cancelling an untouched row inserted between records already lands on the record below it,
    // so no Next() follows. An untouched row appended at the end matches neither branch, which
    // keeps repeated moves from piling up blank rows.
    if (state == dsInsert && !dataSet->Modified() && !dataSet->Eof()) {
        dataSet->Cancel();
    } else if (dataSet->Modified() || !editing) {
        // Next() posts a changed record by itself before it moves. Eof() is true afterwards only
        // if there was no further record, and only then is a row appended.
        dataSet->Next();
        if (Options().Contains(gopCanAppend) && dataSet->Eof() && GetCanEdit()) dataSet->Append();
    }
    return !dataSet->Eof();
}

bool TQzDbGrid::MoveRight() {
    // The base class handles the move as long as another column follows the focused one. The rest
    // of the method deals with leaving the last column.
    if (!Direct() || FocusNextColumn(FocusedColumnIndex(), false)) return TQzCustomGrid::MoveRight();
    TDataSet* dataSet = GetDataSet();
    if (!FDataLink->Active() || !dataSet) return false;
    const TDataSetState state = dataSet->State();
    // Leaving the last column of a changed record goes on to the next record, or to a new one at
    // the end. In other cases the focus wraps round within the same record.
    if (Options().Contains(gopCanAppend) && (state == dsEdit || state == dsInsert) && dataSet->Modified()) {
        dataSet->Next();
        if (dataSet->Eof()) dataSet->Append();
    }
    // Searching from -1 starts in front of column 0, so the focus lands on the first column that
    // can take it.
    FocusNextColumn(-1, true);
    return false;
}

bool TQzDbGrid::MoveLeft() {
    if (Direct() && !FocusPriorColumn(FocusedColumnIndex(), false)) return false;
    return TQzCustomGrid::MoveLeft();
}

void TQzDbGrid::MovePageDown() {
    if (!Direct()) {
        TQzCustomGrid::MovePageDown();
        return;
    }
    // MoveBy() stops at the ends of the data set, so a remainder shorter than a page needs no
    // check.
    if (LinkUsable()) GetDataSet()->MoveBy(GetVisibleRowCount());
}

void TQzDbGrid::MovePageUp() {
    if (!Direct()) {
        TQzCustomGrid::MovePageUp();
        return;
    }
    if (LinkUsable()) GetDataSet()->MoveBy(-GetVisibleRowCount());
}

void TQzDbGrid::FocusedRowChanged() {
    if (!Direct() || !LinkUsable() || FFocusingActive) return;
    // The distance is counted in window rows: with row 5 focused while record 2 is active, the
    // data set moves by 3. The pending selection is completed after the move because it takes the
    // bookmark of the record then current.
    GetDataSet()->MoveBy(FocusedRowIndex() - FDataLink->ActiveRecord());
    CompletePendingSelection();
}

// ---- the vertical scroll bar ----

void TQzDbGrid::UpdateScrollBars() {
    if (!Direct()) {
        TQzCustomGrid::UpdateScrollBars();
        return;
    }
    // Both bars settle before the frame shows them: once a move, not once a bar.
    Bars()->BeginUpdate();
    const TScopeExit done([this] { Bars()->EndUpdate(); });
    UpdateHorzScrollBar();
    UpdateDirectVertScrollBar();
}

void TQzDbGrid::UpdateDirectVertScrollBar() {
    TQzScrollBar* bar = VertScrollBar();
    TDataSet* dataSet = GetDataSet();
    if (!LinkUsable() || !HandleAllocated()) {
        // Nothing to scroll and no place on it: no range either.
        if (bar->Range() == 0 && bar->Page() == 0 && bar->Position() == 0) return;
        bar->SetParams(0, 0, 0, 0);
        bar->SetAutoRange(0);
        return;
    }
    bar->SetIncrement(1);
    bar->SetTracking(Options().Contains(gopTracking));
    const bool sequenced = IsSequencedDataSet();
    // The count is retaken here only when the data set has switched between sequenced and not,
    // since counting on each update could be slow.
    if (FSequencedCountedAs != sequenced) TakeSequencedCount();
    if (!sequenced) {
        // A data set that cannot count its records only tells whether it
        // stands at its beginning, at its end or between, however few it holds.
        const Integer position = dataSet->Bof() ? 0 : dataSet->Eof() ? 4 : 2;
        bar->SetParams(0, 4, 0, position);
        return;
    }
    const Integer page = GetVisibleRowCount();
    // With every record shown there is nothing to scroll to: a window the
    // data link could not fill holds them all, and the count says so even
    // when they fill it exactly (a record being inserted counts).
    const Integer inserting = dataSet->State() == dsInsert ? 1 : 0;
    if (FDataLink->RecordCount() < page || FSequencedCount + inserting <= page) {
        bar->SetParams(0, 0, 0, 0);
        return;
    }
    // A record being inserted has no number yet, so the bar keeps its position until the insert
    // ends.
    Integer position = bar->Position();
    if (dataSet->State() != dsInsert) position = std::max<Integer>(dataSet->RecNo() - 1, 0);
    // Windows lets the thumb reach the maximum less page plus one. With 10 rows and 100 records
    // the maximum is 108 and the last position 99, the zero-based place of record 100.
    bar->SetParams(0, page + FSequencedCount - 2, page, position);
}

void TQzDbGrid::ScrollContent(bool vertical, Integer oldPos, Integer newPos) {
    // The vertical position stands for a record or one of five marks, not for an offset of drawn
    // rows, so there is nothing to shift by.
    if (Direct() && vertical) return;
    TQzCustomGrid::ScrollContent(vertical, oldPos, newPos);
}

void TQzDbGrid::ScrollToPosition(Integer position) {
    TDataSet* dataSet = GetDataSet();
    if (IsSequencedDataSet()) {
        // A record number past the end would walk the whole cursor.
        TakeSequencedCount(true);
        if (position <= 0) dataSet->First();
        else if (position >= FSequencedCount - 1) dataSet->Last();
        else dataSet->SetRecNo(position + 1);
        return;
    }
    // Position 2 is the resting place between the ends and moves nothing.
    switch (position) {
        case 0: dataSet->First(); break;
        case 1: dataSet->MoveBy(-GetVisibleRowCount()); break;
        case 3: dataSet->MoveBy(GetVisibleRowCount()); break;
        case 4: dataSet->Last(); break;
        default: break;
    }
}

bool TQzDbGrid::DoScroll(TScrollBarKind kind, Integer scrollCode, Integer trackPos) {
    if (!Direct()) return TQzCustomGrid::DoScroll(kind, scrollCode, trackPos);
    if (!Designing() && !IsDropDown() && CanFocus() && !Focused()) SetFocus();
    if (kind != sbVertical) return false;
    // The vertical bar's message still counts as handled when there are no records to move
    // through.
    if (!LinkUsable()) return true;
    TDataSet* dataSet = GetDataSet();
    const Integer active = FDataLink->ActiveRecord();
    switch (scrollCode) {
        // The move is measured from the active row to just outside the window, so one click
        // scrolls one row wherever the active row is. With 10 records shown and row 3 active, line
        // up moves by -4 and line down by 7.
        case SB_LINEUP: dataSet->MoveBy(-active - 1); break;
        case SB_LINEDOWN: dataSet->MoveBy(FDataLink->RecordCount() - active); break;
        case SB_PAGEUP: dataSet->MoveBy(-GetVisibleRowCount()); break;
        case SB_PAGEDOWN: dataSet->MoveBy(GetVisibleRowCount()); break;
        case SB_THUMBPOSITION:
            FTracking = false;
            ScrollToPosition(trackPos);
            break;
        case SB_THUMBTRACK:
            if (VertScrollBar()->Tracking()) {
                FTracking = true;
                // An unsequenced data set waits for the thumb's release: its positions 1 and 3 are
                // page steps, and following the drag would page again with each message.
                if (IsSequencedDataSet()) ScrollToPosition(trackPos);
            }
            break;
        case SB_TOP: dataSet->First(); break;
        case SB_BOTTOM: dataSet->Last(); break;
        default: break;
    }
    return true;
}
