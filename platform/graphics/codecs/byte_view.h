#pragma once
// Bounds-checked little-endian reading of a file held in memory. Every read
// past the end raises EInvalidGraphic with the format's own text, so a reader
// never touches a byte it was not given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/types.h"

class TByteView {
public:
    TByteView(const Byte* data, size_t size, const char* invalidText)
        : FData(data), FSize(data ? size : 0), FInvalidText(invalidText) {}

    size_t Size() const { return FSize; }
    const Byte* Data() const { return FData; }
    const char* InvalidText() const { return FInvalidText; }

    bool Has(size_t offset, size_t count) const { return offset <= FSize && count <= FSize - offset; }
    // The `count` bytes at `offset`; raises "truncated data" when they are not all there.
    const Byte* At(size_t offset, size_t count) const {
        if (!Has(offset, count)) Fail("truncated data");
        return FData + offset;
    }
    TByteView Sub(size_t offset, size_t count) const { return TByteView(At(offset, count), count, FInvalidText); }
    TByteView From(size_t offset) const { return Sub(offset, offset <= FSize ? FSize - offset : 1); }

    uint8_t U8(size_t offset) const { return *At(offset, 1); }
    uint16_t U16(size_t offset) const {
        const Byte* p = At(offset, 2);
        return uint16_t(p[0] | (p[1] << 8));
    }
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(size_t offset) const {
        const Byte* p = At(offset, 4);
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

    // Raises EInvalidGraphic "<invalidText>: <problem>".
    [[noreturn]] void Fail(const char* problem) const;

private:
    const Byte* FData;
    size_t FSize;
    const char* FInvalidText;
};

// Raises EInvalidGraphic "<invalidText>: <problem>".
[[noreturn]] void RaiseInvalidGraphic(const char* invalidText, const char* problem);

// Little-endian writing into a growing byte buffer.
class TByteWriter {
public:
    std::vector<Byte>& Bytes() { return FBytes; }
    size_t Size() const { return FBytes.size(); }
    void U8(uint8_t v) { FBytes.push_back(v); }
    void U16(uint16_t v) {
        U8(Byte(v));
        U8(Byte(v >> 8));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Append(const Byte* data, size_t count) { FBytes.insert(FBytes.end(), data, data + count); }
    void Zeros(size_t count) { FBytes.insert(FBytes.end(), count, Byte(0)); }
    // Overwrites 4 bytes already written at `offset`.
    void PatchU32(size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i) FBytes[offset + i] = Byte(v >> (8 * i));
    }

private:
    std::vector<Byte> FBytes;
};
