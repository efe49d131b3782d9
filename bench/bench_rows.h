#pragma once
// What the data benchmarks read of a record of their tables (Code, Name,
// Amount, Day), through its fields and through SQLite's own interface.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/data/dataset.h"

// Every field of the current record, as a grid cell reads it.
struct TBenchFields {
    explicit TBenchFields(TDataSet& dataSet)
        : Code(dataSet.FieldByName("Code")),
          Name(dataSet.FieldByName("Name")),
          Amount(dataSet.FieldByName("Amount")),
          Day(dataSet.FieldByName("Day")) {}
    double Read() const {
        benchmark::DoNotOptimize(Name->AsString());
        return Code->AsInteger() + Amount->AsFloat() + Day->AsDateTime();
    }
    TField *Code, *Name, *Amount, *Day;
};

// The same columns of a statement's row.
inline double ReadRow(sqlite3_stmt* stmt) {
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, 3));
    return static_cast<double>(sqlite3_column_int64(stmt, 0)) + sqlite3_column_double(stmt, 2);
}
