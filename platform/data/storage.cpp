#include "platform/data/storage.h"

#include "platform/rtl/text.h"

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
