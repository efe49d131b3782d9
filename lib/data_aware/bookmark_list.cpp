/*
 * Keeps the selected rows of a grid as a list of bookmarks, sorted by the data set's own
 * comparison. Find does the binary search on which both the selection test and the toggle depend,
 * and remembers its last answer, so a change to the list has to drop that answer. A change of the
 * link's state empties the list, so bookmarks do not carry over from one opening of the data set
 * to the next.
 */
#include "lib/data_aware/bookmark_list.h"

#include "lib/data_aware/db_grid.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/data/data_source.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS_EX(TQzBookmarkList, nullptr, nullptr)

TDataSet* TQzBookmarkList::DataSet() const { return FGrid->GetDataSet(); }

void TQzBookmarkList::ResetCache() {
    FCacheItem.clear();
    FCacheIndex = -1;
}

String TQzBookmarkList::CurrentRow() const {
    if (!FLinkActive) RaiseError(FGrid->Name(), "Cannot perform this operation on a closed dataset");
    return DataSet()->Bookmark();
}

void TQzBookmarkList::LinkActive(bool value) {
    Clear();
    FLinkActive = value;
}

bool TQzBookmarkList::Find(const String& item, Integer& index) {
    // A miss is remembered too, with the place where the item would go. An index of -1 marks an
    // empty cache.
    if (item == FCacheItem && FCacheIndex >= 0) {
        index = FCacheIndex;
        return FCacheFound;
    }
    TDataSet* dataSet = DataSet();
    Integer low = 0;
    Integer high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const Integer middle = (low + high) / 2;
        const Integer comparison = dataSet->CompareBookmarks(FList[static_cast<size_t>(middle)], item);
        if (comparison < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (comparison == 0) {
                found = true;
                // With high already at middle - 1, this ends the loop. Four entries and the item
                // at 2: middle 1 compares lower, low becomes 2, middle 2 matches, high becomes 1,
                // and the index is 2.
                low = middle;
            }
        }
    }
    index = low;
    FCacheItem = item;
    FCacheIndex = low;
    FCacheFound = found;
    return found;
}

bool TQzBookmarkList::CurrentRowSelected() {
    const String current = CurrentRow();
    Integer index = 0;
    return !current.empty() && Find(current, index);
}

void TQzBookmarkList::SetCurrentRowSelected(bool value) {
    const String current = CurrentRow();
    Integer index = 0;
    // Find also leaves in index the exact place for the insert or erase, which is what keeps the
    // list sorted.
    if (current.empty() || Find(current, index) == value) return;
    if (value) FList.insert(FList.begin() + index, current);
    else FList.erase(FList.begin() + index);
    ResetCache();
    // A grid still building its rows has none to repaint.
    if (TQzCustomGridNode* focused = FGrid->FocusedNode()) FGrid->InvalidateRow(focused);
}

void TQzBookmarkList::Clear() {
    // Leaving the cache alone is right here: for an empty list the remembered answer is still "not
    // found, place 0".
    if (FList.empty()) return;
    FList.clear();
    ResetCache();
    FGrid->Invalidate();
}

void TQzBookmarkList::SelectAll() {
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) return;
    Clear();
    const String current = dataSet->Bookmark();
    {
        dataSet->DisableControls();
        // Turns the controls back on even when a step of the loop raises.
        const TScopeExit enable([dataSet] { dataSet->EnableControls(); });
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) SetCurrentRowSelected(true);
    }
    if (!current.empty()) dataSet->GotoBookmark(current);
}
