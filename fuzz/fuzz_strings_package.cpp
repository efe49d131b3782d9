// A strings package read from arbitrary bytes, as a damaged or hostile "pst"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before.
#include "fuzz/package_fuzzing.h"
#include "lib/foundation/packages/strings_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgStrings package(nullptr);
    package.SetDescription("before");
    package.Labels().Add(3, "Ok", "Accept");
    package.Messages().Add(22, "kept");
    if (ReadsOrKeeps(package, data, size)) WritesBackTheSame(package);
    return 0;
}
