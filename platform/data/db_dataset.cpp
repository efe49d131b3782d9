#include "platform/data/db_dataset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/classes/properties.h"
#include "platform/data/database.h"
#include "platform/data/engine_errors.h"
#include "platform/data/field_defs.h"
#include "platform/data/keyset_order.h"
#include "platform/data/session.h"
#include "platform/data/spare_buffers.h"
#include "platform/data/storage.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TDataSetUpdateObject)
QZ_PUBLISHED(TDBDataSet, TDataSet) {
    prop("CachedUpdates", &T::CachedUpdates, &T::SetCachedUpdates).def(false);
    prop("DatabaseName", &T::DatabaseName, &T::SetDatabaseName).def("");
    prop("SessionName", &T::SessionName, &T::SetSessionName).def("");
    prop("UpdateObject", &T::UpdateObject, &T::SetUpdateObject);
    prop("OnUpdateError", &T::OnUpdateError);
    prop("OnUpdateRecord", &T::OnUpdateRecord);
}

namespace {

// A handler that keeps answering "retry" gets this many tries.
constexpr int MaxApplyAttempts = 100;

// A paging cursor's window: the rows one read gives, the rows of the last
// window a walk onto the next keeps (more than a grid shows, so the records
// on screen stay in the window), and the most rows posts may add to it.
// A smaller window keeps at most half of itself, so that a walk still moves on.
constexpr Integer WindowRows = 500;
constexpr Integer WindowOverlap = 60;
// The number of the end while rows are numbered back from it: past any
// count the rows walked back from it can reach.
constexpr Integer EndOrigin = std::numeric_limits<Integer>::max() / 2;

// A row's bookmark is its id's bytes; written in place, a buffer's bookmark
// keeps its memory from record to record.
void WriteBookmark(TBookmarkStr& bookmark, Int64 id) {
    if (bookmark.size() == sizeof id) std::memcpy(bookmark.data(), &id, sizeof id);
    else bookmark.assign(reinterpret_cast<const char*>(&id), sizeof id);
}

// `from` given to `to`; a number, a date or Null is set in place without
// the general assignment (a post copies every value of its record).
void CopyValue(Variant& to, const Variant& from) {
    const TVarType type = from.VType();
    switch (type) {
        case varNull:
        case varEmpty: to.SetOrdinal(type, 0); return;
        case varInteger:
        case varInt64: to.SetOrdinal(type, from.AsInt64()); return;
        case varDouble: to.SetFloat(type, from.AsDouble()); return;
        case varDate: to.SetFloat(type, from.AsDateTime()); return;
        default: to = from; return;
    }
}

Int64 DecodeBookmark(const TBookmarkStr& bookmark) {
    Int64 id = 0;
    if (bookmark.size() == sizeof id) std::memcpy(&id, bookmark.data(), sizeof id);
    return id;
}

}  // namespace

// ---- TDataSetUpdateObject ----

TDataSetUpdateObject::TDataSetUpdateObject(TComponent* owner) : TComponent(owner) {}

TDataSetUpdateObject::~TDataSetUpdateObject() {
    Destroying();
    SetDataSet(nullptr);
}

void TDataSetUpdateObject::SetDataSet(TDBDataSet* value) {
    if (value == FDataSet) return;
    TDBDataSet* old = FDataSet;
    FDataSet = nullptr;
    if (old && old->UpdateObject() == this) old->SetUpdateObject(nullptr);
    FDataSet = value;
    if (value) {
        value->FreeNotification(this);
        if (value->UpdateObject() != this) value->SetUpdateObject(this);
    }
}

void TDataSetUpdateObject::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

// ---- TDBDataSet ----

TDBDataSet::TDBDataSet(TComponent* owner) : TDataSet(owner) {}

TDBDataSet::~TDBDataSet() {
    Destroying();
    Close();
    SetUpdateObject(nullptr);
}

void TDBDataSet::SetDatabaseName(const String& value) {
    if (value == FDatabaseName) return;
    CheckInactive();
    FDatabaseName = value;
}

void TDBDataSet::SetSessionName(const String& value) {
    if (value == FSessionName) return;
    CheckInactive();
    FSessionName = value;
}

TSession* TDBDataSet::DBSession() const { return FindSession(FSessionName); }

TStorageDatabase& TDBDataSet::Storage() const {
    if (!FDatabase) DatabaseError(SDataSetClosed, this);
    return FDatabase->Storage();
}

void TDBDataSet::AcquireDatabase() {
    if (FDatabaseUse > 0) {
        ++FDatabaseUse;
        return;
    }
    TSession* session = DBSession();
    if (!session) DatabaseErrorFmt("Session '%s' not found", {FSessionName}, this);
    FDatabase = session->OpenDatabase(FDatabaseName);
    FDatabaseUse = 1;
}

void TDBDataSet::ReleaseDatabase() {
    if (FDatabaseUse == 0 || --FDatabaseUse > 0) return;
    TDatabase* database = FDatabase;
    FDatabase = nullptr;
    if (TSession* session = database->Session()) session->CloseDatabase(database);
}

void TDBDataSet::FlushBuffers() {
    CheckActive();
    TStorageDatabase& storage = Storage();
    if (!storage.InTransaction()) storage.Checkpoint();
}

// ---- opening ----

void TDBDataSet::InternalOpen() {
    AcquireDatabase();
    TScopeFail undo([&] {
        FCursorOpen = false;
        if (FDatabase) FDatabase->RemoveDataSet(this);
        CloseSource();
        ClearWriteTable();
        ReleaseDatabase();
    });
    OpenSource();
    FDatabase->AddDataSet(this);
    FCursorOpen = true;
    ReloadRows(0);
}

void TDBDataSet::InternalClose() {
    FCursorOpen = false;
    CloseSource();
    ClearWriteTable();
    TSpareBuffers<Int64>::Give(FRows);
    FKeptRows.Reset(0);
    FNextRows = {};
    FNextKeptRows.Reset(0);
    FStepFrom.clear();
    RowsChanged();
    FCursor = -1;
    FPaged = false;
    FWindowStart = 0;
    FRowCount = 0;
    FRowEstimate = -1;
    FLastPlaced = {};
    FCache.clear();
    FCacheIndex.clear();
    FApplyNew.reset();
    FApplyOld.reset();
    SetBrowseBufferReplaced(false);
    if (FDatabase) FDatabase->RemoveDataSet(this);
    ReleaseDatabase();
}

void TDBDataSet::SetWriteTable(const String& table, std::vector<String> columns) {
    ClearWriteTable();
    FWriteTable = table;
    FWriteColumns = std::move(columns);
}

void TDBDataSet::ClearWriteTable() {
    FWriteTable.clear();
    FWriteColumns.clear();
    FWriteSlots.clear();
    FWritesAutoInc = false;
    FInsertStatement.reset();
    FUpdateStatement.reset();
    FDeleteStatement.reset();
    FCheckStatement.reset();
}

// ---- rows ----

Int64 TDBDataSet::RowIdOf(const TRecordBuffer& buffer) { return DecodeBookmark(buffer.Bookmark); }
TBookmarkStr TDBDataSet::BookmarkOf(Int64 id) {
    TBookmarkStr bookmark;
    WriteBookmark(bookmark, id);
    return bookmark;
}

