#pragma once
// PNG files written byte by byte for the decoder tests: any bit depth and
// colour type, plain or Adam7-interlaced, the image data in stored
// (uncompressed) deflate blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image_fixture.h"

class PngBytes {
public:
    // `samples(x, y)` gives the samples of one pixel (as many as the colour type has).
    template <class Samples>
    static std::vector<Byte> Make(int width, int height, int bitDepth, int colourType, bool interlaced,
                                  Samples samples) {
        FileBytes raw;
        const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        const int plain[1][4] = {{0, 0, 1, 1}};
        const int(*steps)[4] = interlaced ? passes : plain;
        for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
            const int x0 = steps[p][0], y0 = steps[p][1], dx = steps[p][2], dy = steps[p][3];
            if (x0 >= width) continue;
            for (int y = y0; y < height; y += dy) {
                raw.u8(0);  // no filter
                for (int x = x0; x < width; x += dx)
                    for (uint32_t s : samples(x, y)) bitDepth == 16 ? raw.u8(s >> 8).u8(s) : raw.u8(s);
            }
        }
        FileBytes file;
        file.bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
        FileBytes header;
        header.u8(width >> 24).u8(width >> 16).u8(width >> 8).u8(width);
        header.u8(height >> 24).u8(height >> 16).u8(height >> 8).u8(height);
        header.u8(uint32_t(bitDepth)).u8(uint32_t(colourType)).u8(0).u8(0).u8(interlaced ? 1 : 0);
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
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    }
    static void Chunk(FileBytes& file, const std::string& type, const std::vector<Byte>& data) {
        const uint32_t n = uint32_t(data.size());
        file.u8(n >> 24).u8(n >> 16).u8(n >> 8).u8(n);
        std::vector<Byte> typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        file.append(typed);
        const uint32_t crc = Crc(typed);
        file.u8(crc >> 24).u8(crc >> 16).u8(crc >> 8).u8(crc);
    }
    // A zlib stream of stored blocks.
    static std::vector<Byte> Stored(const std::vector<Byte>& data) {
        FileBytes z;
        z.u8(0x78).u8(0x01);
        size_t at = 0;
        do {
            const size_t n = std::min<size_t>(data.size() - at, 65535);
            z.u8(at + n == data.size() ? 1 : 0).u16(uint32_t(n)).u16(uint32_t(~n & 0xFFFF));
            z.append(std::vector<Byte>(data.begin() + long(at), data.begin() + long(at + n)));
            at += n;
        } while (at < data.size());
        uint32_t a = 1, b = 0;
        for (Byte v : data) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        const uint32_t adler = b << 16 | a;
        z.u8(adler >> 24).u8(adler >> 16).u8(adler >> 8).u8(adler);
        return z.data();
    }
};
