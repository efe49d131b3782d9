// The record store on a million rows of five fields: filling, reading every
// field, and sorting by (String, DateTime). Next to the sort, the limit: a
// std::stable_sort of the same keys extracted beforehand, compared by the
// same rules (Null first, texts by collation key, then the date).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "lib/record_store/memory_data.h"
#include "lib/record_store/text_sort_key.h"

namespace {

// Rows() makes one set of random rows, TRowStore copies them into record buffers through its
// fields, and the benchmarks time the fill, a read of every field and a sort. A last benchmark
// sorts plain extracted keys of the same rows and leaves the store out. Fields work on whichever
// record SetCurrentRecord named last, so that call comes before any field access.
constexpr size_t RecordCount = 1'000'000;

struct TRow {
    Int64 Number;
    Int64 Amount;  // times 10000
    double When;
    String Name;  // 20 characters; empty stands for Null
    double Ratio;
};

// The same rows for every benchmark. About one name in five repeats, so that
// the date often decides; one name in a hundred is Null.
const std::vector<TRow>& Rows() {
    // Built once, on the first call, from the fixed seed 42, so later callers share the same rows
    // and runs stay comparable.
    static const std::vector<TRow> rows = [] {
        std::mt19937_64 random(42);
        const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // The pool holds 800,000 names for about 990,000 named rows, so some rows must share a
        // name and fall back on the date.
        std::vector<String> names(RecordCount * 4 / 5);
        for (String& name : names) {
            name.resize(20);
            for (char& c : name) c = letters[random() % 52];
        }
        std::vector<TRow> result(RecordCount);
        for (TRow& row : result) {
            row.Number = static_cast<Int64>(random() % 1'000'000);
            // The largest value, 99,999,999, stands for 9,999.9999.
            row.Amount = static_cast<Int64>(random() % 100'000'000);
            // Whole days run from 40000 to 43649, and the seconds become a fraction of a day:
            // 43200 / 86400 adds 0.5.
            row.When = 40000 + static_cast<double>(random() % 3650) + static_cast<double>(random() % 86400) / 86400;
            if (random() % 100 != 0) row.Name = names[random() % names.size()];
            row.Ratio = static_cast<double>(random()) / 1e18;
        }
        return result;
    }();
    return rows;
}

// Owns the buffers listed in Records. The field pointers are set in the constructor, before Fill
// can use them.
class TRowStore : public TQzMemoryData {
public:
    TRowStore() {
        Number = Fields().Add(dtyInteger);
        Amount = Fields().Add(dtyCurrency);
        When = Fields().Add(dtyDateTime);
        Name = Fields().Add(dtyString);
        Ratio = Fields().Add(dtyDouble);
    }
    // The buffers came from AllocRecord, so each goes back through FreeRecord here, while the base
    // class is still whole.
    ~TRowStore() override {
        for (TQzRecordBuffer record : Records) FreeRecord(record);
    }

    // Appends a million records, so a second call would double the store rather than replace its
    // contents.
    void Fill() {
        Records.reserve(RecordCount);
        for (const TRow& row : Rows()) {
            TQzRecordBuffer record = AllocRecord();
            Records.push_back(record);
            // The setters below take no record; without this line they would write to another one.
            SetCurrentRecord(record);
            Number->SetAsLargeInt(row.Number);
            Amount->SetAsCurrency(row.Amount);
            When->SetAsDateTime(row.When);
            // Leaving the field unset is what makes the name Null in the store.
            if (!row.Name.empty()) Name->SetAsString(row.Name);
            Ratio->SetAsFloat(row.Ratio);
        }
    }

    // Hands out the addresses of the elements of Records, which hold only until that vector grows
    // or is reassigned.
    std::vector<TQzRecordBuffer*> GetRecordCells() override {
        std::vector<TQzRecordBuffer*> cells;
        for (TQzRecordBuffer& record : Records) cells.push_back(&record);
        return cells;
    }

    std::vector<TQzRecordBuffer> Records;
    TQzMemoryField *Number, *Amount, *When, *Name, *Ratio;
};

void BM_Fill(benchmark::State& state) {
    // Makes the shared rows before the loop, or the first iteration would be charged for
    // generating them.
    Rows();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<TRowStore>();
        state.ResumeTiming();
        store->Fill();
        benchmark::DoNotOptimize(store->Records.data());
        state.PauseTiming();  // freeing is not filling
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RecordCount));
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_ReadEveryField(benchmark::State& state) {
    TRowStore store;
    store.Fill();
    for (auto _ : state) {
        for (TQzRecordBuffer record : store.Records) {
            store.SetCurrentRecord(record);
            benchmark::DoNotOptimize(store.Number->AsLargeInt());
            benchmark::DoNotOptimize(store.Amount->AsCurrency());
            benchmark::DoNotOptimize(store.When->AsDateTime());
            benchmark::DoNotOptimize(store.Name->AsString());
            benchmark::DoNotOptimize(store.Ratio->AsFloat());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RecordCount));
}
BENCHMARK(BM_ReadEveryField)->Unit(benchmark::kMillisecond);

void BM_SortByNameAndDate(benchmark::State& state) {
    TRowStore store;
    store.Fill();
    // The order matters: the date is compared only where the names are equal.
    const std::vector<TQzMemoryField*> keys = {store.Name, store.When};
    std::vector<TQzRecordBuffer> records;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts again from the fill order; otherwise later ones would sort what is
        // already sorted.
        records = store.Records;
        state.ResumeTiming();
        store.Sort(records, keys);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RecordCount));
}
BENCHMARK(BM_SortByNameAndDate)->Unit(benchmark::kMillisecond);

// The limit: keys already extracted, one stable sort.
void BM_StableSortLimit(benchmark::State& state) {
    struct TKey {
        bool HasName;
        std::vector<Byte> NameKey;
        double When;
    };
    std::vector<TKey> extracted;
    extracted.reserve(RecordCount);
    for (const TRow& row : Rows()) {
        TKey key{!row.Name.empty(), {}, row.When};
        if (key.HasName) {
            // The 256 bytes are room to write in; the second resize cuts the key to the length
            // returned, so no padding takes part in the comparison.
            key.NameKey.resize(256);
            key.NameKey.resize(qz_memory_detail::WriteTextSortKey(row.Name, key.NameKey.data(), key.NameKey.size()));
        }
        extracted.push_back(std::move(key));
    }
    const auto less = [](const TKey& a, const TKey& b) {
        // With just one name missing, the result is true exactly when a is the Null one.
        if (a.HasName != b.HasName) return !a.HasName;
        if (a.HasName) {
            // Only the shared length is compared here; if those bytes agree, the shorter key goes
            // first, as 61 62 before 61 62 63.
            const int order =
                std::memcmp(a.NameKey.data(), b.NameKey.data(), std::min(a.NameKey.size(), b.NameKey.size()));
            if (order != 0) return order < 0;
            if (a.NameKey.size() != b.NameKey.size()) return a.NameKey.size() < b.NameKey.size();
        }
        // Reached by two Nulls or two equal name keys.
        return a.When < b.When;
    };
    std::vector<TKey> keys;
    for (auto _ : state) {
        state.PauseTiming();
        keys = extracted;
        state.ResumeTiming();
        std::stable_sort(keys.begin(), keys.end(), less);
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RecordCount));
}
BENCHMARK(BM_StableSortLimit)->Unit(benchmark::kMillisecond);

}  // namespace
