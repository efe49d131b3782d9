/*
 * Lays out package streams by hand, so that tests can hold the package reader and writer against
 * bytes that did not come from them. TEntry describes one image, WriteTo turns it into bytes
 * through TPkgBytes, and ImageTest::Body wraps entries in a header and settings to form a whole
 * stream of a chosen version. Tests pass that stream to Read, compare the images through
 * ExpectImage, and compare the output of Written with a second hand-made stream. What an older
 * version does not carry is modelled twice, by TEntry::At for images and by WriteSettingsAfter for
 * settings, and both must stay in step with the writers.
 */
#pragma once
// What the image tests share: the "System" messages image packages raise,
// a writer of package bytes by hand, image entries of every version, and
// small bitmaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/packages/image_clipboard.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/lib/foundation/packages/memory_bytes.h"

using TBytes = std::vector<Byte>;

// Package bytes, each value written out by kind.
class TPkgBytes {
public:
    TPkgBytes& Header(const String& tag, Word version) {
        // The literals are joined at run time because "\x01123456789" in one piece would read the
        // digits as part of the hex escape.
        const String signature = String("\x01") + "123456789" + "\x01" + tag;
        // A header has 34 bytes: a length byte, the signature padded with zeros, and the version
        // in bytes 32 and 33, low byte first. "QzPkgImages" gives a signature of 1 + 9 + 1 + 11 =
        // 22 characters. A tag may have at most 20 characters, or the signature would run into the
        // version.
        TBytes header(34, 0);
        header[0] = static_cast<Byte>(signature.size());
        std::copy(signature.begin(), signature.end(), header.begin() + 1);
        header[32] = static_cast<Byte>(version & 0xFF);
        header[33] = static_cast<Byte>(version >> 8);
        return Raw(header);
    }
    // Picks the shortest of three forms, each a kind byte followed by the value, low byte first:
    // 100 becomes 02 64, while 200 is past 127 and becomes 03 C8 00. Expected bytes match only if
    // the package writer picks its forms by the same limits.
    TPkgBytes& Int(Integer value) {
        if (value >= -128 && value <= 127) return Raw({0x02, static_cast<Byte>(value)});
        if (value >= -32768 && value <= 32767)
            return Raw({0x03, static_cast<Byte>(value), static_cast<Byte>(value >> 8)});
        return Raw({0x04, static_cast<Byte>(value), static_cast<Byte>(value >> 8), static_cast<Byte>(value >> 16),
                    static_cast<Byte>(value >> 24)});
    }
    TPkgBytes& Str(const String& text) {  // ASCII texts below 256 characters
        FBytes.push_back(0x06);
        // The length has a single byte, hence the limit of 255 characters.
        FBytes.push_back(static_cast<Byte>(text.size()));
        FBytes.insert(FBytes.end(), text.begin(), text.end());
        return *this;
    }
    // The kind byte is itself the value; no data byte follows.
    TPkgBytes& Bool(bool value) { return Raw({static_cast<Byte>(value ? 0x09 : 0x08)}); }
    // Has no kind byte, unlike Int, and keeps the low 16 bits: 65535 becomes FF FF.
    TPkgBytes& U16(Integer value) { return Raw({static_cast<Byte>(value), static_cast<Byte>(value >> 8)}); }
    TPkgBytes& Block(const TBytes& bytes) {
        // The length goes through Int, so its own size varies; an empty block is the two bytes 02
        // 00.
        Int(static_cast<Integer>(bytes.size()));
        return Raw(bytes);
    }
    TPkgBytes& Raw(const TBytes& bytes) {
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const TBytes& Result() const { return FBytes; }

private:
    TBytes FBytes;
};

// The fields of an image entry.
struct TEntry {
    // Id, Width and Height are stored as 16-bit numbers, so values from 0 to 65535 survive a round
    // trip.
    Integer Id = 0;
    Integer Width = 0;
    Integer Height = 0;
    String ClassName = "TBitmap";
    TBytes Data;
    TBytes Region;
    bool Skin = false;
    // Flag2 and Flag3 start out true, so Full sets them to false to make a lost value visible.
    bool Flag2 = true;
    bool Flag3 = true;
    Integer Corners[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    TBytes InnerRegion;
    bool Protected = false;

    // An entry with a value other than the default in every field.
    static TEntry Full(Integer id) {
        TEntry e;
        e.Id = id;
        e.Width = 300;
        e.Height = 20;
        // The last byte comes from the Id, which lets the data of two full entries differ.
        // ClassName stays "TBitmap", although these bytes are no bitmap.
        e.Data = {'d', 'a', 't', 'a', Byte(id)};
        e.Region = {1, 2, 3};
        e.Skin = true;
        e.Flag2 = false;
        e.Flag3 = false;
        // Gives 2, 102, 202 up to 702, so the corners use both the one-byte and the two-byte form
        // of Int.
        for (int i = 0; i < 8; ++i) e.Corners[i] = 2 + i * 100;
        e.InnerRegion = {4, 5};
        e.Protected = true;
        return e;
    }
    // What a reader keeps of this entry at `version`: later fields at their defaults.
    TEntry At(int version) const {
        // The limits below mirror those in WriteTo; a field added there for a new version needs
        // its reset here. Version 4 has no line because it adds nothing to an entry, just a
        // setting in Body.
        TEntry e = *this;
        const TEntry fresh;
        if (version < 2) e.Region.clear();
        if (version < 3) e.Skin = fresh.Skin, e.Flag2 = fresh.Flag2, e.Flag3 = fresh.Flag3;
        if (version < 5)
            for (int i = 0; i < 8; ++i) e.Corners[i] = 1;
        if (version < 6) e.InnerRegion.clear();
        if (version < 7) e.Protected = false;
        return e;
    }
    void WriteTo(TPkgBytes& w, int version) const {
        // The zero after the Id, and the False that version 2 puts before the data, are fixed
        // values with no field in TEntry.
        w.U16(Id).U16(0).U16(Width).U16(Height).Str(ClassName);
        if (version >= 2) w.Bool(false);
        w.Block(Data);
        if (version >= 2) w.Block(Region);
        if (version >= 3) w.Bool(Skin).Bool(Flag2).Bool(Flag3);
        if (version >= 5)
            for (Integer c : Corners) w.Int(c);
        if (version >= 6) w.Block(InnerRegion);
        if (version >= 7) w.Bool(Protected);
    }
};

// Null counts as no bytes, so an image without a data stream compares equal to an entry with empty
// Data.
inline TBytes BytesOf(const TMemoryStream* stream) { return stream ? BytesOf(*stream) : TBytes(); }

inline std::unique_ptr<TMemoryStream> StreamOf(const TBytes& bytes) {
    auto stream = std::make_unique<TMemoryStream>();
    if (!bytes.empty()) stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing leaves the position at the end; without the rewind a reader would find nothing.
    stream->SetPosition(0);
    return stream;
}

// A bitmap of `width` x `height` in frames of `frameWidth` pixels, frame i
// painted in colors[i % colors.size()].
inline std::unique_ptr<TBitmap> StripBitmap(int width, int height, int frameWidth,
                                            const std::vector<uint32_t>& colors) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    // The frame index is a whole division, so `frameWidth` must be above zero and `colors` must
    // not be empty. With frames of 16 pixels, x = 40 falls in frame 2 and takes colors[2]; with
    // two colors it would take colors[0].
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->ScanLine(y)[x] = colors[static_cast<size_t>(x / frameWidth) % colors.size()];
    return bitmap;
}

inline TBytes BmpBytes(TBitmap& bitmap) {
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return BytesOf(stream);
}

// Uses EXPECT throughout, so one run shows each field that differs, labelled by `where`. Regions
// are compared by presence alone; their bytes are covered where a test compares the written
// package.
inline void ExpectImage(const TQzPkgImagesImage& image, const TEntry& e, bool withId, const String& where) {
    if (withId) {
        EXPECT_EQ(image.Id(), e.Id) << where;
    }
    EXPECT_EQ(image.Width(), e.Width) << where;
    EXPECT_EQ(image.Height(), e.Height) << where;
    EXPECT_EQ(image.GetGraphicClassName(), e.ClassName) << where;
    EXPECT_EQ(BytesOf(image.GetData()), e.Data) << where;
    EXPECT_EQ(image.HasRegion(), !e.Region.empty()) << where;
    EXPECT_EQ(image.Skin(), e.Skin) << where;
    EXPECT_EQ(image.Flag2(), e.Flag2) << where;
    EXPECT_EQ(image.Flag3(), e.Flag3) << where;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.SkinCorner(TQzPkgImagesImage::TSkinCorner(i)), e.Corners[i]) << where << " corner " << i;
    EXPECT_EQ(image.HasInnerRegion(), !e.InnerRegion.empty()) << where;
    EXPECT_EQ(image.Protected(), e.Protected) << where;
}

