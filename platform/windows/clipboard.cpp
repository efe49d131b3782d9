#include "platform/windows/clipboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/ansi.h"

namespace {

struct TClipboardEntry {
    UINT Format = 0;
    HANDLE Data = 0;
};

struct TClipboard {
    bool Open = false;
    HWND OpenedBy = nullptr;
    std::vector<TClipboardEntry> Entries;
    TDesktopClipboard* Desktop = nullptr;
    // The desktop text as this program last saw or set it: when the desktop
    // still holds it, the CF_TEXT block made from it is still right.
    String DesktopText;
};

TClipboard& clipboard() {
    static TClipboard state;
    return state;
}

void freeHandle(UINT format, HANDLE data) {
    if (format == CF_BITMAP || format == CF_PALETTE) DeleteObject(reinterpret_cast<HGDIOBJ>(data));
    else GlobalFree(data);
}

TClipboardEntry* findEntry(UINT format) {
    auto& entries = clipboard().Entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Format == format; });
    return found == entries.end() ? nullptr : &*found;
}

void removeEntry(UINT format) {
    auto& entries = clipboard().Entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Format == format; });
    if (found == entries.end()) return;
    freeHandle(found->Format, found->Data);
    entries.erase(found);
}

void storeEntry(UINT format, HANDLE data) {
    if (TClipboardEntry* entry = findEntry(format)) {
        if (entry->Data != data) freeHandle(format, entry->Data);
        entry->Data = data;
        return;
    }
    clipboard().Entries.push_back({format, data});
}

// The bytes of a CF_TEXT block up to its terminating 0 (or its end).
std::string blockText(HANDLE data) {
    const size_t size = GlobalSize(data);
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) return {};
    const std::string text(bytes, strnlen(bytes, size));
    GlobalUnlock(data);
    return text;
}

HANDLE textBlock(const std::string& ansi) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
    if (!block) return 0;
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, ansi.c_str(), ansi.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Brings the CF_TEXT entry in line with the desktop clipboard, which
// another program may have changed since.
void pullDesktopText() {
    TClipboard& c = clipboard();
    const std::optional<String> text = c.Desktop->Text();
    if (!text) {
        removeEntry(CF_TEXT);
        c.DesktopText.clear();
        return;
    }
    if (findEntry(CF_TEXT) && *text == c.DesktopText) return;
    if (HANDLE block = textBlock(Utf8ToAnsi(*text))) storeEntry(CF_TEXT, block);
    c.DesktopText = *text;
}

}  // namespace

bool OpenClipboard(HWND owner) {
    TClipboard& c = clipboard();
    if (c.Open && c.OpenedBy != owner) return false;
    c.Open = true;
    c.OpenedBy = owner;
    return true;
}

bool CloseClipboard() {
    TClipboard& c = clipboard();
    if (!c.Open) return false;
    c.Open = false;
    c.OpenedBy = nullptr;
    return true;
}

bool EmptyClipboard() {
    TClipboard& c = clipboard();
    if (!c.Open) return false;
    for (const TClipboardEntry& entry : c.Entries) freeHandle(entry.Format, entry.Data);
    c.Entries.clear();
    if (c.Desktop) {
        c.Desktop->SetText({});
        c.DesktopText.clear();
    }
    return true;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    TClipboard& c = clipboard();
    if (!c.Open || format == 0 || data == 0) return 0;
    if (format == CF_TEXT && c.Desktop) {
        c.DesktopText = AnsiToUtf8(blockText(data));
        c.Desktop->SetText(c.DesktopText);
    }
    storeEntry(format, data);
    return data;
}

HANDLE GetClipboardData(UINT format) {
    TClipboard& c = clipboard();
    if (!c.Open) return 0;
    if (format == CF_TEXT && c.Desktop) pullDesktopText();
    const TClipboardEntry* entry = findEntry(format);
    return entry ? entry->Data : 0;
}

bool IsClipboardFormatAvailable(UINT format) {
    TClipboard& c = clipboard();
    if (format == CF_TEXT && c.Desktop) return c.Desktop->Text().has_value();
    return findEntry(format) != nullptr;
}

UINT EnumClipboardFormats(UINT format) {
    TClipboard& c = clipboard();
    if (!c.Open) return 0;
    if (c.Desktop) pullDesktopText();
    auto& entries = c.Entries;
    if (format == 0) return entries.empty() ? 0 : entries.front().Format;
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        if (entries[i].Format == format) return entries[i + 1].Format;
    return 0;
}

void SetDesktopClipboard(TDesktopClipboard* desktop) {
    TClipboard& c = clipboard();
    c.Desktop = desktop;
    c.DesktopText.clear();
}