void TDBDataSet::ReloadRows(Int64 keepId) {
    FPaged = PagesRows() && !FCachedUpdates && FCache.empty();
    if (FPaged) {
        RereadSource();
        ClearWindow();
        FValuesChanges = Storage().TotalChanges();
        ForgetRowCount();
        FCursor = -1;
        if (keepId != 0) MoveToRow(keepId);
        return;
    }
    FWindowStart = 0;
    std::vector<Int64> ids = TSpareBuffers<Int64>::Take();
    FKeptRows.Reset(static_cast<size_t>(FieldDefs().Count()));
    LoadRowIds(ids, FKeptRows);
    if (!FCache.empty()) {
        // Cached changes reorder the list; its rows are read as they are shown.
        FKeptRows.Truncate(0);
        std::erase_if(ids, [&](Int64 id) {
            const TCachedChange* c = FindChange(id);
            return c && (c->Kind == ukDelete || !RowBelongs(c->NewValues));
        });
        // Inserted records are not stored yet, so no query finds them.
        for (const TCachedChange& c : FCache)
            if (c.Kind == ukInsert && !c.Applied && RowBelongs(c.NewValues)) ids.push_back(c.Id);
    }
    TSpareBuffers<Int64>::Give(FRows);
    FRows = std::move(ids);
    if (FKeptRows.Width() == 0) FKeptRows.Truncate(0);
    FKeptRows.Truncate(FRows.size());
    FValuesChanges = Storage().TotalChanges();
    RowsChanged();
    FCursor = keepId != 0 ? PositionOf(keepId) : -1;
}

bool TDBDataSet::RowValuesCurrent() const { return FDatabase && FValuesChanges == FDatabase->Storage().TotalChanges(); }

void TDBDataSet::DropRowValues() {
    FKeptRows.Drop();
    // A window's rows go with their values: it is read again when next used.
    if (FPaged) FValuesChanges = -1;
    // What this dataset writes from now on can be kept again.
    else FValuesChanges = FDatabase ? FDatabase->Storage().TotalChanges() : -1;
}

void TDBDataSet::KeepRowValues(Integer position, const std::vector<Variant>& values) {
    if (position < FWindowStart) return;
    const size_t row = static_cast<size_t>(position - FWindowStart);
    if (FKeptRows.Width() == 0 || row >= FKeptRows.RowCount() || values.size() < FKeptRows.Width()) return;
    if (!RowValuesCurrent()) {
        if (FPaged) return;
        DropRowValues();
    }
    FKeptRows.Write(row, values.data());
}

void TDBDataSet::InsertRowAt(Integer position, Int64 id) {
    const Integer index = position - FWindowStart;
    FRows.insert(FRows.begin() + index, id);
    RowsChanged();
    ShiftRowCount(1);
    // A row right after the tracked ones joins them only with its values
    // (KeepWrittenRow), in one step.
    const size_t row = static_cast<size_t>(index);
    if (FKeptRows.Width() != 0 && row < FKeptRows.RowCount()) FKeptRows.Insert(row);
}

void TDBDataSet::KeepWrittenRow(Integer position, const std::vector<Variant>& values) {
    const size_t row = static_cast<size_t>(position - FWindowStart);
    const size_t width = FKeptRows.Width();
    if (position < FWindowStart || width == 0 || row != FKeptRows.RowCount() || values.size() < width) {
        KeepRowValues(position, values);
        return;
    }
    if (!RowValuesCurrent()) {
        if (FPaged) return;
        DropRowValues();
    }
    if (FKeptRows.Bytes() + width * sizeof(TValueView) > MaxKeptBytes) return;
    FWrittenViews.resize(width);
    FWrittenText.resize(width);
    for (size_t c = 0; c < width; ++c) {
        if (!IsViewable(VarType(values[c]))) return;
        FWrittenViews[c] = ViewOf(values[c], FWrittenText[c]);
    }
    FKeptRows.AppendRow(FWrittenViews.data());
}

void TDBDataSet::EraseRowAt(Integer position) {
    ShiftRowCount(-1);
    const Integer index = position - FWindowStart;
    if (index < 0 || index >= static_cast<Integer>(FRows.size())) {
        if (index < 0) --FWindowStart;
        return;
    }
    FRows.erase(FRows.begin() + index);
    RowsChanged();
    const size_t row = static_cast<size_t>(index);
    if (row < FKeptRows.RowCount()) FKeptRows.Erase(row);
}

void TDBDataSet::KeepStoredRow(Int64 id, std::vector<Variant>& written, std::vector<Variant>& stored) {
    // The write is done: a value that cannot be read is reported when the record is shown.
    try {
        if (!StoredRow(id, written, stored)) stored.clear();
    } catch (const EDatabaseError&) {
        stored.clear();
    }
}

Integer TDBDataSet::OrderedPosition(Int64 id, const std::vector<Variant>& values) {
    const Integer size = static_cast<Integer>(FRows.size());
    std::vector<Variant>& row = FPostNeighbour;
    row.resize(std::max(values.size(), static_cast<size_t>(RecordSlotCount())));
    // Whether the new row goes after the one at `position`.
    auto after = [&](Integer position) {
        if (!ReadRowAt(position, row)) return true;
        return CompareRows(row.data(), FRows[static_cast<size_t>(position - FWindowStart)], values.data(), id) < 0;
    };
    if (FPaged) {
        // The window places the row when it lies within it; else the database counts the rows before it.
        // A count taken now would hold the row already, and placing it counts it again.
        const Integer first = FWindowStart, end = FWindowStart + size;
        // An append after the last rows read from the end ends the cursor.
        Int64 last = 0;
        if (size == 0 && FFromEnd && RowAtOffset(0, true, last) && last == id) return FRowCount;
        if (size == 0 || (first > 0 && !after(first)) || ((FRowCount < 0 || end < FRowCount) && after(end - 1))) {
            // Rows numbered from the end are numbered from the first again around the row.
            if (FFromEnd) {
                ClearWindow();
                ForgetRowCount();
            }
            return std::max(CountRowsBefore(id), 0);
        }
        Integer low = first, high = end;
        while (low < high) {
            const Integer mid = low + (high - low) / 2;
            if (after(mid)) low = mid + 1;
            else high = mid;
        }
        return low;
    }
    // Appends go at the end, so the last row is tried first; after an
    // append it is the row that append placed.
    if (size == 0) return size;
    const Int64 lastId = FRows.back();
    if (lastId == FLastPlaced.Id && FCache.empty()) {
        if (CompareRows(FLastPlaced.Values.data(), lastId, values.data(), id) < 0) return size;
    } else if (after(size - 1)) {
        return size;
    }
    Integer low = 0, high = size - 1;
    while (low < high) {
        const Integer mid = low + (high - low) / 2;
        if (after(mid)) low = mid + 1;
        else high = mid;
    }
    return low;
}

Integer TDBDataSet::PlaceRow(Int64 id, const std::vector<Variant>& values, Int64 oldId, Integer fallback) {
    if (!KnowsRowOrder()) {
        ReloadRows(id);
        if (FCursor >= 0) return FCursor;
        // Outside the range or master the record still shows until the next refresh.
        const Integer position = std::clamp(fallback, 0, static_cast<Integer>(FRows.size()));
        InsertRowAt(position, id);
        return position;
    }
    const Integer old = oldId != 0 ? PositionOf(oldId) : -1;
    if (FPaged && (!RowValuesCurrent() || (oldId != 0 && old < 0))) {
        // Something else wrote too, or the row left the window: the window is read again at the row.
        ClearWindow();
        FValuesChanges = Storage().TotalChanges();
        ForgetRowCount();
        return MoveToRow(id) >= 0 ? FCursor : std::clamp(fallback, 0, KnownRowCount());
    }
    if (old >= 0) EraseRowAt(old);
    // Outside the range or master the record still shows until the next
    // refresh; a window keeps it among its rows.
    const Integer position =
        RowBelongs(values) ? OrderedPosition(id, values)
                           : std::clamp(fallback, FWindowStart, FWindowStart + static_cast<Integer>(FRows.size()));
    if (FPaged && (position < FWindowStart || position > FWindowStart + static_cast<Integer>(FRows.size()))) {
        ShiftRowCount(1);
        if (!ReadWindow(id, position)) ClearWindow();
        return position;
    }
    InsertRowAt(position, id);
    return position;
}

