/*
 * Runs one query on a SQLite file opened read only and gives back a single value as text; a
 * failure to open, prepare or step throws.
 */
#include "journeys/journey_database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

std::string StoredValue(const std::filesystem::path& file, const std::string& query) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand out a handle even when opening fails, so it is owned before the result is
    // looked at.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
    if (opened != SQLITE_OK) throw std::runtime_error("cannot read " + file.string());
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(raw, query.c_str(), -1, &rawStatement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(raw)) + " in: " + query);
    // Declared after the database, so it is finalized first: sqlite3_close refuses while a
    // statement is open.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement, sqlite3_finalize);
    const int step = sqlite3_step(rawStatement);
    if (step == SQLITE_DONE) return "<none>";
    if (step != SQLITE_ROW) throw std::runtime_error(std::string(sqlite3_errmsg(raw)) + " in: " + query);
    const unsigned char* text = sqlite3_column_text(rawStatement, 0);
    return text ? reinterpret_cast<const char*>(text) : "<null>";
}
