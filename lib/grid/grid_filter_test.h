#pragma once
// One condition of a column filter tested on the store's current record.
#include "lib/grid/grid_types.h"
#include "lib/record_store/memory_field.h"

// A Null operand fails every operator but None, Blanks and NonBlanks. Texts
// compare ignoring case; a leading or trailing "*" in the operand makes the
// test an ends-with, starts-with or (both) contains.
bool TestFilterCondition(const TQzMemoryField& field, TQzGridFilterOperator op, const Variant& operand);
// And or Or of two conditions.
bool CombineFilter(bool a, bool b, TQzGridFilterOperatorEx op);
