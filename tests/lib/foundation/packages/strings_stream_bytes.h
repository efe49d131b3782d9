/*
 * Encodes the header and the typed values of a package stream, so that tests can state expected
 * bytes or build damaged files without using the library's own writer. Calls are chained in stream
 * order and append to one buffer, which Get hands out at the end.
 */
#pragma once
// Package streams of strings and language packages built value by value, in
// the encoding of package bodies, for the tests that read and write them.
#include <cstring>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"
#include "tests/lib/foundation/packages/memory_bytes.h"

using TBytes = std::vector<Byte>;

class TStreamBytes {
public:
    // The 34-byte header: length, 1 "123456789" 1 tag, zeros, version.
    TStreamBytes& Header(const std::string& tag, Word version) {
        // The literal is split because a hex escape takes all hex digits that follow it: joined,
        // \x01 would swallow the digits of 123456789.
        const std::string signature =
            "\x01"
            "123456789"
            "\x01" +
            tag;
        TBytes header(34, 0);
        header[0] = static_cast<Byte>(signature.size());
        // A tag may have at most 20 characters: with the 11 before it, it then fills bytes 1 to
        // 31, just short of the version at 32.
        std::memcpy(header.data() + 1, signature.data(), signature.size());
        header[32] = static_cast<Byte>(version & 0xFF);
        header[33] = static_cast<Byte>(version >> 8);
        return Raw(header);
    }
    // Uses the shortest form that holds the value, low byte first: 127 gives 02 7F, 128 gives 03
    // 80 00 and 300 gives 03 2C 01.
    TStreamBytes& Int(Integer value) {
        if (value >= -128 && value <= 127) return Raw({0x02, static_cast<Byte>(value)});
        if (value >= -32768 && value <= 32767)
            return Raw({0x03, static_cast<Byte>(value & 0xFF), static_cast<Byte>((value >> 8) & 0xFF)});
        const auto u = static_cast<uint32_t>(value);
        return Raw({0x04, static_cast<Byte>(u), static_cast<Byte>(u >> 8), static_cast<Byte>(u >> 16),
                    static_cast<Byte>(u >> 24)});
    }
    // Windows-1252 bytes, below 256 of them.
    TStreamBytes& Str(const std::string& ansi) {
        Raw({0x06, static_cast<Byte>(ansi.size())});
        return Raw(TBytes(ansi.begin(), ansi.end()));
    }
    TStreamBytes& Bool(bool value) { return Raw({static_cast<Byte>(value ? 0x09 : 0x08)}); }
    TStreamBytes& Raw(const TBytes& bytes) {
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Refers to the builder's own buffer. Callers that chain on a temporary must copy the result,
    // as it dies with the statement.
    const TBytes& Get() const { return FBytes; }

private:
    TBytes FBytes;
};

// An empty vector may have a null data pointer, so nothing is written then.
inline void FillStream(TMemoryStream& stream, const TBytes& bytes) {
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}
