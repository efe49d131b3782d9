#pragma once
// The language-neutral collator every comparison of texts goes through, so
// that texts compared, sorted and given sort keys anywhere agree.
#include <unicode/coll.h>

// One per thread and strength, made on first use: a collator's settings are
// not to be shared across threads while they compare. Raises "Text collation
// is not available" when ICU cannot make it.
const icu::Collator& RootCollator(icu::Collator::ECollationStrength strength);
