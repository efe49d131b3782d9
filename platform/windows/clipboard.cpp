/*
 * Holds a list of format and handle pairs in the order they were first set, and frees each handle
 * when it is replaced, removed or emptied. Setting, reading and listing data need OpenClipboard
 * first. With a desktop clipboard installed, CF_TEXT is written through to it and pulled back
 * before a read, and DesktopText remembers the last text seen, so an unchanged text keeps its
 * handle. Sequence goes up with the changes made or noticed here.
 */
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
    DWORD Sequence = 0;
};

TClipboard& ClipboardState() {
    static TClipboard state;
    return state;
}

// Bitmaps and palettes are graphics objects, the rest are global memory blocks; each kind has its
// own way of being freed.
void FreeClipboardHandle(UINT format, HANDLE data) {
    if (format == CF_BITMAP || format == CF_PALETTE) DeleteObject(reinterpret_cast<HGDIOBJ>(data));
    else GlobalFree(data);
}

TClipboardEntry* FindClipboardEntry(UINT format) {
    auto& entries = ClipboardState().Entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Format == format; });
    return found == entries.end() ? nullptr : &*found;
}

void RemoveEntry(UINT format) {
    auto& entries = ClipboardState().Entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Format == format; });
    if (found == entries.end()) return;
    FreeClipboardHandle(found->Format, found->Data);
    entries.erase(found);
}

void StoreEntry(UINT format, HANDLE data) {
    if (TClipboardEntry* entry = FindClipboardEntry(format)) {
        // Setting the same handle again must not free it, as it stays the entry's data.
        if (entry->Data != data) FreeClipboardHandle(format, entry->Data);
        entry->Data = data;
        return;
    }
    ClipboardState().Entries.push_back({format, data});
}

// The bytes of a CF_TEXT block up to its terminating 0 (or its end).
std::string BlockText(HANDLE data) {
    // The block's size bounds the search for the 0, so a block without one is not read past its
    // end.
    const size_t size = GlobalSize(data);
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (!bytes) return {};
    const std::string text(bytes, strnlen(bytes, size));
    GlobalUnlock(data);
    return text;
}

HANDLE TextBlock(const std::string& ansi) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
    if (!block) return 0;
    char* bytes = static_cast<char*>(GlobalLock(block));
    // The extra byte copies the terminating 0 of c_str, so an empty text still makes a valid block
    // of one byte.
    std::memcpy(bytes, ansi.c_str(), ansi.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Brings the CF_TEXT entry in line with the desktop clipboard, which
// another program may have changed since.
void PullDesktopText() {
    TClipboard& c = ClipboardState();
    const std::optional<String> text = c.Desktop->Text();
    if (!text) {
        // Counted before the removal, and only when there was an entry to lose; repeated pulls
        // from a desktop without text leave the number alone.
        if (FindClipboardEntry(CF_TEXT)) ++c.Sequence;
        RemoveEntry(CF_TEXT);
        c.DesktopText.clear();
        return;
    }
    // The same text keeps its block, so a handle that GetClipboardData gave out earlier stays
    // valid.
    if (FindClipboardEntry(CF_TEXT) && *text == c.DesktopText) return;
    if (HANDLE block = TextBlock(Utf8ToAnsi(*text))) StoreEntry(CF_TEXT, block);
    c.DesktopText = *text;
    ++c.Sequence;
}

}  // namespace

bool OpenClipboard(HWND owner) {
    TClipboard& c = ClipboardState();
    // The same owner may open it again, but openings are not counted: one CloseClipboard ends them
    // all.
    if (c.Open && c.OpenedBy != owner) return false;
    c.Open = true;
    c.OpenedBy = owner;
    return true;
}

bool CloseClipboard() {
    TClipboard& c = ClipboardState();
    if (!c.Open) return false;
    c.Open = false;
    c.OpenedBy = nullptr;
    return true;
}

bool EmptyClipboard() {
    TClipboard& c = ClipboardState();
    if (!c.Open) return false;
    for (const TClipboardEntry& entry : c.Entries) FreeClipboardHandle(entry.Format, entry.Data);
    c.Entries.clear();
    ++c.Sequence;
    if (c.Desktop) {
        c.Desktop->SetText({});
        c.DesktopText.clear();
    }
    return true;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    TClipboard& c = ClipboardState();
    if (!c.Open || format == 0 || data == 0) return 0;
    if (format == CF_TEXT && c.Desktop) {
        // Remembering the text lets the next PullDesktopText find it unchanged and keep the
        // caller's own block instead of making a new one.
        c.DesktopText = AnsiToUtf8(BlockText(data));
        c.Desktop->SetText(c.DesktopText);
    }
    StoreEntry(format, data);
    ++c.Sequence;
    return data;
}

DWORD GetClipboardSequenceNumber() { return ClipboardState().Sequence; }

HANDLE GetClipboardData(UINT format) {
    TClipboard& c = ClipboardState();
    if (!c.Open) return 0;
    if (format == CF_TEXT && c.Desktop) PullDesktopText();
    const TClipboardEntry* entry = FindClipboardEntry(format);
    return entry ? entry->Data : 0;
}

bool IsClipboardFormatAvailable(UINT format) {
    TClipboard& c = ClipboardState();
    // Asks the desktop directly, as the CF_TEXT entry may be out of date until the next pull. This
    // needs no open clipboard.
    if (format == CF_TEXT && c.Desktop) return c.Desktop->Text().has_value();
    return FindClipboardEntry(format) != nullptr;
}

UINT EnumClipboardFormats(UINT format) {
    TClipboard& c = ClipboardState();
    if (!c.Open) return 0;
    // Comes before the walk, because it may add or remove the CF_TEXT entry.
    if (c.Desktop) PullDesktopText();
    auto& entries = c.Entries;
    if (format == 0) return entries.empty() ? 0 : entries.front().Format;
    // Written as i + 1 < size so that an empty list does not wrap below zero. With formats 1 and
    // 13 stored, 0 gives 1, 1 gives 13, and 13 falls through to 0.
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        if (entries[i].Format == format) return entries[i + 1].Format;
    return 0;
}

void SetDesktopClipboard(TDesktopClipboard* desktop) {
    TClipboard& c = ClipboardState();
    c.Desktop = desktop;
    // Text remembered from the former desktop says nothing about the new one.
    c.DesktopText.clear();
}
