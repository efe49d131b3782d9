// A display package read from arbitrary bytes, as a damaged or hostile "dis"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before, its sets, images and settings.
#include "fuzz/package_fuzzing.h"
#include "lib/foundation/packages/display_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgDisplay package(nullptr);
    package.SetDescription("before");
    package.SetsColor().Add("sc01")->SetColor(clRed);
    package.SetsBackGround().Add("sb01")->SetStyle(3);
    package.SetHintMarginTop(7);
    ReadsOrKeeps(package, data, size);
    return 0;
}
