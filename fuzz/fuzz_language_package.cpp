// A language package read from arbitrary bytes, as a damaged or hostile "lan"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before, its locale and both strings packages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lib/foundation/language_package.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Written(TQzPkgLanguage& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgLanguage package(nullptr);
    package.SetDescription("before");
    package.Locale().SetDecimalSeparator(',');
    package.SystemStrings().Labels().Add(3, "Ok", "Accept");
    package.UserStrings().Texts().Add(0, "kept");
    const std::vector<Byte> before = Written(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (Written(package) != before) std::abort();
        return 0;
    }
    const std::vector<Byte> read = Written(package);
    TQzPkgLanguage copy(nullptr);
    TMemoryStream again;
    again.WriteBuffer(read.data(), static_cast<Int64>(read.size()));
    copy.ReadStream(again);
    if (Written(copy) != read) std::abort();
    return 0;
}
