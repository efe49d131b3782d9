#pragma once
#include <exception>
// TDBDataSet: what TTable and TQuery share. It names its database (a
// TDatabase, an alias or a folder), keeps a cursor over a list of row ids,
// writes records (each post and delete is a transaction of its own unless the
// database has one open) and keeps cached updates.
//
// What the cursor shows. An engine that pages (PagesRows) gives the cursor
// a window of rows around the records shown, read on demand with their
// values, and the count of its rows: opening and scrolling cost the same on
// a table of any size, and a bookmark is the row's id, found again by its
// place in the order. A write through the same database by anything else
// (another dataset, ExecSQL, a TDatabase on the same folder) makes the
// window be read again around the current row. Otherwise (and with cached
// updates) the row list and the values of its first rows (as many as
// MaxKeptBytes allows) are read in one pass when the dataset opens or is
// refreshed, or when its order, range or master changes; a write by
// anything else makes the cursor read its rows' values again as it shows
// them, and drops the rows that are gone; rows that others add show after
// Refresh. Either way a record this dataset posts takes its place in the
// cursor's order at once, and another program writing the same file is
// seen after Refresh.
//
// Cached updates. With CachedUpdates on, posts and deletes go into a cache
// that the cursor shows in place of the stored rows. ApplyUpdates writes the
// cache in one transaction and marks what it wrote; CommitUpdates then
// forgets it. TDatabase::ApplyUpdates does both for several datasets at once.
// While a change is applied the fields show it: Value and NewValue the values
// to store, OldValue the stored ones (Null for an insert); a field set in
// OnUpdateError (State() is dsNewValue) changes what a retry stores.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/kept_rows.h"

class TDatabase;
class TDBDataSet;
class TSession;
class TStorageDatabase;
class TStorageStatement;

// Applies a dataset's cached changes in place of the dataset (TUpdateSQL).
class TDataSetUpdateObject : public TComponent {
    QZ_OBJECT(TDataSetUpdateObject, TComponent)
public:
    explicit TDataSetUpdateObject(TComponent* owner);
    ~TDataSetUpdateObject() override;

    TDBDataSet* DataSet() const { return FDataSet; }
    // The dataset's UpdateObject follows: it is set to this object, and the
    // previous dataset's is cleared.
    void SetDataSet(TDBDataSet* value);
    // Stores the change of kind `updateKind` that the dataset is applying.
    virtual void Apply(TUpdateKind updateKind) = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDBDataSet* FDataSet = nullptr;
};

class TDBDataSet : public TDataSet {
    QZ_OBJECT(TDBDataSet, TDataSet)
public:
    explicit TDBDataSet(TComponent* owner);
    ~TDBDataSet() override;

    const String& DatabaseName() const { return FDatabaseName; }
    // Raises "Cannot perform this operation on an open dataset" while open.
    void SetDatabaseName(const String& value);
    const String& SessionName() const { return FSessionName; }
    void SetSessionName(const String& value);
    // The database while the dataset is open; null while closed.
    TDatabase* Database() const { return FDatabase; }
    TSession* DBSession() const;

    // Writes what has been committed into the table file itself (from the
    // write-ahead log). Inside a transaction there is nothing committed to
    // write yet, so it does nothing. Raises EDBEngineError when writing fails.
    void FlushBuffers();

    // ---- cached updates ----
    bool CachedUpdates() const { return FCachedUpdates; }
    // Switching off discards the changes not yet written.
    void SetCachedUpdates(bool value);
    bool UpdatesPending() const { return !FCache.empty(); }
    TUpdateStatus UpdateStatus() const override;
    // Writes the cached changes in order, each through OnUpdateRecord when it
    // is assigned, else through UpdateObject, else by the dataset itself. A
    // failure goes to OnUpdateError; when it is not resolved everything this
    // call wrote is undone and the error goes on. Raises EDatabaseError "Not
    // in cached update mode" without cached updates.
    void ApplyUpdates();
    // Forgets the changes ApplyUpdates wrote and rereads the rows.
    void CommitUpdates();
    // Cancels an edit in progress and discards every cached change.
    void CancelUpdates();
    // Discards the cached change of the current record.
    void RevertRecord();
    TDataSetUpdateObject* UpdateObject() const { return FUpdateObject; }
    void SetUpdateObject(TDataSetUpdateObject* value);

