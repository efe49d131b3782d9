#pragma once
// The order a paging cursor walks in, as SQL states and continues it: each
// order column, then the row id ascending, so that every row has one place
// and a window can be read on from any row by its values alone.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/fields.h"
#include "platform/rtl/variant.h"

// One column of a cursor's order.
struct TKeysetColumn {
    Integer Def;  // where its value lies in the rows compared
    String Name;
    bool Descending = false;
    bool CaseInsensitive = false;
    bool NotNull = false;
    // The column is the row id itself: unique, so nothing after it orders,
    // and the engine walks its rows by the id without comparing values.
    bool RowId = false;
};

// The values a statement binds, in parameter order, with the kinds they are stored as.
using TBoundValues = std::vector<std::pair<Variant, TFieldType>>;

class TKeptRows;
class TStorageDatabase;
class TStorageStatement;

// The statements a cursor reads its pages with, each prepared once while it
// is open: a walk repeats a few shapes of statement with other values.
class TStatementCache {
public:
    TStatementCache();
    ~TStatementCache();
    // The statement of `sql`, reset.
    TStorageStatement& Get(TStorageDatabase& storage, const String& sql);
    // The same with `params` bound to ?1, ?2 ...
    TStorageStatement& Bound(TStorageDatabase& storage, const String& sql, const TBoundValues& params);
    void Clear();

private:
    std::unordered_map<String, std::unique_ptr<TStorageStatement>> FStatements;
};

// Steps `stmt` through its rows, whose first column is a row id: answers
// how many there are, with the last id in `last`; resets it after.
Integer StepRowIds(TStorageStatement& stmt, Int64& last);
// The first column of the first row of `stmt` (a count or a row id) into
// `value`; false when there is no row. Resets it after.
bool StepFirstInt64(TStorageStatement& stmt, Int64& value);

// Reads the ids of the rows `stmt` gives (each its row id first, then a
// value per kind of `types`; with `rowIdColumn` >= 0 that column is the row
// id and comes first in its place) into `ids`, keeping their values in
// `kept` while they stay under `maxKeptBytes`.
void ReadKeptRows(TStorageDatabase& storage, TStorageStatement& stmt, const std::vector<TFieldType>& types,
                  Integer rowIdColumn, std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes);

// The column as conditions compare it.
String KeysetColumnText(const TStorageDatabase& storage, const TKeysetColumn& column);
// " ORDER BY ...", or the reverse of it.
String KeysetOrderBy(const TStorageDatabase& storage, const std::vector<TKeysetColumn>& order, bool reversed = false);
// The rows after row `id`, whose values are `anchor` (before it unless
// `after`), and the row itself with `inclusive`. A value binds as the kind
// `types` gives at its column's Def.
String KeysetCondition(const TStorageDatabase& storage, const std::vector<TKeysetColumn>& order,
                       const std::vector<Variant>& anchor, const std::vector<TFieldType>& types, Int64 id, bool after,
                       bool inclusive, TBoundValues& params);
// <0, 0, >0 as SQLite's ORDER BY sorts two stored values: NULL, then
// numbers, then text by bytes (with A-Z folded when `caseInsensitive`).
int CompareStoredValues(const Variant& a, const Variant& b, bool caseInsensitive);
// <0, 0, >0 as row (a, idA) comes before, at or after row (b, idB) in the order.
int CompareKeysetRows(const std::vector<TKeysetColumn>& order, const Variant* a, Int64 idA, const Variant* b,
                      Int64 idB);
