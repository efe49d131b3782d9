// Cursor shapes: one shared handle per shape, shown by the back end.
#include <map>
#include <memory>

#include "platform/windows/internal/window_system.h"

struct TCursorHandle {
    int Shape = 0;
};

namespace {

// Ids in the gaps between these ranges are refused, so LoadCursor gives null for them.
bool KnownShape(int id) {
    return (id >= IDC_ARROW && id <= IDC_UPARROW) || (id >= IDC_SIZENWSE && id <= IDC_SIZEALL) ||
           (id >= IDC_NO && id <= IDC_HELP) || (id >= IDC_HSPLIT && id <= IDC_SQLWAIT);
}

std::map<int, std::unique_ptr<TCursorHandle>>& LoadedCursors() {
    static std::map<int, std::unique_ptr<TCursorHandle>> table;
    return table;
}

}  // namespace

HCURSOR LoadCursor(int cursorId) {
    if (!KnownShape(cursorId)) return nullptr;
    auto& table = LoadedCursors();
    // Indexing inserts an empty slot, so the id has to be checked first. The handle lives behind a
    // unique_ptr and keeps its address, so each later load of the shape returns the same pointer.
    auto& slot = table[cursorId];
    if (!slot) slot = std::make_unique<TCursorHandle>(TCursorHandle{cursorId});
    return slot.get();
}

// Null or a handle not made by LoadCursor gives 0, which hides the pointer.
int CursorShape(HCURSOR cursor) {
    for (const auto& [id, handle] : LoadedCursors())
        if (handle.get() == cursor) return id;
    return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
    wnd::TSystem& s = wnd::System();
    const HCURSOR old = s.Cursor;
    // The back end is told only of a real change.
    if (cursor != old) {
        s.Cursor = cursor;
        wnd::CurrentBackend().SetPointerShape(CursorShape(cursor));
    }
    return old;
}

HCURSOR GetCursor() { return wnd::System().Cursor; }
