#pragma once
// The local SQL dialect that the programs write, made into the engine's: table
// names given as file names ("Users.db", "\"Invoicing.DB\""), double quotes
// around text, date literals, EXTRACT, SUBSTRING ... FROM ... FOR, TRIM ...
// FROM, ":name" parameters; and the names the dialect gives result columns
// ("MAX OF Code", "SUM OF ExtPrice", "COUNT OF *", "EXTRACT YEAR FROM DateI",
// "Name_1" for a second column called Name), which programs read them by.
#include <vector>

#include "platform/data/keyset_order.h"
#include "platform/data/storage.h"

// What the translator needs to know of the database.
class TSQLSchema {
public:
    virtual ~TSQLSchema() = default;
    // The stored name of a table named in SQL; "" when there is none.
    virtual String ResolveTable(const String& name) const = 0;
    virtual std::vector<TColumnInfo> Columns(const String& table) const = 0;
    // How the database writes a part of a date (TStorageDatabase::DatePart).
    virtual String DatePart(const String& part, const String& value) const = 0;
    // How it orders and compares a column without letter case, which the
    // dialect writes "column COLLATE NOCASE" (TStorageDatabase::CaseInsensitive).
    virtual String CaseInsensitive(const String& column) const = 0;
};

enum TSQLStatementKind { skSelect, skInsert, skUpdate, skDelete, skOther };

struct TResultColumn {
    String Name;
    // ftUnknown: decided by the values the statement returns.
    TColumnType Type;
    // The table column it shows, when it is one column of the only table.
    String SourceColumn;
};

struct TTranslatedSQL {
    String Text;
    TSQLStatementKind Kind = skOther;
    // "?N" in Text stands for Params[N - 1].
    std::vector<String> Params;
    std::vector<TResultColumn> Columns;
    // The stored names of the tables named, in order.
    std::vector<String> Tables;
    // A select of plain columns of one table (no join, grouping, DISTINCT or
    // aggregate), whose rows can be changed. Text then returns the row id
    // first, before the result columns.
    bool Updatable = false;
    // An updatable select with no LIMIT, OFFSET or compound, ordered (if at
    // all) by plain columns of its table, so that it can be read a window at
    // a time. From, Where and Order then say what it reads without the
    // select list: the table with its alias, the condition ("" for none,
    // "?N" as in Text) and the order, whose columns' Def count 0, 1, ...
    // and whose kinds are OrderTypes.
    bool Pageable = false;
    String From;
    String Where;
    std::vector<TKeysetColumn> Order;
    std::vector<TFieldType> OrderTypes;
};

// The ":name" parameters of `sql`, each once in the spelling of its first
// use, in order of appearance. Text in quotes and comments is skipped.
std::vector<String> SQLParamNames(const String& sql);

// Raises EDBEngineError "Table does not exist." for a table the schema does
// not know and "Invalid SQL statement." for text it cannot read.
// With `liveRowId` an updatable select also returns the row id first.
TTranslatedSQL TranslateSQL(const String& sql, const TSQLSchema& schema, bool liveRowId = false);
