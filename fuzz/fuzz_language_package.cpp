// A language package read from arbitrary bytes, as a damaged or hostile "lan"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before, its locale and both strings packages.
#include "fuzz/package_fuzzing.h"
#include "lib/foundation/packages/language_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgLanguage package(nullptr);
    package.SetDescription("before");
    package.Locale().SetDecimalSeparator(',');
    package.SystemStrings().Labels().Add(3, "Ok", "Accept");
    package.UserStrings().Texts().Add(0, "kept");
    if (ReadsOrKeeps(package, data, size)) WritesBackTheSame(package);
    return 0;
}
