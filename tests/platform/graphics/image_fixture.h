#pragma once
// Helpers for the image-format tests: files built byte by byte, streams of
// bytes, and the check that every truncation of a file is refused cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics/graphic.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

// Little-endian bytes, written field by field.
class TFileBytes {
public:
    TFileBytes& U8(uint32_t v) {
        FBytes.push_back(Byte(v));
        return *this;
    }
    TFileBytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    TFileBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    TFileBytes& I16(int v) { return U16(uint32_t(v)); }
    TFileBytes& I32(int v) { return U32(uint32_t(v)); }
    TFileBytes& Bytes(std::initializer_list<int> list) {
        for (int b : list) U8(uint32_t(b));
        return *this;
    }
    TFileBytes& Text(const std::string& s) {
        for (char c : s) U8(uint32_t(static_cast<unsigned char>(c)));
        return *this;
    }
    TFileBytes& Append(const std::vector<Byte>& more) {
        FBytes.insert(FBytes.end(), more.begin(), more.end());
        return *this;
    }
    TFileBytes& Zeros(size_t n) {
        FBytes.insert(FBytes.end(), n, Byte(0));
        return *this;
    }
    size_t size() const { return FBytes.size(); }
    const std::vector<Byte>& data() const { return FBytes; }
    // Overwrites a 32-bit value already written.
    void Patch32(size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i) FBytes[offset + i] = Byte(v >> (8 * i));
    }

private:
    std::vector<Byte> FBytes;
};

inline void WriteTo(TMemoryStream& stream, const std::vector<Byte>& bytes) {
    stream.Clear();
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), Int64(bytes.size()));
    stream.SetPosition(0);
}

inline std::vector<Byte> BytesOf(const TMemoryStream& stream) {
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

template <class G>
void LoadBytes(G& graphic, const std::vector<Byte>& bytes) {
    TMemoryStream stream;
    WriteTo(stream, bytes);
    graphic.LoadFromStream(stream);
}

template <class G>
std::vector<Byte> SavedBytes(G& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return BytesOf(stream);
}

// Every prefix of `sample` either loads or raises EInvalidGraphic, and a
// failed load leaves the graphic as it was. Returns how many prefixes loaded.
template <class G>
int CheckEveryPrefix(const std::vector<Byte>& sample, const std::vector<Byte>& previous) {
    int loaded = 0;
    for (size_t length = 0; length < sample.size(); ++length) {
        G graphic;
        LoadBytes(graphic, previous);
        const std::vector<Byte> before = SavedBytes(graphic);
        try {
            LoadBytes(graphic, std::vector<Byte>(sample.begin(), sample.begin() + length));
            ++loaded;
        } catch (const EInvalidGraphic&) {
            EXPECT_EQ(SavedBytes(graphic), before) << "a failed load of " << length << " bytes changed the graphic";
        } catch (const std::exception& e) {
            ADD_FAILURE() << length << " bytes raised " << e.what() << " instead of EInvalidGraphic";
        }
    }
    return loaded;
}

// Leaves a picture in $QZ_TEST_OUTPUT (made when missing) for people to look at.
inline void SaveForViewing(HBITMAP bitmap, const std::string& name) {
    const char* dir = std::getenv("QZ_TEST_OUTPUT");
    if (!dir) return;
    ForceDirectories(dir);
    SaveBitmapAsPng(bitmap, std::string(dir) + "/" + name + ".png");
}
