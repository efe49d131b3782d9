// A setup package read from arbitrary bytes, as a damaged or hostile "stp"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/foundation/setup_package.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(TQzPkgSetup& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgSetup package(nullptr);
    package.SetDescription("before");
    package.SetLanguageFileName("Language");
    const std::vector<Byte> before = Written(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (Written(package) != before) std::abort();
    }
    return 0;
}
