#pragma once
// What the runtime tests share: the check of the exception an action raises,
// and the folder their files go to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/rtl/types.h"

template <class E>
void ExpectError(const std::function<void()>& action, const String& message) {
    try {
        action();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

// QZ_TEST_OUTPUT, else the temporary folder; made when missing.
inline std::filesystem::path OutputFolder() {
    const char* folder = std::getenv("QZ_TEST_OUTPUT");
    std::filesystem::path path = folder ? folder : testing::TempDir();
    std::filesystem::create_directories(path);
    return path;
}
