// An image package read from arbitrary bytes, as a damaged or hostile "pim"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before. Every image read must answer its Id and
// stay within the Ids a package may hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/foundation/image_package.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(TQzPkgImages& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgImages package(nullptr);
    package.SetDescription("before");
    package.Images().Add(2);
    const std::vector<Byte> before = Written(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (Written(package) != before) std::abort();
        return 0;
    }
    const TQzPkgImagesImages& images = package.Images();
    for (Integer i = 0; i < images.GetCount(); ++i) {
        TQzPkgImagesImage* image = images.GetItem(i);
        if (image->Id() < 0 || image->Id() > MaxImageId || !images.FindById(image->Id())) std::abort();
    }
    Written(package);
    return 0;
}
