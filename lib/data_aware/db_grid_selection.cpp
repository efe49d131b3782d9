// The data-aware grid's selection, incremental search, filter and ordering
// in direct mode: the selection is a list of bookmarks, and searching,
// filtering and ordering are work for the data set.
#include "lib/data_aware/db_grid.h"
#include "platform/controls/core/screen.h"
#include "platform/data/data_source.h"
#include "platform/data/fields.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"
#include "platform/rtl/unicode.h"

namespace {

// The screen shows the hourglass while the application reorders or filters.
class TDbGridBusyCursor {
public:
    TDbGridBusyCursor() { Screen->SetCursor(crHourGlass); }
    // The destructor puts the default cursor back on each way out, including an exception from an
    // application's handler.
    ~TDbGridBusyCursor() { Screen->SetCursor(crDefault); }
    // Copying is ruled out because the copy's destructor would drop the hourglass while the work
    // goes on.
    TDbGridBusyCursor(const TDbGridBusyCursor&) = delete;
    TDbGridBusyCursor& operator=(const TDbGridBusyCursor&) = delete;
};

}  // namespace

// ---- selection ----

void TQzDbGrid::ResetRangeSelection() {
    // Forgets where a range starts but leaves the bookmarks of the selected rows alone.
    // FPendingSelection is 0 for nothing pending, 1 for a new anchor and 2 for a range.
    FAnchorRow = -1;
    FAnchorOffset = -1;
    FPendingSelection = 0;
    FAnchorBookmark.clear();
}

bool TQzDbGrid::IsRowSelected(TQzCustomGridNode* node) {
    if (!Direct()) return TQzCustomGrid::IsRowSelected(node);
    if (!LinkUsable() || !Options().Contains(gopMultiSelect)) return false;
    // CurrentRowSelected() takes no row and asks about the current record, so the position tied to
    // node has to live until the answer is in.
    const TRecordPosition position(this, node);
    return FBookmarks->CurrentRowSelected();
}

void TQzDbGrid::SetRowSelected(TQzCustomGridNode* node, bool value) {
    if (!Direct()) {
        TQzCustomGrid::SetRowSelected(node, value);
        return;
    }
    if (!LinkUsable()) return;
    {
        // The inner block ends this position before DoSelectedRows() runs, so the notification
        // does not see the grid placed on node's record.
        const TRecordPosition position(this, node);
        FBookmarks->SetCurrentRowSelected(value);
    }
    DoSelectedRows();
}

Integer TQzDbGrid::GetSelectedCount() { return Direct() ? FBookmarks->Count() : TQzCustomGrid::GetSelectedCount(); }

void TQzDbGrid::ClearSelection() {
    if (!Direct()) {
        TQzCustomGrid::ClearSelection();
        return;
    }
    FBookmarks->Clear();
    SetSelectionSpan(0);
    DoSelectedRows();
}

// Selection works in two steps because the data set may not yet stand on the clicked row. This
// method notes the anchor or range as pending; it is completed here if the row is already active,
// otherwise by FocusedRowChanged() after the data set has moved.
void TQzDbGrid::SelectRow(TQzCustomGridNode* node, bool clearOthers, bool range) {
    if (!Direct()) {
        TQzCustomGrid::SelectRow(node, clearOthers, range);
        return;
    }
    if (!FDataLink->Active()) return;
    const bool noShift = Options().Contains(gopNoMultiSelectShift);
    const Integer row = node ? node->Index() : -1;
    if (!range || noShift) {
        FPendingSelection = 1;
        FAnchorRow = row;
        FAnchorOffset = 0;
        SetSelectionSpan(0);
        // Clearing comes before the toggle below: the clicked row is then unselected and so ends
        // up selected. Without clearOthers, a click on a selected row takes it out of the
        // selection.
        if (clearOthers) ClearSelection();
        if (!node) return;
        SetRowSelected(node, !IsRowSelected(node));
        SetSelectionSpan(-1);
        InvalidateRow(node);
        // The bookmark can be taken only while the data set stands on the clicked row. Otherwise
        // the pending 1 stays and CompletePendingSelection() stores the anchor later.
        if (FDataLink->ActiveRecord() == row) {
            FPendingSelection = 0;
            if (!noShift) FAnchorBookmark = GetDataSet()->Bookmark();
        }
        return;
    }
    FPendingSelection = 2;
    // After a scroll the anchor row followed its record; the clicked row is
    // moved by the same distance so that both count from the same origin.
    const Integer clicked = row + FAnchorOffset;
    // An anchor at row 2 and a click at row 5 give 1, the reverse gives -1, and a click on the
    // anchor itself gives 0.
    FPendingDirection = FAnchorRow == clicked ? 0 : FAnchorRow < clicked ? 1 : -1;
    FAnchorRow = row;
    FAnchorOffset = 0;
    if (FDataLink->ActiveRecord() == row) CompletePendingSelection();
}

