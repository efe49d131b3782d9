/*
 * Reads a program's SQLite file after a run and returns what is wrong with it as a list of
 * sentences. The checks share one path: OpenReadOnly gets a connection, Collect runs a query on
 * it, and a lambda turns each row into a fault or into an empty string when the row is in order.
 * GridTourFaults and BiolifeFaults begin with the faults from DamageOf and add those of their own
 * tables. Problems in opening the file or preparing a query go into the same list, so for these
 * functions an empty list also means that the queries could be prepared.
 */
#include "monkey/monkey_database.h"

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <memory>

#include "lib/foundation/values/rounding.h"

namespace {

using TDatabase = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// Gives an empty pointer and adds a fault if the file cannot be opened, so callers test the result
// before using it. With the read-only flag a missing file is an error and is not created.
TDatabase OpenReadOnly(const std::filesystem::path& file, std::vector<std::string>& faults) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        faults.push_back("cannot open " + file.string() + ": " + (handle ? sqlite3_errmsg(handle) : "no memory"));
        // SQLite may hand out a handle even when opening fails, and it has to be closed too. The
        // message above is read before that, as it belongs to the handle.
        sqlite3_close(handle);
        return TDatabase(nullptr, sqlite3_close);
    }
    return TDatabase(handle, sqlite3_close);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    // The text belongs to the statement and is gone after the next step, so it is copied into a
    // string here. A null column gives a null pointer and is written as "NULL".
    return text ? reinterpret_cast<const char*>(text) : "NULL";
}

// Runs `sql`; each row it gives is a fault, told by `describe`.
void Collect(sqlite3* database, const char* sql, const std::function<std::string(sqlite3_stmt*)>& describe,
             std::vector<std::string>& faults) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
        // A missing table or column ends up here and is a fault in its own right, told with the
        // query that needed it.
        faults.push_back(std::string("cannot read: ") + sqlite3_errmsg(database) + " (" + sql + ")");
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string fault = describe(statement);
        // An empty description means the row is in order. This lets a query return all rows and
        // leave the arithmetic to C++, as the two checks of amounts do.
        if (!fault.empty()) faults.push_back(fault);
    }
    sqlite3_finalize(statement);
}

// As the invoicing module rounds its amounts.
double Rounded(double value, int decimals) { return double(RoundDecimals(decimals, value)); }

// Sums kept step by step differ from a sum made at once by far less than
// the smallest coin.
bool Differ(double a, double b) { return std::fabs(a - b) > 0.0005; }

}  // namespace

bool HoldsTable(const std::filesystem::path& database, const std::string& table) {
    std::vector<std::string> faults;
    const TDatabase open = OpenReadOnly(database, faults);
    // The faults are dropped here: a file that cannot be opened holds no table.
    if (!open) return false;
    sqlite3_stmt* statement = nullptr;
    bool holds = false;
    if (sqlite3_prepare_v2(open.get(), "select 1 from sqlite_master where type = 'table' and name = ? collate nocase",
                           -1, &statement, nullptr) == SQLITE_OK) {
        // The name is bound as a value and not pasted into the SQL, so a quote in it does no harm.
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        holds = sqlite3_step(statement) == SQLITE_ROW;
    }
    // Has to come before `open` closes the connection at the end of the function, since
    // sqlite3_close refuses while a statement is left. After a failed prepare the statement is
    // null, which finalize accepts.
    sqlite3_finalize(statement);
    return holds;
}

std::vector<std::string> DamageOf(const std::filesystem::path& database) {
    std::vector<std::string> faults;
    const TDatabase open = OpenReadOnly(database, faults);
    if (!open) return faults;
    Collect(
        open.get(), "PRAGMA integrity_check",
        [](sqlite3_stmt* row) {
            const std::string said = ColumnText(row, 0);
            // A sound file gives the single row "ok"; otherwise each row names one problem.
            return said == "ok" ? std::string() : "integrity: " + said;
        },
        faults);
    return faults;
}

