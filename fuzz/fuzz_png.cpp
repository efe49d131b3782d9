// PNG files from outside: loading may raise EInvalidGraphic, but must never crash,
// hang or allocate beyond what the file can hold; what loads can be saved.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream input;
    input.WriteBuffer(data, static_cast<Int64>(size));
    input.SetPosition(0);
    TPNGImage graphic;
    try {
        graphic.LoadFromStream(input);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    TMemoryStream output;
    graphic.SaveToStream(output);
    return 0;
}
