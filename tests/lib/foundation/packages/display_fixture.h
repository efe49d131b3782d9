#pragma once
// What the display-package and set-reference tests share: the "System"
// messages the display package raises, an active application that answers
// with one display package, and an encoder of package values for streams
// that no writer of ours produces (older versions, damaged files).
#include <gtest/gtest.h>

#include <map>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "package_test_base.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numeric.h"
#include "platform/rtl/streams.h"

inline TBytes Join(TBytes a, const TBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The active application, as far as the display package and set references
// ask for it. Scaled, it converts sizes from the stored PixelsPerInch to the
// screen's.
class TTestDisplayHost : public TQzDisplayHost {
public:
    explicit TTestDisplayHost(TQzPkgDisplay* display) : FDisplay(display) { SetActiveDisplayHost(this); }
    ~TTestDisplayHost() override { SetActiveDisplayHost(nullptr); }
    TTestDisplayHost(const TTestDisplayHost&) = delete;
    TTestDisplayHost& operator=(const TTestDisplayHost&) = delete;

    TQzPkgDisplay* PkgDisplay() const override { return FDisplay; }
    Integer ScaleSizeFrom(Integer size, Integer fromPixelsPerInch) const override {
        return Scaled ? MulDiv(size, Screen->PixelsPerInch(), fromPixelsPerInch) : size;
    }
    Integer ScaleSize(Integer size) const override { return size; }

    bool Scaled = false;

private:
    TQzPkgDisplay* FDisplay;
};

class DisplayTest : public PackageTestBase {
protected:
    DisplayTest() {
        CreateDefaultSets();
        FForm.SetName("Form1");
        FDisplay = new TQzPkgDisplay(&FForm);
        FDisplay->SetName("Display1");
        UseSystemMessages({{15, "SetFont '%s' already exists"},
                           {16, "SetBackGround '%s' already exists"},
                           {17, "SetColor '%s' already exists"},
                           {18, "Identification of the file '%s' incorrect. (Configuration of Screen)"},
                           {19, "Version of file '%s' incorrect. (Configuration of Screen)"}});
    }

protected:
    TComponent FForm{nullptr};
    TQzPkgDisplay* FDisplay;
};

// Package values, as a stream that no writer of ours produces carries them.
class TValueBytes {
public:
    TValueBytes& Header(const char* tag, Word version) {
        const String signature = String("\x01") + "123456789" + "\x01" + tag;
        TBytes header(34, 0);
        header[0] = static_cast<Byte>(signature.size());
        std::copy(signature.begin(), signature.end(), header.begin() + 1);
        header[32] = static_cast<Byte>(version);
        header[33] = static_cast<Byte>(version >> 8);
        return Raw(header);
    }
    TValueBytes& Int(Integer value) {
        if (value >= -128 && value <= 127) return Raw({0x02, static_cast<Byte>(value)});
        if (value >= -32768 && value <= 32767)
            return Raw({0x03, static_cast<Byte>(value), static_cast<Byte>(value >> 8)});
        return Raw({0x04, static_cast<Byte>(value), static_cast<Byte>(value >> 8), static_cast<Byte>(value >> 16),
                    static_cast<Byte>(value >> 24)});
    }
    // Short strings of ASCII text only.
    TValueBytes& Str(const String& text) {
        Raw({0x06, static_cast<Byte>(text.size())});
        return Raw(TBytes(text.begin(), text.end()));
    }
    TValueBytes& Bool(bool value) { return Raw({static_cast<Byte>(value ? 0x09 : 0x08)}); }
    // 1.5 as an 80-bit float.
    TValueBytes& OneAndAHalf() { return Raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}); }
    // Rows the versions from 4 on add, with the values of a fresh package.
    TValueBytes& FreshTail(Word version) {
        if (version >= 4) Raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        if (version >= 5) Str("");
        if (version >= 6) Int(2).Int(2).Int(2).Int(2).Int(2).Int(28);
        if (version >= 7) Int(16).Int(16).Int(2).Int(2);
        if (version >= 8) Bool(false);
        if (version >= 9) Int(2).Int(2).Int(2).Int(2).Bool(false);
        return *this;
    }
    TValueBytes& Raw(const TBytes& bytes) {
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const TBytes& Get() const { return FBytes; }

private:
    TBytes FBytes;
};
