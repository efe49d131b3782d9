/*
 * Keeps registered format names in one process-wide table, where a name's position plus 0xC000 is
 * its number. Entries are appended and not removed, so numbers stay valid, and both functions hold
 * the same lock while they use the table.
 */
#include "platform/graphics/clipboard_formats.h"

#include <mutex>
#include <vector>

#include "platform/rtl/text.h"

namespace {

constexpr Word FirstRegistered = 0xC000;

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::vector<String>& FormatNames() {
    static std::vector<String> table;
    return table;
}

}  // namespace

Word RegisterClipboardFormat(const String& name) {
    if (name.empty()) return 0;
    std::lock_guard<std::mutex> guard(TableLock());
    std::vector<String>& table = FormatNames();
    for (size_t i = 0; i < table.size(); ++i)
        if (AnsiSameText(table[i], name)) return Word(FirstRegistered + i);
    // 0x4000 names fit: the last one gets 0xFFFF, the highest number a Word can hold.
    if (table.size() >= size_t(0x10000 - FirstRegistered)) return 0;
    table.push_back(name);
    return Word(FirstRegistered + table.size() - 1);
}

String GetClipboardFormatName(Word format) {
    std::lock_guard<std::mutex> guard(TableLock());
    const std::vector<String>& table = FormatNames();
    if (format < FirstRegistered || size_t(format - FirstRegistered) >= table.size()) return {};
    return table[format - FirstRegistered];
}
