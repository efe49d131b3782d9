#pragma once
// What a random-input run finds wrong in a program's database afterwards,
// read straight from the file with SQLite: damage, and references or sums
// that the programs keep and a user relies on.
#include <filesystem>
#include <string>
#include <vector>

// Whether the database holds a table of that name.
bool HoldsTable(const std::filesystem::path& database, const std::string& table);
// SQLite's own check of the file; a line per fault.
std::vector<std::string> DamageOf(const std::filesystem::path& database);
// GridTour's tables: each invoice line's invoice and product, each user's
// group, each line's amount from its quantity, price and discount, and each
// invoice's totals from its lines, tax and freight, rounded to `decimals`
// as the invoicing module computes them.
std::vector<std::string> GridTourFaults(const std::filesystem::path& database, int decimals = 2);
// ControlTour's Biolife table: each fish with a number of its own.
std::vector<std::string> BiolifeFaults(const std::filesystem::path& database);
