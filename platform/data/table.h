#pragma once
// TTable: a cursor over one stored table, in the order of an index, limited
// by a range or by the current record of a master dataset.
//
// TableName is matched in any letter case, with or without ".db". The order
// is IndexFieldNames ("A;B DESC": each field ascending unless DESC follows
// its name) when set, else the index IndexName, else the primary key, else
// the order rows were stored in. FindKey,
// FindNearest, ranges and the master link use the leading fields of that
// order. Exclusive refuses to open while another cursor of the program has
// the table, and while it is open every other cursor is refused.
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/classes/type_names.h"
#include "platform/data/db_dataset.h"
#include "platform/data/keyset_order.h"
#include "platform/data/storage.h"

class TDataSource;
class TIndexDefs;
class TStrings;

enum TTableType { ttDefault, ttParadox };
QZ_ENUM_NAMES(TTableType, ttDefault, ttParadox)

class TTable : public TDBDataSet {
    QZ_OBJECT(TTable, TDBDataSet)
public:
    explicit TTable(TComponent* owner);
    ~TTable() override;

    const String& TableName() const { return FTableName; }
    void SetTableName(const String& value);
    // Every type opens the same stored tables; the value is kept.
    TTableType TableType() const { return FTableType; }
    void SetTableType(TTableType value);
    // Whether the database has the table.
    bool Exists();
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool Exclusive() const { return FExclusive; }
    void SetExclusive(bool value);

    // ---- order ----
    const String& IndexName() const { return FIndexName; }
    // Raises EDatabaseError "Index '%s' not found" on an open table with no
    // such index; the records take the new order, the current one stays.
    void SetIndexName(const String& value);
    const String& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const String& value);
    TIndexDefs& IndexDefs() const { return *FIndexDefs; }
    // The fields of the current order (open table).
    Integer IndexFieldCount() const { return static_cast<Integer>(FOrder.size()); }
    TField* IndexFields(Integer index) const;

    // ---- master and detail ----
    TDataSource* MasterSource() const { return FMasterSource; }
    void SetMasterSource(TDataSource* value);
    // The master's fields ("A;B") whose values the leading order fields must have.
    const String& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const String& value);

    // ---- keys: the fields take key values in state dsSetKey ----
    // In state dsSetKey, Post keeps the key typed and Cancel restores the
    // one before; both end the state.
    void Post() override;
    void Cancel() override;
    void SetKey();
    void EditKey();
    // The first record with the key; false (and no move) when there is none.
    bool GotoKey();
    // The first record at or after the key, else the last.
    void GotoNearest();
    bool FindKey(const std::vector<Variant>& keyValues);
    void FindNearest(const std::vector<Variant>& keyValues);
    // How many leading order fields the key has; 0 means all of them.
    Integer KeyFieldCount() const { return FKeyFieldCount[FKeyIndex]; }

    // ---- ranges: records whose leading order fields lie between two keys ----
    void SetRangeStart();
    void SetRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues);

    // ---- the stored table ----
    // Deletes every record.
    void EmptyTable();
    // Makes the table from FieldDefs and IndexDefs (the index with ixPrimary
    // is the primary key). Raises EDBEngineError "Table already exists.".
    void CreateTable();
    // Raises EDBEngineError "Table is in use." while a cursor has it open.
    void DeleteTable();

