/*
 * Turns a filter string into pairs of a name and its masks, and tests file names against such
 * masks. ParseFileFilter cuts the string at '|' and the masks at ';', so an entry comes out with
 * at least one mask. FileNameMatchesAny stops at the first mask that fits, and Glob does the
 * comparing. No state is kept between calls.
 */
#include "platform/controls/dialogs/file_dialog_filter.h"

#include <cctype>

namespace {

// Empty pieces are kept, so "a||b" gives "a", "" and "b"; dropping them would shift names against
// masks in ParseFileFilter.
std::vector<String> Split(const String& text, char separator) {
    std::vector<String> parts;
    String::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == String::npos ? String::npos : end - start));
        if (end == String::npos) return parts;
        start = end + 1;
    }
}

String SpacesTrimmed(const String& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == String::npos) return String();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// tolower is undefined for negative values, hence the casts for bytes above 127.
bool Same(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Iterative glob with one backtrack point: no recursion to blow up on long masks.
bool Glob(const String& name, const String& mask) {
    std::size_t n = 0, m = 0, starMask = String::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && Same(mask[m], name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != String::npos) {
            // Lets the last star swallow one more character and retries. "aab" against "*ab"
            // matches 'a', fails on the second 'a', comes back with starName 1 and then matches
            // "ab".
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

std::vector<TFileFilterEntry> ParseFileFilter(const String& filter) {
    std::vector<TFileFilterEntry> entries;
    if (filter.empty()) return entries;
    const std::vector<String> parts = Split(filter, '|');
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        TFileFilterEntry entry{parts[i], {}};
        if (i + 1 < parts.size())
            for (const String& mask : Split(parts[i + 1], ';'))
                if (!SpacesTrimmed(mask).empty()) entry.Masks.push_back(SpacesTrimmed(mask));
        if (entry.Masks.empty()) entry.Masks.push_back("*");
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool FileNameMatchesMask(const String& name, const String& mask) {
    // Glob would insist on a dot here and turn away a name such as "Makefile".
    if (mask == "*.*") return true;
    return Glob(name, mask);
}

bool FileNameMatchesAny(const String& name, const std::vector<String>& masks) {
    for (const String& mask : masks)
        if (FileNameMatchesMask(name, mask)) return true;
    return false;
}

bool IsFileMask(const String& text) { return text.find_first_of("*?") != String::npos; }