void TDBDataSet::ReloadKeepingCurrent() {
    const Int64 current = IsEmpty() ? 0 : RowIdOf(ActiveBuffer());
    ReloadRows(current);
    Resync({});
}

Integer TDBDataSet::PositionOf(Int64 id) const {
    const Integer index = FCursor - FWindowStart;
    if (index >= 0 && index < static_cast<Integer>(FRows.size()) && FRows[static_cast<size_t>(index)] == id)
        return FCursor;
    if (!FPositionsValid) {
        FPositions.clear();
        FPositions.reserve(FRows.size());
        for (size_t i = 0; i < FRows.size(); ++i) FPositions.emplace(FRows[i], static_cast<Integer>(i));
        FPositionsValid = true;
    }
    const auto it = FPositions.find(id);
    return it == FPositions.end() ? -1 : FWindowStart + it->second;
}

Integer TDBDataSet::FindPosition(Int64 id) const {
    if (FPaged && !RowValuesCurrent()) Reading().ResyncWindow();
    const Integer position = PositionOf(id);
    if (position >= 0 || !FPaged) return position;
    Reading().AnchorPositions();
    return Reading().CountRowsBefore(id);
}

Integer TDBDataSet::MoveToRow(Int64 id) {
    if (FPaged && !RowValuesCurrent()) ResyncWindow();
    Integer position = PositionOf(id);
    if (position < 0 && FPaged) {
        // The rows are counted from the first from now on.
        if (FFromEnd) {
            ClearWindow();
            ForgetRowCount();
        }
        position = CountRowsBefore(id);
        if (position >= 0 && !ReadWindow(id, position)) position = -1;
    }
    if (position >= 0) FCursor = position;
    return position;
}

// ---- the window of a paging cursor ----

Integer TDBDataSet::CursorRowCount() const {
    if (FPaged && !RowValuesCurrent()) Reading().ResyncWindow();
    return Reading().KnownRowCount();
}

Integer TDBDataSet::GetRecordCount() const {
    if (FPaged) {
        if (!RowValuesCurrent()) Reading().ResyncWindow();
        Reading().AnchorPositions();
    }
    return CursorRowCount();
}

void TDBDataSet::InternalFirst() {
    // The first rows are numbered from the first.
    if (FFromEnd) {
        ClearWindow();
        ForgetRowCount();
    }
    FCursor = -1;
}

void TDBDataSet::InternalLast() {
    if (FPaged) {
        if (!RowValuesCurrent()) ResyncWindow();
        if (FRowCount < 0) CountFromEnd();
    }
    FCursor = CursorRowCount();
}

Integer TDBDataSet::KnownRowCount() {
    if (!FPaged) return static_cast<Integer>(FRows.size());
    // Counted only when asked: counting costs as much as the table is large.
    if (FRowCount < 0) FRowCount = CountSourceRows();
    return FRowCount;
}

Integer TDBDataSet::GetRecordCountEstimate() const {
    if (!FPaged) return CursorRowCount();
    if (!RowValuesCurrent()) Reading().ResyncWindow();
    if (FRowCount >= 0 && !FFromEnd) return FRowCount;
    if (FRowEstimate < 0) {
        // The rows walked past are rows the cursor surely has.
        const Integer size = static_cast<Integer>(FRows.size());
        const Integer walked = FFromEnd ? size : FWindowStart + size;
        Reading().FRowEstimate = std::max(Reading().EstimateSourceRows(), walked);
    }
    return FRowEstimate;
}

void TDBDataSet::ForgetRowCount() {
    FRowCount = -1;
    FRowEstimate = -1;
    FFromEnd = false;
}

void TDBDataSet::CountFromEnd() {
    ClearWindow();
    FFromEnd = true;
    FRowCount = EndOrigin;
    FWindowStart = EndOrigin;
}

void TDBDataSet::AnchorPositions() {
    if (!FFromEnd) return;
    const Integer start = FRows.empty() ? -1 : CountRowsBefore(FRows.front());
    if (start >= 0) ShiftPositions(start - FWindowStart);
    else ShiftPositions(CountSourceRows() - FRowCount);
}

Integer TDBDataSet::ShiftPositions(Integer shift) {
    FWindowStart += shift;
    FCursor += shift;
    FRowCount += shift;
    FFromEnd = false;
    return shift;
}

void TDBDataSet::ShiftRowCount(Integer delta) {
    if (!FPaged) return;
    if (FRowCount >= 0) FRowCount += delta;
    if (FRowEstimate >= 0) FRowEstimate = std::max(FRowEstimate + delta, 0);
}

bool TDBDataSet::CursorRowId(Int64& id) const {
    const Integer index = FCursor - FWindowStart;
    if (index < 0 || index >= static_cast<Integer>(FRows.size())) return false;
    id = FRows[static_cast<size_t>(index)];
    return true;
}

Integer TDBDataSet::WindowSize() const { return WindowRows; }

void TDBDataSet::ClearWindow() {
    FStepRows = 0;
    FRows.clear();
    FKeptRows.Reset(static_cast<size_t>(FieldDefs().Count()));
    FWindowStart = 0;
    RowsChanged();
}

bool TDBDataSet::ReadWindow(Int64 firstId, Integer start) {
    ClearWindow();
    if (!LoadRowsFrom(firstId, WindowSize(), FRows, FKeptRows)) {
        ClearWindow();
        return false;
    }
    if (FKeptRows.Width() == 0) FKeptRows.Truncate(0);
    FKeptRows.Truncate(FRows.size());
    FWindowStart = start;
    RowsChanged();
    return true;
}

void TDBDataSet::ResyncWindow() {
    Int64 current = 0;
    const bool onRow = CursorRowId(current);
    const bool atEnd = FRowCount >= 0 && FCursor >= FRowCount;
    const bool fromEnd = FFromEnd;
    const Integer fromLast = FRowCount - FCursor;
    ClearWindow();
    FValuesChanges = Storage().TotalChanges();
    ForgetRowCount();
    if (onRow && MoveToRow(current) >= 0) return;
    // The row is gone: the cursor stays at its place, now the next row's;
    // a place counted from the end stays so, without counting the rows.
    if (atEnd || fromEnd) {
        CountFromEnd();
        FCursor = FRowCount - std::max(fromLast, 0);
        return;
    }
    FCursor = std::clamp(FCursor, -1, KnownRowCount());
}

