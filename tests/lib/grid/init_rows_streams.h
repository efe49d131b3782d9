/*
 * Turns a grid's rows into bytes and back through memory streams, so tests can compare, alter or
 * replay them. WriteRows and ReadRows use the grid's own methods, while StreamOf builds a header
 * by hand and leaves the body to the caller. Bytes are passed around as vectors that hold their
 * own copy, independent of the stream.
 */
#pragma once
// "InitRows" streams for the tests: a grid's rows written and read as bytes,
// and hand-made streams of any version.
#include <array>
#include <vector>

#include "lib/grid/grid.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"

inline std::vector<Byte> BytesOf(const TMemoryStream& stream) {
    const auto* data = static_cast<const Byte*>(stream.Memory());
    return {data, data + stream.Size()};
}

inline std::vector<Byte> WriteRows(TQzCustomGrid* grid) {
    TMemoryStream stream;
    {
        // The writer buffers up to 2048 bytes, so it lives in an inner block and is destroyed,
        // flushing the rest, before the stream is read.
        TWriter writer(stream, 2048);
        grid->WriteInitRows(writer);
    }
    return BytesOf(stream);
}

inline void ReadRows(TQzCustomGrid* grid, const std::vector<Byte>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing leaves the position at the end; without the rewind the reader would find nothing.
    stream.SetPosition(0);
    TReader reader(stream, 2048);
    grid->ReadInitRows(reader);
}

// The header of a version, followed by the body the writer gives.
template <class F>
std::vector<Byte> StreamOf(uint16_t version, F body, const char* descriptor = nullptr) {
    TMemoryStream stream;
    {
        TWriter writer(stream, 2048);
        // The header is 34 bytes: the text length in byte 0, the text from byte 1, zeros after it,
        // and the version in bytes 32 and 33, low byte first, so 0x0102 is stored as 02 01. A
        // descriptor may have at most 31 characters, or the version overwrites its end.
        std::array<Byte, 34> header{};
        // The default text has 21 characters. Its literal is split after \x01 because the digits
        // that follow would otherwise be read as part of the hex escape.
        const String text = descriptor ? String(descriptor)
                                       : String(
                                             "\x01"
                                             "123456789"
                                             "\x01"
                                             "QzInitGrid");
        header[0] = static_cast<Byte>(text.size());
        std::copy(text.begin(), text.end(), header.begin() + 1);
        header[32] = version & 0xFF;
        header[33] = version >> 8;
        writer.Write(header.data(), 34);
        body(writer);
    }
    return BytesOf(stream);
}
