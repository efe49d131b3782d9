/*
 * Supplies the collator for text keys and the one exception raised when such a key cannot be made.
 */
#include "lib/record_store/text_collator.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/root_collator.h"

namespace qz_memory_detail {

void RaiseCollationUnavailable() { throw Exception("Text collation is not available"); }

const icu::Collator& TextCollator() { return RootCollator(icu::Collator::SECONDARY); }

}  // namespace qz_memory_detail
