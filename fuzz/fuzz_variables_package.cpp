// A variables package read from arbitrary bytes, as a damaged or hostile
// "pva" file or form property feeds it: either it reads (and writes back what
// it read), or it raises and the package keeps what it held before.
#include "fuzz/package_fuzzing.h"
#include "lib/foundation/packages/variables_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgVars package(nullptr);
    package.SetDescription("before");
    package.WriteInteger("kept/value", 1);
    if (ReadsOrKeeps(package, data, size)) WritesBackTheSame(package);
    return 0;
}
