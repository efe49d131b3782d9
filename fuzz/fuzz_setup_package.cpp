// A setup package read from arbitrary bytes, as a damaged or hostile "stp"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before.
#include "fuzz/package_fuzzing.h"
#include "lib/foundation/packages/setup_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgSetup package(nullptr);
    package.SetDescription("before");
    package.SetLanguageFileName("Language");
    ReadsOrKeeps(package, data, size);
    return 0;
}