    TUpdateRecordEvent OnUpdateRecord;
    TUpdateErrorEvent OnUpdateError;

protected:
    // ---- what TTable and TQuery supply ----
    // After the database is connected: fills FieldDefs and prepares the rows.
    virtual void OpenSource() = 0;
    virtual void CloseSource() {}
    // The ids of the rows in cursor order. An engine may also give the values
    // of the first rows in `kept` (empty, FieldDefs().Count() values a row),
    // read in the same pass and kept while it stays under MaxKeptBytes; the
    // cursor then shows them without reading again.
    virtual void LoadRowIds(std::vector<Int64>& ids, TKeptRows& kept) = 0;
    // Fills values[0 .. FieldDefs().Count()) with row `id`; false when the
    // row is gone.
    virtual bool ReadSourceRow(Int64 id, std::vector<Variant>& values) = 0;
    // The same, as the database holds the row now, past any values kept
    // from an earlier read.
    virtual bool ReadStoredRow(Int64 id, std::vector<Variant>& values) { return ReadSourceRow(id, values); }
    // Whether a cached inserted record with these values shows in the cursor.
    virtual bool RowBelongs(const std::vector<Variant>& values) const { return true; }
    // Whether an edit from `oldValues` to `newValues` can move the record in
    // the cursor's order or take it out.
    virtual bool ChangeMovesRow(const std::vector<Variant>& oldValues, const std::vector<Variant>& newValues) const {
        return true;
    }
    // The id of the stored row whose key the values have; 0 when unknown.
    virtual Int64 FindRowId(const std::vector<Variant>& values) { return 0; }
    // The field definition whose column is the row id itself (an INTEGER
    // primary key); -1 when there is none, -2 when the engine cannot tell.
    virtual Integer RowIdColumn() const { return -2; }
    // Fills `stored` with row `id` as the database holds it now that this
    // dataset wrote `written` into it; false when the row cannot be had.
    // `written` is not used after: an engine that knows the stored row from
    // it may turn it into that row and swap it into `stored`.
    virtual bool StoredRow(Int64 id, std::vector<Variant>& written, std::vector<Variant>& stored) {
        stored.resize(written.size());
        return ReadSourceRow(id, stored);
    }
    // Whether CompareRows knows the cursor's order; without it a write
    // reads the row list again to place the written row.
    virtual bool KnowsRowOrder() const { return false; }
    // <0, 0, >0 as row (a, idA) comes before, at or after row (b, idB) in the cursor's order.
    virtual int CompareRows(const Variant* a, Int64 idA, const Variant* b, Int64 idB) const { return 0; }

    // ---- paging: what an engine that reads windows of rows supplies ----
    // Whether the cursor reads its rows a window at a time (never while
    // updates are cached: their records are not stored where SQL sees them).
    virtual bool PagesRows() const { return false; }
    // How many rows a window of the cursor holds; it does not change while
    // the data set is open.
    virtual Integer WindowSize() const;
    // How many rows the cursor has.
    virtual Integer CountSourceRows() { return 0; }
    // The same, or an estimate where counting reads every row: never below
    // it for a table, the rows read so far for a result read on demand.
    virtual Integer EstimateSourceRows() { return CountSourceRows(); }
    // Up to `limit` rows in cursor order from row `firstId` on, with their
    // values in `kept` as LoadRowIds gives them. False when row `firstId` is
    // gone. (Row ids here are any number SQLite gives, 0 too.)
    virtual bool LoadRowsFrom(Int64 firstId, Integer limit, std::vector<Int64>& ids, TKeptRows& kept) { return false; }
    // Up to `limit` rows of the cursor right after row `id`, whose values
    // are `values` (before it unless `after`, the nearest first), added to
    // `ids` and `kept` as LoadRowsFrom gives them. False when the engine
    // reads windows only through LoadRowsFrom and RowBefore.
    virtual bool LoadRowsBeside(Int64 id, const std::vector<Variant>& values, bool after, Integer limit,
                                std::vector<Int64>& ids, TKeptRows& kept) {
        return false;
    }
    // The row `count` rows before row `id` into `first`, or the cursor's
    // first row when fewer come before it; `moved` says how many it is.
    // False when row `id` is gone.
    virtual bool RowBefore(Int64 id, Integer count, Int64& first, Integer& moved) { return false; }
    // The row `offset` rows from the first (from the last with `fromEnd`); false for none.
    virtual bool RowAtOffset(Integer offset, bool fromEnd, Int64& id) { return false; }
    // How many rows of the cursor come before row `id`; -1 when the row is
    // gone or outside the cursor.
    virtual Integer CountRowsBefore(Int64 id) { return -1; }
    // The cursor reads its rows anew (it opens, Refresh, a write it cannot
    // place): an engine holding a result of its own runs it again.
    virtual void RereadSource() {}

