/*
 * Looks up a message or a text by number, using one binary search for both tables, and reports
 * whether it was found.
 */
#include "lib/foundation/runtime/system_strings.h"

#include <algorithm>

namespace {

// The tables are in increasing order of number.
template <class T>
const T* FindStandard(std::span<const T> table, Integer id) {
    // With numbers 1, 3 and 4, a search for 2 stops at 3; the equality test below turns that into
    // null.
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const T& item, Integer key) { return item.Id < key; });
    return it != table.end() && it->Id == id ? &*it : nullptr;
}

}  // namespace

bool FindStandardSystemMessage(Integer id, String& text) {
    const TQzStandardString* message = FindStandard(StandardSystemMessages(), id);
    // A miss leaves the caller's text as it was.
    if (message) text = message->Text;
    return message != nullptr;
}

bool FindStandardSystemText(Integer id, String& text) {
    const TQzStandardString* found = FindStandard(StandardSystemTexts(), id);
    if (found) text = found->Text;
    return found != nullptr;
}
