/*
 * Keeps monthly sums in one row per year, or per year and code, by adding single contributions,
 * and can rebuild the sums from the stored invoices and lines. The rebuild replays its rows
 * through AddToStatistics, so rounding and the removal of empty rows are the same on both ways.
 * The SQL is put together from shared pieces with a fixed numbering: ?1 is the year, ?2 the code
 * where the table has one, and the month's value comes last. Each of the two operations runs in a
 * savepoint that is released as its last step.
 */
#include "programs/gridtour/data/statistics.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/data/storage.h"
#include "platform/rtl/datetime.h"

namespace {

const char* StatisticsTableName(TGtStatisticsTable table) {
    switch (table) {
        case gstInvoicing: return "InvoicingI";
        case gstCustomers: return "CustomersI";
        case gstProducts: break;
    }
    return "ProductsI";
}

String StatisticsRowCondition(TGtStatisticsTable table) {
    return table == gstInvoicing ? String("\"Year\" = ?1") : String("\"Year\" = ?1 AND \"Code\" = ?2");
}

// A month never written may be Null, and Null = 0 is not true in SQL; without coalesce such a row
// would never count as empty.
String AllMonthsZeroCondition() {
    String condition;
    for (int month = 1; month <= 12; ++month) {
        if (month > 1) condition += " AND ";
        condition += "coalesce(\"" + std::to_string(month) + "\", 0) = 0";
    }
    return condition;
}

// `key` is ignored for the invoicing table, which is why its callers may pass an unassigned
// Variant.
void BindStatisticsRow(TStorageStatement& statement, TGtStatisticsTable table, Integer year, const Variant& key) {
    statement.Bind(1, Variant(year), ftInteger);
    if (table != gstInvoicing) statement.Bind(2, key, ftInteger);
}

// The month's value follows the row's key parameters: a server must know
// every parameter up to the last.
Integer MonthValueIndex(TGtStatisticsTable table) { return table == gstInvoicing ? 2 : 3; }

void RunStatisticsStatement(TStorageStatement& statement) {
    while (statement.Step()) {}
}

// The month of the statistics row `select` reads, the row locked against
// other writers until the transaction ends: Null for an empty month,
// Unassigned when there is no row.
Variant LockedStatisticsMonth(TStorageDatabase& database, const String& select, TGtStatisticsTable table, Integer year,
                              const Variant& key) {
    // Without the lock two writers could both read 100, add 5 and 7, and the later one would store
    // 107 instead of 112.
    const auto current = database.Prepare(select + database.LockRowsClause());
    BindStatisticsRow(*current, table, year, key);
    return current->Step() ? current->Column(0, ftFloat) : Variant();
}

// Rounded here rather than in SQL, where engines round differently or not
// at all, so that every engine keeps the same figures.
double SixDecimals(double value) {
    // Large enough for any finite double: up to 309 digits, a sign, the point and six decimals.
    std::array<char, 400> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6);
    double rounded = value;
    // Reading the text back gives the double nearest to the decimal figure: 0.1 + 0.2 is printed
    // as 0.300000 and becomes 0.3, so subtracting 0.3 later leaves 0.
    std::from_chars(text.data(), written.ptr, rounded);
    return rounded;
}

}  // namespace

void AddToStatistics(TStorageDatabase& database, TGtStatisticsTable table, const Variant& date, const Variant& key,
                     const Variant& amount) {
    if (VarIsNull(date) || VarIsEmpty(date)) return;
    Word year = 0, month = 0, day = 0;
    DecodeDate(date.AsDateTime(), year, month, day);
    const double value = VarIsNull(amount) || VarIsEmpty(amount) ? 0.0 : amount.AsDouble();
    const String name = QuoteName(StatisticsTableName(table));
    // Month columns are named "1" to "12" and must be quoted, or SQL would read them as numbers. A
    // date in March 2024 goes to column "3" of the row for 2024.
    const String monthColumn = QuoteName(std::to_string(month));
    const String row = StatisticsRowCondition(table);
    const String valueParam = "?" + std::to_string(MonthValueIndex(table));

    TStorageSavepoint unit(database);
    const Variant stored =
        LockedStatisticsMonth(database, "SELECT " + monthColumn + " FROM " + name + " WHERE " + row, table, year, key);
    // Unassigned means no row, so one is appended; Null means the row exists with this month still
    // empty, and the sum starts from the value.
    if (!VarIsEmpty(stored)) {
        const double sum = VarIsNull(stored) ? value : stored.AsDouble() + value;
        const auto update =
            database.Prepare("UPDATE " + name + " SET " + monthColumn + " = " + valueParam + " WHERE " + row);
        BindStatisticsRow(*update, table, year, key);
        update->Bind(MonthValueIndex(table), Variant(SixDecimals(sum)), ftFloat);
        RunStatisticsStatement(*update);
    } else {
        const String keyColumns = table == gstInvoicing ? String("\"Year\"") : String("\"Year\", \"Code\"");
        const String keyValues = table == gstInvoicing ? String("?1") : String("?1, ?2");
        const auto append = database.Prepare("INSERT INTO " + name + " (" + keyColumns + ", " + monthColumn +
                                             ") VALUES (" + keyValues + ", " + valueParam + ")");
        BindStatisticsRow(*append, table, year, key);
        append->Bind(MonthValueIndex(table), Variant(SixDecimals(value)), ftFloat);
        RunStatisticsStatement(*append);
    }
    // Runs after an append too: a zero or Null amount for a missing row appends it and deletes it
    // again here.
    const auto dropEmpty =
        database.Prepare("DELETE FROM " + name + " WHERE " + row + " AND " + AllMonthsZeroCondition());
    BindStatisticsRow(*dropEmpty, table, year, key);
    RunStatisticsStatement(*dropEmpty);
    unit.Release();
}

void RegenerateStatistics(TStorageDatabase& database) {
    // Each AddToStatistics call opens its own savepoint inside this one, which spans the emptying
    // and both loops.
    TStorageSavepoint unit(database);
    database.Exec("DELETE FROM \"InvoicingI\"; DELETE FROM \"CustomersI\"; DELETE FROM \"ProductsI\";");
    const auto invoices = database.Prepare("SELECT \"DateI\", \"Customer\", \"Total\" FROM \"Invoicing\"");
    while (invoices->Step()) {
        const Variant date = invoices->Column(0, ftDate);
        const Variant total = invoices->Column(2, ftFloat);
        // Adding 0 changes no sum, so these rows are passed over.
        if (VarIsNull(total) || total.AsDouble() == 0) continue;
        AddToStatistics(database, gstInvoicing, date, Variant(), total);
        AddToStatistics(database, gstCustomers, date, invoices->Column(1, ftInteger), total);
    }
    // A line is counted by its own DateI, not by a join to its invoice.
    const auto lines = database.Prepare("SELECT \"DateI\", \"Product\", \"ExtPrice\" FROM \"InvoicingL\"");
    while (lines->Step()) {
        const Variant amount = lines->Column(2, ftFloat);
        if (VarIsNull(amount) || amount.AsDouble() == 0) continue;
        AddToStatistics(database, gstProducts, lines->Column(0, ftDate), lines->Column(1, ftInteger), amount);
    }
    unit.Release();
}

// Cuts towards zero, so shares need not add up to 100: three equal parts give 33 each, 99
// together.
Integer ShareOfTotal(double amount, double total) {
    if (total == 0) return 0;
    return static_cast<Integer>(std::trunc(amount * 100 / total));
}