    // The memory kept values take at most (16 bytes a value and the bytes of
    // its text); the rows after them are read when shown.
    static constexpr size_t MaxKeptBytes = size_t{64} << 20;

    // The table whose rows the cursor shows and the stored column of each
    // field definition; records can be written when it is set.
    void SetWriteTable(const String& table, std::vector<String> columns);
    void ClearWriteTable();
    const String& WriteTable() const { return FWriteTable; }
    // Reads the row list again (with the cached changes) and puts the cursor
    // on `keepId` when it is among the rows, else on the crack before the first.
    void ReloadRows(Int64 keepId);
    // The rows read, in cursor order: all of them, or the window of a paging
    // cursor, whose first is row WindowStart() of the cursor. The cursor is on
    // one of the cursor's rows, or on -1 or the row count for the cracks.
    const std::vector<Int64>& Rows() const { return FRows; }
    Integer WindowStart() const { return FWindowStart; }
    bool PagedRows() const { return FPaged; }
    // The position of row `id` in the cursor; -1 when it is not among the
    // rows read.
    Integer PositionOf(Int64 id) const;
    // The same, asking the database about a row outside a paging cursor's
    // window; -1 when the row is not in the cursor.
    Integer FindPosition(Int64 id) const;
    // Reads the window of a paging cursor from row `id` on and puts the
    // cursor on it; answers its position, -1 (and nothing moved) when the
    // row is not in the cursor.
    Integer MoveToRow(Int64 id);
    void SetCursorIndex(Integer index) { FCursor = index; }
    // The row of a record buffer, 0 for none, and the bookmark of a row.
    static Int64 RowIdOf(const TRecordBuffer& buffer);
    static TBookmarkStr BookmarkOf(Int64 id);
    // A row's values as the cursor shows them (the cached ones first).
    bool ReadRow(Int64 id, std::vector<Variant>& values);
    // The same for the row at `position` of Rows().
    bool ReadRowAt(Integer position, std::vector<Variant>& values);
    // Keeps `values`, just read from the database, as the ones the row at
    // `position` shows until the database changes.
    void KeepRowValues(Integer position, const std::vector<Variant>& values);
    // Forgets the values read with the row list (the database changed).
    void DropRowValues();
    // The storage of the open database.
    TStorageDatabase& Storage() const;
    // Connects to the database for work while closed (schema, CreateTable);
    // each call is matched by ReleaseDatabase.
    void AcquireDatabase();
    void ReleaseDatabase();

    // Holds the database for the lifetime of a scope. A failure to release it
    // is raised unless another exception is already on its way out.
    class TDatabaseUse {
    public:
        explicit TDatabaseUse(TDBDataSet& dataSet) : FDataSet(dataSet), FExceptions(std::uncaught_exceptions()) {
            dataSet.AcquireDatabase();
        }
        ~TDatabaseUse() noexcept(false) {
            if (std::uncaught_exceptions() == FExceptions) {
                FDataSet.ReleaseDatabase();
                return;
            }
            try {
                FDataSet.ReleaseDatabase();
            } catch (...) {}
        }
        TDatabaseUse(const TDatabaseUse&) = delete;
        TDatabaseUse& operator=(const TDatabaseUse&) = delete;

    private:
        TDBDataSet& FDataSet;
        int FExceptions;
    };