void TQzDbGrid::CompletePendingSelection() {
    if (FPendingSelection == 0 || !LinkUsable()) return;
    const Integer pending = FPendingSelection;
    // Reset before the range is walked, so that a call made during the walk finds nothing pending
    // and does not toggle the rows twice.
    FPendingSelection = 0;
    if (Options().Contains(gopNoMultiSelectShift)) return;
    const String current = GetDataSet()->Bookmark();
    if (pending == 2) {
        // SelectRange() walks forward only, so for an upward range the clicked record becomes the
        // start and the anchor the end; the direction tells it which end is the anchor.
        if (FPendingDirection < 0) SelectRange(current, FAnchorBookmark, -1);
        else SelectRange(FAnchorBookmark, current, FPendingDirection);
    }
    // The clicked record becomes the anchor, so the next range goes on from here.
    FAnchorBookmark = current;
}

void TQzDbGrid::ToggleCurrent() {
    // Without gopMultiSelect the record counts as unselected, so the call below selects it each
    // time.
    const bool selected = Options().Contains(gopMultiSelect) && FBookmarks->CurrentRowSelected();
    FBookmarks->SetCurrentRowSelected(!selected);
    DoSelectedRows();
}

// Toggles the records between two bookmarks, leaves out the anchor, which its own click has
// already toggled, and returns the count with both ends. From anchor 3 down to 6 it toggles 4, 5
// and 6; from 6 up to 3 it toggles 3, 4 and 5. The count is 4 both times, and the span is 4 or -4.
// A bookmark that is no longer valid gives 0 and changes nothing.
Integer TQzDbGrid::SelectRange(const String& from, const String& to, Integer direction) {
    TDataSet* dataSet = GetDataSet();
    if (!FDataLink->Active() || !dataSet->BookmarkValid(from) || !dataSet->BookmarkValid(to)) return 0;
    Integer count = 0;
    {
        dataSet->DisableControls();
        const TScopeExit enable([dataSet] { dataSet->EnableControls(); });
        dataSet->GotoBookmark(from);
        bool equal = dataSet->CompareBookmarks(dataSet->Bookmark(), to) == 0;
        ++count;
        if (direction < 0 && !equal) ToggleCurrent();
        while (!equal && !dataSet->Eof()) {
            dataSet->Next();
            // Next() on the last record sets Eof() without moving, so going on would count and
            // toggle that record twice.
            if (dataSet->Eof()) break;
            equal = dataSet->CompareBookmarks(dataSet->Bookmark(), to) == 0;
            ++count;
            if (direction >= 0 || !equal) ToggleCurrent();
        }
        // An upward walk ends on the anchor, so the data set is put back on the clicked record.
        if (direction < 0) dataSet->GotoBookmark(from);
    }
    SetSelectionSpan(direction < 0 ? -count : count);
    return count;
}

