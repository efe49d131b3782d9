#pragma once
// Moving a graphic's bytes between a stream and memory.
#include <vector>

#include "platform/rtl/types.h"

class TStream;

// The bytes from the stream's position to its end. A stream of more than
// MaxGraphicBytes raises EInvalidGraphic "<invalidText>: the data is too large".
std::vector<Byte> ReadStreamRest(TStream& stream, const char* invalidText);
// Exactly `count` bytes; fewer raise EInvalidGraphic "<invalidText>: truncated data".
std::vector<Byte> ReadStreamBytes(TStream& stream, Int64 count, const char* invalidText);
void WriteStreamBytes(TStream& stream, const std::vector<Byte>& bytes);

constexpr Int64 MaxGraphicBytes = Int64(1) << 30;
