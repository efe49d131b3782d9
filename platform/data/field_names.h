#pragma once
// A list of field names as properties give it ("Name;City"): the names
// trimmed, empty ones left out.
#include <vector>

#include "platform/rtl/text.h"

inline std::vector<String> SplitFieldNames(const String& names) {
    std::vector<String> result;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == String::npos) end = names.size();
        const String name = Trim(names.substr(start, end - start));
        if (!name.empty()) result.push_back(name);
        start = end + 1;
    }
    return result;
}