bool TDBDataSet::StepWindow(bool forwards, Integer& position) {
    const Integer size = static_cast<Integer>(FRows.size());
    const Integer keep = std::min({size, WindowOverlap, WindowSize() / 2});
    // A walk that goes on one way reads twice the rows on its next step, up
    // to a window of twice the size, the most TrimWindow leaves: each
    // window's query costs the engine a read transaction and a seek, which
    // a long scroll then pays about half as often.
    const bool walkGoesOn = FStepRows > 0 && FStepForwards == forwards;
    const Integer limit = walkGoesOn ? std::min(2 * FStepRows, 2 * WindowSize() - keep) : WindowSize() - keep;
    const size_t width = static_cast<size_t>(FieldDefs().Count());
    // The database steps on from the values the window shows of its edge row.
    const Integer edge = forwards ? FWindowStart + size - 1 : FWindowStart;
    FStepFrom.resize(std::max(FStepFrom.size(), static_cast<size_t>(RecordSlotCount())));
    if (!ReadRowAt(edge, FStepFrom)) return false;
    const Int64 edgeId = FRows[static_cast<size_t>(edge - FWindowStart)];
    std::vector<Int64>& rows = FNextRows;
    TKeptRows& kept = FNextKeptRows;
    rows.clear();
    kept.Reset(width);
    Integer read = 0;
    if (forwards) {
        // The rows kept lead the window, and their values go with them.
        rows.assign(FRows.end() - keep, FRows.end());
        kept.AppendRows(FKeptRows, static_cast<size_t>(size - keep), static_cast<size_t>(keep));
        if (!LoadRowsBeside(edgeId, FStepFrom, true, limit, rows, kept)) return false;
        read = static_cast<Integer>(rows.size()) - keep;
    } else {
        if (!LoadRowsBeside(edgeId, FStepFrom, false, limit, rows, kept)) return false;
        read = static_cast<Integer>(rows.size());
        std::reverse(rows.begin(), rows.end());
        kept.Reverse(rows.size());
        rows.insert(rows.end(), FRows.begin(), FRows.begin() + keep);
        kept.AppendRows(FKeptRows, 0, static_cast<size_t>(keep));
    }
    // A window that comes back short ends the cursor; one with nothing new stays as it is.
    if (forwards && read < limit) FRowCount = FWindowStart + size + read;
    // Fewer rows before than asked for: the window starts at the first row,
    // which gives rows numbered from the end their place.
    const bool reachesFirst = !forwards && read < limit && FFromEnd;
    if (read == 0) {
        if (reachesFirst) position += ShiftPositions(-FWindowStart);
        return true;
    }
    if (kept.Width() == 0) kept.Truncate(0);
    kept.Truncate(rows.size());
    FRows.swap(rows);
    FKeptRows.Swap(kept);
    FWindowStart = forwards ? FWindowStart + size - keep : FWindowStart - read;
    FStepRows = limit;
    FStepForwards = forwards;
    if (reachesFirst) position += ShiftPositions(-FWindowStart);
    RowsChanged();
    return true;
}

Integer TDBDataSet::CoverPosition(Integer position) {
    const Integer size = static_cast<Integer>(FRows.size());
    if (position >= FWindowStart && position < FWindowStart + size) return position;
    auto covered = [&] {
        return position >= FWindowStart && position < FWindowStart + static_cast<Integer>(FRows.size());
    };
    // A walk onto the next window keeps the rows just shown in it and reads
    // on from the one at its edge; the database steps from a row by its
    // keys, at the same cost anywhere.
    if (size > 0 && (position == FWindowStart + size || position == FWindowStart - 1) &&
        StepWindow(position == FWindowStart + size, position))
        return position;
    // An engine that reads a window only from its first row on reads the
    // rows kept again with the next ones.
    if (size > 0 && position == FWindowStart + size) {
        const Integer keep = std::min({size, WindowOverlap, WindowSize() / 2});
        if (ReadWindow(FRows[static_cast<size_t>(size - keep)], FWindowStart + size - keep)) {
            // A window that comes back short ends the cursor.
            if (static_cast<Integer>(FRows.size()) < WindowSize())
                FRowCount = FWindowStart + static_cast<Integer>(FRows.size());
            return position;
        }
    } else if (size > 0 && position == FWindowStart - 1) {
        const Integer anchor = std::min({size, WindowOverlap, WindowSize() / 2}) - 1;
        const Integer wanted = WindowSize() - 1 - anchor;
        Integer moved = 0;
        Int64 first = 0;
        Integer start = FWindowStart + anchor;
        if (RowBefore(FRows[static_cast<size_t>(anchor)], wanted, first, moved)) {
            // Fewer rows before than asked for: the window starts at the
            // first row, which gives rows numbered from the end their place.
            if (FFromEnd && moved < wanted) {
                const Integer shift = ShiftPositions(moved - start);
                position += shift;
                start += shift;
            }
            if (ReadWindow(first, start - moved) && covered()) return position;
        }
    }
    // A jump: the window's first row is counted from the nearer end (from
    // the first while the count is not known).
    if (position < 0 || (FRowCount >= 0 && position >= FRowCount)) return position;
    if (FFromEnd) {
        const Integer start = std::min(position - WindowSize() / 2, FRowCount - WindowSize());
        Int64 first = 0;
        if (RowAtOffset(FRowCount - 1 - start, true, first)) {
            if (!ReadWindow(first, start)) ClearWindow();
            return position;
        }
        // The cursor has fewer rows than that: counting them is cheap.
        position += ShiftPositions(CountSourceRows() - FRowCount);
        if (position < 0) return position;
    }
    const Integer start = std::max(0, FRowCount < 0 ? position - WindowSize() / 2
                                                    : std::min(position - WindowSize() / 2, FRowCount - WindowSize()));
    Int64 first = 0;
    const bool found = FRowCount < 0 || start <= FRowCount / 2 ? RowAtOffset(start, false, first)
                                                               : RowAtOffset(FRowCount - 1 - start, true, first);
    if (!found || !ReadWindow(first, start)) ClearWindow();
    // A window read from its place that comes back short ends the cursor.
    else if (static_cast<Integer>(FRows.size()) < WindowSize())
        FRowCount = FWindowStart + static_cast<Integer>(FRows.size());
    return position;
}

bool TDBDataSet::RowIdAt(Integer& position, Int64& id) {
    if (FPaged) position = CoverPosition(position);
    const Integer index = position - FWindowStart;
    if (index < 0 || index >= static_cast<Integer>(FRows.size())) return false;
    id = FRows[static_cast<size_t>(index)];
    return true;
}

void TDBDataSet::TrimWindow() {
    const size_t size = FRows.size();
    if (!FPaged || size <= 2 * static_cast<size_t>(WindowSize())) return;
    const size_t drop = static_cast<size_t>(WindowSize());
    if (FCursor - FWindowStart >= static_cast<Integer>(size / 2)) {
        for (size_t row = std::min(drop, FKeptRows.RowCount()); row > 0; --row) FKeptRows.Erase(0);
        FRows.erase(FRows.begin(), FRows.begin() + static_cast<std::ptrdiff_t>(drop));
        FWindowStart += WindowSize();
    } else {
        FRows.resize(size - drop);
        FKeptRows.Truncate(std::min(FKeptRows.RowCount(), FRows.size()));
    }
    RowsChanged();
}

bool TDBDataSet::ReadRow(Int64 id, std::vector<Variant>& values) {
    if (const Integer position = PositionOf(id); position >= 0) return ReadRowAt(position, values);
    if (!FCache.empty()) {
        if (const TCachedChange* c = FindChange(id); c && c->Kind != ukDelete) {
            std::copy(c->NewValues.begin(), c->NewValues.end(), values.begin());
            return true;
        }
    }
    return id > 0 && ReadSourceRow(id, values);
}

