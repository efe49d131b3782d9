// Field values of every type read from arbitrary bytes, as a form file's rows
// feed them to the record store.
#include <cstddef>
#include <cstdint>

#include "lib/record_store/memory_data.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TQzMemoryData store;
    for (TQzDataType type : {dtyInteger, dtyCurrency, dtyDouble, dtyString, dtyDateTime, dtyBinary, dtyMemo})
        store.Fields().Add(type);
    TQzRecordBuffer record = store.AllocRecord();
    store.SetCurrentRecord(record);
    TMemoryStream stream;
    stream.WriteBuffer(data + 1, static_cast<Int64>(size - 1));
    stream.SetPosition(0);
    try {
        TReader reader(stream);
        // The first byte picks the field that reads first; the others follow in turn.
        for (Integer i = data[0]; reader.BytesLeft() > 0; ++i)
            store.Fields().Items(i % store.Fields().Count())->ReadValue(reader);
    } catch (const Exception&) {}
    store.FreeRecord(record);
    return 0;
}
