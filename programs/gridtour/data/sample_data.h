#pragma once
// The sample content GridTour starts with: cities and states, countries,
// customers, payment types, products, three years of invoices written
// through the invoicing module (so the statistics are what it keeps), an
// administrators' group, administrators and users with and without
// passwords, and their groups.
// Fills the empty tables of the open database "DBEx".
void FillSampleData();

// The sample's people, for the tests that log them in.
// Codes as the code edit writes them, with a capital first letter.
inline constexpr char SampleAdminCode[] = "Admin";
inline constexpr char SampleAdminPassword[] = "admin";
inline constexpr char SampleUserCode[] = "John";
inline constexpr char SampleUserPassword[] = "john";