// Installs the "System" messages of the image packages.
class ImageTest : public ::testing::Test {
protected:
    ImageTest() {
        RegisterGraphicFormats();
        RegisterSingleImageFormats();
        // Messages of a package without a name of its own are expected to start with the name of
        // its owner, as in "(Form1) ...".
        FForm.SetName("Form1");
        SetMessageLookup([](const String& pkgName, Integer id, String& text) {
            static const std::map<Integer, String> messages = {{3, "It lacks to specify the file type"},
                                                               {4, "It lacks to specify the extension"},
                                                               {22, "Id number '%d' incorrect."},
                                                               {23, "Id number '%d' too high"},
                                                               {24, "Id number '%d' already exists"},
                                                               {38, "Extension '%s' not supported"},
                                                               {39, "File Id '%s' incorrect. (PkgImages)"},
                                                               {40, "File version '%s' incorrect. (PkgImages)"},
                                                               {67, "Package name incorrect"}};
            const auto it = messages.find(id);
            // Answers for the "System" package and the listed numbers alone; for others it returns
            // false and leaves `text` untouched.
            if (pkgName != "System" || it == messages.end()) return false;
            text = it->second;
            return true;
        });
    }
    // Takes the lookup out again so that it does not outlast the test that installed it.
    ~ImageTest() override { SetMessageLookup(nullptr); }