void TQzDbGrid::DeleteSelectedRows() {
    if (!Direct()) {
        TQzCustomGrid::DeleteSelectedRows();
        return;
    }
    TDataSet* dataSet = GetDataSet();
    if (!dataSet) return;
    // A selected current record is about to be deleted, so no bookmark is kept and the closing
    // step goes to the first record instead.
    const String remembered = FBookmarks->CurrentRowSelected() ? String() : dataSet->Bookmark();
    dataSet->DisableControls();
    const TScopeExit back([dataSet, &remembered] {
        if (!remembered.empty() && dataSet->BookmarkValid(remembered)) dataSet->GotoBookmark(remembered);
        else dataSet->First();
        dataSet->EnableControls();
    });
    dataSet->First();
    while (!dataSet->Eof()) {
        // Next() is called only for records that stay: after Delete() the following record is
        // already the current one.
        if (!FBookmarks->CurrentRowSelected()) {
            dataSet->Next();
            continue;
        }
        // A bookmark left behind would count a record that no longer exists.
        FBookmarks->SetCurrentRowSelected(false);
        // If the delete fails, the record is selected again before the exception goes on. This
        // guard lives for one turn of the loop, so it runs while that record is still current,
        // ahead of the move back.
        const TScopeFail keepBookmark([this] { FBookmarks->SetCurrentRowSelected(true); });
        dataSet->Delete();
    }
    SetSelectionSpan(0);
}

// ---- incremental search ----

bool TQzDbGrid::IncrementalSearch(Integer mode) {
    if (!Direct()) return TQzCustomGrid::IncrementalSearch(mode);
    TDataSet* dataSet = GetDataSet();
    TQzDbGridColumn* column = GetFocusedColumn();
    if (!dataSet || !column || !column->Field()) return false;
    const String text = IncSearchText();
    bool found = false;
    // Locate() compares stored values, which serves a plain string column searched from the start.
    // Lookup columns, other types and the next and previous modes are scanned by the text the cell
    // shows.
    if (column->DataType() == dtyString && column->InplaceType() != gitLookup && mode == 0)
        found = dataSet->Locate(column->FieldName(), Variant(text), {loCaseInsensitive, loPartialKey});
    else found = ScanForText(column, text, mode);
    if (found) {
        // The typed case gives way to the record's, so that going on typing
        // compares with what the cell shows.
        String shown;
        column->FormatValue(column->Field()->AsVariant(), shown);
        // With "smi" typed and "Smith" shown, the search text becomes "Smi". The length is counted
        // in characters, not bytes, so a multibyte character is not cut.
        SetIncSearchText(CopyChars(shown, 0, Utf8CharCount(text)));
        ShowEditorAtFocus();
        SelectSearchText();
    }
    return found;
}

// Mode 0 tries the current record first, 1 starts at the next and 2 at the previous one, going
// backwards. One pass runs to the end of the data set, and a second starts from the other end. If
// both fail, the starting record is made current again.
bool TQzDbGrid::ScanForText(TQzDbGridColumn* column, const String& text, Integer mode) {
    TDataSet* dataSet = GetDataSet();
    TField* field = column->Field();
    const Integer length = Utf8CharCount(text);
    auto matches = [&] {
        String shown;
        column->FormatValue(field->AsVariant(), shown);
        return AnsiCompareText(text, CopyChars(shown, 0, length)) == 0;
    };
    const bool backwards = mode == 2;
    auto step = [&] { backwards ? dataSet->Prior() : dataSet->Next(); };
    auto atEnd = [&] { return backwards ? dataSet->Bof() : dataSet->Eof(); };
    const String start = dataSet->Bookmark();
    const String startText = field->AsString();
    // The second pass wraps round and ends on the record it started from.
    auto pass = [&](bool endsAtStart) {
        for (; !atEnd(); step()) {
            // The field text is compared first, which spares most records the bookmark comparison;
            // equal texts alone would not prove it is the same record.
            const bool isStart = endsAtStart && field->AsString() == startText &&
                                 dataSet->CompareBookmarks(dataSet->Bookmark(), start) == 0;
            // The match is tested before the stop, so the starting record itself can still be
            // found once the search has come round.
            if (matches()) return true;
            if (isStart) return false;
        }
        return false;
    };
    dataSet->DisableControls();
    const TScopeExit enable([dataSet] { dataSet->EnableControls(); });
    if (mode == 1) {
        dataSet->Next();
        if (dataSet->Eof()) dataSet->First();
    } else if (mode == 2) {
        dataSet->Prior();
        if (dataSet->Bof()) dataSet->Last();
    }
    bool found = pass(false);
    if (!found) {
        backwards ? dataSet->Last() : dataSet->First();
        found = pass(true);
    }
    if (!found) dataSet->GotoBookmark(start);
    return found;
}

