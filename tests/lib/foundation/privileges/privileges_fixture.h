#pragma once
// What the privileges tests share: the "System" messages the privileges
// raise, a stand-in for the active application component, a form that owns
// the packages, and helpers for bytes and for the notifications a package
// gives.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "lib/foundation/packages/package_test_base.h"
#include "lib/foundation/privileges/privileges_host.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

// The byte every character of the scrambled strings is XOR-ed with.
inline constexpr Byte ScrambleMask = 0xA7;

// The application component as the privileges see it.
class TTestPrivilegesHost : public TQzPrivilegesHost {
public:
    TComponent* ActiveApplication() const override { return FApplication; }
    bool IsApplication(const TComponent* component) const override { return component && component == FApplication; }
    TQzPkgPrivileges* Privileges() const override { return FPrivileges; }
    String PrivilegesKey() const override { return FKey; }
    String PathPrivileges() const override { return FPath; }

    TComponent* FApplication = nullptr;
    TQzPkgPrivileges* FPrivileges = nullptr;
    String FKey;
    String FPath;
};

struct TNotice {
    TQzPkgPrivilegesItem* Item;
    Byte Operation;
    bool operator==(const TNotice&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TNotice& n) {
    return os << "{" << static_cast<const void*>(n.Item) << ", " << int{n.Operation} << "}";
}

class PrivilegesTest : public PackageTestBase {
protected:
    PrivilegesTest() {
        FForm.SetName("Form1");
        FApp.SetName("App1");
        UseSystemMessages({{1, "Data type incorrect"},
                           {3, "It lacks to specify the file type"},
                           {22, "Id number '%d' incorrect."},
                           {23, "Id number '%d' too high"},
                           {24, "Id number '%d' already exists"},
                           {62, "Incorrect identification (Privileges)"},
                           {63, "Incorrect version (Privileges)"},
                           {90, "Invalid key (Privileges)."}});
    }
    ~PrivilegesTest() override { SetPrivilegesHost(nullptr); }

    // Makes `package` the privileges package of an active application App1.
    void UseApplication(TQzPkgPrivileges* package, const String& key = "") {
        FHost.FApplication = &FApp;
        FHost.FPrivileges = package;
        FHost.FKey = key;
        SetPrivilegesHost(&FHost);
    }

    // Records every notification the package gives.
    void Record(TQzPkgPrivileges& package) {
        package.OnPrivilegesChanged = [this](TObject*, TQzPkgPrivilegesItem* item, TQzOperation operation) {
            FNotices.push_back({item, operation});
        };
    }

    static void Fill(TMemoryStream& stream, const TBytes& bytes) {
        stream.SetSize(0);
        if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    }

    // The header of a package stream with `tag` at `version`.
    static TBytes Header(const String& tag, Word version) {
        const String signature = String("\x01") + "123456789" + "\x01" + tag;
        TBytes header(34, 0);
        header[0] = static_cast<Byte>(signature.size());
        std::copy(signature.begin(), signature.end(), header.begin() + 1);
        header[32] = static_cast<Byte>(version & 0xFF);
        header[33] = static_cast<Byte>(version >> 8);
        return header;
    }

    TComponent FForm{nullptr};
    TComponent FApp{nullptr};
    TTestPrivilegesHost FHost;
    std::vector<TNotice> FNotices;
};

// Appends values as a package body writes them.
class TBodyBytes {
public:
    explicit TBodyBytes(TBytes start) : FBytes(std::move(start)) {}
    TBodyBytes& Int(Integer v) {
        if (v >= -128 && v <= 127) return Raw({0x02, static_cast<Byte>(v)});
        if (v >= -32768 && v <= 32767) return Raw({0x03, static_cast<Byte>(v), static_cast<Byte>(v >> 8)});
        return Raw({0x04, static_cast<Byte>(v), static_cast<Byte>(v >> 8), static_cast<Byte>(v >> 16),
                    static_cast<Byte>(v >> 24)});
    }
    TBodyBytes& Str(const std::string& s) {
        Raw({0x06, static_cast<Byte>(s.size())});
        FBytes.insert(FBytes.end(), s.begin(), s.end());
        return *this;
    }
    // A string stored with every byte XOR-ed with `mask`.
    TBodyBytes& Scrambled(const std::string& s, Byte mask) {
        std::string x = s;
        for (char& c : x) c = static_cast<char>(static_cast<Byte>(c) ^ mask);
        return Str(x);
    }
    TBodyBytes& Bool(bool b) { return Raw({static_cast<Byte>(b ? 0x09 : 0x08)}); }
    TBodyBytes& Raw(std::initializer_list<Byte> bytes) {
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const TBytes& Get() const { return FBytes; }

private:
    TBytes FBytes;
};
