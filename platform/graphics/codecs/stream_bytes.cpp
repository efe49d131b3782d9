/*
 * Copies bytes between streams and vectors, with reads limited in size and required to be
 * complete.
 */
#include "platform/graphics/codecs/stream_bytes.h"

#include "platform/graphics/codecs/byte_view.h"
#include "platform/rtl/streams.h"

std::vector<Byte> ReadStreamRest(TStream& stream, const char* invalidText) {
    // A position at or past the end counts as nothing left and yields an empty vector.
    const Int64 rest = stream.Size() - stream.Position();
    return ReadStreamBytes(stream, rest > 0 ? rest : 0, invalidText);
}

std::vector<Byte> ReadStreamBytes(TStream& stream, Int64 count, const char* invalidText) {
    if (count < 0) RaiseInvalidGraphic(invalidText, "truncated data");
    // Checked before the allocation, so an excessive count fails without reserving memory.
    if (count > MaxGraphicBytes) RaiseInvalidGraphic(invalidText, "the data is too large");
    std::vector<Byte> bytes(static_cast<size_t>(count));
    if (count > 0 && stream.Read(bytes.data(), count) != count) RaiseInvalidGraphic(invalidText, "truncated data");
    return bytes;
}

void WriteStreamBytes(TStream& stream, const std::vector<Byte>& bytes) {
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}
