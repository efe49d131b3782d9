#pragma once
// The standard English "System" strings as the entries of a strings package.
class TQzPkgStrings;

// Replaces the entries of `package` with the standard System strings.
void LoadStandardSystemStrings(TQzPkgStrings& package);
