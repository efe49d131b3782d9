#include "programs/samples/stored_packages.h"

#include "lib/foundation/packages/package_base.h"
#include "platform/rtl/streams.h"

void ReadStoredPackage(TQzPkgInfo& package, const TStoredPackage& stored) {
    TMemoryStream stream;
    stream.Write(stored.Bytes, static_cast<Int64>(stored.Size));
    stream.SetPosition(0);
    package.ReadStream(stream);
}
