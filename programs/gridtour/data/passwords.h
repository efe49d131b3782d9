#pragma once
// Passwords are never stored as typed: a salted hash takes their place, and
// a typed password is checked against that hash. An empty password stays
// empty, so a person can have none.
#include "platform/rtl/types.h"

// The stored form of `password`: "" for an empty one, else its salted hash.
// Raises an Exception when the hash cannot be made.
String HashPassword(const String& password);
// Whether `stored` (a HashPassword result) is what `typed` hashes to.
bool PasswordMatches(const String& stored, const String& typed);
