// A tree's rows read from arbitrary bytes, as a form file's "InitRows"
// property feeds them to the tree grid.
#include <cstddef>
#include <cstdint>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/tree.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        UseHeadlessBackend();
        InitializeQzMain();
        return true;
    }();
    (void)started;
    TQzTree tree(nullptr);
    for (TQzDataType type : {dtyInteger, dtyString, dtyBinary, dtyCurrency, dtyDateTime, dtyMemo, dtyDouble})
        tree.Columns()->Add()->SetDataType(type);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    stream.SetPosition(0);
    try {
        TReader reader(stream, 2048);
        tree.ReadInitRows(reader);
    } catch (const Exception&) {}
    return 0;
}
