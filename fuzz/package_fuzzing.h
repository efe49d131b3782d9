#pragma once
// What every package fuzz target holds a reader to: arbitrary bytes either
// read, or raise and leave the package exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

template <class TPackage>
std::vector<Byte> WrittenPackage(TPackage& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

// Reads `data` into `package`; true when it read. A refusal that changed
// the package aborts.
template <class TPackage>
bool ReadsOrKeeps(TPackage& package, const uint8_t* data, size_t size) {
    const std::vector<Byte> before = WrittenPackage(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        package.ReadStream(stream);
    } catch (const Exception&) {
        if (WrittenPackage(package) != before) std::abort();
        return false;
    }
    return true;
}

// What `package` holds is written, read into a new package and written again
// to the same bytes; anything else aborts.
template <class TPackage>
void WritesBackTheSame(TPackage& package) {
    const std::vector<Byte> once = WrittenPackage(package);
    TPackage copy(nullptr);
    TMemoryStream again;
    again.WriteBuffer(once.data(), static_cast<Int64>(once.size()));
    copy.ReadStream(again);
    if (WrittenPackage(copy) != once) std::abort();
}