// ---- filter ----

void TQzDbGrid::FilterRecords(std::vector<TQzRecordBuffer>& list, std::vector<TQzRecordBuffer>& rejected) {
    // In direct mode both lists stay as they are, because the data set has already left out the
    // records that do not match.
    if (!Direct()) TQzCustomGrid::FilterRecords(list, rejected);
}

void TQzDbGrid::ApplyFilter() {
    if (!Direct() || !LinkUsable()) {
        TQzCustomGrid::ApplyFilter();
        return;
    }
    ApplyFilterText(Trim(GetDataSetFilter()));
    DoFilterChanged();
}

void TQzDbGrid::ApplyFilterText(const String& text) {
    if (text == FLastFilter) return;
    FLastFilter = text;
    if (!LinkUsable()) return;
    TDataSet* dataSet = GetDataSet();
    if (OnFilterApply) {
        const TDbGridBusyCursor busy;
        {
            BeginGridUpdate();
            const TScopeExit end([this] { EndGridUpdate(); });
            dataSet->DisableControls();
            const TScopeExit enable([dataSet] { dataSet->EnableControls(); });
            OnFilterApply(this, text, !text.empty());
            // The handler may have reopened the data set or changed its fields, so the columns are
            // bound again while controls and grid are still held. The guards then release the
            // controls first and the grid second.
            BindColumnFields();
        }
        FitRows();
        return;
    }
    FRebuildOnDataChange = true;
    if (!text.empty()) {
        // Saved once, at the first filter text. A later text would otherwise save the combined
        // filter as the application's own, and the conditions would pile up.
        if (!FFilterSaved) {
            FSavedFilter = dataSet->Filter();
            FSavedFiltered = dataSet->Filtered();
            FFilterSaved = true;
        }
        // A saved filter "Age > 30" and the text "Size = 2" give "(Age > 30) AND (Size = 2)". The
        // brackets keep an OR in either part from reaching into the other.
        dataSet->SetFilter(FSavedFilter.empty() ? text : "(" + FSavedFilter + ") AND (" + text + ")");
        if (!dataSet->Filtered()) dataSet->SetFiltered(true);
        return;
    }
    if (dataSet->Filtered() != FSavedFiltered) dataSet->SetFiltered(FSavedFiltered);
    dataSet->SetFilter(FSavedFilter);
    // Checked again after SetFilter(), so the flag ends at its saved value even if setting the
    // text changed it.
    if (dataSet->Filtered() != FSavedFiltered) dataSet->SetFiltered(FSavedFiltered);
    FFilterSaved = false;
}

bool TQzDbGrid::DoFilterDialog(TQzCustomGridColumn* column) {
    if (!OnFilterDialog) return false;
    OnFilterDialog(this, static_cast<TQzDbGridColumn*>(column));
    return true;
}

void TQzDbGrid::DoFilterMask(TQzCustomGridColumn* column, const String& fieldName, TQzGridFilterOperator op,
                             String& valueText) {
    if (OnFilterMask) OnFilterMask(this, static_cast<TQzDbGridColumn*>(column), fieldName, op, valueText);
}

// ---- ordering ----

void TQzDbGrid::DoOrderChanged(Integer col) {
    TQzDbGridColumn* column = ColumnAt(col);
    if (!Direct()) {
        if (OnOrderChanged) OnOrderChanged(this, column);
        return;
    }
    if (!FDataLink->Active()) return;
    const TDbGridBusyCursor busy;
    BeginGridUpdate();
    // Guards end in reverse order: the data set's controls come back first, then the grid's update
    // closes, and the cursor changes last.
    const TScopeExit end([this] { EndGridUpdate(); });
    TDataSet* dataSet = GetDataSet();
    dataSet->DisableControls();
    const TScopeExit enable([dataSet] { dataSet->EnableControls(); });
    if (OnOrderChanged) OnOrderChanged(this, column);
    BindColumnFields();
}
