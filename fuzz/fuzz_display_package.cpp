// A display package read from arbitrary bytes, as a damaged or hostile "dis"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before, its sets, images and settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lib/foundation/display_package.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(TQzPkgDisplay& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgDisplay package(nullptr);
    package.SetDescription("before");
    package.SetsColor().Add("sc01")->SetColor(clRed);
    package.SetsBackGround().Add("sb01")->SetStyle(3);
    package.SetHintMarginTop(7);
    const std::vector<Byte> before = Written(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (Written(package) != before) std::abort();
        return 0;
    }
    return 0;
}
