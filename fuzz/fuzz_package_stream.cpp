// A package stream read from arbitrary bytes, as a damaged or hostile package
// file or form property feeds it to a package: either it reads, or it raises
// and the package keeps what it held before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/rtl/streams.h"
#include "tests/lib/foundation/packages/sample_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSamplePkg package(nullptr);
    package.SetDescription("before");
    package.SetItems({{1, "kept", true, 2.5L, 'k', {9}}});
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (package.Description() != "before" || package.Items().size() != 1) std::abort();
    }
    return 0;
}
