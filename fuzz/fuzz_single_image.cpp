// A single image read from arbitrary bytes, as a damaged or hostile "imqz"
// file or "QZ_IMAGE" clipboard data feeds it: either it reads, or it raises
// and the image keeps what it held before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/packages/single_image.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(TQzImageIMQZ& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RegisterGraphicFormats();
    TQzImageIMQZ image;
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    TMemoryStream bmp;
    bitmap.SaveToStream(bmp);
    bmp.SetPosition(0);
    image.Image().LoadFromGraphicStream(&bmp, TBitmap::StaticClass());
    const std::vector<Byte> before = Written(image);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    stream.SetPosition(0);
    try {
        image.LoadFromStream(stream);
    } catch (const Exception&) {
        if (Written(image) != before) std::abort();
        return 0;
    }
    Written(image);
    return 0;
}
