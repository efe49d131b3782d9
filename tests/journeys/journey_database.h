#pragma once
// A program's database read back after a journey, as an outsider reads it:
// straight from its file, never through the program.
#include <filesystem>
#include <string>

// The first column of the first row `query` gives on the database file
// `file`, as text; "<none>" when it gives no row, "<null>" for a Null.
// Throws when the file cannot be read or the query is wrong.
std::string StoredValue(const std::filesystem::path& file, const std::string& query);
