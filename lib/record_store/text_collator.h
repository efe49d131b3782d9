#pragma once
// The collator behind the texts' sort keys: the language-neutral locale at
// secondary strength, so accents count and letter case does not.
#include <unicode/coll.h>

namespace qz_memory_detail {

// The texts' own comparisons' collator, at that strength.
const icu::Collator& TextCollator();
[[noreturn]] void RaiseCollationUnavailable();

}  // namespace qz_memory_detail