std::vector<std::string> GridTourFaults(const std::filesystem::path& database, int decimals) {
    std::vector<std::string> faults = DamageOf(database);
    const TDatabase open = OpenReadOnly(database, faults);
    if (!open) return faults;
    sqlite3* db = open.get();
    Collect(
        db,
        "select l.Code, l.Line from InvoicingL l where not exists (select 1 from Invoicing i where i.Code = l.Code)",
        [](sqlite3_stmt* row) {
            return "the line " + ColumnText(row, 1) + " of invoice " + ColumnText(row, 0) + " has no invoice";
        },
        faults);
    Collect(
        db,
        "select l.Code, l.Line, l.Product from InvoicingL l "
        "where not exists (select 1 from Products p where p.Code = l.Product)",
        [](sqlite3_stmt* row) {
            return "the line " + ColumnText(row, 1) + " of invoice " + ColumnText(row, 0) + " names the product " +
                   ColumnText(row, 2) + ", which does not exist";
        },
        faults);
    // A group counts if both its code and its CREATEADMIN match the user's, so group 3 of another
    // administrator does not help. Users without a group are left out.
    Collect(
        db,
        "select u.ADMIN, u.CODE, u.CODEGROUP from Users u where u.CODEGROUP is not null and not exists "
        "(select 1 from UsersGroups g where g.CODE = u.CODEGROUP and g.CREATEADMIN = u.CREATEADMIN)",
        [](sqlite3_stmt* row) {
            return "the user " + ColumnText(row, 1) + " (admin " + ColumnText(row, 0) + ") is in the group " +
                   ColumnText(row, 2) + ", which does not exist";
        },
        faults);
    Collect(
        db,
        "select Code, Line, coalesce(Qty, 0), coalesce(SellPrice, 0), coalesce(Discount, 0), ExtPrice from InvoicingL",
        [decimals](sqlite3_stmt* row) {
            // For 3 x 10.00 less 10% the gross is 30, the discount 3 and the expected amount 27.
            // ExtPrice has no coalesce in the query: a null counts as 0 in the comparison and
            // shows as "NULL" in the message.
            const double gross = sqlite3_column_double(row, 2) * sqlite3_column_double(row, 3);
            const double expected = Rounded(gross - gross * sqlite3_column_double(row, 4) / 100, decimals);
            if (!Differ(expected, sqlite3_column_double(row, 5))) return std::string();
            return "the line " + ColumnText(row, 1) + " of invoice " + ColumnText(row, 0) + " holds the amount " +
                   ColumnText(row, 5) + " for " + ColumnText(row, 2) + " x " + ColumnText(row, 3) + " less " +
                   ColumnText(row, 4) + "%";
        },
        faults);
    Collect(
        db,
        "select i.Code, (select coalesce(sum(ExtPrice), 0) from InvoicingL l where l.Code = i.Code), "
        "coalesce(i.SubTotal, 0), coalesce(i.Tax, 0), coalesce(i.TaxImport, 0), coalesce(i.Freight, 0), "
        "coalesce(i.Total, 0) from Invoicing i",
        [decimals](sqlite3_stmt* row) {
            // The sum is taken from the lines and not from the stored subtotal, so a wrong
            // subtotal does not hide a wrong total. Tax is a percentage: lines of 52 at 21 give
            // 10.92, and with 5 freight the total is 67.92.
            const double lines = sqlite3_column_double(row, 1);
            const double tax = lines * sqlite3_column_double(row, 3) / 100;
            const double total = Rounded(lines + tax + sqlite3_column_double(row, 5), decimals);
            if (!Differ(lines, sqlite3_column_double(row, 2)) && !Differ(total, sqlite3_column_double(row, 6)))
                return std::string();
            return "the invoice " + ColumnText(row, 0) + " holds the subtotal " + ColumnText(row, 2) +
                   " and the total " + ColumnText(row, 6) + ", its lines make " + std::to_string(lines) +
                   " and a total of " + std::to_string(total);
        },
        faults);
    return faults;
}

std::vector<std::string> BiolifeFaults(const std::filesystem::path& database) {
    std::vector<std::string> faults = DamageOf(database);
    const TDatabase open = OpenReadOnly(database, faults);
    if (!open) return faults;
    // Grouping puts all null numbers into one group, and the second condition reports that group
    // even when it holds a single fish.
    Collect(
        open.get(),
        "select \"Species No\", count(*) from biolife group by \"Species No\" having count(*) > 1 or \"Species No\" is "
        "null",
        [](sqlite3_stmt* row) {
            return "the Species No " + ColumnText(row, 0) + " is held by " + ColumnText(row, 1) + " fishes";
        },
        faults);
    return faults;
}
