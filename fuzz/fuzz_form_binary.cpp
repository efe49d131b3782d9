// Binary form streams from outside: converting them to text may raise, but
// must never crash, hang or allocate beyond the input's size.
#include <cstddef>
#include <cstdint>

#include "platform/classes/form_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream input;
    input.WriteBuffer(data, static_cast<Int64>(size));
    input.SetPosition(0);
    TMemoryStream output;
    try {
        ObjectBinaryToText(input, output);
    } catch (const Exception&) {}
    return 0;
}
