/*
 * Supplies what the engines share: the row step hook, the handling of names, row reading built on
 * an engine's own virtual calls, and the list of open results. A statement's ReadKeptRows steps
 * and appends through AppendColumns, which goes through ColumnViews. An engine calls
 * ReadOpenResults before it writes, and the list is touched only under the connection's lock.
 */
#include "platform/data/storage.h"

#include <algorithm>
#include <utility>

#include "platform/data/kept_rows.h"
#include "platform/data/kept_rows_reader.h"
#include "platform/rtl/text.h"

namespace {
// Built on first use, so a hook may be set even while other statics are still being initialized.
TRowStepHook& RowStepHook() {
    static TRowStepHook hook;
    return hook;
}
}  // namespace

void SetRowStepHook(TRowStepHook hook) { RowStepHook() = std::move(hook); }

void NoteRowStep() {
    if (const TRowStepHook& hook = RowStepHook()) hook();
}

const TRowStepHook* RowStepHookSet() {
    const TRowStepHook& hook = RowStepHook();
    return hook ? &hook : nullptr;
}

String QuoteName(const String& name) {
    String result = "\"";
    for (char c : name) {
        // A quote inside the name is doubled: a"b becomes "a""b".
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

String IndexStorageName(const String& table, const String& indexName) { return table + "." + indexName; }

String BareTableName(const String& name) {
    String bare = Trim(name);
    const size_t slash = bare.find_last_of("/\\");
    if (slash != String::npos) bare.erase(0, slash + 1);
    // "data/Orders.DB" gives "Orders"; a name that is just ".db" is kept, so the extension never
    // leaves an empty name.
    if (bare.size() > 3 && SameText(bare.substr(bare.size() - 3), ".db")) bare.erase(bare.size() - 3);
    return bare;
}

bool TStorageStatement::AppendColumns(Integer first, const TFieldType* types, size_t count, TKeptRows& kept,
                                      const TStorageLock& held) const {
    FRowViews.resize(count);
    // The whole row is viewed before anything is appended, so a value that raises leaves `kept` as
    // it was.
    ColumnViews(first, types, count, FRowViews.data(), held);
    return kept.AppendRow(FRowViews.data());
}

void TStorageStatement::ReadKeptRows(const TFieldType* types, size_t width, Integer rowIdColumn,
                                     std::vector<Int64>& ids, TKeptRows& kept, size_t maxKeptBytes,
                                     const TStorageLock& held) {
    ReadKeptRowsWith([&] { return Step(held); },
                     [&](Integer first, size_t idColumn, Int64& id, bool& idRead) {
                         if (!AppendColumns(first, types, width, kept, held)) return false;
                         // With the id among the kept values, it is taken from the row just
                         // appended; `idRead` tells whether that worked.
                         idRead = idColumn < width && kept.LastWholeNumber(idColumn, id);
                         return true;
                     },
                     [&](Integer col) { return ColumnInt64(col, held); }, width, rowIdColumn, ids, kept, maxKeptBytes);
}

void TStorageDatabase::AddOpenResult(TOpenResult& result) {
    const std::lock_guard guard(FLock);
    // Adding a result twice lists it once.
    if (std::find(FOpenResults.begin(), FOpenResults.end(), &result) == FOpenResults.end())
        FOpenResults.push_back(&result);
}

void TStorageDatabase::RemoveOpenResult(TOpenResult& result) {
    const std::lock_guard guard(FLock);
    std::erase(FOpenResults, &result);
}

void TStorageDatabase::ReadOpenResults() {
    const std::lock_guard guard(FLock);
    // Each leaves the list before it reads: its reading steps no write.
    while (!FOpenResults.empty()) {
        TOpenResult* result = FOpenResults.back();
        FOpenResults.pop_back();
        // The lock is recursive, so the reading may take it again on this thread. If it raises,
        // this result is already off the list and the others stay on it.
        result->ReadRest();
    }
}