    // ---- TDataSet ----
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return FCursorOpen; }
    void InternalFirst() override;
    void InternalLast() override;
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalGotoBookmark(const TBookmarkStr& bookmark) override;
    Integer InternalCompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const override;
    bool InternalBookmarkValid(const TBookmarkStr& bookmark) const override;
    void InternalEdit() override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override;
    // InternalPost's write of the active record.
    void WriteRecord();
    Integer GetRecordCount() const override;
    Integer GetRecordCountEstimate() const override;
    Integer GetRecNo() const override;
    bool ActiveIsRecNo(Integer value) const override;
    bool InternalGotoRecNo(Integer value) override;
    bool GetIsSequenced() const override { return true; }
    bool GetCanModify() const override { return !FWriteTable.empty(); }
    TRecordBuffer* StateBuffer(TDataSetState state) const override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDatabase;

    struct TCachedChange {
        TUpdateKind Kind;
        Int64 Id;  // the stored row; a negative id for an inserted record
        std::vector<Variant> OldValues;
        std::vector<Variant> NewValues;
        bool Applied = false;
        Int64 StoredId = 0;  // the row an applied insert became, when known
    };

    void RowsChanged() { FPositionsValid = false; }
    // GetRecord for a row the window does not keep (or the current one).
    TGetResult ReadRecord(TRecordBuffer& buffer, TGetMode mode);
    // Makes a paging cursor's window current and within its size.
    void SettleWindow();
    // ---- the window of a paging cursor ----
    // The rows of the cursor; a paging cursor whose window no longer shows
    // the database reads it again first.
    Integer CursorRowCount() const;
    // The same without reading the window again.
    Integer KnownRowCount();
    // The count (and its estimate) must be taken again, and the rows are
    // numbered from the first again.
    void ForgetRowCount();
    // Numbers the rows back from the end, whose place is not known: the
    // window is emptied and the end is EndOrigin. The last rows are read
    // without counting the rows before them.
    void CountFromEnd();
    // Finds the true place of rows numbered from the end, so that the
    // numbers can be shown; costs a count of the rows before the window.
    void AnchorPositions();
    // Moves every number of the cursor by `shift`, now counted from the
    // first row; answers `shift`.
    Integer ShiftPositions(Integer shift);
    // Rows this dataset added (or, negative, removed) change what is known of the count.
    void ShiftRowCount(Integer delta);
    // Answers about the cursor read the database on demand (a count, a
    // position, a window) without changing anything its caller sees.
    TDBDataSet& Reading() const { return const_cast<TDBDataSet&>(*this); }
    // The id of the row at `position` of the cursor, reading the window
    // that holds it when needed; false when there is none. `position`
    // follows the numbers when they change on the way (CoverPosition).
    bool RowIdAt(Integer& position, Int64& id);
    // Makes the window hold `position` (a row of the cursor); answers the
    // number that row has now, which differs when reading the window found
    // where rows numbered from the end really are.
    Integer CoverPosition(Integer position);
    // Reads the window from row `firstId`, which is at `start`; false when the row is gone.
    bool ReadWindow(Int64 firstId, Integer start);
    // Moves the window on past its last row (before its first unless
    // `forwards`), keeping its rows nearest the walk; false (nothing
    // changed) when the engine cannot or the row it steps from is gone.
    // `position` follows the numbers when a walk back finds the first row.
    bool StepWindow(bool forwards, Integer& position);
    // Reads the count again, and the window around the row the cursor was
    // on, after a write by anything else.
    void ResyncWindow();
    void ClearWindow();
    // Keeps the window within its size after rows were placed in it.
    void TrimWindow();
    // The row the cursor is on; false when the window does not hold it.
    bool CursorRowId(Int64& id) const;
    // Changes to the row list that keep the kept values beside their rows.
    void InsertRowAt(Integer position, Int64 id);
    // KeepRowValues for a row this dataset wrote, which may also be the
    // first row after the tracked ones (an append).
    void KeepWrittenRow(Integer position, const std::vector<Variant>& values);
    // An INTEGER key beyond 32 bits shows cut to 32 bits in its Integer
    // field: written back as it shows, the row's key would change. When the
    // key (bound in `stmt`) still shows row `id`, binds `id` whole instead.
    bool KeepWideKey(TStorageStatement& stmt, Int64 id, const Variant& key);
    void EraseRowAt(Integer position);
    // Whether the kept values still show what the database holds.
    bool RowValuesCurrent() const;
    // Places a written row (`values`, stored as row `id`) in the row list, in
    // the cursor's order or, when it does not belong to the cursor, at
    // `fallback`; answers its position. A row `oldId` (an edited one) leaves
    // its place first. Without a known order it reads the list again.
    Integer PlaceRow(Int64 id, const std::vector<Variant>& values, Int64 oldId, Integer fallback);
    // StoredRow after a write, into `stored`; left empty when the row cannot
    // be had, and `written` then still holds the values written.
    void KeepStoredRow(Int64 id, std::vector<Variant>& written, std::vector<Variant>& stored);
    // The position a row of these values takes in the cursor's order.
    Integer OrderedPosition(Int64 id, const std::vector<Variant>& values);
    TCachedChange* FindChange(Int64 id);
    void IndexCache();
    // Undoes the marks of an apply whose transaction was rolled back.
    void ForgetApplied();
    // Applies one change; false when it was skipped.
    bool ApplyChange(TCachedChange& change);
    void StoreChange(TCachedChange& change);
    void PostCached(std::vector<Variant>& values);
    void ReloadKeepingCurrent();

    // Writing rows of the write table.
    // The written columns in parameter order: each one's field definition and kind.
    struct TWriteSlot {
        size_t Def;
        TFieldType Type;
    };
    const std::vector<TWriteSlot>& WriteSlots();
    // Binds the written columns' values to parameters 1, 2, ... in order.
    void BindWritten(TStorageStatement& stmt, const std::vector<Variant>& values);
    Int64 InsertRow(std::vector<Variant>& values);
    // Write row `id` when it still holds `read`, the values its record was
    // read with; raise EDBEngineError "Record was changed or deleted by
    // another user." when another user has changed or deleted it since.
    Int64 UpdateRow(Int64 id, const std::vector<Variant>& read, const std::vector<Variant>& values);
    void DeleteRow(Int64 id, const std::vector<Variant>& read);
    // Raises that error unless row `id` holds `read` in every written column;
    // inside the write's savepoint, where a server locks the row until the write.
    void CheckRowUnchanged(Int64 id, const std::vector<Variant>& read);

    String FDatabaseName;
    String FSessionName;
    TDatabase* FDatabase = nullptr;
    Integer FDatabaseUse = 0;
    bool FCursorOpen = false;

    std::vector<Int64> FRows;
    Integer FCursor = -1;
    // A paging cursor: FRows is a window of the cursor's rows from
    // FWindowStart on, and FRowCount the cursor's rows (-1 until counted),
    // or FRowEstimate (-1 until estimated) until then. They stand while the
    // values kept stand (FValuesChanges).
    bool FPaged = false;
    Integer FWindowStart = 0;
    Integer FRowCount = 0;
    Integer FRowEstimate = -1;
    // The window's rows are numbered back from the end (CountFromEnd), and
    // FRowCount is EndOrigin moved by the rows added and removed since.
    bool FFromEnd = false;
    // Values of the first rows, read with the row list or kept from this
    // dataset's own writes. They stand while the connection's change count
    // is FValuesChanges: any other write through it drops them.
    TKeptRows FKeptRows;
    Int64 FValuesChanges = -1;
    // The next window while StepWindow reads it (the last one's memory
    // after), and the row it steps from.
    std::vector<Int64> FNextRows;
    TKeptRows FNextKeptRows;
    std::vector<Variant> FStepFrom;
    // The rows the last step of a walk read and its way; 0 after any other
    // read of the window.
    Integer FStepRows = 0;
    bool FStepForwards = true;
    // Rows a post works with, kept from one post to the next so that a run
    // of posts allocates nothing: the values written, the row as stored and
    // a row it is placed against.
    std::vector<Variant> FPostValues, FPostStored, FPostNeighbour;
    // A written row seen as views to keep it, and the text they point into.
    std::vector<TValueView> FWrittenViews;
    std::vector<String> FWrittenText;
    // The row the last insert placed at the end of the list, as stored, so
    // that a run of appends compares each new row with it without reading
    // it back. It stands while the connection's change count is Changes
    // (nothing else wrote since) and the row is still the last one.
    struct TPlacedRow {
        Int64 Id = 0;
        Int64 Changes = -1;
        std::vector<Variant> Values;
    };
    TPlacedRow FLastPlaced;
    mutable std::unordered_map<Int64, Integer> FPositions;
    mutable bool FPositionsValid = false;

    String FWriteTable;
    std::vector<String> FWriteColumns;
    std::vector<TWriteSlot> FWriteSlots;  // filled on the first write
    bool FWritesAutoInc = false;          // with it: a written field is an AutoInc
    std::unique_ptr<TStorageStatement> FInsertStatement, FUpdateStatement, FDeleteStatement, FCheckStatement;

    bool FCachedUpdates = false;
    std::vector<TCachedChange> FCache;
    std::unordered_map<Int64, size_t> FCacheIndex;
    Int64 FNextInsertId = -1;
    TDataSetUpdateObject* FUpdateObject = nullptr;
    // The change being applied, as fields see it.
    std::unique_ptr<TRecordBuffer> FApplyNew, FApplyOld;
};
