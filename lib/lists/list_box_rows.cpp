// The shown rows of the list box: the Visible items that pass the filter,
// in collection order or sorted by description, kept in step with the
// collection one change at a time.
#include <algorithm>

#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/lists/list_box.h"
#include "platform/rtl/text.h"

namespace {

// Ignores case, and equal descriptions count as neither before the other, as the sort requires.
bool DescriptionBefore(const TQzListBoxItem* a, const TQzListBoxItem* b) {
    return AnsiCompareText(a->Description(), b->Description()) < 0;
}

}  // namespace

// A hidden item never passes; otherwise the description must begin with the filter, ignoring case.
// The filter "ar" lets "Arial" through but not "Bar", and a description shorter than the filter
// fails.
bool TQzCustomListBox::PassesFilter(const TQzStateItem* item) const {
    if (!item->Visible()) return false;
    if (FFilterText.empty()) return true;
    const String description = AnsiUpperCase(item->Description());
    const String filter = AnsiUpperCase(FFilterText);
    return description.compare(0, filter.size(), filter) == 0;
}

void TQzCustomListBox::Rebuild() {
    FShown.clear();
    for (Integer i = 0; i < FItems->Count(); ++i) {
        auto* item = static_cast<TQzListBoxItem*>(FItems->Items(i));
        if (PassesFilter(item)) FShown.push_back(item);
    }
    // The stable sort keeps items with equal descriptions in collection order.
    if (FSorted) std::stable_sort(FShown.begin(), FShown.end(), DescriptionBefore);
    // The index is only clamped: 7 becomes 4 when five rows remain and -1 when none do. It stays a
    // position, so it may now mean another item.
    if (FItemIndex >= Count()) FItemIndex = Count() - 1;
    if (FAnchor >= Count()) FAnchor = -1;
    Relayout();
    InvalidateAll();
}

void TQzCustomListBox::SetFilterText(const String& value) {
    if (value == FFilterText) return;
    FFilterText = value;
    // During an update the text is only stored and the rows stay as they are.
    if (!IsUpdating()) Rebuild();
}

// Compares pointers without reading the item, which is why it can be used for one that is being
// destroyed. The result is -1 for an item that is not shown.
Integer TQzCustomListBox::RowOf(const TQzCollectionItem* item) const {
    const auto found = std::find(FShown.begin(), FShown.end(), item);
    return found == FShown.end() ? -1 : Integer(found - FShown.begin());
}

// Finds the first row that sorts after the description, so a new item lands behind its equals: "C"
// among A, C, C, E gives 3. The skipped row still counts in the result: for row 0 of A, C, E
// renamed to D it is 2.
Integer TQzCustomListBox::SortedPosition(const String& description, Integer skip) {
    for (Integer row = 0; row < Count(); ++row)
        if (row != skip && AnsiCompareText(ShownItem(row)->Description(), description) > 0) return row;
    return Count();
}

Integer TQzCustomListBox::InsertPosition(const TQzListBoxItem* item) {
    if (FSorted) return SortedPosition(item->Description(), -1);
    // Walks back to the nearest earlier item that is shown and goes right behind it. If item 1 is
    // hidden and item 0 is in row 0, item 2 gets row 1; with no shown predecessor it gets row 0.
    for (Integer i = item->Index() - 1; i >= 0; --i) {
        const Integer row = RowOf(FItems->Items(i));
        if (row >= 0) return row + 1;
    }
    return 0;
}

void TQzCustomListBox::ItemsChanged(Integer kind, TQzCollectionItem* item) {
    if (!Owner() && !Parent()) return;
    if (IsUpdating()) return;
    // An item being destroyed is no list box item any more: only its row is looked for.
    if (kind == qckItemDestroying) {
        const Integer row = RowOf(item);
        if (row >= 0) DropRow(row);
        else RefreshValue(true);
        return;
    }
    HandleItemChange(kind, static_cast<TQzListBoxItem*>(item));
}

// A row that leaves the list, whether its item goes, hides or stops passing
// the filter, takes the value with it: the next row becomes the chosen one.
void TQzCustomListBox::DropRow(Integer row) {
    // The row has to go first, because the refresh reads the value of whatever row is current
    // afterwards.
    DeleteRow(row);
    RefreshValue(true);
}

void TQzCustomListBox::HandleItemChange(Integer kind, TQzListBoxItem* item) {
    // Some changes may come without an item; they count as having no row.
    const Integer row = item ? RowOf(item) : -1;
    switch (kind) {
        case qckItemInserted:
        case qckItemAdded:
            // The row test prevents an item that is already shown from being entered twice.
            if (PassesFilter(item) && row < 0)
                InsertRow(kind == qckItemAdded ? (FSorted ? SortedPosition(item->Description(), -1) : Count())
                                               : InsertPosition(item),
                          item);
            RefreshValue(FAdjustValue);
            return;
        case qckDescriptionChanged:
            if (row >= 0) {
                if (FSorted) MoveRow(row, SortedPosition(item->Description(), row));
                else RemeasureRow(row);
            }
            RefreshValue(FAdjustValue);
            return;
        case qckStateChanged:
            if (FModeSelection == lmsNormal || row < 0) return;
            // The joint value is built anew from all shown states before this one item is
            // validated.
            ApplyMultiValue(CurrentMultiValue(), row);
            InvalidateRow(row);
            return;
        case qckEnabledChanged:
        case qckImageChanged:
            if (row >= 0) InvalidateRow(row);
            return;
        case qckIndexChanged:
            if (row >= 0) {
                // The new row is the number of passing items before the item: at index 3 with one
                // of the three earlier ones hidden, it is 2.
                Integer rank = 0;
                for (Integer i = 0; i < item->Index(); ++i)
                    if (PassesFilter(FItems->Items(i))) ++rank;
                // Remembered as an item, not as a row, since deleting and inserting shift the
                // positions.
                TQzListBoxItem* current = FItemIndex >= 0 ? ShownItem(FItemIndex) : nullptr;
                DeleteRow(row);
                InsertRow(std::min(rank, Count()), item);
                if (current) SetCurrentRow(RowOf(current), true);
            }
            RefreshValue(FAdjustValue);
            return;
        case qckVisibleChanged:
            if (PassesFilter(item)) {
                if (row < 0) InsertRow(InsertPosition(item), item);
            } else if (row >= 0) {
                DropRow(row);
            }
            RefreshValue(FAdjustValue);
            return;
        case qckValueChanged:
            if (PassesFilter(item)) {
                if (row < 0) InsertRow(InsertPosition(item), item);
                // An item whose new value matches the present value of the list becomes the
                // current row.
                if (!VarIsNull(FValue) && TextEquals(item->Value(), VarToStr(FValue))) SetCurrentRow(RowOf(item), true);
            } else if (row >= 0) {
                DropRow(row);
            }
            RefreshValue(FAdjustValue);
            return;
        default:
            // Any other kind of change starts over from the whole collection.
            Rebuild();
            if (SingleValued()) RefreshValue(FAdjustValue);
            else ApplyMultiValue(CurrentMultiValue(), -1);
            InvalidateAll();
            return;
    }
}
