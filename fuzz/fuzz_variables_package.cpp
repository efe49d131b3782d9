// A variables package read from arbitrary bytes, as a damaged or hostile
// "pva" file or form property feeds it: either it reads (and writes back what
// it read), or it raises and the package keeps what it held before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/foundation/variables_package.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(TQzPkgVars& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgVars package(nullptr);
    package.SetDescription("before");
    package.WriteInteger("kept/value", 1);
    const std::vector<Byte> before = Written(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (Written(package) != before) std::abort();
        return 0;
    }
    // What was read writes and reads again to the same bytes.
    const std::vector<Byte> once = Written(package);
    TQzPkgVars copy(nullptr);
    TMemoryStream again;
    again.WriteBuffer(once.data(), static_cast<Int64>(once.size()));
    copy.ReadStream(again);
    if (Written(copy) != once) std::abort();
    return 0;
}
