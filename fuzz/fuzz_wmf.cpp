// WMF metafiles from outside: loading may raise EInvalidGraphic, but
// must never crash, hang or allocate beyond what the file can hold; what
// loads plays onto a bitmap and translates into the other format.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream input;
    input.WriteBuffer(data, static_cast<Int64>(size));
    input.SetPosition(0);
    TMetafile metafile;
    try {
        metafile.LoadFromStream(input);
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    TBitmap target;
    target.SetSize(48, 48);
    target.Canvas()->StretchDraw(Rect(0, 0, 48, 48), &metafile);
    metafile.SetEnhanced(!metafile.Enhanced());
    TMemoryStream output;
    metafile.SaveToStream(output);
    return 0;
}
