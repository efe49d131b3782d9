// A table of 100,000 and of 1,000,000 rows opened with a filter that compares
// texts in the locale's order without letter case, and its records counted:
// the filter as the cursor's SQL condition (Ours), the same filter tested a
// record at a time as the table did before it could write it in SQL (Walk:
// an OnFilterRecord making the filter's test keeps it in memory), and
// SQLite's own interface counting the same rows with an ICU collation of
// the same strength (Bare).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/data/filter_expression.h"
#include "platform/data/table.h"

#include "bench_tables.h"

namespace {

constexpr char FilterBound[] = "NAME 0500000";

String TableOf(const benchmark::State& state) { return "Rows" + std::to_string(state.range(0)); }

String FilterText() { return String("Name < '") + FilterBound + "'"; }

TTable& FilteredTable(TTable& table, const benchmark::State& state) {
    table.SetDatabaseName(BenchTableFolder());
    table.SetTableName(TableOf(state));
    table.SetFilterOptions({foCaseInsensitive});
    table.SetFiltered(true);
    return table;
}

void BM_CountFilter_Ours(benchmark::State& state) {
    Integer count = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        FilteredTable(table, state).SetFilter(FilterText());
        table.Open();
        count = table.RecordCount();
    }
    state.counters["records"] = count;
}

// The same test of each record that a filter the cursor cannot take makes.
void BM_CountFilter_Walk(benchmark::State& state) {
    // Name is the table's second column.
    const auto resolve = [](const String& name) -> std::optional<TFilterExpression::TFieldRef> {
        if (name != "Name") return std::nullopt;
        return TFilterExpression::TFieldRef{1, ftString};
    };
    const TFilterExpression expression(FilterText(), TFilterOptions{foCaseInsensitive}, resolve);
    Integer count = 0;
    for (auto _ : state) {
        TTable table(nullptr);
        FilteredTable(table, state).SetOnFilterRecord([&](TDataSet* data, bool& accept) {
            accept = expression.Matches([data](Integer index) { return data->Fields(index)->AsVariant(); });
        });
        table.Open();
        count = table.RecordCount();
    }
    state.counters["records"] = count;
}

int CompareSecondary(void* collator, int sizeA, const void* a, int sizeB, const void* b) {
    UErrorCode status = U_ZERO_ERROR;
    return static_cast<icu::Collator*>(collator)->compareUTF8(icu::StringPiece(static_cast<const char*>(a), sizeA),
                                                              icu::StringPiece(static_cast<const char*>(b), sizeB),
                                                              status);
}

void BM_CountFilter_Bare(benchmark::State& state) {
    const String file = BenchTableFolder() + "/" + TableFileName;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    collator->setStrength(icu::Collator::SECONDARY);
    // The connection stays open as the library's does, its pages cached.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(db, "secondary", SQLITE_UTF8, collator.get(), CompareSecondary);
    const String sql = "SELECT count(*) FROM " + TableOf(state) + " WHERE Name COLLATE secondary < ?1";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
    sqlite3_bind_text(stmt, 1, FilterBound, -1, SQLITE_STATIC);
    Int64 count = 0;
    for (auto _ : state) {
        if (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int64(stmt, 0);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.counters["records"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(BM_CountFilter_Ours)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountFilter_Walk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountFilter_Bare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
