#pragma once
// What the package tests share: the bytes a package writes and reads back,
// the message an action raises, and the "System" messages a test's package
// raises, standing in for the strings packages while the test runs.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using TBytes = std::vector<Byte>;

class PackageTestBase : public ::testing::Test {
public:
    static TBytes BytesOf(const TMemoryStream& stream) {
        const Byte* p = static_cast<const Byte*>(stream.Memory());
        return TBytes(p, p + stream.Size());
    }
    static TBytes Written(TQzPkgInfo& package) {
        TMemoryStream stream;
        package.WriteStream(stream);
        return BytesOf(stream);
    }
    static void Read(TQzPkgInfo& package, const TBytes& bytes) {
        TMemoryStream stream;
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
        package.ReadStream(stream);
    }
    template <class F>
    static String RaisedText(F action) {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "(nothing raised)";
    }

protected:
    ~PackageTestBase() override { SetMessageLookup(nullptr); }

    static void UseSystemMessages(std::map<Integer, String> messages) {
        SetMessageLookup([messages = std::move(messages)](const String& pkgName, Integer id, String& text) {
            const auto it = messages.find(id);
            if (pkgName != "System" || it == messages.end()) return false;
            text = it->second;
            return true;
        });
    }
};
