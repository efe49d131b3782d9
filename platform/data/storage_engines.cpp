/*
 * Picks the engine that opens a database and tells whether a connection string carries a password.
 * OpenStorage tests the driver name and passes the target on unchanged. ConnectionHasPassword only
 * scans text: a URI is searched in its user part and query, anything else as keyword and value
 * pairs. The two share no state, and opening does not run the password check.
 */
#include "platform/data/storage_engines.h"

#include <algorithm>
#include <cctype>

#include "platform/data/engine_errors.h"
#include "platform/data/postgres_database.h"
#include "platform/data/sqlite_storage.h"
#include "platform/rtl/text.h"

bool IsFolderDriver(const String& driver) {
    // An empty driver counts as a folder, so a location with only a Target opens through
    // TSQLiteDatabase.
    return driver.empty() || SameText(driver, "PARADOX") || SameText(driver, "STANDARD");
}

std::shared_ptr<TStorageDatabase> OpenStorage(const TStorageLocation& location) {
    if (IsFolderDriver(location.Driver)) return TSQLiteDatabase::Open(location.Target);
    if (SameText(location.Driver, PostgresDriver)) return TPostgresDatabase::Open(location.Target);
    DatabaseErrorFmt("Driver '%s' is not available", {location.Driver});
}

namespace {

bool IsConnectionSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool StartsWithText(const String& text, const String& prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// The keyword at `pos` of "keyword = value" pairs, moving past it and its '='.
String ReadConnectionKeyword(const String& text, size_t& pos) {
    while (pos < text.size() && IsConnectionSpace(text[pos])) ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != '=' && !IsConnectionSpace(text[pos])) ++pos;
    String keyword = text.substr(start, pos - start);
    while (pos < text.size() && IsConnectionSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '=') ++pos;
    return keyword;
}

// Moves past the value at `pos`: plain up to a space, or quoted with '
// where a backslash escapes the next character.
void SkipConnectionValue(const String& text, size_t& pos) {
    while (pos < text.size() && IsConnectionSpace(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '\'') {
        for (++pos; pos < text.size() && text[pos] != '\''; ++pos)
            if (text[pos] == '\\') ++pos;
        // An unclosed quote leaves pos past the end, which stops the caller's loop before another
        // keyword is cut out.
        ++pos;
        return;
    }
    while (pos < text.size() && !IsConnectionSpace(text[pos])) {
        if (text[pos] == '\\') ++pos;
        ++pos;
    }
}

bool UriHasPassword(const String& uri) {
    const size_t schemeEnd = uri.find("://");
    // Relies on the caller having matched the scheme, so "://" is present.
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = uri.find_first_of("/?", authorityStart);
    const String authority =
        uri.substr(authorityStart, authorityEnd == String::npos ? String::npos : authorityEnd - authorityStart);
    const size_t at = authority.rfind('@');
    // A colon counts only before the last '@': "u:p@host" matches, while the port in "host:5432"
    // does not.
    if (at != String::npos && authority.substr(0, at).find(':') != String::npos) return true;
    const size_t query = uri.find('?');
    if (query == String::npos) return false;
    size_t start = query + 1;
    // start may equal the size after a trailing '&', giving an empty pair; the next step goes
    // beyond it and ends the loop.
    while (start <= uri.size()) {
        const size_t end = std::min(uri.find('&', start), uri.size());
        const String pair = uri.substr(start, end - start);
        if (SameText(Trim(pair.substr(0, pair.find('='))), "password")) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool ConnectionHasPassword(const String& connection) {
    const String text = Trim(connection);
    if (StartsWithText(text, "postgresql://") || StartsWithText(text, "postgres://")) return UriHasPassword(text);
    size_t pos = 0;
    while (pos < text.size()) {
        if (SameText(ReadConnectionKeyword(text, pos), "password")) return true;
        // Skipping the value whole keeps its text from being read as a keyword: "user='a
        // password=b'" gives false.
        SkipConnectionValue(text, pos);
    }
    return false;
}