    template <class F>
    static String RaisedText(F action) {
        // Turns the outcome into text, so one comparison checks both that something was raised and
        // what it said. Exceptions of other types pass through and fail the test.
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "(nothing raised)";
    }
    static TBytes Written(TQzPkgInfo& package) {
        TMemoryStream stream;
        package.WriteStream(stream);
        return BytesOf(stream);
    }
    // The stream lives until the end of this statement, so the package cannot go on reading from
    // it later.
    static void Read(TQzPkgInfo& package, const TBytes& bytes) { package.ReadStream(*StreamOf(bytes)); }
    // A package body of `version` holding `entries`, with the editor settings
    // the version carries set to 7, 8, ... and the two Booleans False.
    static TBytes Body(int version, const std::vector<TEntry>& entries, const String& description = "Pictures") {
        TPkgBytes w;
        w.Header("QzPkgImages", static_cast<Word>(version)).Str(description).Int(static_cast<Integer>(entries.size()));
        for (const TEntry& e : entries) e.WriteTo(w, version);
        // Settings follow the entries: ten integers 7 to 16 from version 3, then 17 from version
        // 4, then two Booleans from version 6.
        if (version >= 3)
            for (int i = 0; i < 10; ++i) w.Int(7 + i);
        if (version >= 4) w.Int(17);
        if (version >= 6) w.Bool(false).Bool(false);
        return w.Result();
    }
    // The settings a version-7 writer writes after reading Body(version, ...)
    // into a fresh package.
    static void WriteSettingsAfter(TPkgBytes& w, int version) {
        // Each setting is either the value Body stored or the default of a fresh package. After
        // version 5 that gives 7 to 17 and two True; after version 2 it gives 2147483647 eight
        // times, then 1, 0, 0 and two True.
        for (int i = 0; i < 8; ++i) w.Int(version >= 3 ? 7 + i : 2147483647);
        w.Int(version >= 3 ? 15 : 1).Int(version >= 3 ? 16 : 0);
        w.Int(version >= 4 ? 17 : 0);
        w.Bool(version < 6).Bool(version < 6);
    }

    // Owner of the packages under test. It is a plain component, so rules that apply to forms need
    // a real TForm. Packages local to a test body are destroyed before it.
    TComponent FForm{nullptr};
};