bool TDBDataSet::ReadRowAt(Integer position, std::vector<Variant>& values) {
    Int64 id = 0;
    if (!RowIdAt(position, id)) return false;
    if (!FCache.empty()) {
        if (const TCachedChange* c = FindChange(id); c && c->Kind != ukDelete) {
            std::copy(c->NewValues.begin(), c->NewValues.end(), values.begin());
            return true;
        }
    }
    const size_t row = static_cast<size_t>(position - FWindowStart);
    if (FKeptRows.Kept(row)) {
        if (RowValuesCurrent()) {
            FKeptRows.Read(row, values.data());
            return true;
        }
        if (!FPaged) DropRowValues();
    }
    if (id <= 0 || !ReadSourceRow(id, values)) return false;
    KeepRowValues(position, values);
    return true;
}

TGetResult TDBDataSet::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    // A fetch that follows the last of its run finds the window as that one
    // left it: its values current, no row written or placed in it since.
    if (FPaged && !FetchFollows()) SettleWindow();
    // A step onto a row whose values the window keeps, as nearly every step
    // of a scroll is: it takes them without asking anything else. A paging
    // cursor's kept values are current after the check above.
    if (mode != gmCurrent && FCache.empty()) {
        const Integer next = FCursor + (mode == gmNext ? 1 : -1);
        const Integer index = next - FWindowStart;
        const size_t row = static_cast<size_t>(index);
        if (index >= 0 && row < FRows.size() && FKeptRows.Kept(row) && (FPaged || RowValuesCurrent())) {
            FCursor = next;
            const Int64 id = FRows[row];
            if (RowIdOf(buffer) != id) WriteBookmark(buffer.Bookmark, id);
            // FetchRecord marks the buffer current, as after every record read.
            FKeptRows.Read(row, buffer.Values.data());
            return grOK;
        }
    }
    return ReadRecord(buffer, mode);
}

// Out of line, as ReadRecord: the kept row's step pays nothing for them.
[[gnu::noinline]] void TDBDataSet::SettleWindow() {
    if (!RowValuesCurrent()) ResyncWindow();
    TrimWindow();
}

[[gnu::noinline]] TGetResult TDBDataSet::ReadRecord(TRecordBuffer& buffer, TGetMode mode) {
    auto fill = [&] {
        Int64 id = 0;
        if (!ReadRowAt(FCursor, buffer.Values) || !RowIdAt(FCursor, id)) return false;
        if (RowIdOf(buffer) != id) WriteBookmark(buffer.Bookmark, id);
        return true;
    };
    // A row another cursor deleted is dropped from the list on the way.
    auto dropCurrent = [&] { EraseRowAt(FCursor); };
    switch (mode) {
        case gmNext:
            if (FPaged && FRowCount < 0) {
                // The end shows as the rows run out, without counting them.
                ++FCursor;
                if (fill()) return grOK;
                // Reading the window may have found where the rows end.
                if (FRowCount < 0) FRowCount = FCursor;
                FCursor = FRowCount;
                return grEOF;
            }
            for (;;) {
                if (FCursor >= CursorRowCount() - 1) {
                    FCursor = CursorRowCount();
                    return grEOF;
                }
                ++FCursor;
                if (fill()) return grOK;
                dropCurrent();
                --FCursor;
            }
        case gmPrior:
            for (;;) {
                if (FCursor <= 0) {
                    FCursor = -1;
                    return grBOF;
                }
                --FCursor;
                if (fill()) return grOK;
                // Rows numbered from the end found the first row on the way.
                if (FCursor < 0) {
                    FCursor = -1;
                    return grBOF;
                }
                dropCurrent();
            }
        case gmCurrent:
        default:
            if (FCursor < 0 || (!FPaged && FCursor >= CursorRowCount())) return grError;
            return fill() ? grOK : grError;
    }
}

void TDBDataSet::InternalGotoBookmark(const TBookmarkStr& bookmark) {
    const Int64 id = DecodeBookmark(bookmark);
    const Integer read = FPaged ? PositionOf(id) : -1;
    if (MoveToRow(id) >= 0) return;
    // A row of the window may be gone meanwhile (a refresh finds its place):
    // the cursor goes where it was, as a whole row list keeps it until then.
    if (read < 0) DatabaseError(SRecordNotFound, this);
    FCursor = std::clamp(read, 0, KnownRowCount());
}

Integer TDBDataSet::InternalCompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const {
    const Int64 idA = DecodeBookmark(a), idB = DecodeBookmark(b);
    // Both are numbered alike: from the first row when one lies outside the window.
    if (FPaged) {
        if (!RowValuesCurrent()) Reading().ResyncWindow();
        if (PositionOf(idA) < 0 || PositionOf(idB) < 0) Reading().AnchorPositions();
    }
    const Integer pa = FindPosition(idA), pb = FindPosition(idB);
    if (pa >= 0 && pb >= 0) return pa < pb ? -1 : pa > pb ? 1 : 0;
    return idA < idB ? -1 : idA > idB ? 1 : 0;
}

bool TDBDataSet::InternalBookmarkValid(const TBookmarkStr& bookmark) const {
    return FindPosition(DecodeBookmark(bookmark)) >= 0;
}

Integer TDBDataSet::GetRecNo() const {
    if (IsEmpty() || State() == dsInsert) return -1;
    if (FPaged) {
        if (!RowValuesCurrent()) Reading().ResyncWindow();
        Reading().AnchorPositions();
    }
    const Integer position = FindPosition(RowIdOf(ActiveBuffer()));
    return position < 0 ? -1 : position + 1;
}

bool TDBDataSet::ActiveIsRecNo(Integer value) const {
    // Rows numbered from the end would be counted to tell; the move finds out.
    if (FPaged && FFromEnd && RowValuesCurrent()) return false;
    return TDataSet::ActiveIsRecNo(value);
}

bool TDBDataSet::InternalGotoRecNo(Integer value) {
    if (!FPaged) {
        if (value < 1 || value > CursorRowCount()) return false;
        FCursor = value - 1;
        return true;
    }
    if (value < 1) return false;
    if (!RowValuesCurrent()) ResyncWindow();
    // A record number counts from the first row: the window is read from
    // there, and past the last row the cursor goes after it, neither
    // counting the whole cursor.
    if (FFromEnd) {
        ClearWindow();
        ForgetRowCount();
    }
    Integer position = value - 1;
    Int64 id = 0;
    if ((FRowCount < 0 || position < FRowCount) && RowIdAt(position, id)) {
        FCursor = position;
        return true;
    }
    if (FRowCount < 0) CountFromEnd();
    FCursor = FRowCount;
    return true;
}

void TDBDataSet::InternalRefresh() { ReloadRows(IsEmpty() ? 0 : RowIdOf(ActiveBuffer())); }

// ---- writing ----

const std::vector<TDBDataSet::TWriteSlot>& TDBDataSet::WriteSlots() {
    if (FWriteSlots.empty() && !FWriteColumns.empty()) {
        const TFieldDefs& defs = FieldDefs();
        for (size_t i = 0; i < FWriteColumns.size(); ++i) {
            if (FWriteColumns[i].empty()) continue;
            const TFieldType type = defs[static_cast<Integer>(i)]->DataType();
            FWriteSlots.push_back({i, type});
            FWritesAutoInc = FWritesAutoInc || type == ftAutoInc;
        }
    }
    return FWriteSlots;
}

void TDBDataSet::BindWritten(TStorageStatement& stmt, const std::vector<Variant>& values) {
    const std::vector<TWriteSlot>& slots = WriteSlots();
    for (size_t k = 0; k < slots.size(); ++k)
        stmt.Bind(static_cast<Integer>(k + 1), values[slots[k].Def], slots[k].Type);
}

