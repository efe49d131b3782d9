#pragma once
// What the package tests share: a "System" strings package with the messages
// the sample package raises, and the bytes of package streams.
#include <gtest/gtest.h>

#include <map>

#include "lib/foundation/runtime/numbered_texts.h"
#include "package_test_base.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "sample_package.h"

class PackageTest : public PackageTestBase {
protected:
    PackageTest() {
        FForm.SetName("Form1");
        UseSystemMessages({{3, "It lacks to specify the file type"},
                           {90, "File Id '%s' incorrect. (Sample)"},
                           {91, "File version '%s' incorrect. (Sample)"}});
    }

    static std::vector<TSampleItem> SomeItems() {
        return {{300, "\xC3\xA9", true, 1.5L, 'x', {1, 2, 3}},
                {-70000, String(300, 'L'), false, -1e300L, '\xE9', {}},
                {127, "", true, 0.1L, ';', TBytes(1000, 0xAB)}};
    }

    TComponent FForm{nullptr};
};
