/*
 * Serves the base dataset from a vector of rows through one cursor, FCursor, which ranges from -1
 * (before the first row) to the row count (after the last). GetRecord moves it and copies a row
 * into the buffer with its id as bookmark; jumps, comparisons and record numbers turn a bookmark
 * back into a position through PositionOf. Posts and deletes change the rows at the cursor.
 */
#include "tests/support/memory_dataset.h"

#include <algorithm>

#include "platform/rtl/conversions.h"

QZ_DEFINE_CLASS(TMemoryDataSet)

Variant TMemoryDataSet::Stored(size_t row, const String& column) const {
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Name == column) return FRows.at(row).Values.at(i);
    return Unassigned();
}

void TMemoryDataSet::InternalInitFieldDefs() {
    ++FInitFieldDefsCalls;
    FieldDefs().Clear();
    for (const TColumn& column : FColumns) FieldDefs().Add(column.Name, column.Type, column.Size, column.Required);
}

void TMemoryDataSet::InternalOpen() {
    InternalInitFieldDefs();
    // Rows added with fewer values than columns are padded with empty ones, so a lookup by column
    // index stays in range.
    for (TRow& row : FRows) row.Values.resize(FColumns.size());
    FCursor = -1;
    FOpen = true;
}

TGetResult TMemoryDataSet::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool) {
    const Integer count = static_cast<Integer>(FRows.size());
    switch (mode) {
        case gmNext:
            if (FCursor >= count - 1) {
                // Resting one past the end lets a following gmPrior return the last row: with 3
                // rows, 3 steps back to 2.
                FCursor = count;
                return grEOF;
            }
            ++FCursor;
            break;
        case gmPrior:
            if (FCursor <= 0) {
                FCursor = -1;
                return grBOF;
            }
            --FCursor;
            break;
        case gmCurrent:
            if (FCursor < 0 || FCursor >= count) return grError;
            break;
    }
    const TRow& row = FRows[FCursor];
    for (size_t i = 0; i < row.Values.size(); ++i) buffer.Values[i] = row.Values[i];
    buffer.Bookmark = IntToStr(row.Id);
    return grOK;
}

Integer TMemoryDataSet::PositionOf(const TBookmarkStr& bookmark) const {
    Int64 id = 0;
    if (!TryStrToInt64(bookmark, id)) return -1;
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Id == id) return static_cast<Integer>(i);
    return -1;
}

void TMemoryDataSet::InternalGotoBookmark(const TBookmarkStr& bookmark) {
    const Integer position = PositionOf(bookmark);
    if (position < 0) DatabaseError(SRecordNotFound, this);
    FCursor = position;
}

Integer TMemoryDataSet::InternalCompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const {
    // Positions decide, not ids: a row inserted between ids 1 and 2 gets id 3 yet sorts before 2.
    return PositionOf(a) - PositionOf(b);
}

void TMemoryDataSet::InternalPost() {
    if (FFailPosts > 0) {
        --FFailPosts;
        throw EDatabaseError("Key violation");
    }
    std::vector<Variant> values(ActiveBuffer().Values.begin(), ActiveBuffer().Values.begin() + FColumns.size());
    if (State() == dsInsert) {
        // The new row goes before the one at the cursor; -1 becomes 0, and the row count appends.
        FCursor = std::clamp<Integer>(FCursor, 0, static_cast<Integer>(FRows.size()));
        FRows.insert(FRows.begin() + FCursor, TRow{++FLastId, std::move(values)});
    } else {
        FRows[FCursor].Values = std::move(values);
    }
}

// FCursor then stands at the row that followed, or at the row count if the last was deleted.
void TMemoryDataSet::InternalDelete() { FRows.erase(FRows.begin() + FCursor); }

Integer TMemoryDataSet::GetRecNo() const {
    if (!FSequenced) return -1;
    // A bookmark that matches no row gives -1 + 1 = 0.
    return PositionOf(ActiveBuffer().Bookmark) + 1;
}

bool TMemoryDataSet::InternalGotoRecNo(Integer value) {
    if (!FSequenced) return false;
    FCursor = std::clamp<Integer>(value - 1, 0, static_cast<Integer>(FRows.size()) - 1);
    return true;
}