protected:
    void InternalInitFieldDefs() override;
    void OpenSource() override;
    void CloseSource() override;
    void LoadRowIds(std::vector<Int64>& ids, TKeptRows& kept) override;
    bool ReadSourceRow(Int64 id, std::vector<Variant>& values) override;
    bool ReadStoredRow(Int64 id, std::vector<Variant>& values) override;
    bool RowBelongs(const std::vector<Variant>& values) const override;
    bool ChangeMovesRow(const std::vector<Variant>& oldValues, const std::vector<Variant>& newValues) const override;
    Int64 FindRowId(const std::vector<Variant>& values) override;
    bool KnowsRowOrder() const override { return true; }
    bool PagesRows() const override { return true; }
    Integer CountSourceRows() override;
    Integer EstimateSourceRows() override;
    bool LoadRowsFrom(Int64 firstId, Integer limit, std::vector<Int64>& ids, TKeptRows& kept) override;
    bool LoadRowsBeside(Int64 id, const std::vector<Variant>& values, bool after, Integer limit,
                        std::vector<Int64>& ids, TKeptRows& kept) override;
    bool RowAtOffset(Integer offset, bool fromEnd, Int64& id) override;
    Integer CountRowsBefore(Int64 id) override;
    Integer RowIdColumn() const override { return FRowIdColumn; }
    bool StoredRow(Int64 id, std::vector<Variant>& written, std::vector<Variant>& stored) override;
    int CompareRows(const Variant* a, Int64 idA, const Variant* b, Int64 idB) const override;
    bool GetCanModify() const override;
    void InternalInitRecord(TRecordBuffer& buffer) override;
    TRecordBuffer* StateBuffer(TDataSetState state) const override;
    // Seeks with SQL (and so with the table's indexes) for an exact match in
    // the cursor; other searches scan as every dataset does.
    bool LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options,
                      bool syncCursor) override;
    bool LocateForLookup(const String& keyFields, const Variant& keyValues, const String& resultFields) override;
    TDataSource* GetDataSource() const override { return FMasterSource; }
    void UpdateIndexDefs() override;
    // Takes every filter SQL can test as it is written into the cursor's WHERE.
    bool SourceTakesFilter(const TFilterExpression* filter) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    class TMasterLink;
    friend class TMasterLink;

    enum TKeyIndex { kiLookup, kiRangeStart, kiRangeEnd, kiCurRangeStart, kiCurRangeEnd, kiCount };

    using TOrderColumn = TKeysetColumn;

    // The stored name; raises "Table does not exist.".
    String StoredName();
    void BuildOrder();
    // The WHERE conditions of the cursor (master link, range and the filter
    // taken), "" for none, with the values they bind.
    String CursorCondition(TBoundValues& params) const;
    // The master link's and the range's part of it.
    String KeyCondition(TBoundValues& params) const;
    // The filter as SQL binding its constants into `params`; nothing when
    // SQL cannot test it.
    std::optional<String> FilterCondition(const TFilterExpression& filter, TBoundValues& params) const;
    // An order field's column as conditions compare it, and a parameter of its kind.
    String OrderColumnText(size_t i) const;
    String OrderParam(size_t i, const Variant& value, TBoundValues& params) const;
    // The rows whose leading order fields come at or after `key` (`lower`),
    // else at or before it; "" for an empty key.
    String KeyBound(const std::vector<Variant>& key, bool lower, TBoundValues& params) const;
    // The cursor's order, or the reverse of it.
    String OrderClause(bool reversed = false) const;
    // The rows of the cursor after row `id`, whose values are `anchor`
    // (before it unless `after`), and the row itself with `inclusive`.
    String KeysetCondition(const std::vector<Variant>& anchor, Int64 id, bool after, bool inclusive,
                           TBoundValues& params) const;
    // "SELECT ... FROM table" reading the row id and every column, as LoadRowIds reads them.
    String RowsSelect() const;
    TStorageStatement& BoundStatement(const String& sql, const TBoundValues& params);
    // Reads the rows `stmt` gives into `ids`, keeping their values in `kept`
    // while they stay under `maxKeptBytes`.
    void ReadRows(TStorageStatement& stmt, std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes);
    // Row `id` whole; false when it is gone or outside the cursor.
    bool ReadCursorRow(Int64 id, std::vector<Variant>& values);
    // The first row of a paging cursor at or after `key`, else (`nearest`) its last row; 0 for none.
    Int64 SeekKey(const std::vector<Variant>& key, bool nearest);
    // The statement that reads the rows with `condition` (CursorCondition's).
    String LoadStatementText(const String& condition);
    // Forgets FBesideTexts, whose text holds the order and the table.
    void ForgetBesideTexts();
    void Reorder();
    void StartKey(TKeyIndex index, bool clear);
    void EndKey();
    // The key in buffer `index`: the values of its leading order fields.
    std::vector<Variant> KeyValues(TKeyIndex index) const;
    // The row with the key (or, `nearest`, the first at or after it); 0 for none.
    Int64 SearchKey(const std::vector<Variant>& key, bool nearest);
    // <0, 0, >0 as the row's leading order fields sort before, with or after `key`.
    int CompareKey(const std::vector<Variant>& row, const std::vector<Variant>& key) const;
    void AssignKey(const std::vector<Variant>& keyValues);
    std::vector<Variant> CurrentMasterValues() const;
    void MasterChanged();
    bool Linked() const { return FMasterSource && !FMasterFieldList.empty(); }
    void RefreshFirst();
    // Seeks the first record of the cursor with the keys through SQL, reading
    // the field definitions `columns` into `values`; answers its row id (0 for
    // none). `seeks` is false when SQL cannot answer as the scan would;
    // `postFirst` posts an edit in progress before seeking, as the scan does.
    Int64 SeekRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options,
                     const std::vector<Integer>& columns, std::vector<Variant>& values, bool postFirst, bool& seeks);
    // Reads the rows around position `position` of a walk into FRowCache,
    // most of them ahead in the walk's direction.
    void FillRowCache(Integer position, bool backwards);
    // Reads row `id` with one point read.
    bool ReadRowById(Int64 id, std::vector<Variant>& values);
    // A statement of this table's, prepared once while it is open.
    TStorageStatement& CachedStatement(const String& sql);
    // Reads a row's values from the columns after the first of `stmt`.
    void ReadColumns(TStorageStatement& stmt, std::vector<Variant>& values, const TStorageLock& held) const;
    void RegisterUse();
    void UnregisterUse();

    String FTableName;
    TTableType FTableType = ttDefault;
    bool FReadOnly = false;
    bool FExclusive = false;
    String FIndexName;
    String FIndexFieldNames;
    std::unique_ptr<TIndexDefs> FIndexDefs;
    TDataSource* FMasterSource = nullptr;
    String FMasterFields;
    std::unique_ptr<TMasterLink> FMasterLink;

    // While open.
    String FStoredName;
    String FUseKey;
    std::vector<TOrderColumn> FOrder;
    std::vector<TFieldType> FColumnTypes;
    std::vector<Integer> FPrimaryKey;  // field definitions of the primary key
    Integer FRowIdColumn = -1;         // the field definition that is the row id, -1 for none
    bool FWritesKnown = false;         // a written row is stored as written
    std::unique_ptr<TStorageStatement> FReadStatement;
    // ", Name, ..." : every column, for statements that read whole rows.
    String FColumnList;
    TStatementCache FStatements;
    // The last statement that read a window beside a row, each way (before,
    // after), with the condition and row limit it was made for; the rest of
    // its text changes only with the order, which forgets it.
    struct TBesideText {
        String Condition;
        Integer Limit = 0;
        String Sql;
    };
    std::array<TBesideText, 2> FBesideTexts;
    String FLoadCondition, FLoadText;                  // the last load statement and its condition
    std::unordered_map<String, String> FSeekTexts;     // seek statements by the shape of the seek
    mutable String FLinkCondition;                     // the master link's condition, once made
    const TFilterExpression* FSourceFilter = nullptr;  // the dataset's filter, while the cursor holds it
    // Rows read ahead while the cursor walks the table: one read of many rows
    // costs little more than one of a single row. Valid while the
    // connection has changed nothing since.
    std::unique_ptr<TStorageStatement> FChunkStatement;
    std::unordered_map<Int64, std::vector<Variant>> FRowCache;
    Int64 FRowCacheChanges = -1;
    Integer FLastReadPosition = -2;
    std::vector<String> FMasterFieldList;  // set when linked to a master
    std::vector<Variant> FMasterValues;

    std::array<TRecordBuffer, kiCount> FKeyBuffers;
    std::array<Integer, kiCount> FKeyFieldCount{};
    TKeyIndex FKeyIndex = kiLookup;
    TRecordBuffer FKeyBefore;  // the key buffer as dsSetKey found it
    Integer FKeyCountBefore = 0;
    bool FRangeActive = false;
};
