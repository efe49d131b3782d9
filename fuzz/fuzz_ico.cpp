// Icon files from outside: loading may raise EInvalidGraphic, but must never
// crash, hang or allocate beyond what the file can hold; what loads draws.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream input;
    input.WriteBuffer(data, static_cast<Int64>(size));
    input.SetPosition(0);
    TIcon icon;
    try {
        icon.LoadFromStream(input);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    TBitmap target;
    target.SetSize(32, 32);
    target.Canvas()->StretchDraw(Rect(0, 0, 32, 32), &icon);
    return 0;
}
