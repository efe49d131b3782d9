#pragma once
// "Lines" of invoices, more of them than the window of rows a cursor reads
// at a time: Code 1..750 with Line 0..3 (the key, not the row id), a Product
// that repeats and is sometimes NULL, a Name in mixed letter case and a
// Qty; indexes on each.
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "sqlite_fixture.h"

constexpr int PagedRowCount = 3000;
// What a cursor may hold of the table at most: a third of it.
constexpr size_t MaxRowsHeld = 1000;

class LinesTableTest : public SqliteFolderTest {
protected:
    void SetUp() override {
        SqliteFolderTest::SetUp();
        Exec(
            "CREATE TABLE Lines (Code INTEGER NOT NULL, Line INTEGER NOT NULL, Product INTEGER, Name VARCHAR(20),"
            " Qty FLOAT, PRIMARY KEY (Code, Line));"
            "CREATE INDEX \"Lines.IdxProduct\" ON Lines (Product);"
            "CREATE INDEX \"Lines.IdxNameDesc\" ON Lines (Name DESC, Qty);"
            "CREATE INDEX \"Lines.IdxNameNoCase\" ON Lines (Name COLLATE NOCASE);"
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
            "INSERT INTO Lines SELECT 1 + i / 4, i % 4, CASE WHEN i % 11 = 0 THEN NULL ELSE i * 7 % 13 END,"
            " CASE WHEN i % 2 = 1 THEN 'ITEM ' ELSE 'item ' END || (i * 37 % 97), i * 13 % 50 FROM n;"
            "COMMIT;");
    }

    // Each record's key as one number: Code * 10 + Line.
    static Integer KeyOf(TDataSet& data) {
        return data.FieldByName("Code")->AsInteger() * 10 + data.FieldByName("Line")->AsInteger();
    }
    // The keys of the rows `where` selects in the order an SQL `orderBy` gives.
    std::vector<Integer> SqlKeys(const String& orderBy, const String& where = "1") {
        auto database = TSQLiteDatabase::Open(Folder);
        TSQLiteStatement stmt(*database, "SELECT Code * 10 + Line FROM Lines WHERE " + where + " ORDER BY " + orderBy);
        std::vector<Integer> keys;
        while (stmt.Step()) keys.push_back(static_cast<Integer>(stmt.ColumnInt64(0)));
        return keys;
    }
    // The keys of the records from the first to the last, walked forwards or backwards.
    static std::vector<Integer> WalkedKeys(TDataSet& data, bool backwards) {
        std::vector<Integer> keys;
        if (!backwards)
            for (data.First(); !data.Eof(); data.Next()) keys.push_back(KeyOf(data));
        else
            for (data.Last(); !data.Bof(); data.Prior()) keys.insert(keys.begin(), KeyOf(data));
        return keys;
    }
    Integer StoredCount(const String& where = "1") {
        return Scalar("SELECT count(*) FROM Lines WHERE " + where).AsInteger();
    }
};
