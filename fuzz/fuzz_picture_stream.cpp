// An image control's picture read from arbitrary bytes, as damaged or hostile
// form data or a data field feeds it: with and without the stored class
// name, it either reads a picture that draws and writes again, or it is left
// empty; it never raises but for running out of memory.
#include <cstddef>
#include <cstdint>

#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/graphics/picture_holder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterGraphicFormats();
    for (bool storeClassName : {true, false}) {
        TQzPicture picture;
        picture.SetStoreClassName(storeClassName);
        picture.SetDefaultGraphicClass(TBitmap::StaticClass());
        TMemoryStream stream;
        stream.WriteBuffer(data, static_cast<Int64>(size));
        try {
            picture.LoadFromStream(stream);
        } catch (const EOutOfMemory&) {
            continue;
        }
        if (!picture.Graphic()) continue;
        TBitmap target;
        target.SetSize(16, 16);
        target.Canvas()->StretchDraw(TRect{0, 0, 16, 16}, picture.Graphic());
        TMemoryStream written;
        picture.SaveToStream(written);
    }
    return 0;
}
