/*
 * Lets a package test turn a package into bytes and back through memory streams, and compare what
 * it raises as text. Constructing the fixture installs a message lookup and destroying it takes
 * the lookup away. Expected texts therefore hold only while a fixture is alive.
 */
#pragma once
// What the package tests share: a "System" strings package with the messages
// the sample package raises, and the bytes of package streams.
#include <gtest/gtest.h>

#include <map>

#include "lib/foundation/numbered_texts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "sample_package.h"

using Bytes = std::vector<Byte>;

class PackageTest : public ::testing::Test {
protected:
    PackageTest() {
        FForm.SetName("Form1");
        SetMessageLookup([](const String& pkgName, Integer id, String& text) {
            static const std::map<Integer, String> messages = {
                {3, "It lacks to specify the file type"},
                {90, "File Id '%s' incorrect. (Sample)"},
                {91, "File version '%s' incorrect. (Sample)"}};
            const auto it = messages.find(id);
            if (pkgName != "System" || it == messages.end()) return false;
            text = it->second;
            return true;
        });
    }
    ~PackageTest() override { SetMessageLookup(nullptr); }

    static Bytes BytesOf(const TMemoryStream& stream) {
        const Byte* p = static_cast<const Byte*>(stream.Memory());
        return Bytes(p, p + stream.Size());
    }
    static Bytes Written(TQzPkgInfo& package) {
        TMemoryStream stream;
        package.WriteStream(stream);
        return BytesOf(stream);
    }
    static void Read(TQzPkgInfo& package, const Bytes& bytes) {
        TMemoryStream stream;
        // WriteBuffer leaves the position at the end, so the tests count on ReadStream to go back
        // to the start by itself.
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
        package.ReadStream(stream);
    }
    // Exceptions of other types pass through and fail the test in gtest.
    template <class F> static String RaisedText(F action) {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "(nothing raised)";
    }

    static std::vector<TSampleItem> SomeItems() {
        // The ids 127, 300 and -70000 need one, two and four bytes, and 300 letters are more than
        // a one-byte length can tell.
        return {{300, "\xC3\xA9", true, 1.5L, 'x', {1, 2, 3}},
                {-70000, String(300, 'L'), false, -1e300L, '\xE9', {}},
                {127, "", true, 0.1L, ';', Bytes(1000, 0xAB)}};
    }

    TComponent FForm{nullptr};
};
