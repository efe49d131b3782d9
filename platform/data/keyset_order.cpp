#include "platform/data/keyset_order.h"

#include <algorithm>

#include "platform/data/storage.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

namespace {

// Order classes as SQLite sorts them: NULL, then numbers, then text.
int StoredValueRank(const Variant& v) {
    if (VarIsNull(v) || VarIsEmpty(v)) return 0;
    return VarIsStr(v) ? 2 : 1;
}

double StoredNumberOf(const Variant& v) {
    if ((VarType(v) & varTypeMask) == varBoolean) return v.AsBoolean() ? 1 : 0;
    return v.AsDouble();
}

// Statements kept prepared at most; past that they are made anew.
constexpr size_t MaxKeptStatements = 32;

}  // namespace

TStatementCache::TStatementCache() = default;
TStatementCache::~TStatementCache() = default;

TStorageStatement& TStatementCache::Get(TStorageDatabase& storage, const String& sql) {
    auto found = FStatements.find(sql);
    if (found != FStatements.end()) {
        found->second->Reset();
        return *found->second;
    }
    if (FStatements.size() >= MaxKeptStatements) FStatements.clear();
    auto stmt = storage.Prepare(sql);
    return *FStatements.emplace(sql, std::move(stmt)).first->second;
}

TStorageStatement& TStatementCache::Bound(TStorageDatabase& storage, const String& sql, const TBoundValues& params) {
    TStorageStatement& stmt = Get(storage, sql);
    for (size_t i = 0; i < params.size(); ++i)
        stmt.Bind(static_cast<Integer>(i + 1), params[i].first, params[i].second);
    return stmt;
}

void TStatementCache::Clear() { FStatements.clear(); }

Integer StepRowIds(TStorageStatement& stmt, Int64& last) {
    TScopeExit reset([&] { stmt.Reset(); });
    Integer count = 0;
    for (; stmt.Step(); ++count) last = stmt.ColumnInt64(0);
    return count;
}

bool StepFirstInt64(TStorageStatement& stmt, Int64& value) {
    TScopeExit reset([&] { stmt.Reset(); });
    if (!stmt.Step()) return false;
    value = stmt.ColumnInt64(0);
    return true;
}

String KeysetColumnText(const TStorageDatabase& storage, const TKeysetColumn& column) {
    const String quoted = QuoteName(column.Name);
    return column.CaseInsensitive ? storage.CaseInsensitive(quoted) : quoted;
}

namespace {

// The order columns that come before the row id; an order column that is the
// row id itself ends the order there.
size_t OrderedBeforeRowId(const std::vector<TKeysetColumn>& order) {
    const auto rowId = std::find_if(order.begin(), order.end(), [](const TKeysetColumn& c) { return c.RowId; });
    return static_cast<size_t>(rowId - order.begin());
}

// Whether the row id is ordered downwards: only when an order column that is it says so.
bool RowIdDescending(const std::vector<TKeysetColumn>& order, size_t before) {
    return before < order.size() && order[before].Descending;
}

}  // namespace

String KeysetOrderBy(const TStorageDatabase& storage, const std::vector<TKeysetColumn>& order, bool reversed) {
    const size_t before = OrderedBeforeRowId(order);
    String text = " ORDER BY ";
    for (size_t k = 0; k < before; ++k) {
        const TKeysetColumn& c = order[k];
        text += KeysetColumnText(storage, c) + storage.OrderDirection(c.Descending != reversed, c.NotNull) + ", ";
    }
    return text + (RowIdDescending(order, before) != reversed ? "rowid DESC" : "rowid");
}