Int64 TDBDataSet::InsertRow(std::vector<Variant>& values) {
    const std::vector<TWriteSlot>& slots = WriteSlots();
    TStorageDatabase& storage = Storage();
    // Numbering an AutoInc field reads before it writes: both go in one transaction.
    bool numbers = false;
    for (size_t k = 0; FWritesAutoInc && k < slots.size(); ++k)
        numbers = numbers || (slots[k].Type == ftAutoInc && VarIsNull(values[slots[k].Def]));
    std::optional<TStorageSavepoint> savepoint;
    if (numbers) savepoint.emplace(storage);
    // An AutoInc field left empty takes the next number.
    for (size_t k = 0; numbers && k < slots.size(); ++k) {
        const size_t i = slots[k].Def;
        if (slots[k].Type != ftAutoInc || !VarIsNull(values[i])) continue;
        const auto next = storage.Prepare("SELECT coalesce(max(" + QuoteName(FWriteColumns[i]) + "), 0) + 1 FROM " +
                                          QuoteName(FWriteTable));
        next->Step();
        values[i] = Variant(static_cast<Integer>(next->ColumnInt64(0)));
    }
    if (!FInsertStatement) {
        String columns, parameters;
        for (size_t k = 0; k < slots.size(); ++k) {
            if (k > 0) columns += ", ", parameters += ", ";
            columns += QuoteName(FWriteColumns[slots[k].Def]);
            parameters += '?';
            parameters += std::to_string(k + 1);
        }
        FInsertStatement = storage.Prepare("INSERT INTO " + QuoteName(FWriteTable) + " (" + columns + ") VALUES (" +
                                           parameters + ") RETURNING rowid");
    }
    TStorageStatement& stmt = *FInsertStatement;
    Int64 id = 0;
    {
        // One hold of the connection's lock for the whole write: the step
        // takes none of its own, and the other calls only re-enter it.
        const TStorageLock lock(storage);
        BindWritten(stmt, values);
        TScopeExit reset([&] { stmt.Reset(); });
        if (stmt.Step(lock)) id = stmt.ColumnInt64(0, lock);
    }
    if (savepoint) savepoint->Release();
    return id;
}

bool TDBDataSet::KeepWideKey(TStorageStatement& stmt, Int64 id, const Variant& key) {
    const auto cut = static_cast<std::int32_t>(id);
    if (id == cut || !VarIsOrdinal(key) || key.AsInt64() != cut) return false;
    const std::vector<TWriteSlot>& slots = WriteSlots();
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].Def == static_cast<size_t>(RowIdColumn()))
            stmt.Bind(static_cast<Integer>(k + 1), Variant(id), ftLargeint);
    return true;
}

void TDBDataSet::CheckRowUnchanged(Int64 id, const std::vector<Variant>& read) {
    const std::vector<TWriteSlot>& slots = WriteSlots();
    if (!FCheckStatement) {
        String columns;
        for (size_t k = 0; k < slots.size(); ++k)
            columns += (k > 0 ? ", " : "") + QuoteName(FWriteColumns[slots[k].Def]);
        FCheckStatement = Storage().Prepare("SELECT " + (columns.empty() ? String("1") : columns) + " FROM " +
                                            QuoteName(FWriteTable) + " WHERE rowid = ?1" + Storage().LockRowsClause());
    }
    TStorageStatement& stmt = *FCheckStatement;
    const TStorageLock lock(Storage());
    TScopeExit reset([&] { stmt.Reset(); });
    stmt.Bind(1, Variant(id), ftLargeint);
    bool same = stmt.Step(lock);
    for (size_t k = 0; same && k < slots.size(); ++k)
        same = slots[k].Def >= read.size() ||
               CompareStoredValues(stmt.Column(static_cast<Integer>(k), slots[k].Type, lock), read[slots[k].Def],
                                   false) == 0;
    if (!same) DBEngineError(eeRecordChanged, "Table: " + FWriteTable);
}

Int64 TDBDataSet::UpdateRow(Int64 id, const std::vector<Variant>& read, const std::vector<Variant>& values) {
    const auto count = static_cast<Integer>(WriteSlots().size());
    // The row id follows a changed INTEGER key, which is the row id itself;
    // asking the database for it costs a result table, so it is asked only
    // when the engine cannot tell.
    const Integer idColumn = RowIdColumn();
    if (!FUpdateStatement) {
        String assignments;
        Integer slot = 0;
        for (const String& column : FWriteColumns) {
            if (column.empty()) continue;
            if (slot++ > 0) assignments += ", ";
            assignments += QuoteName(column) + " = ?" + std::to_string(slot);
        }
        FUpdateStatement =
            Storage().Prepare("UPDATE " + QuoteName(FWriteTable) + " SET " + assignments + " WHERE rowid = ?" +
                              std::to_string(count + 1) + (idColumn == -2 ? " RETURNING rowid" : ""));
    }
    TStorageStatement& stmt = *FUpdateStatement;
    TStorageSavepoint savepoint(Storage());
    CheckRowUnchanged(id, read);
    // Held until the changes are counted, so that they are this update's.
    const TStorageLock lock(Storage());
    BindWritten(stmt, values);
    stmt.Bind(count + 1, Variant(id), ftLargeint);
    const bool keyKept = idColumn >= 0 && KeepWideKey(stmt, id, values[static_cast<size_t>(idColumn)]);
    bool found = false;
    Int64 newId = id;
    {
        TScopeExit reset([&] { stmt.Reset(); });
        const bool row = stmt.Step(lock);
        if (idColumn == -2) {
            found = row;
            if (row) newId = stmt.ColumnInt64(0, lock);
        } else {
            found = Storage().Changes() > 0;
            if (idColumn >= 0 && !keyKept && !VarIsNull(values[static_cast<size_t>(idColumn)]))
                newId = values[static_cast<size_t>(idColumn)].AsInt64();
        }
    }
    if (!found) DBEngineError(eeRecordChanged, "Table: " + FWriteTable);
    savepoint.Release();
    return newId;
}

void TDBDataSet::DeleteRow(Int64 id, const std::vector<Variant>& read) {
    if (!FDeleteStatement)
        FDeleteStatement = Storage().Prepare("DELETE FROM " + QuoteName(FWriteTable) + " WHERE rowid = ?1");
    TStorageStatement& stmt = *FDeleteStatement;
    TStorageSavepoint savepoint(Storage());
    CheckRowUnchanged(id, read);
    {
        const TStorageLock lock(Storage());
        stmt.Bind(1, Variant(id), ftLargeint);
        stmt.Step(lock);
        stmt.Reset();
        if (Storage().Changes() == 0) DBEngineError(eeRecordChanged, "Table: " + FWriteTable);
    }
    savepoint.Release();
}

// A record is edited as the database holds it now, not as it was read: a
// change written since (by another cursor of this program, or by another
// program) is taken in, so that the post compares with the stored row and
// refuses only what changed it after the edit began. The program's own
// cached change of the row stays what it edits.
void TDBDataSet::InternalEdit() {
    TRecordBuffer& buffer = ActiveBuffer();
    const Int64 id = RowIdOf(buffer);
    if (id <= 0 || FApplyNew || (!FCache.empty() && FindChange(id))) return;
    const size_t n = static_cast<size_t>(FieldDefs().Count());
    std::vector<Variant>& stored = FPostStored;
    stored.assign(std::max(n, buffer.Values.size()), Variant());
    if (!ReadStoredRow(id, stored)) DBEngineError(eeRecordChanged, "Table: " + FWriteTable);
    bool same = true;
    for (size_t i = 0; same && i < n && i < buffer.Values.size(); ++i)
        same = CompareStoredValues(stored[i], buffer.Values[i], false) == 0;
    if (same) return;
    for (size_t i = 0; i < n && i < buffer.Values.size(); ++i) CopyValue(buffer.Values[i], stored[i]);
    if (const Integer position = PositionOf(id); position >= 0) KeepRowValues(position, stored);
}

