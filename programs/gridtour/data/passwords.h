#pragma once
// Passwords are never stored as typed: a salted hash takes their place, and
// a typed password is checked against that hash. An empty password stays
// empty, so a person can have none.
#include "platform/rtl/types.h"

// What a hash costs to make and to check. A person's own password costs
// enough work and memory to slow a guesser down; the sample people's
// passwords are printed for everyone to read, so their hashes guard nothing
// and cost the least, and a login to them is quick.
enum class THashCost { Guarding, Least };

// The stored form of `password`: "" for an empty one, else its salted hash.
// Raises an Exception when the hash cannot be made.
String HashPassword(const String& password, THashCost cost = THashCost::Guarding);
// Whether `stored` (a HashPassword result) is what `typed` hashes to.
bool PasswordMatches(const String& stored, const String& typed);
