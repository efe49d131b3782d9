/*
 * Moves text, raw handles and graphics between the program and the system clipboard. Operations
 * that touch its contents open it through a counted scope, so they nest inside a caller's own Open
 * and Close, and only the outermost pair reaches the system. Each write empties the clipboard
 * first, so even within one opening a later write replaces an earlier one. Graphics go out in the
 * format the graphic itself picks and come back through TPicture, which decides which formats can
 * be read.
 */
#include "platform/controls/core/clipboard_object.h"

#include <cstring>
#include <memory>

#include "platform/classes/class_registry.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/ansi.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TClipboard)

namespace {

// Keeps the clipboard open for one operation, also when it raises.
class TClipboardScope {
public:
    explicit TClipboardScope(TClipboard& clipboard) : FClipboard(clipboard) { FClipboard.Open(); }
    ~TClipboardScope() { FClipboard.Close(); }
    TClipboardScope(const TClipboardScope&) = delete;
    TClipboardScope& operator=(const TClipboardScope&) = delete;

private:
    TClipboard& FClipboard;
};

// Bitmaps and palettes are GDI objects, which GlobalFree cannot release; data of other formats is
// treated as a global memory block.
void FreeClipboardData(Word format, uintptr_t data) {
    if (format == CF_BITMAP || format == CF_PALETTE) DeleteObject(reinterpret_cast<HGDIOBJ>(data));
    else GlobalFree(data);
}

}  // namespace

// One CloseClipboard is enough whatever the count, since only the first Open reached the system.
TClipboard::~TClipboard() {
    if (FOpenRefCount > 0) CloseClipboard();
}

// The count rises only after success, so a failed Open needs no Close. Two Opens in a row make one
// system call and leave the count at 2; the second Close then releases the clipboard.
void TClipboard::Open() {
    if (FOpenRefCount == 0 && !OpenClipboard(nullptr)) throw Exception("Cannot open clipboard");
    ++FOpenRefCount;
}

void TClipboard::Close() {
    if (FOpenRefCount == 0) return;
    if (--FOpenRefCount == 0) CloseClipboard();
}

void TClipboard::Clear() {
    TClipboardScope scope(*this);
    EmptyClipboard();
}

bool TClipboard::HasFormat(Word format) const { return IsClipboardFormatAvailable(format); }

int TClipboard::FormatCount() {
    TClipboardScope scope(*this);
    int count = 0;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) ++count;
    return count;
}

// Valid indexes run from 0 to FormatCount() - 1; a negative one matches nothing and raises too.
// Hold Open around both calls, or another program may change the list in between.
Word TClipboard::Formats(int index) {
    TClipboardScope scope(*this);
    int i = 0;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        if (i++ == index) return Word(format);
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

String TClipboard::AsText() {
    TClipboardScope scope(*this);
    // The block stays the clipboard's, so its text is copied out before the scope closes and the
    // block is never freed here. Without text the result is empty.
    const HANDLE block = GetClipboardData(CF_TEXT);
    if (!block) return {};
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) return {};
    // A block without its terminating 0 is read only up to its end.
    const std::string ansi(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    return AnsiToUtf8(ansi);
}

void TClipboard::SetAsText(const String& value) {
    const std::string ansi = Utf8ToAnsi(value);
    // One byte more for the terminating 0: "abc" takes 4 bytes.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
    if (!block) throw EOutOfMemory("Out of memory");
    auto* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, ansi.c_str(), ansi.size() + 1);
    GlobalUnlock(block);
    // The clipboard owns the block only once it took it.
    const TScopeFail freeBlock([block] { GlobalFree(block); });
    SetAsHandle(CF_TEXT, block);
}

// On success the system owns the handle; when this raises, the caller still does, which SetAsText
// relies on to free its block.
void TClipboard::SetAsHandle(Word format, HANDLE value) {
    // Checked first, so that a refused handle leaves the clipboard as it was.
    if (format == 0 || value == 0) throw Exception("Cannot put data on the clipboard");
    TClipboardScope scope(*this);
    EmptyClipboard();
    if (!SetClipboardData(format, value)) throw Exception("Cannot put data on the clipboard");
}

void TClipboard::Assign(const TPersistent* source) {
    const TGraphic* graphic = As<TGraphic>(source);
    if (const TPicture* picture = As<TPicture>(source)) graphic = picture->Graphic();
    if (!graphic) {
        TPersistent::Assign(source);
        return;
    }
    Word format = 0;
    uintptr_t data = 0;
    HPALETTE palette = nullptr;
    // Rendered before the clipboard is opened and emptied, so an exception here leaves the old
    // contents in place.
    const_cast<TGraphic*>(graphic)->SaveToClipboardFormat(format, data, palette);
    TClipboardScope scope(*this);
    EmptyClipboard();
    if (!data || !SetClipboardData(format, data)) {
        if (data) FreeClipboardData(format, data);
        if (palette) DeleteObject(palette);
        throw Exception("Cannot put data on the clipboard");
    }
    // The palette is an extra: if refused it is freed, and the graphic already placed stays.
    if (palette && !SetClipboardData(CF_PALETTE, reinterpret_cast<HANDLE>(palette))) DeleteObject(palette);
}

void TClipboard::AssignTo(TPersistent* dest) const {
    auto& self = const_cast<TClipboard&>(*this);
    TClipboardScope scope(self);
    const auto palette = reinterpret_cast<HPALETTE>(GetClipboardData(CF_PALETTE));
    auto loadPicture = [&](TPicture& picture) {
        // The first readable format in the clipboard's own order wins.
        for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
            if (TPicture::SupportsClipboardFormat(Word(format))) {
                picture.LoadFromClipboardFormat(Word(format), GetClipboardData(format), palette);
                return;
            }
        throw EInvalidGraphic("Unsupported clipboard format");
    };
    if (auto* picture = As<TPicture>(dest)) {
        loadPicture(*picture);
    } else if (auto* graphic = As<TGraphic>(dest)) {
        // Read in whatever graphic class the format belongs to, then converted.
        TPicture loaded;
        loadPicture(loaded);
        graphic->Assign(loaded.Graphic());
    } else {
        TPersistent::AssignTo(dest);
    }
}

// Made on the first call and freed at program exit; callers must not delete it.
TClipboard* Clipboard() {
    static std::unique_ptr<TClipboard> clipboard = std::make_unique<TClipboard>();
    return clipboard.get();
}
