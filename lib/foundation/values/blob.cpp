/*
 * Moves a blob to and from a named file by handing a stream to the descendant's own stream
 * methods.
 */
#include "lib/foundation/values/blob.h"

#include "platform/rtl/safe_save.h"
#include "platform/rtl/streams.h"

QZ_DEFINE_CLASS(TQzBlob)

void TQzBlob::LoadFromFile(const String& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TQzBlob::SaveToFile(const String& fileName) {
    WriteFileReplacing(fileName, [this](TStream& stream) { SaveToStream(stream); });
}
