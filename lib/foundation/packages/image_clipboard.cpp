/*
 * Carries a single image to and from the clipboard in the same form as its file, and registers
 * that form with the graphic and picture lists. Saving streams the image into a global memory
 * block and hands that to Windows; loading copies such a block back into a stream.
 */
#include "lib/foundation/packages/image_clipboard.h"

#include <cstring>

#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/single_image.h"
#include "lib/foundation/runtime/clip_formats.h"
#include "platform/graphics/global_memory_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/windows/clipboard.h"

// Windows gives the same number for the same name to every program in the session; it is asked
// once and kept.
Word QzImageClipboardFormat() {
    static const Word format = RegisterClipboardFormat("QZ_IMAGE");
    return format;
}

void RegisterSingleImageFormats() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    const TGraphicClass graphicClass = TQzImageIMQZ::StaticClass();
    RegisterGraphicFormat("imqz", "QzImage", graphicClass);
    TPicture::RegisterFileFormat("imqz", "Lumatrix Image File", graphicClass);
    TPicture::RegisterClipboardFormat(QzImageClipboardFormat(), graphicClass);
    RegisterClipFormat(QzImageClipboardFormat(), graphicClass);
}

void TQzImageIMQZ::LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE) {
    // Without a handle the data is taken from the clipboard, which Windows permits only while the
    // clipboard is open.
    if (data == 0) data = GetClipboardData(format);
    if (format != QzImageClipboardFormat()) return;
    TMemoryStream stream;
    ReadGlobalMemory(data, stream, "No image on the clipboard");
    LoadFromStream(stream);
}

void TQzImageIMQZ::SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) {
    TMemoryStream stream;
    SaveToStream(stream);
    format = QzImageClipboardFormat();
    palette = nullptr;
    // Stays 0 if the block cannot be allocated; that case returns without an exception.
    data = 0;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(stream.Size()));
    if (!block) return;
    {
        // The block is ours until SetClipboardData succeeds, so an exception before that frees it.
        // Afterwards it belongs to the system and must not be freed here.
        TScopeFail undoOnError([&] { GlobalFree(block); });
        void* bytes = GlobalLock(block);
        if (!bytes) throw EOutOfMemory("Out of memory");
        if (stream.Size() > 0) std::memcpy(bytes, stream.Memory(), static_cast<size_t>(stream.Size()));
        GlobalUnlock(block);
        if (!OpenClipboard(nullptr)) throw Exception("Cannot open clipboard");
        EmptyClipboard();
        const bool taken = SetClipboardData(format, block) != 0;
        CloseClipboard();
        if (!taken) throw Exception("Cannot set clipboard data");
    }
    data = block;
}
