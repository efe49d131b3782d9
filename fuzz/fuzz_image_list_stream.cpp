// The images of an image list as a form file carries them (the binary
// property "Bitmap"), from arbitrary bytes: either they read, and write and
// read back the same, or the reader raises and the list keeps what it held.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/classes/filer.h"
#include "platform/controls/image_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// The list as a binary form stream.
std::vector<Byte> Written(TImageList& list) {
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteRootComponent(&list);
    }
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

// Reads a form stream holding only the list and its "Bitmap" of `size` bytes.
void ReadBlock(TImageList& list, const uint8_t* data, size_t size) {
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteSignature();
        writer.WriteStr("TImageList");
        writer.WriteStr("ImageList1");
        writer.WritePropName("Bitmap");
        writer.WriteBinary(data, static_cast<Int64>(size));
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadRootComponent(&list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TImageList list(nullptr);
    list.SetName("ImageList1");
    list.SetWidth(2);
    list.SetHeight(2);
    TBitmap image;
    image.SetSize(2, 2);
    list.AddMasked(&image, clNone);
    const std::vector<Byte> before = Written(list);
    try {
        ReadBlock(list, data, size);
    } catch (const EReadError&) {
        if (Written(list) != before) __builtin_trap();
        return 0;
    }
    const std::vector<Byte> read = Written(list);
    TImageList copy(nullptr);
    copy.SetName("ImageList1");
    TMemoryStream stream;
    stream.WriteBuffer(read.data(), static_cast<Int64>(read.size()));
    stream.SetPosition(0);
    TReader(stream).ReadRootComponent(&copy);
    if (Written(copy) != read) __builtin_trap();
    return 0;
}
