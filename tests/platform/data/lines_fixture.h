#pragma once
// "Lines" of invoices, more of them than the window of rows a cursor reads
// at a time: Code 1..750 with Line 0..3 (the key, not the row id), a Product
// that repeats and is sometimes NULL, a Name in mixed letter case and a
// Qty; indexes on each.
//
// The SQL the tests compare with names the columns as the dialect does
// (Code, Name COLLATE NOCASE, Name DESC): SqlKeys and StoredCount write
// them as the engine under the test orders and compares them.
#include <cctype>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "engine_fixture.h"

constexpr int PagedRowCount = 3000;
// What a cursor may hold of the table at most: a third of it.
constexpr size_t MaxRowsHeld = 1000;

class LinesTableTest : public EngineTablesTest {
protected:
    void SetUp() override {
        EngineTablesTest::SetUp();
        if (IsSkipped()) return;
        CreateTestTable("Lines",
                        {{"Code", ftInteger, 0, true},
                         {"Line", ftInteger, 0, true},
                         {"Product", ftInteger},
                         {"Name", ftString, 20},
                         {"Qty", ftFloat}},
                        {{"", "Code;Line", {ixPrimary}},
                         {"IdxProduct", "Product", {}},
                         {"IdxNameNoCase", "Name", {ixCaseInsensitive}}});
        // Directions that differ within one index.
        Exec(R"(CREATE INDEX "Lines.IdxNameDesc" ON "Lines" ("Name" DESC, "Qty"))");
        Exec(R"(BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)
INSERT INTO "Lines" ("Code", "Line", "Product", "Name", "Qty")
SELECT 1 + i / 4, i % 4, CASE WHEN i % 11 = 0 THEN NULL ELSE i * 7 % 13 END,
  CASE WHEN i % 2 = 1 THEN 'ITEM ' ELSE 'item ' END || (i * 37 % 97), i * 13 % 50 FROM n;
COMMIT;)");
    }

    // Each record's key as one number: Code * 10 + Line.
    static Integer KeyOf(TDataSet& data) {
        return data.FieldByName("Code")->AsInteger() * 10 + data.FieldByName("Line")->AsInteger();
    }
    // The keys of the rows `where` selects in the order `orderBy` gives:
    // "column [COLLATE NOCASE] [DESC]" terms, NULL first when ascending.
    std::vector<Integer> SqlKeys(const String& orderBy, const String& where = "TRUE") {
        const auto statement = Storage().Prepare(R"(SELECT "Code" * 10 + "Line" FROM "Lines" WHERE )" +
                                                 EngineColumns(where) + " ORDER BY " + EngineOrder(orderBy));
        std::vector<Integer> keys;
        while (statement->Step()) keys.push_back(static_cast<Integer>(statement->ColumnInt64(0)));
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
    Integer StoredCount(const String& where = "TRUE") {
        return Scalar(R"(SELECT count(*) FROM "Lines" WHERE )" + EngineColumns(where)).AsInteger();
    }

private:
    static bool IsLinesName(const String& word) {
        for (const char* column : {"Lines", "Code", "Line", "Product", "Name", "Qty"})
            if (word == column) return true;
        return false;
    }
    // `sql` with the table's name and columns quoted, text in quotes left as it is.
    static String EngineColumns(const String& sql) {
        String text;
        for (size_t i = 0; i < sql.size();) {
            if (sql[i] == '\'') {
                const size_t end = sql.find('\'', i + 1);
                const size_t stop = end == String::npos ? sql.size() : end + 1;
                text.append(sql, i, stop - i);
                i = stop;
                continue;
            }
            size_t end = i;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
            if (end == i) {
                text += sql[i++];
                continue;
            }
            const String word = sql.substr(i, end - i);
            text += IsLinesName(word) ? QuoteName(word) : word;
            i = end;
        }
        return text;
    }
    // The non-empty parts of `text` between `separator`s, trimmed.
    static std::vector<String> LinesSqlParts(const String& text, char separator) {
        std::vector<String> parts;
        size_t start = 0;
        for (size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && text[at] != separator) continue;
            const String part = Trim(text.substr(start, at - start));
            if (!part.empty()) parts.push_back(part);
            start = at + 1;
        }
        return parts;
    }
    String EngineOrder(const String& orderBy) {
        String order;
        for (const String& term : LinesSqlParts(orderBy, ',')) {
            const std::vector<String> words = LinesSqlParts(term, ' ');
            const bool descending = words.size() > 1 && SameText(words.back(), "DESC");
            const bool noCase = words.size() > 2 && SameText(words[1], "COLLATE");
            const bool rowId = words[0] == "rowid";
            const String column = rowId ? words[0] : QuoteName(words[0]);
            if (!order.empty()) order += ", ";
            order +=
                (noCase ? Storage().CaseInsensitive(column) : column) + Storage().OrderDirection(descending, rowId);
        }
        return order;
    }
};
