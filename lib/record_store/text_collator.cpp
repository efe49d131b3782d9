#include "lib/record_store/text_collator.h"

#include <memory>

#include <unicode/locid.h>

#include "platform/rtl/exceptions.h"

namespace qz_memory_detail {

void RaiseCollationUnavailable() { throw Exception("Text collation is not available"); }

const icu::Collator& TextCollator() {
    thread_local std::unique_ptr<icu::Collator> collator;
    if (!collator) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !collator) RaiseCollationUnavailable();
        collator->setStrength(icu::Collator::SECONDARY);
    }
    return *collator;
}

}  // namespace qz_memory_detail
