// Text form files from outside: converting them to binary may raise, but must
// never crash, hang or allocate beyond the input's size.
#include <cstddef>
#include <cstdint>

#include "platform/classes/form_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStringStream input(String(reinterpret_cast<const char*>(data), size));
    TMemoryStream output;
    try {
        ObjectTextToBinary(input, output);
    } catch (const Exception&) {}
    return 0;
}