// A key violation names the fields as the user knows them.
void TDBDataSet::InternalPost() {
    try {
        WriteRecord();
    } catch (const EDBEngineError& error) {
        const std::vector<String> columns = ErrorFieldNames(error);
        if (columns.empty()) throw;
        std::vector<String> names;
        for (const String& column : columns) {
            const TField* field = FindField(column);
            names.push_back(field ? field->DisplayName() : column);
        }
        std::vector<TDBError> errors;
        for (Integer i = 0; i < error.ErrorCount(); ++i) {
            const TDBError& entry = error.Errors(i);
            if (entry.Message().compare(0, std::char_traits<char>::length(FieldsEntry), FieldsEntry) == 0)
                errors.push_back(FieldsError(entry.ErrorCode(), names, entry.NativeError()));
            else errors.push_back(entry);
        }
        throw EDBEngineError(std::move(errors));
    }
}

void TDBDataSet::WriteRecord() {
    if (FWriteTable.empty()) DatabaseError(SDataSetReadOnly, this);
    const TRecordBuffer& buffer = ActiveBuffer();
    const size_t n = static_cast<size_t>(FieldDefs().Count());
    std::vector<Variant>& values = FPostValues;
    values.resize(n);
    for (size_t i = 0; i < n; ++i) CopyValue(values[i], buffer.Values[i]);
    if (FCachedUpdates) {
        PostCached(values);
        return;
    }
    const Integer before = FCursor;
    TStorageDatabase& storage = Storage();
    const bool valuesCurrent = RowValuesCurrent();
    const Int64 changes = storage.TotalChanges();
    std::vector<Variant>& stored = FPostStored;
    // What is kept still shows the database when this write was the only change.
    auto written = [&] {
        if (valuesCurrent && storage.TotalChanges() == changes + 1) FValuesChanges = changes + 1;
        else DropRowValues();
    };
    // One statement is a transaction of its own, or undone alone inside one.
    if (State() == dsInsert) {
        const Int64 id = InsertRow(values);
        written();
        // A trigger may have changed the row placed last.
        if (FLastPlaced.Changes != changes || storage.TotalChanges() != changes + 1) FLastPlaced.Id = 0;
        KeepStoredRow(id, values, stored);
        // A paging cursor that has not counted its rows is not counted now:
        // the count would hold the row that placing it adds again, and
        // PlaceRow keeps the fallback within the window.
        const Integer size = FPaged && FRowCount < 0 ? std::numeric_limits<Integer>::max() : KnownRowCount();
        const Integer fallback = buffer.BookmarkFlag == bfEOF ? size : std::clamp(before, 0, size);
        FCursor = PlaceRow(id, stored.empty() ? values : stored, 0, fallback);
        if (!stored.empty()) KeepWrittenRow(FCursor, stored);
        FLastPlaced.Id = 0;
        if (!FPaged && !stored.empty() && FCursor == static_cast<Integer>(FRows.size()) - 1 && FRows.back() == id) {
            // The next post overwrites the whole of FPostStored first.
            std::swap(FLastPlaced.Values, stored);
            FLastPlaced.Id = id;
            FLastPlaced.Changes = storage.TotalChanges();
        }
        return;
    }
    FLastPlaced.Id = 0;
    const Int64 id = RowIdOf(buffer);
    std::vector<Variant> old(std::max(n, static_cast<size_t>(RecordSlotCount())));
    const Integer position = PositionOf(id);
    const bool haveOld = position >= 0 ? ReadRowAt(position, old) : ReadSourceRow(id, old);
    const Int64 newId = UpdateRow(id, StateBuffer(dsOldValue)->Values, values);
    written();
    KeepStoredRow(newId, values, stored);
    const std::vector<Variant>& now = stored.empty() ? values : stored;
    if (newId != id || !haveOld || ChangeMovesRow(old, now)) FCursor = PlaceRow(newId, now, id, before);
    else FCursor = FindPosition(id);
    if (!stored.empty() && FCursor >= 0) KeepWrittenRow(FCursor, stored);
}

void TDBDataSet::PostCached(std::vector<Variant>& values) {
    if (State() == dsInsert) {
        const Int64 id = FNextInsertId--;
        FCache.push_back({ukInsert, id, std::vector<Variant>(values.size(), Null()), values});
        FCacheIndex[id] = FCache.size() - 1;
        const Integer size = static_cast<Integer>(FRows.size());
        const Integer position = ActiveBuffer().BookmarkFlag == bfEOF ? size : std::clamp(FCursor, 0, size);
        InsertRowAt(position, id);
        FCursor = position;
        return;
    }
    const Int64 id = RowIdOf(ActiveBuffer());
    if (TCachedChange* change = FindChange(id)) {
        change->NewValues = values;
    } else {
        std::vector<Variant> old(values.size());
        if (!ReadSourceRow(id, old)) DBEngineError(eeRecordChanged, "Table: " + FWriteTable);
        FCache.push_back({ukModify, id, std::move(old), values});
        FCacheIndex[id] = FCache.size() - 1;
    }
    FCursor = PositionOf(id);
}

void TDBDataSet::InternalDelete() {
    // The delete's own Before events may have written through other
    // statements, which moves a window's rows: the record deleted is the one
    // shown, wherever the window holds it now.
    if (FPaged ? MoveToRow(RowIdOf(ActiveBuffer())) < 0 : FCursor < 0 || FCursor >= CursorRowCount())
        DatabaseError(SRecordNotFound, this);
    if (FWriteTable.empty()) DatabaseError(SDataSetReadOnly, this);
    Int64 id = 0;
    if (!RowIdAt(FCursor, id)) DatabaseError(SRecordNotFound, this);
    if (FCachedUpdates) {
        if (TCachedChange* change = FindChange(id)) {
            if (change->Kind == ukInsert) {
                FCache.erase(FCache.begin() + static_cast<std::ptrdiff_t>(FCacheIndex[id]));
                IndexCache();
            } else {
                change->Kind = ukDelete;
            }
        } else {
            std::vector<Variant> old(static_cast<size_t>(FieldDefs().Count()));
            if (!ReadSourceRow(id, old)) DBEngineError(eeRecordChanged, "Table: " + FWriteTable);
            FCache.push_back({ukDelete, id, old, old});
            FCacheIndex[id] = FCache.size() - 1;
        }
    } else {
        const bool valuesCurrent = RowValuesCurrent();
        const Int64 changes = Storage().TotalChanges();
        // A record being edited holds what was typed: the row is checked
        // against the values it had when the edit began, as a post checks it.
        DeleteRow(id, StateBuffer(dsOldValue)->Values);
        if (valuesCurrent && Storage().TotalChanges() == changes + 1) FValuesChanges = changes + 1;
        else DropRowValues();
    }
    EraseRowAt(FCursor);
}

// ---- cached updates ----

TDBDataSet::TCachedChange* TDBDataSet::FindChange(Int64 id) {
    const auto it = FCacheIndex.find(id);
    return it == FCacheIndex.end() ? nullptr : &FCache[it->second];
}

