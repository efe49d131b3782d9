// Rich text from outside (files, fields, the clipboard): the reader either
// raises its own errors or gives a document that the writer writes and the
// reader reads back to the same document.
#include <cstddef>
#include <cstdint>

#include "platform/controls/rich/rtf_reader.h"
#include "platform/controls/rich/rtf_writer.h"
#include "platform/rtl/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TRichDocument document;
    try {
        document = ReadRichText(bytes);
    } catch (const EParserError&) {
        return 0;
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    const std::string written = WriteRichText(document);
    if (!(ReadRichText(written) == document)) __builtin_trap();
    return 0;
}