String KeysetCondition(const TStorageDatabase& storage, const std::vector<TKeysetColumn>& order,
                       const std::vector<Variant>& anchor, const std::vector<TFieldType>& types, Int64 id, bool after,
                       bool inclusive, TBoundValues& params) {
    // A value compared without letter case is folded as its column is: an
    // engine may fold the column's text itself rather than compare so.
    auto param = [&](const TKeysetColumn& c, const Variant& value) {
        params.emplace_back(value, types[static_cast<size_t>(c.Def)]);
        const String p = "?" + std::to_string(params.size());
        return c.CaseInsensitive ? storage.CaseInsensitive(p) : p;
    };
    // The row id ends every order, ascending unless its own column orders it.
    const size_t before = OrderedBeforeRowId(order);
    const bool idUpward = after != RowIdDescending(order, before);
    params.emplace_back(Variant(id), ftLargeint);
    String text =
        String("rowid ") + (idUpward ? ">" : "<") + (inclusive ? "= ?" : " ?") + std::to_string(params.size());
    for (size_t k = before; k-- > 0;) {
        const TKeysetColumn& c = order[k];
        const Variant& value = anchor[static_cast<size_t>(c.Def)];
        const String column = KeysetColumnText(storage, c);
        // Whether the rows walked to have greater values; NULL sorts first.
        const bool upward = after != c.Descending;
        String beyond, equal;
        if (VarIsNull(value) || VarIsEmpty(value)) {
            beyond = upward ? column + " IS NOT NULL" : "FALSE";
            equal = column + " IS NULL";
        } else {
            const String p = param(c, value);
            beyond = upward ? column + " > " + p : "(" + column + " < " + p + " OR " + column + " IS NULL)";
            equal = column + " = " + p;
        }
        text = "(" + beyond + " OR (" + equal + " AND " + text + "))";
    }
    // The same rows bounded by the leading column alone, so that SQLite
    // walks only the part of an index they lie in.
    if (before > 0) {
        const TKeysetColumn& c = order[0];
        const Variant& value = anchor[static_cast<size_t>(c.Def)];
        if (!VarIsNull(value) && !VarIsEmpty(value)) {
            const bool upward = after != c.Descending;
            const String column = KeysetColumnText(storage, c);
            String bound = column + (upward ? " >= " : " <= ") + param(c, value);
            if (!upward && !c.NotNull) bound = "(" + bound + " OR " + column + " IS NULL)";
            text = bound + " AND " + text;
        }
    }
    return text;
}

int CompareStoredValues(const Variant& a, const Variant& b, bool caseInsensitive) {
    // Keys are mostly whole numbers held as such: every record placed compares them.
    const auto whole = [](TVarType type) { return type == varInteger || type == varInt64; };
    if (whole(a.VType()) && whole(b.VType())) {
        const Int64 x = a.AsInt64(), y = b.AsInt64();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int ra = StoredValueRank(a), rb = StoredValueRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 2) {
        const int c =
            caseInsensitive ? CompareText(a.AsString(), b.AsString()) : CompareStr(a.AsString(), b.AsString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (VarIsOrdinal(a) && VarIsOrdinal(b) && (VarType(a) & varTypeMask) != varBoolean &&
        (VarType(b) & varTypeMask) != varBoolean) {
        const Int64 x = a.AsInt64(), y = b.AsInt64();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = StoredNumberOf(a), y = StoredNumberOf(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

int CompareKeysetRows(const std::vector<TKeysetColumn>& order, const Variant* a, Int64 idA, const Variant* b,
                      Int64 idB) {
    for (const TKeysetColumn& c : order) {
        const size_t def = static_cast<size_t>(c.Def);
        int result = CompareStoredValues(a[def], b[def], c.CaseInsensitive);
        if (c.Descending) result = -result;
        if (result != 0) return result;
    }
    return idA < idB ? -1 : idA > idB ? 1 : 0;
}

void ReadKeptRows(TStorageDatabase& storage, TStorageStatement& stmt, const std::vector<TFieldType>& types,
                  Integer rowIdColumn, std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes) {
    TStorageLock lock(storage);
    TScopeExit reset([&] { stmt.Reset(); });
    stmt.ReadKeptRows(types.data(), types.size(), rowIdColumn, ids, kept, maxKeptBytes, lock);
}
