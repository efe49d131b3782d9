/*
 * Assembles a complete PNG file in memory. Make lays out the scanlines, pass by pass when
 * interlaced, has Stored wrap them as a zlib stream, and sends header, image data and end marker
 * through Chunk, which adds length and checksum. With no filtering and no compression, each sample
 * stands in the file as it was given.
 */
#pragma once
// PNG files written byte by byte for the decoder tests: any bit depth and
// colour type, plain or Adam7-interlaced, the image data in stored
// (uncompressed) deflate blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image_fixture.h"

class TPngBytes {
public:
    // `samples(x, y)` gives the samples of one pixel (as many as the colour type has).
    template <class Samples>
    static std::vector<Byte> Make(int width, int height, int bitDepth, int colourType, bool interlaced,
                                  Samples samples) {
        TFileBytes raw;
        // Each row is first x, first y, x step, y step. In an 8 by 8 image the first pass holds
        // only pixel (0, 0) and the last one the whole of rows 1, 3, 5 and 7.
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        const int plain[1][4] = {{0, 0, 1, 1}};
        const int(*steps)[4] = interlaced ? passes : plain;
        for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
            const int x0 = steps[p][0], y0 = steps[p][1], dx = steps[p][2], dy = steps[p][3];
            // A pass without columns must not write even the filter bytes: at width 4 the second
            // pass, which starts at x = 4, is left out. A pass without rows needs no check, since
            // its loop never runs.
            if (x0 >= width) continue;
            for (int y = y0; y < height; y += dy) {
                raw.U8(0);  // no filter
                for (int x = x0; x < width; x += dx)
                    for (uint32_t s : samples(x, y)) bitDepth == 16 ? raw.U8(s >> 8).U8(s) : raw.U8(s);
            }
        }
        TFileBytes file;
        file.Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
        TFileBytes header;
        // PNG integers have the highest byte first, so they are written byte by byte.
        header.U8(width >> 24).U8(width >> 16).U8(width >> 8).U8(width);
        header.U8(height >> 24).U8(height >> 16).U8(height >> 8).U8(height);
        header.U8(uint32_t(bitDepth)).U8(uint32_t(colourType)).U8(0).U8(0).U8(interlaced ? 1 : 0);
        Chunk(file, "IHDR", header.data());
        Chunk(file, "IDAT", Stored(raw.data()));
        Chunk(file, "IEND", {});
        return file.data();
    }

private:
    static uint32_t Crc(const std::vector<Byte>& bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (Byte b : bytes) {
            crc ^= b;
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    }
    // The length counts the data alone, but the checksum covers the type as well. The empty IEND
    // chunk thus has length 0 and a checksum over its four letters.
    static void Chunk(TFileBytes& file, const std::string& type, const std::vector<Byte>& data) {
        const uint32_t n = uint32_t(data.size());
        file.U8(n >> 24).U8(n >> 16).U8(n >> 8).U8(n);
        std::vector<Byte> typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        file.Append(typed);
        const uint32_t crc = Crc(typed);
        file.U8(crc >> 24).U8(crc >> 16).U8(crc >> 8).U8(crc);
    }
    // A zlib stream of stored blocks.
    static std::vector<Byte> Stored(const std::vector<Byte>& data) {
        TFileBytes z;
        z.U8(0x78).U8(0x01);
        size_t at = 0;
        // Runs at least once, so empty data still gets a final block. 70000 bytes become a block
        // of 65535 and a last one of 4465.
        do {
            const size_t n = std::min<size_t>(data.size() - at, 65535);
            // The first byte marks the last block; then come the length and its complement, low
            // byte first.
            z.U8(at + n == data.size() ? 1 : 0).U16(uint32_t(n)).U16(uint32_t(~n & 0xFFFF));
            z.Append(std::vector<Byte>(data.begin() + long(at), data.begin() + long(at + n)));
            at += n;
        } while (at < data.size());
        // The closing Adler-32 is taken over the uncompressed data and, unlike the block lengths,
        // stored highest byte first.
        uint32_t a = 1, b = 0;
        for (Byte v : data) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        const uint32_t adler = b << 16 | a;
        z.U8(adler >> 24).U8(adler >> 16).U8(adler >> 8).U8(adler);
        return z.data();
    }
};
