#pragma once
// Package streams written out byte by byte: the 34-byte header of a package
// stream, short string values, and runs of bytes joined.
#include <algorithm>
#include <vector>

#include "platform/rtl/types.h"

using TBytes = std::vector<Byte>;

// The header of a package stream with `tag` at `version`.
inline TBytes Header(const String& tag, Word version) {
    TBytes bytes(34, 0);
    const String signature = String("\x01") + "123456789" + "\x01" + tag;
    bytes[0] = static_cast<Byte>(signature.size());
    std::copy(signature.begin(), signature.end(), bytes.begin() + 1);
    bytes[32] = static_cast<Byte>(version & 0xFF);
    bytes[33] = static_cast<Byte>(version >> 8);
    return bytes;
}

inline TBytes operator+(TBytes a, const TBytes& b) {
    for (const Byte byte : b) a.push_back(byte);
    return a;
}

// A short string value.
inline TBytes Str(const String& text) {
    TBytes bytes{0x06, static_cast<Byte>(text.size())};
    for (const char c : text) bytes.push_back(static_cast<Byte>(c));
    return bytes;
}
