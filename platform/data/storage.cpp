#include "platform/data/storage.h"

#include <utility>

#include "platform/rtl/text.h"

namespace {
TRowStepHook& RowStepHook() {
    static TRowStepHook hook;
    return hook;
}
}  // namespace

void SetRowStepHook(TRowStepHook hook) { RowStepHook() = std::move(hook); }

void NoteRowStep() {
    if (const TRowStepHook& hook = RowStepHook()) hook();
}

String QuoteName(const String& name) {
    String result = "\"";
    for (char c : name) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

String IndexStorageName(const String& table, const String& indexName) { return table + "." + indexName; }

String BareTableName(const String& name) {
    String bare = Trim(name);
    const size_t slash = bare.find_last_of("/\\");
    if (slash != String::npos) bare.erase(0, slash + 1);
    if (bare.size() > 3 && SameText(bare.substr(bare.size() - 3), ".db")) bare.erase(bare.size() - 3);
    return bare;
}