void TDBDataSet::IndexCache() {
    FCacheIndex.clear();
    for (size_t i = 0; i < FCache.size(); ++i) FCacheIndex[FCache[i].Id] = i;
}

void TDBDataSet::SetCachedUpdates(bool value) {
    if (value == FCachedUpdates) return;
    if (Active()) {
        CheckBrowseMode();
        // Cached records are read from a whole row list, stored ones a window at a time.
        const bool discards = !FCache.empty();
        FCache.clear();
        FCacheIndex.clear();
        FCachedUpdates = value;
        if (discards || PagesRows()) ReloadKeepingCurrent();
        return;
    }
    FCachedUpdates = value;
}

TUpdateStatus TDBDataSet::UpdateStatus() const {
    if (!FCachedUpdates || !Active()) return usUnmodified;
    if (State() == dsInsert) return usInserted;
    if (IsEmpty()) return usUnmodified;
    const TCachedChange* change = const_cast<TDBDataSet*>(this)->FindChange(RowIdOf(ActiveBuffer()));
    if (!change) return usUnmodified;
    switch (change->Kind) {
        case ukInsert: return usInserted;
        case ukDelete: return usDeleted;
        default: return usModified;
    }
}

void TDBDataSet::SetUpdateObject(TDataSetUpdateObject* value) {
    if (value == FUpdateObject) return;
    TDataSetUpdateObject* old = FUpdateObject;
    FUpdateObject = nullptr;
    if (old && old->DataSet() == this) old->SetDataSet(nullptr);
    FUpdateObject = value;
    if (value) {
        value->FreeNotification(this);
        if (value->DataSet() != this) value->SetDataSet(this);
    }
}

void TDBDataSet::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation == opRemove && component == FUpdateObject) FUpdateObject = nullptr;
}

TRecordBuffer* TDBDataSet::StateBuffer(TDataSetState state) const {
    if (FApplyNew) {
        switch (state) {
            case dsNewValue:
            case dsCurValue:
            case dsBrowse: return FApplyNew.get();
            case dsOldValue: return FApplyOld.get();
            default: break;
        }
    }
    return TDataSet::StateBuffer(state);
}

void TDBDataSet::ApplyUpdates() {
    CheckActive();
    if (!FCachedUpdates) DatabaseError("Not in cached update mode", this);
    CheckBrowseMode();
    if (std::none_of(FCache.begin(), FCache.end(), [](const TCachedChange& c) { return !c.Applied; })) return;
    TStorageSavepoint savepoint(Storage());
    std::vector<size_t> appliedNow;
    DisableControls();
    {
        TScopeFail undo([&] {
            for (size_t i : appliedNow) {
                FCache[i].Applied = false;
                FCache[i].StoredId = 0;
            }
            EnableControls();
        });
        for (size_t i = 0; i < FCache.size(); ++i) {
            if (FCache[i].Applied) continue;
            if (ApplyChange(FCache[i])) {
                FCache[i].Applied = true;
                appliedNow.push_back(i);
            }
        }
        savepoint.Release();
    }
    EnableControls();
}

bool TDBDataSet::ApplyChange(TCachedChange& change) {
    const size_t slots = static_cast<size_t>(RecordSlotCount());
    FApplyNew = std::make_unique<TRecordBuffer>();
    FApplyOld = std::make_unique<TRecordBuffer>();
    FApplyNew->Values = change.NewValues;
    FApplyNew->Values.resize(std::max(slots, change.NewValues.size()), Null());
    FApplyOld->Values = change.OldValues;
    FApplyOld->Values.resize(std::max(slots, change.OldValues.size()), Null());
    SetBrowseBufferReplaced(true);
    SetState(dsNewValue);
    struct TRestore {
        TDBDataSet& DataSet;
        ~TRestore() {
            DataSet.FApplyNew.reset();
            DataSet.FApplyOld.reset();
            DataSet.SetBrowseBufferReplaced(false);
            DataSet.SetState(dsBrowse);
        }
    } restore{*this};

    const TUpdateKind kind = change.Kind;
    for (int attempt = 1;; ++attempt) {
        TUpdateAction action = uaFail;
        try {
            if (OnUpdateRecord) {
                OnUpdateRecord(this, kind, action);
                if (action == uaFail) DatabaseError("Record update failed", this);
            } else {
                StoreChange(change);
                action = uaApplied;
            }
        } catch (EDatabaseError& e) {
            if (!OnUpdateError || attempt >= MaxApplyAttempts) throw;
            action = uaFail;
            OnUpdateError(this, e, kind, action);
            if (action == uaFail) throw;
        }
        switch (action) {
            case uaAbort: Abort();
            case uaSkip: return false;
            case uaRetry:
                if (attempt >= MaxApplyAttempts) DatabaseError("Record update failed", this);
                continue;
            default: break;
        }
        break;
    }
    // What a retry changed is what is stored now.
    std::copy(FApplyNew->Values.begin(),
              FApplyNew->Values.begin() + static_cast<std::ptrdiff_t>(change.NewValues.size()),
              change.NewValues.begin());
    return true;
}

void TDBDataSet::StoreChange(TCachedChange& change) {
    if (FUpdateObject) {
        FUpdateObject->Apply(change.Kind);
        return;
    }
    if (FWriteTable.empty()) DatabaseError(SDataSetReadOnly, this);
    std::vector<Variant> values(FApplyNew->Values.begin(),
                                FApplyNew->Values.begin() + static_cast<std::ptrdiff_t>(change.NewValues.size()));
    switch (change.Kind) {
        case ukInsert:
            change.StoredId = InsertRow(values);
            std::copy(values.begin(), values.end(), FApplyNew->Values.begin());
            break;
        case ukModify: change.StoredId = UpdateRow(change.Id, change.OldValues, values); break;
        case ukDelete: DeleteRow(change.Id, change.OldValues); break;
    }
}

void TDBDataSet::ForgetApplied() {
    for (TCachedChange& change : FCache) {
        change.Applied = false;
        change.StoredId = 0;
    }
}

void TDBDataSet::CommitUpdates() {
    if (std::none_of(FCache.begin(), FCache.end(), [](const TCachedChange& c) { return c.Applied; })) return;
    Int64 keep = Active() && !IsEmpty() ? RowIdOf(ActiveBuffer()) : 0;
    for (const TCachedChange& change : FCache) {
        if (!change.Applied || change.Id != keep) continue;
        if (change.StoredId != 0) keep = change.StoredId;
        else if (change.Kind == ukInsert) keep = FindRowId(change.NewValues);
    }
    std::erase_if(FCache, [](const TCachedChange& c) { return c.Applied; });
    IndexCache();
    if (!Active()) return;
    ReloadRows(keep);
    Resync({});
}

void TDBDataSet::CancelUpdates() {
    if (State() == dsEdit || State() == dsInsert) Cancel();
    if (FCache.empty()) return;
    FCache.clear();
    FCacheIndex.clear();
    if (Active()) ReloadKeepingCurrent();
}

void TDBDataSet::RevertRecord() {
    if (State() == dsEdit || State() == dsInsert) Cancel();
    if (!Active() || IsEmpty()) return;
    const Int64 id = RowIdOf(ActiveBuffer());
    TCachedChange* change = FindChange(id);
    if (!change) return;
    const bool inserted = change->Kind == ukInsert;
    FCache.erase(FCache.begin() + static_cast<std::ptrdiff_t>(FCacheIndex[id]));
    IndexCache();
    const Integer position = PositionOf(id);
    if (inserted && position >= 0) EraseRowAt(position);
    FCursor = position;
    Resync({});
}
