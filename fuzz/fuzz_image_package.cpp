// An image package read from arbitrary bytes, as a damaged or hostile "pim"
// file or form property feeds it: either it reads, or it raises and the
// package keeps what it held before. Every image read must answer its Id and
// stay within the Ids a file may number its images with (16 bits; programs
// add only up to MaxImageId). What it read writes back to the same bytes.
#include "fuzz/package_fuzzing.h"
#include "lib/foundation/packages/image_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQzPkgImages package(nullptr);
    package.SetDescription("before");
    package.Images().Add(2);
    if (!ReadsOrKeeps(package, data, size)) return 0;
    const TQzPkgImagesImages& images = package.Images();
    for (Integer i = 0; i < images.GetCount(); ++i) {
        TQzPkgImagesImage* image = images.GetItem(i);
        if (image->Id() < 0 || image->Id() > 0xFFFF || !images.FindById(image->Id())) std::abort();
    }
    WritesBackTheSame(package);
    return 0;
}
